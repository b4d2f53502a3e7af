// The end of a turn, the hand-over and the game's dialog commands.
#include "game_commands.h"

#include "app_settings.h"
#include "child_frame.h"
#include "corvane95_view.h"
#include "management_window.h"
#include "radar_window.h"
#include "rules_actions.h"
#include "status_panel.h"
#include "ui_strings.h"

#include "base/text_encoding.h"
#include "dialogs/base_window.h"
#include "dialogs/city_report_window.h"
#include "dialogs/city_window.h"
#include "dialogs/find_city_dialog.h"
#include "dialogs/mail_windows.h"
#include "dialogs/peace_dialog.h"
#include "dialogs/tax_rate_dialog.h"
#include "game/ai/local_seats.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/base_commands.h"
#include "game/play/city_commands.h"
#include "game/play/next_unit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr int kNoNewMail = 20027; // "Keine neuen Nachrichten."
constexpr int kMailSent = 20028;  // "Mail abgeschickt!"

// Where a player without a base first looks: a place where a base may stand, each player on his own
// side of the map (spread round its middle), so nobody starts on open sea or on another's doorstep.
std::pair<int, int> StartingPlace(const CCorvane95Doc& doc, int player) {
    const int count = std::max<int>(1, doc.playerCount);
    const double angle = 2.0 * 3.141592653589793 * player / count;
    const int targetX = doc.width / 2 + static_cast<int>(std::lround(std::cos(angle) * doc.width / 4.0));
    const int targetY = doc.height / 2 + static_cast<int>(std::lround(std::sin(angle) * doc.height / 4.0));
    std::pair<int, int> best{doc.width / 2, doc.height / 2};
    long bestDistance = -1;
    for (int y = 0; y < doc.height; ++y)
        for (int x = 0; x < doc.width; ++x) {
            const long d = static_cast<long>(x - targetX) * (x - targetX) +
                           static_cast<long>(y - targetY) * (y - targetY);
            if ((bestDistance < 0 || d < bestDistance) && CheckBasePlace(doc, x, y)) {
                bestDistance = d;
                best = {x, y};
            }
        }
    return best;
}

} // namespace

GameCommands::GameCommands(CChildFrame& child, RulesActions& rules, HotSeatReportPort& hotSeat)
    : child_(child), rules_(rules), hotSeat_(hotSeat) {}

bool GameCommands::HasPlayer() const {
    const CCorvane95Doc& doc = child_.Document();
    return doc.localPlayer < doc.playerCount;
}

bool GameCommands::HotSeat() const {
    const CCorvane95Doc& doc = child_.Document();
    return doc.playerCount > 1 && !rules_.Context().Online();
}

DialogEnv GameCommands::Env() const {
    return DialogEnv{child_.window(), rules_.Context(), &child_};
}

void GameCommands::SetBusy(bool busy) {
    busy_ = busy;
    if (!busy)
        emit CommandsFree();
}

bool GameCommands::Enabled(int command) const {
    if (busy_ || child_.View().Curtained())
        return false;
    const CCorvane95Doc& doc = child_.Document();
    const bool player = HasPlayer();
    auto ownsCity = [&] {
        for (const GameObject& o : doc.objects)
            if (o.owner == doc.localPlayer && o.Kind() == ObjectKind::City)
                return true;
        return false;
    };
    switch (command) {
    case cmd::kEndTurn:
        // An online game's turn, a local game's, and the first turn right after the setup (nobody's
        // turn yet).
        if (child_.Online())
            return true;
        return doc.playerCount > 0 && !rules_.Context().Online() && (player || doc.localPlayer == kNoPlayer);
    case cmd::kCapitulate:
        return child_.Online() && player && rules_.Context().server.State() >= ConnectionState::InGame;
    case cmd::kDetails:
        return child_.Online() && rules_.Context().server.State() >= ConnectionState::InGame;
    case cmd::kExpectedIncome:
        return player && !doc.players[doc.localPlayer].IsDead();
    case cmd::kTaxRate:
        return player && ownsCity();
    case cmd::kBuyFarms:
        return player;
    case cmd::kFindCity: {
        if (!player)
            return false;
        for (const GameObject& o : doc.objects)
            if (o.Kind() == ObjectKind::City)
                return true;
        return false;
    }
    case cmd::kPeaceTreaties:
        return player && doc.playerCount > 1;
    case cmd::kSendMail:
        return player && HotSeat();
    case cmd::kReadMail:
    case cmd::kFetchMail:
        return player && HotSeat();
    default:
        return rules_.Enabled(command);
    }
}

bool GameCommands::Checked(int command) const {
    if (command == cmd::kCapitulate)
        return HasPlayer() &&
               (child_.Document().players[child_.Document().localPlayer].Status() & kStatusCapitulated);
    return rules_.Checked(command);
}

