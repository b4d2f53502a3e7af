// The start dialog over "Intro.pic": connect, play locally, or go on.
#pragma once

#include "dialog_support.h"

namespace corvane {

inline constexpr int kStartInternet = 1099; // "Mit &Internet verbinden"
inline constexpr int kStartLocal = 1098;    // "&Lokales Spiel starten"
inline constexpr int kStartContinue = 1;    // "&Fortfahren"
int RunStartDialog(QWidget* parent);

} // namespace corvane
