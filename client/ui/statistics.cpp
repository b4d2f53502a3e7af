// Statistics of the players: values, territory map and bar chart.
#include "statistics.h"
#include "game/model/unit_types.h"

#include "base/text_encoding.h"

#include <algorithm>

namespace corvane {
namespace {

bool IsCityType(int t) {
    // Statistic 1 counts only cities of these types.
    return t == 1 || t == 4 || t == 5 || t == 6 || t == 9;
}

// The players are the first playerCount slots; the slots behind them keep the new-game dialog's unused
// name suggestions, so a name there says nothing.
std::vector<int> SlotsInGame(const CCorvane95Doc& doc) {
    // Slots 0 to playerCount - 1, capped at kPlayerSlots; a playerCount of zero or less gives
    // none.
    std::vector<int> slots;
    for (int i = 0; i < std::min<int>(doc.playerCount, kPlayerSlots); ++i)
        slots.push_back(i);
    return slots;
}

} // namespace

PicImage TerritoryMap(const CCorvane95Doc& doc, const SpriteTables& sprites, const Palette& colours) {
    PicImage image(doc.width, doc.height, colours);
    // The background takes terrain class 3's colour; discs are painted in object order, so where
    // two overlap the later object's disc covers the earlier one.
    image.Clear(sprites.TerrainClassColour(3));
    for (const GameObject& o : doc.objects)
        if (o.type <= 9)
            image.FillDisc(o.x, o.y, 5, sprites.PlayerColour(o.owner % kPlayerColourCount));
    return image;
}

std::vector<StatPlayer> StatisticValues(const CCorvane95Doc& doc, int statistic,
                                        const SpriteTables& sprites) {
    const std::vector<int> slots = SlotsInGame(doc);
    std::vector<StatPlayer> out;
    std::array<int, kPlayerSlots> value{};
    if (statistic == 0) {
        // An empty palette is enough, since only pixel indices are compared: a slot's value is the
        // number of map pixels in its colour.
        const PicImage map = TerritoryMap(doc, sprites, Palette{});
        for (const int slot : slots) {
            const std::uint8_t c = sprites.PlayerColour(slot);
            value[static_cast<std::size_t>(slot)] =
                static_cast<int>(std::count(map.Pixels().begin(), map.Pixels().end(), c));
        }
    } else {
        for (const GameObject& o : doc.objects) {
            // Values are summed by owner modulo kPlayerSlots; owners beyond the players add to
            // slots that are never reported.
            auto& v = value[o.owner % kPlayerSlots];
            switch (statistic) {
            case 1:
                v += IsCityType(o.type) && o.Kind() == ObjectKind::City;
                break;
            case 2:
                if (o.Kind() == ObjectKind::City)
                    v += static_cast<const City&>(o).population * 10;
                break;
            case 3:
                if (o.Kind() == ObjectKind::Mine) {
                    // A mine is worth 5, or 10 with a factory, doubled for a sawmill or oil field
                    // and tripled for a gold mine: a gold mine with a factory counts 30.
                    int p = (static_cast<const Mine&>(o).mineFlags & kMineFactory) ? 10 : 5;
                    p *= (o.type == kTypeSawmill || o.type == kTypeOilField) ? 2
                         : o.type == kTypeGoldMine                           ? 3
                                                                             : 1;
                    v += p;
                }
                break;
            case 4:
                // Every object of type 10 or more counts as one.
                v += o.type >= 10;
                break;
            default:
                break;
            }
        }
        // Statistics 5 and 6 come from the player records; the object loop above adds nothing for
        // them.
        if (statistic == 5 || statistic == 6)
            for (const int slot : slots) {
                const PlayerRecord& p = doc.players[static_cast<std::size_t>(slot)];
                value[static_cast<std::size_t>(slot)] = statistic == 5 ? p.UnitsDestroyed() : p.UnitsLost();
            }
    }
    // One entry per slot in game, in slot order, with the name converted from CP1252 to UTF-8.
    for (const int slot : slots)
        out.push_back({slot, Cp1252ToUtf8(doc.players[static_cast<std::size_t>(slot)].Name()),
                       value[static_cast<std::size_t>(slot)]});
    return out;
}

std::vector<Bar> BarPositions(const std::vector<int>& values, int width, int height) {
    std::vector<Bar> bars;
    const int n = static_cast<int>(values.size());
    int m = 0;
    for (const int v : values)
        m = std::max(m, v);
    // This also covers no values and all values zero or below, so width / n below never divides by
    // zero.
    if (m == 0)
        return bars;
    // Each player gets an equal share of the width, the bar half of it, so few players get broad bars;
    // a lone bar is kept narrow enough to still read as a bar.
    const int step = width / n;
    const int barWidth = std::max(1, std::min(step / 2, width / 5));
    // The bars are centred as a group and each within its step: for width 100 and three values,
    // step 33 and bar width 16 put the bars at 8, 41 and 74; a lone bar is 20 wide at 40.
    const int left = (width - step * n) / 2 + (step - barWidth) / 2;
    for (int i = 0; i < n; ++i)
        bars.push_back({left + step * i, barWidth,
                        height - (height * 9 / 10) * values[static_cast<std::size_t>(i)] / m});
    return bars;
}

PicImage BarChart(const std::vector<StatPlayer>& players, const SpriteTables& sprites,
                  const Palette& colours) {
    PicImage image(100, 100, colours);
    image.Clear(sprites.TerrainClassColour(3));
    std::vector<int> values;
    for (const auto& p : players)
        values.push_back(p.value);
    const auto bars = BarPositions(values);
    // Bars come in the order of players, so bar i takes player i's colour and reaches from its top
    // to the picture's bottom at 100.
    for (std::size_t i = 0; i < bars.size(); ++i)
        image.FillRect(bars[i].x, bars[i].top, bars[i].width, 100 - bars[i].top,
                       sprites.PlayerColour(players[i].slot));
    return image;
}

} // namespace corvane