bool GameCommands::Command(int command) {
    if (!Enabled(command))
        return false;
    switch (command) {
    case cmd::kEndTurn:
        if (child_.Online())
            EndOnlineTurn();
        else if (MayEndTurnWithMovesLeft())
            EndTurn();
        return true;
    case cmd::kCapitulate:
        ToggleCapitulation();
        return true;
    case cmd::kDetails:
        ShowOnlineDetails();
        return true;
    case cmd::kExpectedIncome: {
        SetBusy(true);
        DialogEnv env = Env();
        const CityReport report = PreviewIncome(rules_.Context());
        RunCityReport(env, report);
        SetBusy(false);
        RefreshWindows();
        return true;
    }
    case cmd::kTaxRate:
        ChangeAllTaxes();
        return true;
    case cmd::kBuyFarms:
        return BuyFarmHere();
    case cmd::kFindCity: {
        DialogEnv env = Env();
        RunFindCityDialog(env);
        return true;
    }
    case cmd::kPeaceTreaties: {
        DialogEnv env = Env();
        RunPeaceDialog(env);
        RefreshWindows();
        return true;
    }
    case cmd::kSendMail:
        ComposeMail();
        return true;
    case cmd::kReadMail:
        if (!FetchMail()) {
            ShowInfo(child_.window(), kNoNewMail);
        }
        return true;
    case cmd::kFetchMail:
        FetchMail();
        return true;
    default:
        return rules_.Command(command);
    }
}

bool GameCommands::StepSelected(int x, int y) {
    return rules_.StepSelected(x, y);
}

bool GameCommands::ActAt(int x, int y) {
    return rules_.ActAt(x, y);
}

bool GameCommands::StartGotoFromClick() {
    return rules_.StartGotoFromClick();
}

void GameCommands::OpenObject(std::uint16_t id) {
    CCorvane95Doc& doc = child_.Document();
    const GameObject* o = doc.objects.FindById(id);
    if (busy_ || !o || !HasPlayer() || o->owner != doc.localPlayer)
        return;
    DialogEnv env = Env();
    SetBusy(true);
    if (o->Kind() == ObjectKind::City) {
        RunCityWindow(env, id, false);
    } else if (o->type == kTypeBase) {
        const std::uint16_t chosen = RunBaseWindow(env, id, false);
        if (chosen && rules_.Context().FindUnit(chosen))
            rules_.Context().play.selected = chosen;
    }
    SetBusy(false);
    child_.Management().RefreshRow(id);
    RefreshWindows();
}

void GameCommands::RememberView(int player) {
    if (player >= 0 && player < kPlayerSlots) {
        const PlayState& play = rules_.Context().play;
        cursors_[player] = {play.cursorX, play.cursorY};
    }
}

// The player's own corner of the map: where he left it, else his base, else the middle of the map
// (never where the last player was looking).
void GameCommands::PlaceView(int player) {
    const CCorvane95Doc& doc = child_.Document();
    CCorvane95View& view = child_.View();
    if (!doc.HasGrid())
        return;
    // Right after the window opened the view may not have measured itself yet; centring needs its size.
    if (view.Geometry().mapX <= 0)
        view.UpdateBackBuffer();
    if (const auto it = cursors_.find(player); it != cursors_.end()) {
        view.CentreOn(it->second.first, it->second.second);
        return;
    }
    for (const GameObject& o : doc.objects)
        if (o.owner == player && o.type == kTypeBase) {
            view.CentreOn(o.x, o.y);
            return;
        }
    const auto [x, y] = StartingPlace(doc, player);
    view.CentreOn(x, y);
}

void GameCommands::RefreshWindows() {
    CCorvane95View& view = child_.View();
    view.RedrawAll();
    child_.Panel().RefreshPlayer();
    child_.Radar().update();
    if (child_.Management().isVisible())
        child_.Management().Rebuild();
}

void GameCommands::HandOverConfirmed() {
    if (handingOver_)
        RevealCurrentPlayer();
}

// The next player confirmed the hand-over: his corner of the map, his lists.
void GameCommands::RevealCurrentPlayer() {
    handingOver_ = false;
    const CCorvane95Doc& doc = child_.Document();
    if (doc.localPlayer < kPlayerSlots)
        PlaceView(doc.localPlayer);
    child_.SetCurtain(false);
    RefreshWindows();
}

