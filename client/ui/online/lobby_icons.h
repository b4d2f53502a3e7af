// The small row icons of the lobby's lists, drawn here: the own games' status and the players' state in a
// game's details. Each set is one strip of 16-pixel icons on a transparent background.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace corvane {

inline constexpr int kLobbyIconSize = 16;

// Own games: 0 anything else, 1 waiting in the lobby, 2 turn ended, 3 the player's turn, 4 game over.
QPixmap OwnGameIconStrip();
QIcon OwnGameIcon(int index);

// Players of a game's details: 0 still playing this turn, 1 turn ended, 2 dead; others draw as 0.
QPixmap PlayerStateIconStrip();
QIcon PlayerStateIcon(int index);

} // namespace corvane
