// The string-table entries of the client's windows (menus, panes, captions, list headers) and the one
// lookup the windows use, which falls back to the rules' entries.
#pragma once

#include <string>
#include <vector>

namespace corvane {

// The text of an entry of either table; empty when the id is unknown.
std::string UiText(int id);
// The status-bar prompt of a menu command, where it has one of its own; empty otherwise.
std::string UiPrompt(int command);
// The text with its %s / %d / %1 places filled.
std::string UiFormat(int id, const std::vector<std::string>& args);

namespace ui {
// Menu items are keyed by their command ids; these are the other entries.
inline constexpr int kAppTitle = 57344;
// Tips of the day
inline constexpr int kTipsHeading = 109;
inline constexpr int kTipsFileMissing = 110;
inline constexpr int kTipsFileUnreadable = 111;
inline constexpr int kWindowTitle = 20000; // "Corvane 98"
inline constexpr int kReady = 20001;
inline constexpr int kLocalMode = 20002;
inline constexpr int kPosPane = 20003;
inline constexpr int kAskQuit = 20004;
inline constexpr int kToolbarTitle = 20005;
inline constexpr int kChooseTarget = 20006;
inline constexpr int kAttackModeOff = 20007;
inline constexpr int kMenuFile = 20010;
inline constexpr int kMenuActions = 20011;
inline constexpr int kMenuView = 20012;
inline constexpr int kMenuGame = 20013;
inline constexpr int kMenuInternet = 20014;
inline constexpr int kMenuHelp = 20015;
inline constexpr int kMenuWindow = 20016;
inline constexpr int kMenuOptions = 20017;
inline constexpr int kMenuEditor = 20018;
inline constexpr int kEditorNotAllowed = 61259;
inline constexpr int kNewBattlefieldInfo = 62248;
inline constexpr int kMapPropertiesInfo = 62247;
inline constexpr int kSetBaseMenu = 20020; // pop-up entry before the base is founded
inline constexpr int kUnitMenuEntry = 20021;
inline constexpr int kSavFilter = 20022;
inline constexpr int kOpenCaption = 20023;
inline constexpr int kSaveCaption = 20024;
inline constexpr int kUntitled = 20025;
inline constexpr int kOpenFilter = 20026;
inline constexpr int kGameSaved = 20029;
inline constexpr int kAskSaveChanges = 20030;
inline constexpr int kNoOwnCityHere = 20031;
inline constexpr int kWindowCascade = 20032;
inline constexpr int kWindowTile = 20033;
inline constexpr int kWindowNext = 20034;
inline constexpr int kAskEndTurnWithMovesLeft = 20035;
inline constexpr int kDontAskAgain = 20036;
inline constexpr int kCellMoveCost = 20037;
inline constexpr int kCellImpassable = 20038;
inline constexpr int kCellObject = 20039;
// Status panel
inline constexpr int kStatusCaption = 20100;
inline constexpr int kGroupPlayer = 20101;
inline constexpr int kGroupUnit = 20102;
inline constexpr int kGroupRadar = 20103;
inline constexpr int kFieldName = 20104;
inline constexpr int kFieldBudget = 20105;
inline constexpr int kFieldNumber = 20106;
inline constexpr int kFieldAttack = 20107;
inline constexpr int kFieldAir = 20108;
inline constexpr int kFieldDefence = 20109;
inline constexpr int kFieldRange = 20110;
inline constexpr int kFieldMoves = 20111;
inline constexpr int kMovesValue = 20112;
// Radar
inline constexpr int kRadarTitle = 20200;
inline constexpr int kWorldMapTitle = 20201;
// Management window
inline constexpr int kMngCaption = 20300;
inline constexpr int kMngGroupManage = 20301;
inline constexpr int kMngCities = 20302;
inline constexpr int kMngMines = 20303;
inline constexpr int kMngUnits = 20304;
inline constexpr int kMngGroupFilter = 20305;
inline constexpr int kMngUniversity = 20306;
inline constexpr int kMngFactory = 20307;
inline constexpr int kMngFort = 20308;
inline constexpr int kMngBank = 20309;
inline constexpr int kMngFarm = 20310;
inline constexpr int kMngFind = 20311;
inline constexpr int kMngTax = 20312;
inline constexpr int kColCityName = 20320;
inline constexpr int kColPopulation = 20321;
inline constexpr int kColTax = 20322;
inline constexpr int kColFood = 20323;
inline constexpr int kColIncome = 20324;
inline constexpr int kColResource = 20325;
inline constexpr int kColAmount = 20326;
inline constexpr int kColFactory = 20327;
inline constexpr int kColUnit = 20328;
inline constexpr int kColNumber = 20329;
inline constexpr int kColMoves = 20330;
inline constexpr int kGhosts = 20340;
inline constexpr int kTooHigh = 20341;
inline constexpr int kStarving = 20342;
inline constexpr int kNone = 20343;
inline constexpr int kBound = 20344;
inline constexpr int kEmpty = 20345;
inline constexpr int kYes = 20346;
inline constexpr int kSummaryCities = 20350;
inline constexpr int kSummaryMines = 20351;
inline constexpr int kSummaryUnits = 20352;
inline constexpr int kPercent = 20353;
inline constexpr int kTons = 20354;
inline constexpr int kDollars = 20355;
inline constexpr int kFoodValue = 20356;
// Statistics
inline constexpr int kStatCaption = 20400;
inline constexpr int kStatBack = 20401;
inline constexpr int kStatNext = 20402;
inline constexpr int kStatClose = 20403;
inline constexpr int kStatLegend = 20404;
inline constexpr int kStatName = 62255;     // + statistic
inline constexpr int kStatUnitWord = 20410; // + statistic
} // namespace ui

} // namespace corvane