// A gentle reminder before the turn ends while own units could still move; a player who does not want
// it ticks it away (the setting "bWarnMovesLeft").
bool GameCommands::MayEndTurnWithMovesLeft() {
    if (!HasPlayer() || ReadSettingInt("Settings", "bWarnMovesLeft", 1) == 0)
        return true;
    const int movable = MovableUnitCount(rules_.Context());
    if (movable == 0)
        return true;
    QMessageBox box(QMessageBox::Question, QString::fromStdString(UiText(ui::kWindowTitle)),
                    QString::fromStdString(UiFormat(ui::kAskEndTurnWithMovesLeft, {std::to_string(movable)})),
                    QMessageBox::Yes | QMessageBox::No, &child_);
    box.setDefaultButton(QMessageBox::Yes);
    auto* dontAsk = new QCheckBox(QString::fromStdString(UiText(ui::kDontAskAgain)), &box);
    box.setCheckBox(dontAsk);
    const bool end = box.exec() == QMessageBox::Yes;
    if (dontAsk->isChecked())
        WriteSettingInt("Settings", "bWarnMovesLeft", 0);
    return end;
}

void GameCommands::EndTurn() {
    CCorvane95Doc& doc = child_.Document();
    PlaySession& ctx = rules_.Context();
    SetBusy(true);
    CCorvane95View& view = child_.View();
    RememberView(doc.localPlayer);
    view.ClearSelectionAndModes();
    child_.Management().TurnStarting();
    // Several players at one computer: nothing of the last player stays on screen while the next one
    // is called; the confirmation of "Kommandant %1, Sie sind jetzt an der Reihe!" lifts the curtain.
    if (HotSeat()) {
        handingOver_ = true;
        child_.SetCurtain(true);
    }
    const QPointer<QObject> alive(this);
    // A person's turn ends here; a game opened on a computer player's turn goes straight on to the
    // computer players, which play now, behind the curtain, until a person's turn begins.
    TurnOutcome outcome;
    if (HasPlayer() && ComputerLevelOf(doc.PlayerAt(doc.localPlayer)))
        outcome.previousPlayer = outcome.player = doc.localPlayer;
    else
        outcome = EndLocalTurn(ctx);
    if (!alive)
        return;
    outcome = PlayComputerSeats(ctx, std::move(outcome), ComputerSeed(),
                                [this](int player, bool done) { ShowComputerAtWork(player, done); });
    if (!alive)
        return;
    // Even a turn that changed nothing else moved the game on: it is no longer what was stored.
    child_.MarkChanged();
    if (handingOver_ || view.Curtained()) {
        RevealCurrentPlayer();
    } else {
        // The turn start cleared the last player's marks, cursor and all: the new player's look goes
        // where he left it, or to his base.
        if (outcome.player != outcome.previousPlayer && doc.localPlayer < kPlayerSlots)
            PlaceView(doc.localPlayer);
        RefreshWindows();
    }
    SetBusy(false);
    ShowTurnOutcome(outcome);
}

void GameCommands::ShowTurnOutcome(const TurnOutcome& outcome) {
    lastOutcome_ = outcome;
    if (outcome.closeGame) {
        // A server game without its server cannot go on; its window closes once this command is done.
        QTimer::singleShot(0, &child_, [&child = child_] { child.CloseWithoutAsking(); });
        return;
    }
    if (outcome.report) {
        DialogEnv env = Env();
        SetBusy(true);
        RunCityReport(env, *outcome.report);
        SetBusy(false);
        RefreshWindows();
    }
    if (outcome.fetchMail && HotSeat())
        QMetaObject::invokeMethod(
            this, [this] { Command(cmd::kFetchMail); }, Qt::QueuedConnection);
    child_.View().setFocus(); // the new player's keys go to his map
    emit StatusText(QString::fromStdString(UiText(str::kHaveFun)));
}

std::uint32_t GameCommands::ComputerSeed() const {
    // The game's own clock: each round's computer turns differ, and drawing no number leaves the
    // game's fortunes of war as they would be without computer players.
    return child_.Document().turnTime;
}

