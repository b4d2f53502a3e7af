// The player's identity for the server as the settings keep it (section "Corvanet"): alias, e-mail,
// location, real name, where he heard of the game, the server address and the packet size, and the two
// numbers of this installation. The password lives in the desktop's secret store where one runs, else in
// the settings file, readable by the user alone; it never reaches a log or the screen.
#pragma once

#include "client/net/login.h"

#include <string>

namespace corvane {

inline constexpr const char* kDefaultServer = "127.0.0.1:22220";

// Everything stored; packetSize 0 reads as 1024.
Identity ReadIdentity();
// Complete when alias, password, e-mail, location and real name have 2 characters each at least.
bool IdentityComplete(const Identity& identity);
std::string ReadServerSetting();
std::string ReadAlias();
// From the secret store, else from the settings file.
std::string ReadPassword();

void WriteServerSetting(const std::string& server, int packetSize);
void WriteAlias(const std::string& alias);
// Into the desktop's secret store when one answers (and out of the settings file), else into the
// settings file, which is then made readable by the user alone. An empty password is removed from both.
void WritePassword(const std::string& password);
void WriteRealName(const std::string& realName);
void WriteContact(const std::string& email, const std::string& location, const std::string& where);

// Whether the secret store is asked at all. Tests turn it off so that they never touch the player's own
// keyring; the client turns it off by itself for the rest of the run once the store failed to answer.
void UseSecretStore(bool use);

} // namespace corvane
