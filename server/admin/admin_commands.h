// `corvanet-server admin ...`: what an operator does against the same data directory, safe while the
// server runs (the database lets both in turn, and the server notices a game moved on by another process).
#pragma once

#include "server/server_settings.h"

#include <ostream>
#include <string>
#include <vector>

namespace corvane::server {

// Runs one admin command; returns the exit code (0 done, 1 failed, 2 misused). Output goes to out, errors
// to err.
int RunAdmin(const ServerSettings& settings, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err);
void PrintAdminUsage(std::ostream& out);

} // namespace corvane::server