// While a computer player plays: its name in the status line, and the window keeps painting (nothing
// the person clicks reaches the game meanwhile). Once it is done the line is cleared, so the next
// person's hand-over is not shown under a computer's name.
void GameCommands::ShowComputerAtWork(int player, bool done) {
    const CCorvane95Doc& doc = child_.Document();
    emit StatusText(
        done ? QString::fromStdString(UiText(ui::kReady))
             : QStringLiteral("%1 (Computer) ist am Zug...").arg(RecordText(doc.PlayerAt(player).Name())));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void GameCommands::ResumeSavedTurn() {
    CCorvane95Doc& doc = child_.Document();
    if (doc.playerCount > 0 && doc.localPlayer == kNoPlayer && !rules_.Context().Online()) {
        // Stored before anybody's first turn: it begins now, as in a game just set up.
        Command(cmd::kEndTurn);
        return;
    }
    if (HasPlayer() && ComputerLevelOf(doc.PlayerAt(doc.localPlayer)) && !rules_.Context().Online()) {
        // Stored on a computer player's turn: it plays, and the game goes on to the next person.
        Command(cmd::kEndTurn);
        return;
    }
    if (!HotSeat() || !HasPlayer() || doc.players[doc.localPlayer].IsAutomated())
        return;
    SetBusy(true);
    handingOver_ = true;
    child_.SetCurtain(true);
    const QPointer<QObject> alive(this);
    // The same words as at a hand-over; the port lifts the curtain when they are confirmed.
    rules_.Context().User().ShowMessage(str::kYourTurn, {Cp1252ToUtf8(doc.players[doc.localPlayer].Name())});
    if (!alive)
        return;
    SetBusy(false);
    if (handingOver_)
        RevealCurrentPlayer();
    child_.View().setFocus();
    emit StatusText(QString::fromStdString(UiText(str::kHaveFun)));
}

bool GameCommands::FetchMail() {
    CCorvane95Doc& doc = child_.Document();
    if (!HasPlayer() || hotSeat_.GamePath().empty())
        return false;
    const std::string name = doc.players[doc.localPlayer].Name();
    HotSeatDelivery delivery = TakeHotSeatMessages(hotSeat_.GamePath(), name);
    std::vector<MailMessage> shown;
    if (delivery.warReport)
        shown.push_back(*delivery.warReport);
    shown.insert(shown.end(), delivery.mail.begin(), delivery.mail.end());
    SetBusy(true);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const bool more = i + 1 < shown.size();
        if (RunMailReader(child_.window(), shown[i], more, nullptr, doc.unitNames) == ReaderEnd::Done &&
            more) {
            // Closed before the end: the mail not yet read goes back, as the file is gone once taken.
            ReturnUnreadMail(hotSeat_.GamePath(), name,
                             {shown.begin() + static_cast<std::ptrdiff_t>(i) + 1, shown.end()});
            break;
        }
    }
    SetBusy(false);
    return !shown.empty();
}

void GameCommands::ComposeMail() {
    CCorvane95Doc& doc = child_.Document();
    SetBusy(true);
    const std::optional<ComposedMail> mail = RunMailComposer(child_.window(), MailRecipientChoices(doc));
    SetBusy(false);
    if (!mail || !HasPlayer())
        return;
    rules_.Reports().SendMail(doc.players[doc.localPlayer].Name(), mail->recipient, mail->subject,
                              mail->body);
    emit StatusText(QString::fromStdString(UiText(kMailSent)));
}

// "S&teuersatz...": one rate for every own city, except those whose rate is fixed ("&fest").
void GameCommands::ChangeAllTaxes() {
    CCorvane95Doc& doc = child_.Document();
    PlaySession& ctx = rules_.Context();
    SetBusy(true);
    const std::optional<int> rate =
        RunTaxRateDialog(child_.window(), doc.players[doc.localPlayer].DefaultTax());
    SetBusy(false);
    if (!rate || !HasPlayer())
        return;
    std::vector<std::uint16_t> changed;
    for (GameObject& o : doc.objects) {
        if (o.owner != doc.localPlayer || o.Kind() != ObjectKind::City)
            continue;
        auto& city = static_cast<City&>(o);
        if (city.cityFlags & kCityFixedTax)
            continue;
        ChangeCity(ctx, city, city.Name(), *rate, false);
        changed.push_back(city.id);
    }
    for (const std::uint16_t id : changed)
        child_.Management().RefreshRow(id);
    RefreshWindows();
}

City* GameCommands::OwnCityHere() const {
    CCorvane95Doc& doc = child_.Document();
    const PlaySession& ctx = rules_.Context();
    std::vector<std::pair<int, int>> cells{{ctx.play.cursorX, ctx.play.cursorY}};
    if (const Unit* unit = ctx.FindUnit(ctx.play.selected))
        cells.emplace_back(unit->x, unit->y);
    for (const auto& [x, y] : cells)
        for (GameObject& o : doc.objects)
            if (o.x == x && o.y == y && o.owner == doc.localPlayer && o.Kind() == ObjectKind::City)
                return &static_cast<City&>(o);
    return nullptr;
}

// "Bauern&höfe kaufen": a farm for the own city under the cursor, as its window would buy it.
bool GameCommands::BuyFarmHere() {
    City* city = OwnCityHere();
    if (!city) {
        emit StatusText(QString::fromStdString(UiText(ui::kNoOwnCityHere)));
        return false;
    }
    const std::uint16_t id = city->id;
    SetBusy(true);
    const bool bought = BuyFarm(rules_.Context(), *city);
    SetBusy(false);
    if (bought) {
        child_.Management().RefreshRow(id);
        RefreshWindows();
    }
    return bought;
}

} // namespace corvane
