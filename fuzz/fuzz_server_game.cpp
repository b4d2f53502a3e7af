// Fuzz target for the server's game core: arbitrary text lines and object records from arbitrary slots
// (and fetches, turn ends, kills, wins) fed to a small game in which every kind of object stands. None may
// crash or read out of bounds; the game keeps its ids unique and its objects on the battlefield, and its
// snapshot reads back to the same bytes.
//
// Input: a list of operations, each an opcode byte (its low three bits say what), a slot byte (slot =
// byte % 12 - 1, so -1 to 10) and what the operation takes:
//   0 line, 1 record: a length byte and that many bytes
//   2 record with its checksum made right: a kind byte (% 3: city, mine, unit) and the object's fields
//   3 the game fetched for the slot   4 the slot ends its turn   5 the next turn begins
//   6 KILL: a length byte and the victim's name   7 IWIN
#include "base/byte_stream.h"
#include "base/errors.h"
#include "game/formats/game_stream.h"
#include "game/model/object_fields.h"
#include "game/model/unit_types.h"
#include "game/rules/rule_support.h"
#include "protocol/object_records.h"
#include "server/game/authoritative_game.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <string>

namespace {

using namespace corvane;

constexpr std::uint32_t kStart = 1'000'000'000;

City& AddCity(CCorvane95Doc& doc, int owner, int x, int y, std::uint8_t flags, std::uint8_t research) {
    auto c = std::make_unique<City>();
    c->type = kTypeCity;
    c->owner = static_cast<std::uint8_t>(owner);
    c->x = static_cast<std::uint8_t>(x);
    c->y = static_cast<std::uint8_t>(y);
    c->strength = 8;
    c->population = 300;
    c->taxRate = 50;
    c->food = 10;
    c->cityFlags = flags;
    c->research = research;
    c->SetName("Ostwehr");
    return static_cast<City&>(*doc.AddObject(std::move(c)));
}

void AddMine(CCorvane95Doc& doc, int owner, int type, int x, int y) {
    auto m = std::make_unique<Mine>();
    m->type = static_cast<std::uint8_t>(type);
    m->owner = static_cast<std::uint8_t>(owner);
    m->x = static_cast<std::uint8_t>(x);
    m->y = static_cast<std::uint8_t>(y);
    m->strength = 8;
    m->amount = 4;
    doc.AddObject(std::move(m));
}

// Anna (0) at war with Bernd (1) and allied with Cora (2), at turn 5; the ids are the ones
// fuzz/make-seeds.sh writes its sequences for (1 to 17, in the order made here).
std::vector<std::uint8_t> SceneSnapshot() {
    CCorvane95Doc doc;
    doc.width = doc.height = 16;
    doc.tiles.assign(16 * 16, 0);
    for (int y = 10; y < 16; ++y)
        for (int x = 0; x < 2; ++x)
            doc.SetTile(x, y, 60);
    doc.SetTile(1, 12, 129);  // a wreck
    doc.SetTile(6, 6, 91);    // a city site
    doc.SetTile(8, 3, 92);    // iron
    doc.SetTile(10, 11, 125); // a farm
    doc.playerCount = 3;
    const char* names[] = {"Anna", "Bernd", "Cora"};
    for (int p = 0; p < 3; ++p) {
        doc.players[p].Reset(names[p], kStart);
        doc.players[p].SetStatus(kStatusBaseEstablished);
        doc.players[p].SetMoney(500);
    }
    doc.players[0].SetRelationTo(1, Relation::War);
    doc.players[1].SetRelationTo(0, Relation::War);
    doc.players[0].SetRelationTo(2, Relation::Allied);
    doc.players[2].SetRelationTo(0, Relation::Allied);
    doc.turnNumber = 5;
    CreateUnit(doc, 0, kTypeBase, 3, 3);                // 1
    CreateUnit(doc, 0, kTypeSoldier, 4, 3);             // 2
    CreateUnit(doc, 0, kTypeBulldozer, 7, 3);           // 3
    AddCity(doc, 0, 3, 8, kCityUniversity, 17);         // 4
    AddMine(doc, 0, kTypeIronMine, 5, 8);               // 5
    CreateUnit(doc, 0, kTypeTruck, 5, 8);               // 6
    CreateUnit(doc, 0, kTypeTransporter, 3, 3);         // 7
    CreateUnit(doc, 0, kTypeSoldier, 3, 3).carrier = 7; // 8
    CreateUnit(doc, 0, kTypeShark, 1, 13);              // 9
    CreateUnit(doc, 1, kTypeBase, 12, 12);              // 10
    CreateUnit(doc, 1, kTypeSoldier, 11, 11);           // 11
    AddCity(doc, 1, 9, 9, 0, 0);                        // 12
    AddMine(doc, 1, kTypeGoldMine, 13, 9);              // 13
    CreateUnit(doc, 0, kTypeSoldier, 8, 9);             // 14
    AddCity(doc, 2, 13, 3, 0, 0);                       // 15
    CreateUnit(doc, 0, kTypeSoldier, 12, 3);            // 16
    CreateUnit(doc, 0, kTypeGrizzli, 10, 10);           // 17
    MemorySink stream;
    SerializeGame(doc, stream);
    NewGameOptions options;
    options.name = "Fuzz";
    options.battlefield = "Fuzz";
    return AuthoritativeGame::Adopt(options, stream.Bytes(), CORVANE_DATA_DIR)->Snapshot();
}

class Input {
public:
    explicit Input(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Empty() const { return pos_ >= bytes_.size(); }
    std::uint8_t Byte() { return Empty() ? 0 : bytes_[pos_++]; }
    std::span<const std::uint8_t> Take(std::size_t n) {
        n = std::min(n, bytes_.size() - pos_);
        const auto taken = bytes_.subspan(pos_, n);
        pos_ += n;
        return taken;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

std::vector<std::uint8_t> RecordWithChecksum(Input& in) {
    static constexpr ObjectKind kKinds[] = {ObjectKind::City, ObjectKind::Mine, ObjectKind::Unit};
    const ObjectKind kind = kKinds[in.Byte() % 3];
    std::vector<std::uint8_t> fields(ObjectFieldBytes(kind));
    const auto given = in.Take(fields.size());
    std::copy(given.begin(), given.end(), fields.begin());
    auto object = MakeObject(kind);
    GetObjectFields(*object, fields);
    return ObjectRecord(*object);
}

void CheckInvariants(const CCorvane95Doc& doc) {
    std::set<std::uint16_t> ids;
    for (const auto& o : doc.objects)
        if (o.id == 0 || !ids.insert(o.id).second || o.x >= doc.width || o.y >= doc.height ||
            o.owner >= kPlayerSlots || o.id > doc.lastObjectId)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::uint8_t> scene = SceneSnapshot();
    auto game = AuthoritativeGame::Restore(scene, CORVANE_DATA_DIR);
    Input in(std::span(data, size));
    std::uint32_t now = kStart;
    for (int ops = 0; !in.Empty() && ops < 64; ++ops) {
        const int op = in.Byte() & 7;
        const int slot = in.Byte() % 12 - 1;
        switch (op) {
        case 0: {
            const auto line = in.Take(in.Byte());
            game->ApplyLine(slot, std::string(line.begin(), line.end()));
            break;
        }
        case 1:
            game->ApplyRecord(slot, in.Take(in.Byte()));
            break;
        case 2:
            game->ApplyRecord(slot, RecordWithChecksum(in));
            break;
        case 3:
            if (slot >= 0 && slot < game->Doc().playerCount)
                game->StreamFor(slot);
            break;
        case 4:
            game->EndTurn(slot);
            break;
        case 5:
            game->StartNextTurn(now += 3600);
            break;
        case 6: {
            const auto name = in.Take(in.Byte());
            ApplyResult result;
            game->Kill(slot, std::string(name.begin(), name.end()), result);
            break;
        }
        default:
            game->Win(slot);
            break;
        }
        CheckInvariants(game->Doc());
    }
    const auto snapshot = game->Snapshot();
    if (AuthoritativeGame::Restore(snapshot, CORVANE_DATA_DIR)->Snapshot() != snapshot)
        std::abort();
    return 0;
}
