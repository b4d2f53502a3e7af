/*
 * Sends "GETGAME" and, on "OK", reads the game's bytes straight off the connection by handing
 * SerializeGame a ByteSource that pulls from the socket. Any other reply comes back as the error
 * text with no document. The resume path runs the integrity exchange first and moves the
 * connection to InGame only on "RESUMED".
 */
#include "client/net/online_game.h"

#include "base/byte_stream.h"
#include "game/formats/game_stream.h"

namespace corvane {
namespace {

// The game as the server sends it after "OK", read byte by byte from the connection's buffer.
class SocketSource final : public ByteSource {
public:
    explicit SocketSource(CClientSocket& socket) : socket_(socket) {}
    void Read(std::span<std::uint8_t> out) override {
        for (auto& b : out)
            b = socket_.ReadByte();
    }

private:
    CClientSocket& socket_;
};

} // namespace

FetchedGame FetchOnlineGame(CClientSocket& socket, const std::string& name, bool handleResumed) {
    socket.SendLine("GETGAME " + name);
    std::string reply = socket.ReadLine();
    // Only one retry: if the second "GETGAME" also answers "RESUMED", that text ends up in error.
    if (handleResumed && reply == "RESUMED") {
        socket.SendLine("SAVEGAME");
        socket.SendLine("GETGAME " + name);
        reply = socket.ReadLine();
    }
    FetchedGame fetched;
    if (reply != "OK") {
        fetched.error = reply;
        return fetched;
    }
    auto doc = std::make_unique<CCorvane95Doc>();
    SocketSource source(socket);
    SerializeGame(*doc, source);
    fetched.doc = std::move(doc);
    return fetched;
}

std::string ResumeOnlineGame(CClientSocket& socket, const IntegrityKey& key) {
    socket.IntegrityExchange(key);
    socket.SendLine("GETGAME [Resuming...]");
    const std::string reply = socket.ReadLine();
    if (reply != "RESUMED")
        return reply.empty() ? std::string("?") : reply;
    socket.SetState(ConnectionState::InGame);
    return {};
}

} // namespace corvane
