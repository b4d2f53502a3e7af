// The requests of a game in play: fetching it, the players' commands and records, ending a turn,
// winning, closing and resuming.
#include "server/game/request_refused.h"
#include "server/game/turn_schedule.h"
#include "server/server_log.h"
#include "server/session/session.h"
#include "server/session/session_text.h"

namespace corvane::server {

// GetGame takes one of two paths. For the kResuming name it only re-attaches the session to the
// game that storage still marks open for this account, and sends no stream. For any other name it
// looks the game up by its trimmed UTF-8 name, finds the caller's slot, and then sends "OK"
// followed by the game stream.
void Session::GetGame(std::string_view name, std::string& out) {
    if (name == kResuming) {
        // OpenGameOf returns at most one member row with open = 1. The game id and slot come from
        // that row instead of from a name.
        const auto open = core_.storage.OpenGameOf(account_->id);
        if (!open)
            throw RequestRefused("Es gibt kein offenes Spiel, das fortgesetzt werden könnte.");
        gameId_ = open->gameId;
        slot_ = open->slot;
        state_ = SessionState::InGame;
        Log("resumed", "game=" + std::to_string(gameId_));
        Reply(out, "RESUMED");
        return;
    }
    const auto game = core_.storage.FindGame(Trimmed(Cp1252ToUtf8(name)));
    if (!game)
        throw RequestRefused("Das Spiel " + Cp1252ToUtf8(name) + " gibt es auf diesem Server nicht.");
    // The slot stays -1 when the account has no member row in this game. The members primary key
    // allows only one row per game and account, so at most one row can match.
    int slot = -1;
    for (const Member& m : core_.storage.Members(game->id))
        if (m.accountId == account_->id)
            slot = m.slot;
    if (slot < 0)
        throw RequestRefused("Sie spielen in " + game->name + " nicht mit.");
    // Still open from a connection that was lost: the client closes it and asks again.
    const auto open = core_.storage.OpenGameOf(account_->id);
    // This path applies only when storage marks the game open but this session does not hold it.
    // The client's following SAVEGAME goes through SaveGame's not-in-game branch, which clears the
    // flag, so the next request for the same game gets past this check.
    if (open && open->gameId == game->id && gameId_ != game->id) {
        Reply(out, "RESUMED");
        return;
    }
    // When the session is switching from another game, that game's open flag is cleared and the
    // session returns to LoggedIn before the new game is fetched.
    if (gameId_ && gameId_ != game->id)
        LeaveGame();
    const std::int64_t now = core_.Now();
    std::vector<std::uint8_t> stream;
    core_.games.Transaction(game->id, [&] {
        stream = core_.games.Fetch(game->id, slot, now);
        core_.storage.SetOpen(game->id, account_->id, true);
        core_.storage.TouchMember(game->id, account_->id, now);
    });
    // The session fields are set only after the transaction returns. If anything inside it throws,
    // the session stays as it was.
    gameId_ = game->id;
    slot_ = slot;
    state_ = SessionState::InGame;
    Log("game-fetched", "game=" + LogValue(game->name) + " bytes=" + std::to_string(stream.size()));
    Reply(out, "OK");
    // The stream's raw bytes follow the "OK" line directly. There is no length line and no
    // code-page conversion, unlike the lines written with Reply.
    out.append(stream.begin(), stream.end());
}

// Does nothing when no game is held. Otherwise it clears the stored open flag first and then
// resets the session to no game (id 0, slot -1).
void Session::LeaveGame() {
    if (!gameId_)
        return;
    InTransaction(core_.storage, [&] { core_.storage.SetOpen(gameId_, account_->id, false); });
    gameId_ = 0;
    slot_ = -1;
    state_ = SessionState::LoggedIn;
}

void Session::SaveGame() {
    if (state_ != SessionState::InGame) {
        // After "RESUMED" the client closes the copy a lost connection left open.
        if (const auto open = core_.storage.OpenGameOf(account_->id))
            InTransaction(core_.storage, [&] { core_.storage.SetOpen(open->gameId, account_->id, false); });
        return;
    }
    Log("game-closed", "game=" + std::to_string(gameId_));
    LeaveGame();
}

void Session::NextTurn(std::string& out) {
    if (state_ != SessionState::InGame) {
        Reply(out, "Sie haben kein Spiel offen.");
        return;
    }
    const std::int64_t gameId = gameId_;
    auto game = core_.storage.GameById(gameId);
    if (!game)
        throw RequestRefused("Dieses Spiel gibt es nicht mehr.");
    const NewGameOptions options = DecodeOptions(game->options);
    const std::int64_t now = core_.Now();
    bool everybody = false;
    // The turn end, the last_played stamp and the check of whether every living player has ended
    // all run under the game's transaction.
    core_.games.Transaction(gameId, [&] {
        core_.games.EndTurn(gameId, slot_, now);
        core_.storage.TouchMember(gameId, account_->id, now);
        everybody = core_.games.Game(gameId).EveryLivingPlayerEnded();
    });
    Log("turn-ended", "game=" + std::to_string(gameId));
    // A quick game goes on as soon as the last living player has moved.
    if (everybody && options.type == 1 && game->nextDue != 0)
        core_.StartTurn(gameId);
    // The row is read again after a possible StartTurn, so the reply uses the current next_due and
    // not the copy read before the turn ended.
    game = core_.storage.GameById(gameId);
    // A next_due of 0 marks a game that is not scheduled (GamesDue only takes next_due > 0), so
    // the reply is a fixed waiting text instead of a time.
    if (!game || game->nextDue == 0) {
        Reply(out, "ein paar Stunden (das Spiel wartet noch auf Spieler)");
        return;
    }
    Reply(out, TimeUntilText(game->nextDue - core_.Now()));
}

// KILL is one of the two game commands that get a reply. The lines the game returns are sent even
// when the kill is refused, a generic line is added only if it returned none, and "[END]" always
// closes the reply.
void Session::Kill(std::string_view victim, std::string& out) {
    std::vector<std::string> lines;
    if (state_ != SessionState::InGame) {
        lines.push_back("Sie haben kein Spiel offen.");
    } else {
        ApplyResult result;
        core_.games.Transaction(
            gameId_, [&] { lines = core_.games.Kill(gameId_, slot_, victim, core_.Now(), result); });
        if (!result.applied) {
            Log("refused", "request=KILL why=" + LogValue(result.why));
            if (lines.empty())
                lines.push_back("Das ist nicht möglich.");
        }
    }
    for (const auto& l : lines)
        Reply(out, l);
    Reply(out, "[END]");
}

// IWIN gets no reply, so a refusal only reaches the log. The row is marked finished in the same
// transaction, and only when the game itself reports Finished.
void Session::Win() {
    if (state_ != SessionState::InGame)
        return;
    core_.games.Transaction(gameId_, [&] {
        const ApplyResult r = core_.games.Win(gameId_, slot_, core_.Now());
        if (!r.applied) {
            Log("refused", "request=IWIN why=" + LogValue(r.why));
            return;
        }
        auto game = core_.storage.GameById(gameId_);
        if (game && core_.games.Game(gameId_).Finished()) {
            game->finished = true;
            core_.storage.UpdateGame(*game);
            Log("game-won", "game=" + LogValue(game->name));
        }
    });
}

// This is the gate for requests that get no reply. Outside a game, or when TakeToken refuses, the
// request is dropped with only a log entry, because an error text would be read as the answer to
// the next request.
bool Session::MayPlay(std::string_view request) {
    if (state_ != SessionState::InGame) {
        Log("outside-game", "request=" + LogValue(request));
        return false;
    }
    if (!TakeToken()) {
        Log("flooding", "request=" + LogValue(request));
        return false;
    }
    return true;
}

// Runs apply under the game's transaction and returns its applied flag. A refusal is logged
// together with its reason.
bool Session::Applied(std::string_view request, const std::function<ApplyResult()>& apply) {
    ApplyResult r;
    core_.games.Transaction(gameId_, [&] { r = apply(); });
    if (!r.applied)
        Log("refused", "request=" + LogValue(request) + " why=" + LogValue(r.why));
    return r.applied;
}

void Session::BuyRadar(const std::string& line, std::string& out) {
    // The one game command with an answer: "OK" when the radar was bought.
    if (state_ != SessionState::InGame) {
        Reply(out, "Sie haben kein Spiel offen.");
        return;
    }
    // The whole line goes to the same Line handler that GameCommand uses. Only the reply text
    // depends on whether it was applied.
    const bool bought = Applied(line, [&] { return core_.games.Line(gameId_, slot_, line, core_.Now()); });
    Reply(out, bought ? "OK" : "Das Radar kann jetzt nicht gekauft werden.");
}

void Session::GameCommand(const std::string& line) {
    // Only the first word is passed to MayPlay for logging; the whole line is applied.
    if (MayPlay(SplitWord(line).first))
        Applied(line, [&] { return core_.games.Line(gameId_, slot_, line, core_.Now()); });
}

void Session::GameRecord(const std::vector<std::uint8_t>& record) {
    // Binary unit records have no command word, so "UPDUNIT" names them for the gate and the log.
    if (MayPlay("UPDUNIT"))
        Applied("UPDUNIT", [&] { return core_.games.Record(gameId_, slot_, record, core_.Now()); });
}

} // namespace corvane::server
