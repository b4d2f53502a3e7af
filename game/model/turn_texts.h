// String-table ids of the local turn cycle, the city report and the war-report event texts.
#pragma once

namespace corvane::str {

inline constexpr int kFactoryFinished = 61355;
inline constexpr int kHaveFun = 62215; // status bar
inline constexpr int kYourTurn = 63100;
inline constexpr int kWipedOut = 63101;
inline constexpr int kYouWon = 63102;
inline constexpr int kGhostTown = 63103;
inline constexpr int kCityStarves = 63104;
inline constexpr int kCitiesStarving = 63105;
inline constexpr int kTipWelcome = 63106;
inline constexpr int kTipEarlyTurns = 63107;
inline constexpr int kTipBaseUnprotected = 63108;
inline constexpr int kAskLeaveCapitulation = 63109;
inline constexpr int kAskWinNow = 63110;
// The city report window
inline constexpr int kExpectedIncome = 63111; // the preview's title
inline constexpr int kYesterday = 63112;      // caption after one turn
inline constexpr int kTurnsCaption = 63113;   // caption after several turns
inline constexpr int kToday = 63114;          // the preview's caption when no turn has passed
inline constexpr int kGhosts = 63115;
inline constexpr int kTaxTooHigh = 63116;
inline constexpr int kStarving = 63117;
inline constexpr int kNoIncome = 63118;
inline constexpr int kUpdatingUnits = 63119; // progress window
inline constexpr int kColumnCity = 63120;    // the five column titles follow in order
// War-report event texts: kReportTexts + the token's place in the translation table.
inline constexpr int kReportTexts = 63200;

} // namespace corvane::str
