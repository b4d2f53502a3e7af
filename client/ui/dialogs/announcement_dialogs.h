// The picture dialogs that announce a founded base or a conquest, the new unit of finished research, a
// player wiped out and the victory.
#pragma once

#include "dialog_support.h"

#include <QString>

namespace corvane {

enum class Announcement { BaseConquered, CityConquered, BaseEstablished };
// The text is the caller's for the conquests; the founded base has its own.
void ShowAnnouncement(QWidget* parent, Announcement kind, const QString& text = {});
// The rules' conquest messages (a player's base taken, a city conquered) shown as their announcement,
// with `text` (the filled message) as its text. False for any other message, which the caller shows as
// usual.
bool ShowMessageAsAnnouncement(QWidget* parent, int stringId, const QString& text);
// Research finished: the new unit in the city that discovered it.
void ShowNewUnitDialog(DialogEnv& env, std::uint16_t unitId, std::uint16_t cityId, int unitType);
// "Dead.pic" for a player who was wiped out. The rules tell him in a message of its own, so the picture
// comes without text.
void ShowDeadPicture(QWidget* parent, const QString& playerName);
// "Fin.pic": the game is won.
void ShowVictoryPicture(QWidget* parent, const QString& winnerName);

} // namespace corvane
