// Fights and conquest as a client reports them: declarations, attacks with the outcome its draws gave,
// invasions with the money they brought, killing a player, and the end of the game.
#include "server/game/referee.h"

#include "base/text_encoding.h"
#include "game/model/game_options.h"
#include "game/model/unit_types.h"
#include "game/rules/city_economy.h"
#include "game/rules/combat.h"
#include "game/rules/conquest.h"
#include "game/rules/diplomacy_rules.h"

namespace corvane::referee {
namespace {

// The draws of a fight at their lowest or highest, for the range of outcomes a fight can have.
class FixedDraws final : public RandomSource {
public:
    explicit FixedDraws(bool highest) : highest_(highest) {}
    int Below(int bound) override { return highest_ ? bound - 1 : 0; }

private:
    bool highest_;
};

bool Allied(const CCorvane95Doc& doc, int slot, int other) {
    return other < kPlayerSlots && doc.PlayerAt(slot).RelationTo(other) == Relation::Allied;
}

int SlotNamed(const CCorvane95Doc& doc, std::string_view name) {
    for (int p = 0; p < doc.playerCount && p < kPlayerSlots; ++p)
        if (doc.PlayerAt(p).Name() == name)
            return p;
    return -1;
}

// The opponents still in the game.
std::vector<int> Standing(const CCorvane95Doc& doc, int slot) {
    std::vector<int> standing;
    for (int p = 0; p < doc.playerCount && p < kPlayerSlots; ++p)
        if (p != slot && !doc.PlayerAt(p).IsDead())
            standing.push_back(p);
    return standing;
}

// Winning early, as the client offers it at its turn start: after the third turn, every opponent left
// has capitulated or is allied.
bool MayWinEarlyAgainst(const CCorvane95Doc& doc, int slot, int victim) {
    if (!EndOfGameRuleApplies(doc) || doc.turnNumber <= 3)
        return false;
    bool victimStands = false;
    for (int p : Standing(doc, slot)) {
        if (!(doc.PlayerAt(p).Status() & kStatusCapitulated) && !Allied(doc, slot, p))
            return false;
        victimStands = victimStands || p == victim;
    }
    return victimStands;
}

// Once no opponent stands, everything not the winner's or an ally's passes to the winner.
void TakeOverTheRest(CCorvane95Doc& doc, int slot) {
    for (auto& o : doc.objects)
        if (o.owner != slot && !Allied(doc, slot, o.owner)) {
            o.owner = static_cast<std::uint8_t>(slot);
            doc.ObjectChanged(o);
        }
}

Unit* AsUnit(GameObject* o) {
    return o && o->Kind() == ObjectKind::Unit ? static_cast<Unit*>(o) : nullptr;
}

} // namespace

bool EndOfGameRuleApplies(const CCorvane95Doc& doc) {
    if (doc.playerCount <= 1)
        return false;
    if (doc.gameOptions & game_options::kAlliance)
        return doc.settings.bytesB[3] == 0;
    return doc.playerCount >= doc.settings.bytesB[0];
}

bool InfantryPlans(const CCorvane95Doc& doc, int slot, const GameObject& target, AttackKind kind) {
    for (const auto& o : doc.objects)
        if (o.Kind() == ObjectKind::Unit && o.owner == slot && IsInfantry(o.type)) {
            const auto& infantry = static_cast<const Unit&>(o);
            if (CheckAttack(doc, slot, infantry, target) &&
                PlanAttack(doc, slot, infantry, target).kind == kind)
                return true;
        }
    return false;
}

void GrantAdvance(ServerGameState& state, int slot, std::uint16_t unitId, int x, int y) {
    state.seats[static_cast<std::size_t>(slot)].advances.push_back(
        {unitId, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
}

ApplyResult DeclareWar(ServerGameState& s, int slot, const CommandValues& c) {
    auto& doc = s.doc;
    if (!InRange(c.numbers[0], 0, doc.playerCount - 1) || c.numbers[0] == slot)
        return Refused("DECLAREWAR on no other player");
    const int t = static_cast<int>(c.numbers[0]);
    // What the declaration is follows from the relations, as the attack that declares reckons it.
    switch (DeclarationBeforeAttack(doc, slot, t)) {
    case Declaration::None:
        return Refused("DECLAREWAR with nothing to declare");
    case Declaration::BreakTreaty: {
        const int price = TreatyBreakPrice(doc, slot, t);
        if (auto v = CheckBreakTreaty(doc, slot, t); !v)
            return RefusedBy("DECLAREWAR", v);
        ApplyDeclareWar(doc, slot, t, Relation::WarDeclared, price);
        ApplyDeclarationAftermath(doc, slot, t, Declaration::BreakTreaty, price);
        return Accepted();
    }
    case Declaration::Rebellion:
        ApplyDeclareWar(doc, slot, t, Relation::Rebel, 0);
        return Accepted();
    case Declaration::War:
        ApplyDeclareWar(doc, slot, t, Relation::WarDeclared, 0);
        ApplyDeclarationAftermath(doc, slot, t, Declaration::War, 0);
        return Accepted();
    }
    return Refused("DECLAREWAR with nothing to declare");
}

// The attack must be one the rules allow, on the defender the rules would put up, after the declarations
// it needs; the strengths after it must be ones some draw of the fight gives (so they only fall, and no
// further than the luckiest blow). A Nuclear or a hidden Porcupine leaves nothing to draw: both read 0.
ApplyResult Attack(ServerGameState& s, int slot, const CommandValues& c) {
    auto& doc = s.doc;
    const auto& n = c.numbers; // attacker, its strength after, defender, its strength after
    Unit* a = AsUnit(FindFor(s, slot, n[0]));
    GameObject* d = FindFor(s, slot, n[2]);
    if (!a || !d || a->owner != slot)
        return Refused("ATTACK by no unit of the player or on nothing");
    if (d->owner == slot || d->owner >= kPlayerSlots)
        return Refused("ATTACK on no opponent");
    if (!InRange(n[1], 0, a->strength) || !InRange(n[3], 0, d->strength))
        return Refused("ATTACK with a strength that rose");
    if (DeclarationBeforeAttack(doc, slot, d->owner) != Declaration::None)
        return Refused("ATTACK before the declaration it needs");
    if (auto v = CheckAttack(doc, slot, *a, *d); !v)
        return RefusedBy("ATTACK", v);
    switch (PlanAttack(doc, slot, *a, *d).kind) {
    case AttackKind::Nuclear:
        if (n[1] != 0 || n[3] != 0)
            return Refused("ATTACK of a Nuclear with strengths");
        ApplyNuclearStrike(doc, a->id, d->x, d->y);
        return Accepted();
    case AttackKind::HiddenPorcupine:
        if (n[1] != 0 || n[3] != 0 || d->type != kTypePorcupine || !IsChosenDefender(doc, *d))
            return Refused("ATTACK on a hidden Porcupine that does not end both");
        ApplyHiddenPorcupine(doc, a->id, d->id);
        return Accepted();
    case AttackKind::Fight:
        break;
    default:
        return Refused("ATTACK where the rules take or spy without a fight");
    }
    if (!IsChosenDefender(doc, *d))
        return Refused("ATTACK on another object than the cell's defender");
    FixedDraws lowest(false), highest(true);
    const CombatReport mildest = ComputeCombat(doc, *a, *d, lowest);
    const CombatReport hardest = ComputeCombat(doc, *a, *d, highest);
    if (!InRange(n[1], hardest.attackerAfter, mildest.attackerAfter) ||
        !InRange(n[3], hardest.defenderAfter, mildest.defenderAfter))
        return Refused("ATTACK with an outcome no draw gives");
    CombatReport fight = mildest;
    fight.attackerAfter = static_cast<int>(n[1]);
    fight.defenderAfter = static_cast<int>(n[3]);
    const int x = d->x, y = d->y;
    const std::uint16_t attackerId = a->id;
    const CombatEffects fx = ApplyAttack(doc, slot, fight);
    if (fx.cellTaken && !fx.attackerDestroyed)
        GrantAdvance(s, slot, attackerId, x, y);
    return Accepted();
}

// Infantry of the player that the rules let take the city, after the declarations; the money must be
// the city's income, which the rules pay the invader.
ApplyResult Invade(ServerGameState& s, int slot, const CommandValues& c) {
    auto& doc = s.doc;
    GameObject* o = FindFor(s, slot, c.numbers[0]);
    if (!o || o->Kind() != ObjectKind::City || o->owner == slot || o->owner >= kPlayerSlots)
        return Refused("INVADE of no opponent's city");
    auto& city = static_cast<City&>(*o);
    if (DeclarationBeforeAttack(doc, slot, city.owner) != Declaration::None)
        return Refused("INVADE before the declaration it needs");
    if (auto v = CheckInvadeCity(doc, slot, city); !v)
        return RefusedBy("INVADE", v);
    if (!InfantryPlans(doc, slot, city, AttackKind::Invade))
        return Refused("INVADE without infantry that takes the city");
    if (c.numbers[1] != CityIncome(city, city.population))
        return Refused("INVADE with money the city does not give");
    ApplyInvadeCity(doc, slot, city);
    GrantAdvance(s, slot, 0, city.x, city.y);
    return Accepted();
}

std::vector<std::string> Kill(ServerGameState& s, int slot, std::string_view victimName,
                              ApplyResult& result) {
    auto& doc = s.doc;
    // Invented texts for the reply the client shows.
    const std::string name = Cp1252ToUtf8(victimName);
    auto refuse = [&](std::string why) {
        result = Refused(std::move(why));
        return std::vector<std::string>{name + " kann nicht aus dem Spiel genommen werden."};
    };
    if (auto refusal = SeatRefusal(s, slot)) {
        result = *refusal;
        return refuse(result.why);
    }
    const int victim = SlotNamed(doc, victimName);
    if (victim < 0 || victim == slot || doc.PlayerAt(victim).IsDead())
        return refuse("KILL of no living opponent");

    // A base taken by infantry, as the rules let it be taken.
    for (auto& o : doc.objects) {
        if (o.owner != victim || o.type != kTypeBase || o.Kind() != ObjectKind::Unit)
            continue;
        if (DeclarationBeforeAttack(doc, slot, victim) != Declaration::None ||
            !CheckKillPlayer(doc, slot, o) || !InfantryPlans(doc, slot, o, AttackKind::KillPlayer))
            continue;
        const int x = o.x, y = o.y;
        ApplyKillPlayer(doc, slot, victim);
        GrantAdvance(s, slot, 0, x, y);
        result = Accepted();
        return {name + " wurde besiegt und scheidet aus dem Spiel aus."};
    }

    if (MayWinEarlyAgainst(doc, slot, victim)) {
        auto& v = doc.PlayerAt(victim);
        v.SetStatus(static_cast<std::uint16_t>(v.Status() | kStatusDeadB));
        if (Standing(doc, slot).empty())
            TakeOverTheRest(doc, slot);
        result = Accepted();
        return {name + " scheidet aus dem Spiel aus."};
    }
    return refuse("KILL that neither a taken base nor an early win allows");
}

ApplyResult Win(ServerGameState& s, int slot) {
    if (auto refusal = SeatRefusal(s, slot))
        return *refusal;
    if (!EndOfGameRuleApplies(s.doc))
        return Refused("IWIN before the end of the game applies");
    if (s.doc.gameOptions & game_options::kNoVictory)
        return Refused("IWIN in a game that goes on");
    if (!Standing(s.doc, slot).empty())
        return Refused("IWIN with opponents left");
    s.winner = slot;
    return Accepted();
}

} // namespace corvane::referee
