/*
 * Runs the login conversation: the integrity exchange, a plain HELLO with version and greeting
 * number, then the scrambled LOGIN. When the server answers "NOT FOUND", a REG registration
 * follows, and once logged in the general mail is read off the line. Judge turns the final reply
 * into a LoginOutcome and is the only place that moves the socket to LoggedIn. The optional stage
 * callback is told before each step.
 */
#include "client/net/login.h"

#include "game/model/string_table.h"
#include "protocol/scrambling.h"

#include <algorithm>

namespace corvane {

namespace {
constexpr int kVersionString = 129;  // "Corvane Version 1.81"
constexpr int kLanguageString = 131; // "German"

// A prefixed reply keeps only its text, e.g. "ERRPWD:Try again" gives WrongPassword and "Try
// again".
LoginOutcome Judge(const std::string& reply, CClientSocket& socket) {
    if (reply == "OK" || reply == "RESUME") {
        socket.SetState(ConnectionState::LoggedIn);
        return {reply == "OK" ? LoginResult::LoggedIn : LoginResult::Resumed, reply};
    }
    if (reply.starts_with("ERRPWD:"))
        return {LoginResult::WrongPassword, reply.substr(7)};
    if (reply.starts_with("ERRNAU:"))
        return {LoginResult::WrongRealName, reply.substr(7)};
    return {LoginResult::Refused, reply};
}
} // namespace

std::string GreetingVersion() {
    return std::string(StringText(kVersionString)) + "i";
}

// "/" separates the REG fields, so a slash becomes "_", e.g. "a/b" gives "a_b". An empty value
// becomes one space so the fields still line up.
std::string RegistrationField(std::string value) {
    std::replace(value.begin(), value.end(), '/', '_');
    return value.empty() ? std::string(" ") : value;
}

LoginOutcome LogIn(CClientSocket& socket, const Identity& id, std::uint8_t greetingNumber,
                   const IntegrityKey& key, const std::function<void(LoginStage)>& stage) {
    const auto tell = [&stage](LoginStage s) {
        if (stage)
            stage(s);
    };
    if (greetingNumber == kScrambleMask)
        greetingNumber = static_cast<std::uint8_t>(greetingNumber + 1); // the offset must never be 0
    socket.IntegrityExchange(key);
    tell(LoginStage::Greeting);
    socket.SendLine("HELLO " + GreetingVersion() + "," + std::to_string(greetingNumber) + "," +
                    StringText(kLanguageString));
    // The HELLO line above still goes out plain; only what is sent after this call is scrambled.
    socket.StartScrambling(greetingNumber);
    const std::string hello = socket.ReadLine();
    // A wrong version ends here, before LOGIN is sent, and the connection state is left as it was.
    if (hello != "OK")
        return {LoginResult::WrongVersion, hello};
    tell(LoginStage::LoggingIn);
    const std::string numbers = std::to_string(id.installA) + "," + std::to_string(id.installB);
    socket.SendLine("LOGIN " + id.alias + "," + id.password + "," + numbers + "," +
                    std::to_string(id.packetSize));
    std::string reply = socket.ReadLine();
    if (reply == "NOT FOUND") {
        tell(LoginStage::Registering);
        // Each field goes through RegistrationField, but the install numbers and id.where are sent
        // as they stand.
        socket.SendLine("REG " + RegistrationField(id.alias) + "/" + RegistrationField(id.password) + "/" +
                        RegistrationField(id.realName) + "/" + RegistrationField(id.location) + "/" +
                        RegistrationField(id.email) + "/" + std::to_string(id.installA) + "/" +
                        std::to_string(id.installB) + "/" + id.where);
        reply = socket.ReadLine();
    }
    LoginOutcome outcome = Judge(reply, socket);
    // The state is checked rather than the outcome, because Judge sets LoggedIn only for "OK" and
    // "RESUME".
    if (socket.State() == ConnectionState::LoggedIn) {
        tell(LoginStage::FetchingMail);
        // The general mail comes with every login; reading it is the mail window's, so here it is only
        // taken off the line.
        socket.SendLine("GETMAIL GENERAL");
        const std::string mail = socket.ReadLine();
        if (mail == "OK" || mail == "OK-NODEL") {
            // After the "OK" line comes one more line, then each message up to "[END]" and a line
            // saying whether another follows. Reading goes on until that line is "NONE"; any other
            // reply to GETMAIL leaves the following lines unread.
            socket.ReadLine();
            for (std::string next;;) {
                while (socket.ReadLine() != "[END]") {
                }
                next = socket.ReadLine();
                if (next == "NONE")
                    break;
            }
        }
    }
    return outcome;
}

} // namespace corvane
