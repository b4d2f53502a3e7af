// Whether a player may change an object of the game by sending its record: what the server checks before
// it applies a record a client sent.
#pragma once

#include "game/rules/rule_support.h"

#include <cstdint>

namespace corvane {

// The object must exist, be of the record's kind and belong to the player, and the record must leave it
// his: an object changes hands only through the command that takes it (invading, capturing, taking over).
Verdict CheckObjectRecord(const CCorvane95Doc& doc, int player, ObjectKind kind, std::uint16_t id,
                          int recordOwner);

} // namespace corvane
