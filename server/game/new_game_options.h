// The settings of a new online game as the client's "NEWGAME" request carries them: reading and checking
// the request, the texts the lobby shows of them, and a compact text form for storage.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct NewGameOptions {
    // Text fields are Windows-1252 bytes, as the wire and the game carry them.
    std::string name;                   // as listed: a private game's name ends with " (Pwd!)"
    std::string battlefield;            // map name without ".Map"
    int maxPlayers = 6, minPlayers = 2; // an alliance game: the number of alliances, players per alliance
    int type = 1;                       // 0 classic (fixed-length turns), 1 quick
    std::string password;               // "None" = open game. Only passes through: never stored here.
    int hours = 18;                     // quick: the longest wait; classic: the turn length (8-72)
    int style = 0;                      // 0 normal, 1 alliances
    bool factoriesOff = false;
    int whoMayJoin = 0; // 0 all, 1 my rank or above, 2 my rank or below
    bool noWeekendTurns = false, noTechTransfer = false, noPeace = false, noTreasures = false,
         weekendsOnly = false, noDoubleTurn = false;
    int lastGround = 29, lastNavy = 35, lastAir = 43;

    bool Private() const;
    // How many players the game takes: the maximum, or in an alliance game alliances × players each.
    int Capacity() const;
    bool operator==(const NewGameOptions&) const = default;
};

inline constexpr std::string_view kPrivateMark = " (Pwd!)";
inline constexpr std::string_view kNoPassword = "None";

// What follows "NEWGAME " (19 comma-separated fields in the client's order: name, battlefield, max, min,
// type, password, hours, style, factories off, who may join, no weekend turns, no tech transfer, no peace,
// no treasures, weekends only, no double turn, last ground, last navy, last air). The fields before the
// password are taken from the left, the numbers after it from the right, and the password is what lies
// between (it may hold commas). A private game's name gets its " (Pwd!)", an open game's loses it.
// Throws RequestRefused for anything malformed or out of range.
NewGameOptions ParseNewGameRequest(std::string_view fields);
// Throws RequestRefused when the settings break a rule of the request (Create checks them again).
void CheckNewGameOptions(const NewGameOptions& options);

// The lobby's type column: "Classic" (24-hour turns), "Double" (12-hour), "Classic48" for other classic
// lengths, "Quick18" for a quick game with its longest wait.
std::string TypeText(const NewGameOptions& options);
// The special settings of the game details, one German line each (UTF-8). unitNames (Windows-1252, as
// the game's name list holds them) name the last units of a limited technology; without them the type
// numbers stand.
std::vector<std::string> SpecialSettingLines(const NewGameOptions& options,
                                             const std::vector<std::string>& unitNames = {});

// A compact text for storage, without the password; DecodeOptions reads it back (password "None" for an
// open game, empty for a private one) and throws FormatError on damage.
std::string EncodeOptions(const NewGameOptions& options);
NewGameOptions DecodeOptions(std::string_view text);

} // namespace corvane
