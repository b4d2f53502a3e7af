// One client's conversation with the server: its state (connected, logged in, in a game), the greeting's
// send offset, the integrity exchange, and the answer to every request. Strictly one request at a time,
// as the client expects; everything a request changes is committed before its reply goes out.
#pragma once

#include "protocol/integrity.h"
#include "server/game/apply_result.h"
#include "server/net/request_reader.h"
#include "server/storage/storage.h"

#include <asio/awaitable.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::server {

class ServerCore;

enum class SessionState { Connected = 1, LoggedIn = 2, InGame = 3 };

class Session {
public:
    Session(ServerCore& core, std::string address, std::uint64_t number);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Handles one request and appends its reply (if it has one) to out. False: close the connection
    // after sending what is in out.
    asio::awaitable<bool> Handle(Request request, std::string& out);
    // The greeting set the client's send offset: the reader must take it off from now on.
    std::optional<std::uint8_t> TakeNewOffset() { return std::exchange(newOffset_, std::nullopt); }
    // How a newer login of the same account closes this connection.
    std::function<void()> kick;

private:
    ServerCore& core_;
    std::string address_;
    std::uint64_t number_;
    SessionState state_ = SessionState::Connected;
    bool greeted_ = false;
    std::optional<std::uint8_t> newOffset_;
    std::optional<Challenge> challenge_;
    std::optional<Account> account_;
    std::int64_t gameId_ = 0;
    int slot_ = -1;
    // A request whose body follows in the next lines.
    struct Body {
        std::string request;
        std::vector<std::string> lines;
        std::size_t bytes = 0;
        bool tooLong = false;
        bool oneLine = false; // "REPORT": one empty line
    };
    std::optional<Body> body_;
    // Game commands and records: a token bucket per connection.
    double tokens_ = 0;
    std::int64_t tokensAt_ = 0;

    std::string Who() const;
    void Log(std::string_view event, std::string_view details = {}) const;
    bool TakeToken();

    asio::awaitable<bool> HandleLine(const std::string& line, std::string& out);
    bool FinishBody(std::string& out);
    asio::awaitable<void> Login(std::string_view args, std::string& out);
    asio::awaitable<void> Register(std::string_view args, std::string& out);
    asio::awaitable<void> UpdateRegistration(std::string_view args, std::string& out);
    void Hello(std::string_view args, std::string& out);
    void News(std::string_view args, std::string& out);
    void LoggedIn(Account account, std::string& out, const char* event);

    void GameList(std::string_view kind, std::string& out);
    void MyGames(std::string& out);
    void GameDetails(std::string_view name, std::string& out);
    asio::awaitable<void> JoinGame(std::string_view args, std::string& out);
    asio::awaitable<void> NewGame(std::string_view args, std::string& out);
    void ServerInfo(std::string& out);
    void MapList(std::string& out);
    void GetMap(std::string_view name, std::string& out);

    void GetGame(std::string_view name, std::string& out);
    void SaveGame();
    void NextTurn(std::string& out);
    void Kill(std::string_view victim, std::string& out);
    void Win();
    // Whether a game command or record may be applied now (a game open, within the rate); logs why not.
    bool MayPlay(std::string_view request);
    // Applies in one transaction and logs a refusal; whether it was applied.
    bool Applied(std::string_view request, const std::function<ApplyResult()>& apply);
    void GameCommand(const std::string& line);
    void BuyRadar(const std::string& line, std::string& out);
    void GameRecord(const std::vector<std::uint8_t>& record);
    void LeaveGame();
};

} // namespace corvane::server
