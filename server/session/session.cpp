/*
 * Carries one client connection through its requests. Handle sorts each request into a malformed
 * line, a binary game record or a text line, and turns any exception into a reply, when the client
 * waits for one, or else a log line. HandleLine dispatches on the first word or the whole line:
 * greeting, integrity exchange, login and registration work in any state, the rest only once
 * state_ has left Connected, and lines that follow a mail request are collected in body_ until its
 * end. Login, registration and password changes hash on the core's hash threads through co_await,
 * commit to storage in a transaction, and then LoggedIn records this session as the account's
 * online one.
 */
#include "server/session/session.h"

#include "base/text_encoding.h"
#include "protocol/command_catalogue.h"
#include "protocol/scrambling.h"
#include "server/accounts/password_hash.h"
#include "server/game/request_refused.h"
#include "server/game/turn_schedule.h"
#include "server/lobby/lobby_lines.h"
#include "server/server_core.h"
#include "server/server_log.h"
#include "server/session/session_text.h"

#include <asio/co_spawn.hpp>
#include <asio/use_awaitable.hpp>
#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

namespace corvane::server {

// The bucket starts with one second's worth of tokens. Because tokensAt_ starts at 0, the first
// TakeToken adds the rate for every tick since zero, which the cap then cuts to twice the rate.
Session::Session(ServerCore& core, std::string address, std::uint64_t number)
    : core_(core), address_(std::move(address)), number_(number) {
    tokens_ = core_.settings.requestsPerSecond;
    tokensAt_ = 0;
}

Session::~Session() {
    // Only a session that reached LoggedIn has an account_. It takes itself off the core's online
    // record, naming itself along with the account id.
    if (account_)
        core_.SetOffline(account_->id, this);
}

std::string Session::Who() const {
    // The connection number and address are the server's own values; only the alias, chosen by the
    // client, goes through LogValue.
    std::string who = "conn=" + std::to_string(number_) + " addr=" + address_;
    if (account_)
        who += " alias=" + LogValue(account_->alias);
    return who;
}

void Session::Log(std::string_view event, std::string_view details) const {
    std::string text = Who();
    if (!details.empty())
        text += " " + std::string(details);
    LogEvent(event, text);
}

// Token bucket: adds requestsPerSecond for each tick of core_.Now() since the last call, up to
// twice the rate, then spends one token. With rate 400, a connection idle for two ticks or more
// may send 800 commands at once; the 801st in the same tick is refused until time moves on.
bool Session::TakeToken() {
    const auto rate = static_cast<double>(core_.settings.requestsPerSecond);
    const std::int64_t now = core_.Now();
    tokens_ = std::min(rate * 2, tokens_ + rate * static_cast<double>(now - tokensAt_));
    tokensAt_ = now;
    if (tokens_ < 1)
        return false;
    tokens_ -= 1;
    return true;
}

asio::awaitable<bool> Session::Handle(Request request, std::string& out) {
    // Whether the client waits for an answer: an error text to a request that has none would be read
    // as the answer to the next one.
    const bool answered =
        request.kind == Request::Kind::Line && !body_ && !ExpectsNoReply(SplitWord(request.line).first);
    try {
        switch (request.kind) {
        case Request::Kind::Malformed:
            Log("malformed", "what=" + LogValue(request.line));
            // A malformed request is only logged; the connection stays open.
            co_return true;
        case Request::Kind::Record:
            if (body_) { // a record inside a mail body cannot be meant: the client is confused
                Log("record-in-body");
                co_return false;
            }
            GameRecord(request.record);
            co_return true;
        case Request::Kind::Line:
            // Exceptions from HandleLine, including those after a co_await, are caught below.
            co_return co_await HandleLine(request.line, out);
        }
    } catch (const RequestRefused& refused) {
        if (answered)
            Reply(out, refused.what());
        else
            Log("refused", "why=" + LogValue(refused.what()));
    } catch (const std::exception& e) {
        // Nothing a client sends may take the server down; the storage rolled the request back and the
        // games forgot any copy that had gone ahead of it.
        Log("request-failed", "error=" + LogValue(e.what()));
        // Lines the client sends without waiting for an answer get no generic error text either,
        // only the log line above.
        if (answered)
            Reply(out, "Der Server konnte diese Anfrage nicht ausführen. Bitte versuchen Sie es später noch "
                       "einmal.");
    }
    // Refused and failed requests keep the connection open; only an explicit false from a handler
    // closes it.
    co_return true;
}

asio::awaitable<bool> Session::HandleLine(const std::string& line, std::string& out) {
    // While a body is open, every line belongs to it until "[END]". A REPORT body is a single
    // line, whatever its text.
    if (body_) {
        if (body_->oneLine || line == "[END]")
            co_return FinishBody(out);
        // Counts two bytes per line for the line end. Past maxBodyBytes, lines are no longer kept
        // but are still counted and read up to "[END]", so the next request is read as one. For
        // example, with the 16384 limit a 16383-byte line brings the count to 16385 and marks the
        // body too long.
        body_->bytes += line.size() + 2;
        if (body_->bytes > core_.settings.maxBodyBytes)
            body_->tooLong = true;
        else
            body_->lines.push_back(line);
        co_return true;
    }
    const auto [word, args] = SplitWord(line);

    // Before and around the greeting.
    if (line == "SENDSYNC") {
        // A bare "SENDSYNC" asks for a fresh challenge and replaces any earlier one. "SENDSYNC
        // <answer>" below is checked against it.
        challenge_ = NewChallenge();
        Reply(out, ChallengeLine(*challenge_));
        co_return true;
    }
    if (word == "SENDSYNC") {
        // An answer without an open challenge, or a wrong one, ends the connection.
        if (!challenge_ || !AnswerIsRight(core_.settings.integrityKey, *challenge_, line)) {
            Log("integrity-failed");
            co_return false;
        }
        // Clearing the challenge means a second answer to the same challenge fails the check
        // above.
        challenge_.reset();
        co_return true;
    }
    if (word == "HELLO") {
        Hello(args, out);
        co_return true;
    }
    if (word == "GETNEWS") {
        News(args, out);
        co_return true;
    }
    if (word == "LOGIN") {
        co_await Login(args, out);
        co_return true;
    }
    if (word == "REG") {
        co_await Register(args, out);
        co_return true;
    }
    if (line == "GETTIME") {
        // The lobby sends "GETTIME" and "GETRANK" in one request split by a bare LF: they arrive as two.
        Reply(out, ServerTimeText(core_.Now()));
        co_return true;
    }
    // HELLO, GETNEWS, LOGIN, REG and GETTIME above work without an account. Anything else before
    // login is dropped when the client expects no reply, since an answer would be read as the
    // reply to its next request, and otherwise is answered with a request to log in.
    if (state_ == SessionState::Connected) {
        if (ExpectsNoReply(word)) {
            Log("before-login", "request=" + LogValue(word));
            co_return true;
        }
        Reply(out, "Bitte melden Sie sich zuerst an.");
        co_return true;
    }

    // Logged in.
    if (word == "UPDREG") {
        co_await UpdateRegistration(args, out);
        co_return true;
    }
    if (line == "GETRANK") {
        Reply(out, "Corvanet Spiele - " + account_->alias);
        co_return true;
    }
    if (line == "GAMELST" || line == "JOINLST" || line == "JOINPWDLST") {
        GameList(line, out);
        co_return true;
    }
    if (line == "MYGAMELST") {
        MyGames(out);
        co_return true;
    }
    if (word == "GAMEDET") {
        GameDetails(args, out);
        co_return true;
    }
    if (word == "JOINGAME") {
        co_await JoinGame(args, out);
        co_return true;
    }
    if (word == "NEWGAME") {
        co_await NewGame(args, out);
        co_return true;
    }
    if (line == "GETCFG") {
        ServerInfo(out);
        co_return true;
    }
    if (line == "MAPLST") {
        MapList(out);
        co_return true;
    }
    if (word == "GETMAP") {
        GetMap(args, out);
        co_return true;
    }
    if (word == "GETGAME") {
        GetGame(args, out);
        co_return true;
    }
    // No mail is stored, so both mailboxes are always empty, and deleting needs no answer.
    if (line == "GETMAIL GENERAL" || line == "GETMAIL INGAME") {
        Reply(out, "NO MAIL");
        co_return true;
    }
    if (line == "GETMAIL DELETE")
        co_return true;
    if (word == "SENDMAIL" || word == "SENDMSG" || word == "EMAIL" || word == "REPORT") {
        // Fields in order: request, lines, bytes, tooLong, oneLine. Only REPORT expects a one-line
        // body.
        body_ = Body{line, {}, 0, false, word == "REPORT"};
        co_return true;
    }
    if (line == "SAVEGAME") {
        SaveGame();
        co_return true;
    }
    if (line == "NEXTTURN") {
        NextTurn(out);
        co_return true;
    }
    if (word == "KILL") {
        Kill(args, out);
        co_return true;
    }
    if (line == "IWIN") {
        Win();
        co_return true;
    }
    if (word == "BUYRADAR") {
        BuyRadar(line, out);
        co_return true;
    }
    if (ExpectsNoReply(word)) {
        GameCommand(line);
        co_return true;
    }
    Log("unknown-request", "request=" + LogValue(word));
    // Echoes at most the first 40 bytes of the word, converted from CP1252 for display.
    Reply(out, "Unbekannte Anfrage: " + Cp1252ToUtf8(word.substr(0, 40)));
    co_return true;
}

bool Session::FinishBody(std::string& out) {
    // The body is moved out and body_ cleared first, so the next line is read as a new request.
    Body body = std::move(*body_);
    body_.reset();
    const auto [word, args] = SplitWord(body.request);
    // Mail between players arrives with the mail issue; until then the bodies are read and let go, so
    // the conversation stays in step.
    if (word == "SENDMSG" || word == "EMAIL")
        Reply(out, body.tooLong ? "Die Nachricht ist zu lang."
                                : "Nachrichten an Spieler werden von diesem Server noch nicht zugestellt.");
    Log("mail-dropped", "request=" + LogValue(word) + " bytes=" + std::to_string(body.bytes));
    return true;
}

void Session::Hello(std::string_view args, std::string& out) {
    // "HELLO version,n,language": the version may hold commas, so the numbers are taken from the right.
    const auto fields = SplitTail(args, 2);
    // SplitTail splits off two fields from the right. For "Corvane Version 1.81i,17,1" the head is
    // "Corvane Version 1.81i" and the tail is "17" and "1". The first tail field, 0 to 255, picks
    // the send offset; the language field is not used.
    const auto n = fields ? Integer(fields->tail[0]) : std::nullopt;
    if (!n || *n < 0 || *n > 255) {
        Reply(out, "Unverständlicher Gruß.");
        return;
    }
    // The client scrambles everything after its greeting whatever the answer, so the offset holds either way.
    newOffset_ = SendOffset(static_cast<std::uint8_t>(*n));
    const std::string version = Cp1252ToUtf8(fields->head);
    // A wrong version gets the expected version text back and leaves greeted_ false, so LOGIN and
    // REG stay refused.
    if (version != core_.settings.clientVersion) {
        Log("old-client", "version=" + LogValue(version));
        Reply(out, core_.settings.clientVersion);
        return;
    }
    greeted_ = true;
    Reply(out, "OK");
}

void Session::News(std::string_view args, std::string& out) {
    // A missing or non-numeric argument counts as 0.
    const auto since = Integer(args).value_or(0);
    const auto news = core_.storage.NewsSince(since);
    if (news.empty()) {
        Reply(out, "NO NEWS");
        return;
    }
    Reply(out, "OK");
    // Each item is sent as author, time, subject, body lines, "[END]", then "MORE" or "NONE" for
    // whether another follows.
    for (std::size_t i = 0; i < news.size(); ++i) {
        Reply(out, "Corvanet News: " + news[i].author);
        Reply(out, ServerTimeText(news[i].posted));
        Reply(out, news[i].subject);
        for (const auto line : Split(news[i].body, '\n'))
            Reply(out, line == "[END]" ? std::string_view("[END ]") : line);
        Reply(out, "[END]");
        Reply(out, i + 1 == news.size() ? "NONE" : "MORE");
    }
}

void Session::LoggedIn(Account account, std::string& out, const char* event) {
    // The earlier session is looked up before SetOnline records this one. If it belongs to another
    // connection it is kicked and the client is told "RESUME". A second login on the same
    // connection gets a plain "OK".
    Session* earlier = core_.OnlineSession(account.id);
    account_ = std::move(account);
    state_ = SessionState::LoggedIn;
    core_.SetOnline(account_->id, this);
    if (earlier && earlier != this) {
        // kick may be empty; then the earlier connection is not closed from here.
        if (earlier->kick)
            earlier->kick();
        Log(event, "result=resume");
        Reply(out, "RESUME");
        return;
    }
    Log(event, "result=ok");
    Reply(out, "OK");
}

asio::awaitable<void> Session::Login(std::string_view args, std::string& out) {
    if (!greeted_) {
        Reply(out, "Bitte melden Sie sich mit einer aktuellen Version an.");
        co_return;
    }
    // "LOGIN alias,password,a,b,packet size": the password may hold commas.
    const auto fields = SplitTail(args, 3);
    // The first comma in the head ends the alias, so an alias cannot contain a comma but a
    // password can. "Foo,pa,ss,1,2,512" gives alias "Foo", password "pa,ss", and 1 and 2 as the
    // install numbers.
    const auto first = fields ? fields->head.find(',') : std::string_view::npos;
    if (first == std::string_view::npos) {
        Reply(out, "Unverständliche Anmeldung.");
        co_return;
    }
    const std::string alias = Trimmed(Cp1252ToUtf8(fields->head.substr(0, first)));
    const std::string password(fields->head.substr(first + 1));
    const auto installA = Integer(fields->tail[0]), installB = Integer(fields->tail[1]);

    // The lowercase alias makes every spelling of one account share a throttle count. The address
    // key counts failures across accounts from one address.
    const std::string accountKey = "a:" + Lower(alias), addressKey = "ip:" + address_;
    const std::int64_t wait = std::max(core_.throttle.WaitFor(accountKey, core_.Now()),
                                       core_.throttle.WaitFor(addressKey, core_.Now()));
    if (wait > 0) {
        Log("login-throttled");
        Reply(out, "Zu viele fehlgeschlagene Anmeldungen. Bitte versuchen Sie es in " +
                       std::to_string((wait + 59) / 60) + " Minute(n) noch einmal.");
        co_return;
    }
    auto account = core_.storage.FindAccount(alias);
    // An unknown alias is answered without counting as a failed login.
    if (!account) {
        Reply(out, "NOT FOUND");
        co_return;
    }
    if (account->banned) {
        Log("login-banned", "alias=" + LogValue(alias));
        Reply(out, "Ihr Zugang zu diesem Server ist gesperrt." +
                       (account->banReason.empty() ? std::string() : " Grund: " + account->banReason));
        co_return;
    }
    const std::string hash = account->passwordHash;
    const PasswordCost cost = core_.settings.passwordCost;
    // The hash, the password and the cost are copied into the job, since it runs on another thread
    // while this coroutine is suspended. A rehash at the current cost is computed only after a
    // successful check.
    auto checking = OnHashThreads(core_, [hash, password, cost] {
        const bool ok = VerifyPassword(hash, password);
        return std::pair{ok, ok && NeedsRehash(hash, cost) ? HashPassword(password, cost) : std::string()};
    });
    const auto [good, rehash] = co_await std::move(checking);
    if (!good) {
        core_.throttle.Failed(accountKey, core_.Now());
        core_.throttle.Failed(addressKey, core_.Now());
        Log("login-failed", "alias=" + LogValue(alias));
        Reply(out, "ERRPWD:Das Paßwort für " + account->alias + " ist falsch.");
        co_return;
    }
    // Success resets the account's count only; failures counted for the address stay.
    core_.throttle.Succeeded(accountKey);
    account = core_.storage.FindAccount(alias); // it may have changed while the hash was checked
    if (!account)
        throw RequestRefused("Dieses Konto gibt es nicht mehr.");
    if (!rehash.empty())
        account->passwordHash = rehash;
    account->lastLogin = core_.Now();
    // The install numbers are stored only when both parse; otherwise the stored ones stay.
    if (installA && installB) {
        account->installA = static_cast<std::uint32_t>(*installA);
        account->installB = static_cast<std::uint32_t>(*installB);
    }
    // The account is written before the session takes it up, so a failed commit throws and the
    // client stays logged out.
    InTransaction(core_.storage, [&] { core_.storage.UpdateAccount(*account); });
    LoggedIn(std::move(*account), out, "login");
}

asio::awaitable<void> Session::Register(std::string_view args, std::string& out) {
    if (!greeted_) {
        Reply(out, "Bitte melden Sie sich mit einer aktuellen Version an.");
        co_return;
    }
    if (state_ != SessionState::Connected) {
        Reply(out, "Sie sind schon angemeldet.");
        co_return;
    }
    // "REG alias/password/real name/location/e-mail/a/b/where"
    const auto parts = Split(args, '/');
    if (parts.size() < 8) {
        Reply(out, "Unverständliche Anmeldung.");
        co_return;
    }
    Account a;
    a.alias = Trimmed(Cp1252ToUtf8(parts[0]));
    const std::string password(parts[1]);
    a.realName = Trimmed(Cp1252ToUtf8(parts[2]));
    a.location = Trimmed(Cp1252ToUtf8(parts[3]));
    a.email = Trimmed(Cp1252ToUtf8(parts[4]));
    a.installA = static_cast<std::uint32_t>(Integer(parts[5]).value_or(0));
    a.installB = static_cast<std::uint32_t>(Integer(parts[6]).value_or(0));
    // The referral is everything from the start of the eighth field to the end, cut to 60 bytes,
    // so it may contain '/': "Foo/pw/Real Name/Town/x@y/1/2/a/b" gives "a/b".
    a.referral =
        Cp1252ToUtf8(args.substr(static_cast<std::size_t>(parts[7].data() - args.data())).substr(0, 60));
    // The alias is checked in the client's CP1252 form. The length limits below count UTF-8 bytes.
    if (!IsAlias(Utf8ToCp1252(a.alias))) {
        Reply(out, "Ein Code-Name hat 2 bis 15 Buchstaben; Leerzeichen, '-' und '.' sind erlaubt.");
        co_return;
    }
    if (!IsPassword(password)) {
        Reply(out, "ERRPWD:Das Paßwort muß mindestens 2 Zeichen haben.");
        co_return;
    }
    if (a.realName.size() < 3 || a.realName.size() > 60) {
        Reply(out, "ERRNAU:Bitte geben Sie Ihren wirklichen Namen an (mindestens 3 Buchstaben).");
        co_return;
    }
    if (a.location.size() > 60 || a.email.size() > 60) {
        Reply(out, "Standort und E-Mail dürfen höchstens 60 Zeichen lang sein.");
        co_return;
    }
    // This only checks the address's login throttle; a refused registration adds nothing to it.
    if (core_.throttle.WaitFor("ip:" + address_, core_.Now()) > 0) {
        Reply(out, "Zu viele Versuche von Ihrer Adresse. Bitte versuchen Sie es später noch einmal.");
        co_return;
    }
    const PasswordCost cost = core_.settings.passwordCost;
    auto hashing = OnHashThreads(core_, [password, cost] { return HashPassword(password, cost); });
    a.passwordHash = co_await std::move(hashing);
    a.created = a.lastLogin = core_.Now();
    // The name is checked only after the hash, so an alias taken by another registration while
    // this one waited is still seen.
    if (core_.storage.FindAccount(a.alias)) {
        Reply(out, "Der Code-Name " + a.alias + " ist schon vergeben. Bitte wählen Sie einen anderen.");
        co_return;
    }
    a.id = InTransaction(core_.storage, [&] { return core_.storage.CreateAccount(a); });
    LoggedIn(std::move(a), out, "registered");
}

asio::awaitable<void> Session::UpdateRegistration(std::string_view args, std::string& out) {
    // GETINFO sends back the registration with a placeholder in place of the password.
    if (args == "GETINFO") {
        Reply(out, account_->alias);
        Reply(out, kPasswordPlaceholder);
        Reply(out, account_->location);
        Reply(out, account_->email);
        Reply(out, account_->realName);
        co_return;
    }
    const auto parts = Split(args, '/');
    if (parts.size() != 5) {
        Reply(out, "Unverständliche Änderung.");
        co_return;
    }
    // The named alias must be the logged-in one, compared without case.
    if (Lower(Trimmed(Cp1252ToUtf8(parts[0]))) != Lower(account_->alias)) {
        Log("updreg-other-alias", "named=" + LogValue(parts[0]));
        Reply(out, "Sie können nur Ihr eigenes Konto ändern.");
        co_return;
    }
    Account a = *account_;
    const std::string password(parts[1]);
    // "?" or the placeholder sent by GETINFO keeps the current password.
    if (password != "?" && password != kPasswordPlaceholder) {
        if (!IsPassword(password)) {
            Reply(out, "Das Paßwort muß mindestens 2 Zeichen haben.");
            co_return;
        }
        const PasswordCost cost = core_.settings.passwordCost;
        auto hashing = OnHashThreads(core_, [password, cost] { return HashPassword(password, cost); });
        a.passwordHash = co_await std::move(hashing);
    }
    // "?" keeps a field; any other value is trimmed, converted from CP1252 and cut to 60 bytes.
    const auto change = [](std::string& field, std::string_view value) {
        if (value != "?")
            field = Trimmed(Cp1252ToUtf8(value)).substr(0, 60);
    };
    change(a.realName, parts[2]);
    change(a.location, parts[3]);
    change(a.email, parts[4]);
    // Changes are made on a copy, and account_ is replaced only after the commit, so a failed
    // transaction leaves the session's account as it was.
    InTransaction(core_.storage, [&] { core_.storage.UpdateAccount(a); });
    account_ = std::move(a);
    Log("account-updated");
    Reply(out, "OK");
}

} // namespace corvane::server
