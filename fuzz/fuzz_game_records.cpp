// Structure-aware saved-game target: the input is a game stream with its object section and map grid
// unpacked (see unpacked_sections.h); packing them again means every input gets past zlib to the object
// records. A game that loads must survive a store and load unchanged, and its objects feed what reads
// them from a saved game: unit names and strengths, and a turn of each city's economy.
#include "unpacked_sections.h"

#include "base/errors.h"
#include "game/model/unit_types.h"
#include "game/rules/city_economy.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    const auto stream = fuzz::PackGameInput(std::span(data, size));
    CCorvane95Doc doc;
    try {
        MemorySource in(stream);
        SerializeGame(doc, in);
    } catch (const FormatError&) {
        return 0;
    }
    MemorySink first;
    SerializeGame(doc, first);
    CCorvane95Doc once;
    MemorySource in1(first.Bytes());
    SerializeGame(once, in1);
    MemorySink second;
    SerializeGame(once, second);
    CCorvane95Doc twice;
    MemorySource in2(second.Bytes());
    SerializeGame(twice, in2);
    MemorySink third;
    SerializeGame(twice, third);
    if (third.Bytes() != first.Bytes())
        std::abort();

    for (auto& object : doc.objects) {
        if (object.Kind() == ObjectKind::Unit) {
            (void)doc.UnitName(object.type);
            if (AttackStrength(object) < 0 || AirAttackStrength(object) < 0 || DefenceStrength(object) < 0)
                std::abort();
        } else if (object.Kind() == ObjectKind::City) {
            (void)RunCityEconomy(static_cast<City&>(object), doc);
        }
    }
    return 0;
}
