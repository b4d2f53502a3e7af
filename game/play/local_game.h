// Setting up a local (hot-seat) game: the players entered at this computer, the suggested names from
// "PlayerNames.txt", and the document a new local game starts from. The dialogs sit on top of this.
#pragma once

#include "base/clock.h"
#include "base/random_source.h"
#include "game/model/corvane95_doc.h"

#include <string>
#include <vector>

namespace corvane {

inline constexpr const char* kDefaultLocalMap = "Borelia.Map";
inline constexpr std::size_t kPlayerNameFileLine = 63; // characters read of a "PlayerNames.txt" line
inline constexpr std::size_t kPlayerNameInput = 15;    // the add-player dialog's name field

// The random source and the clock a local game is set up with.
struct SetupSources {
    RandomSource& random;
    Clock& clock;
};

// The lines of "PlayerNames.txt", each cut at 63 characters; empty lines are kept (they count).
// Nothing when the file cannot be opened.
std::vector<std::string> ReadPlayerNames(const std::string& path);

// The first "Neuer Spieler": slot 0 takes the online alias, slots 1-9 the names of the file from a
// random line on (at least the second), wrapping at its end. Without names the slots 1-9 stay as they
// are. Names longer than the record holds are cut at 19 characters.
void SuggestPlayerNames(CCorvane95Doc& doc, SetupSources src, const std::string& alias,
                        const std::vector<std::string>& names);

// The add-player dialog's OK: the slot playerCount is reset with the name, its first letter made upper
// case, and playerCount grows. A computer player (computerLevel > 0, see PlayerRecord::ComputerLevel)
// is marked automated. False when every slot is taken.
bool AddLocalPlayer(CCorvane95Doc& doc, SetupSources src, const std::string& name, int computerLevel = 0);
// "&Entfernen" of one row: the later players move down, and the removed name waits in slot 9.
void RemoveLocalPlayer(CCorvane95Doc& doc, SetupSources src, int slot);

// The dialog's button states.
bool CanAddPlayer(const CCorvane95Doc& doc);
bool CanStartGame(const CCorvane95Doc& doc);

// Before the dialog: the fresh document of a local game (no players, local player none, both time
// stamps now, options, turn and setting bytes 0, technology limits 29, 35, 43).
void PrepareLocalGame(CCorvane95Doc& doc, SetupSources src);
// After "&Start": with exactly one player he is the local player at once; player 0's last turn and time
// stamp follow the game's, the city-name counter is drawn anew and the map is loaded (an empty path
// loads "Borelia.Map"; mapDirectory is where map names without a directory are looked for first, then the
// current directory). The first end of turn (EndLocalTurn) then hands the game to slot 0. Map errors are
// those of the map file.
void StartLocalGame(CCorvane95Doc& doc, SetupSources src, const std::string& mapPath,
                    const std::string& mapDirectory = {});

// The whole setup without dialogs: players by name, at most ten.
void CreateLocalGame(CCorvane95Doc& doc, SetupSources src, const std::string& mapPath,
                     const std::vector<std::string>& names, const std::string& mapDirectory = {});

} // namespace corvane
