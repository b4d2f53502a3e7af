// The login dialogue with the server: the integrity exchange, the greeting with the version, "LOGIN",
// and "REG" for an alias the server does not know yet, then the general mail. What the windows show of
// each outcome is theirs.
#pragma once

#include "client/net/client_socket.h"

#include <cstdint>
#include <functional>
#include <string>

namespace corvane {

// The player's identity as the settings keep it.
struct Identity {
    std::string alias, password, realName, location, email, where; // Windows-1252
    std::uint32_t installA = 0, installB = 0;                      // the two numbers this installation keeps
    int packetSize = 1024;
};

enum class LoginResult {
    LoggedIn,      // "OK", or the account was created
    Resumed,       // "RESUME": an earlier connection of this player was still open and is closed now
    WrongVersion,  // the server wants another client version; text is its version line
    WrongPassword, // "ERRPWD:" and the server's text
    WrongRealName, // "ERRNAU:" and the server's text
    Refused,       // any other reply: text is the server's message
};

struct LoginOutcome {
    LoginResult result;
    std::string text;
};

// The greeting's version text and language: "Corvane Version 1.81" with "i" appended, and "German".
std::string GreetingVersion();
// "REG"'s fields: "/" becomes "_", an empty value a single blank.
std::string RegistrationField(std::string value);

// The stages of a login, for a progress window: after the integrity exchange the greeting is sent, then
// the login, then (for an alias the server does not know) the account is made, then the mail fetched.
enum class LoginStage { Greeting = 2, LoggingIn = 3, Registering = 4, FetchingMail = 5 };

// Runs the whole login on a connected socket (state 1). On LoggedIn and Resumed the state is 2.
// greetingNumber must not be the scrambling mask. Throws ConnectionLost.
LoginOutcome LogIn(CClientSocket& socket, const Identity& identity, std::uint8_t greetingNumber,
                   const IntegrityKey& key, const std::function<void(LoginStage)>& stage = {});

} // namespace corvane
