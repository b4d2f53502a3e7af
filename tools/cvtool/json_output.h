// JSON views of the game's records, shared by cvtool's commands. Texts leave Windows-1252 as UTF-8.
#pragma once

#include "game/model/corvane95_doc.h"

#include <nlohmann/json.hpp>

namespace cvtool {

nlohmann::ordered_json MapJson(const corvane::CCorvane95Map& map);
nlohmann::ordered_json PlayerJson(const corvane::PlayerRecord& player);
nlohmann::ordered_json ObjectJson(const corvane::GameObject& object);
nlohmann::ordered_json GameJson(const corvane::CCorvane95Doc& doc);
std::string Hex(std::span<const std::uint8_t> bytes);

} // namespace cvtool
