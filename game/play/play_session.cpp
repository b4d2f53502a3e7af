// The play session: the player, money, and the ports to the person, the server and the other players.
#include "game/play/play_session.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"

#include <random>
#include <stdexcept>

namespace corvane {
namespace {

// The commands whose first number is the object they changed (or put into the game).
bool NamesChangedObject(Cmd id) {
    // Command uses this to decide whether to tell the windows about the object named by the first
    // number.
    switch (id) {
    case Cmd::EstablishCity:
    case Cmd::EstablishMine:
    case Cmd::BuyUnit:
    case Cmd::BuyBank:
    case Cmd::BuyFort:
    case Cmd::BuyFact:
    case Cmd::BuyUniv:
    case Cmd::SellOre:
    case Cmd::UndoMove:
    case Cmd::LoadTruck:
    case Cmd::UnloadTruck:
    case Cmd::AssignTruck:
    case Cmd::Invade:
        return true;
    default:
        return false;
    }
}

// The commands whose first number is the player the local player's relation changed towards.
bool NamesRelation(Cmd id) {
    switch (id) {
    case Cmd::DeclareWar:
    case Cmd::OfferPeace:
    case Cmd::AcceptPeace:
    case Cmd::RejectPeace:
    case Cmd::AckPeace:
        return true;
    default:
        return false;
    }
}

} // namespace

// The session keeps references and a pointer to everything it is given. The document, ports,
// random source and clock must outlive it.
PlaySession::PlaySession(CCorvane95Doc& d, PlayPorts ports, RandomSource& r, Clock& c, RuleOptions o)
    : doc(d), server(ports.server), reports(ports.reports), random(r), clock(c), options(o),
      user_(&ports.user) {}

// Me, Interactive and every talking helper built on them throw too when the document has no local
// player.
int PlaySession::Player() const {
    if (doc.localPlayer >= kPlayerSlots)
        throw std::logic_error("the game has no local player");
    return doc.localPlayer;
}

bool PlaySession::CanAfford(int price) const {
    // The waiver needs both the flag and an automated player. In every other case the shared money
    // rule decides.
    return (automatedSkipsMoneyCheck && !Interactive()) || corvane::CanAfford(Me(), price);
}

bool PlaySession::Allows(const Verdict& verdict) const {
    // A verdict refused for any reason besides money is never let through, whatever the flag says.
    return verdict.allowed || (verdict.lacksMoney && automatedSkipsMoneyCheck && !Interactive());
}

void PlaySession::GameChanged(const GameChange& change) {
    user_->GameChanged(change);
}

bool PlaySession::AskToBuy(const Verdict& verdict, int question, const std::vector<std::string>& args) {
    // A refusal that is not about money ends the purchase without a question or notice. A refusal
    // for money alone still asks first, then tells the refusal unless the money check is waived.
    if (!verdict && !verdict.lacksMoney)
        return false;
    if (!Ask(question, args))
        return false;
    if (!Allows(verdict)) {
        Refuse(verdict);
        return false;
    }
    return true;
}

void PlaySession::MoneyChanged() {
    GameChanged({GameChange::What::Money});
}

void PlaySession::TurnChanged() {
    GameChanged({GameChange::What::Turn, doc.localPlayer});
}

// A zero amount changes nothing and sends no money notice. A negative amount pays money out.
void PlaySession::Earn(int amount) {
    if (amount == 0)
        return;
    Me().SetMoney(Me().Money() + amount);
    MoneyChanged();
}

void PlaySession::Message(int id, const std::vector<std::string>& args) {
    if (Interactive())
        user_->ShowMessage(id, args);
}

void PlaySession::Status(int id, const std::vector<std::string>& args) {
    if (Interactive())
        user_->ShowStatus(id, args);
}

void PlaySession::StatusText(const std::string& text) {
    if (Interactive())
        user_->ShowStatusText(text);
}

void PlaySession::Sound(const char* file) {
    if (Interactive())
        user_->PlaySound(file);
}

void PlaySession::Tip(int id, const std::vector<std::string>& args) {
    if (options.tips)
        Message(id, args);
}

void PlaySession::Dialog(const DialogRequest& request) {
    if (Interactive())
        user_->OpenDialog(request);
}

// An automated player is never asked and always gets true, so the action goes on.
bool PlaySession::Ask(int id, const std::vector<std::string>& args) {
    return !Interactive() || user_->Ask(id, args);
}

// A notice kind other than Message or Status shows no text but still plays the verdict's sound.
void PlaySession::Refuse(const Verdict& verdict) {
    if (verdict.allowed)
        return;
    if (verdict.notice == Notice::Message)
        Message(verdict.stringId, verdict.args);
    else if (verdict.notice == Notice::Status)
        Status(verdict.stringId, verdict.args);
    if (verdict.sound)
        Sound(verdict.sound);
}

// Only the line to the server depends on the connection. The windows hear of the change even when
// offline.
void PlaySession::Command(Cmd id, std::initializer_list<std::int64_t> numbers, std::string_view text) {
    if (Online())
        server.SendLine(FormatCommand(id, numbers, text));
    if (numbers.size() == 0)
        return;
    const std::int64_t first = *numbers.begin();
    // For relation commands the first number is a player slot. For object commands it must lie in
    // 1..0xFFFF before it is narrowed to an id, because 0 never names an object.
    if (NamesRelation(id)) {
        GameChanged({GameChange::What::Relation, static_cast<int>(first)});
    } else if (NamesChangedObject(id) && first > 0 && first <= 0xFFFF) {
        // A command about an object that is gone by now (sold, lost) has nothing left to show.
        if (const GameObject* o = Find(static_cast<std::uint16_t>(first)))
            GameChanged({GameChange::What::Object, o->owner, o->id});
    }
}

void PlaySession::SendStatus() {
    const auto& me = Me();
    // The windows hear of a status update as a change of the turn.
    Command(Cmd::UpdStat, {me.Status(), me.DefaultTax(), me.UnitsLost(), me.UnitsDestroyed()}, me.Name());
    TurnChanged();
}

void PlaySession::SendGround(int x, int y) {
    // This demands the in-game state, which is stricter than Online.
    if (server.State() != ConnectionState::InGame)
        return;
    // The wrap keeps negative coordinates in range: with width 64, x = -1 gives -1 % 64 = -1, then
    // -1 + 64 = 63, then 63 % 64 = 63.
    const auto cx = static_cast<unsigned>(((x % doc.width) + doc.width) % doc.width);
    const auto cy = static_cast<unsigned>(((y % doc.height) + doc.height) % doc.height);
    server.SendLine("UPDGRND " + std::to_string(cx) + "," + std::to_string(cy) + "," +
                    std::to_string(unsigned(doc.TileAt(x, y))));
}

// A slot outside 0..kPlayerSlots-1 is dropped without a report.
void PlaySession::Report(int player, const std::string& line) {
    if (player >= 0 && player < kPlayerSlots)
        reports.Report(doc.PlayerAt(player).Name(), line);
}

void PlaySession::ReportAll(const std::string& line) {
    reports.Report(kAllPlayers, line);
}

Unit* PlaySession::FindUnit(std::uint16_t id) const {
    GameObject* o = Find(id);
    return o && o->Kind() == ObjectKind::Unit ? static_cast<Unit*>(o) : nullptr;
}

std::string PlaySession::UnitName(int type) const {
    return Cp1252ToUtf8(doc.UnitName(type));
}

// Each call opens a new std::random_device and returns one value from it.
std::uint32_t FreshSeed() {
    std::random_device device;
    return device();
}

} // namespace corvane
