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

void WriteServerSetting(const std::string& server, int packetSize);
void WriteAlias(const std::string& alias);
void WritePassword(const std::string& password);
void WriteRealName(const std::string& realName);
void WriteContact(const std::string& email, const std::string& location, const std::string& where);

} // namespace corvane
