// Field access on the raw player record.
#include "game/model/player_record.h"

#include "base/byte_stream.h"

#include <algorithm>
#include <cstring>

namespace corvane {

std::string PlayerRecord::Name() const {
    const char* p = reinterpret_cast<const char*>(bytes.data());
    // strnlen stops at 20 bytes, so a name that fills the field with no NUL still reads as 20
    // characters.
    return std::string(p, strnlen(p, kNameSize));
}

void PlayerRecord::SetName(std::string_view name) {
    // The whole 20-byte field is cleared and at most 19 bytes are copied, so byte 19 always stays
    // NUL and longer names are cut.
    std::fill_n(bytes.begin(), kNameSize, 0);
    std::copy_n(name.data(), std::min(name.size(), kNameSize - 1), bytes.data());
}

std::int32_t PlayerRecord::Money() const {
    // Money is signed but kept in bytes 20-23 as its unsigned 32-bit pattern, so negative balances
    // come back unchanged.
    return static_cast<std::int32_t>(GetU32(&bytes[20]));
}
void PlayerRecord::SetMoney(std::int32_t v) {
    PutU32(&bytes[20], static_cast<std::uint32_t>(v));
}
std::uint32_t PlayerRecord::TimeStamp() const {
    return GetU32(&bytes[24]);
}
void PlayerRecord::SetTimeStamp(std::uint32_t v) {
    PutU32(&bytes[24], v);
}
std::uint16_t PlayerRecord::Status() const {
    return GetU16(&bytes[34]);
}
void PlayerRecord::SetStatus(std::uint16_t v) {
    PutU16(&bytes[34], v);
}
std::uint16_t PlayerRecord::UnitsLost() const {
    return GetU16(&bytes[56]);
}
void PlayerRecord::SetUnitsLost(std::uint16_t v) {
    PutU16(&bytes[56], v);
}
std::uint16_t PlayerRecord::UnitsDestroyed() const {
    return GetU16(&bytes[58]);
}
void PlayerRecord::SetUnitsDestroyed(std::uint16_t v) {
    PutU16(&bytes[58], v);
}

void PlayerRecord::Reset(std::string_view name, std::uint32_t now) {
    // Only bytes 0-61 are zeroed, so byte 62 (ComputerLevel) and byte 63 keep their values.
    // Status, relations (all Neutral), research and losses start at zero before the starting
    // money, techs and default tax are set.
    std::fill_n(bytes.begin(), 62, 0);
    SetName(name);
    SetMoney(225);
    SetTimeStamp(now);
    SetLandTech(16);
    SetNavyTech(31);
    SetAirTech(36);
    SetDefaultTax(50);
}

} // namespace corvane
