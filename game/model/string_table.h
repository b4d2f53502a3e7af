// The string-table entries the rules speak with: ids and their German texts, word for word, and the
// filling of their %s / %d / %1 places. Texts are UTF-8 here; the UI shows them as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The text of an entry; nullptr when the id is not in the table.
const char* StringText(int id);
// Fills %s, %d and %u with the arguments in order and %1 to %9 by position; "%%" is a percent sign.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& args);
// The entry's text with its places filled; empty when the id is unknown.
std::string FormatString(int id, const std::vector<std::string>& args = {});

namespace str {
// Money
inline constexpr int kNotEnoughMoney = 61248; // message box
inline constexpr int kNotEnoughCash = 62234;  // status bar
// Base
inline constexpr int kBadBasePlace = 61312;
inline constexpr int kBaseTooClose = 61313;
inline constexpr int kAskBase = 61314;
inline constexpr int kMenuGoToBase = 62230;
inline constexpr int kMenuSetBase = 62231;
// Flags and roads
inline constexpr int kFlagAlreadyHere = 61376;
inline constexpr int kFlagPosted = 62236;
inline constexpr int kRoadBuilt = 62235;
inline constexpr int kRoadDestroyed = 62225;
inline constexpr int kFarmDestroyed = 62226;
inline constexpr int kAskBlowRoad = 62265;
inline constexpr int kAskBurnFarm = 62266;
// City purchases
inline constexpr int kAskBank = 61302;
inline constexpr int kAskUniversity = 61303;
inline constexpr int kAskFort = 61304;
inline constexpr int kAskFactory = 61305;
inline constexpr int kAskFarm = 61306;
inline constexpr int kNoRoomForFarm = 61307;
inline constexpr int kAskDiscoveredUnit = 61308;
inline constexpr int kAskRadar = 61309;
inline constexpr int kAskRepairFort = 61341;
inline constexpr int kUniversityWorking = 61362;
inline constexpr int kNeedBaseTechnology = 61373;
// Units
inline constexpr int kAskSell = 61325;
inline constexpr int kNoMoreMovableUnits = 62232;
// Special cells
inline constexpr int kTipCityNeedsInfantry = 61299;
inline constexpr int kTipResourceNeedsBulldozer = 61300;
inline constexpr int kTipWreckNeedsShark = 61344;
inline constexpr int kTipCityFounded = 61315;
inline constexpr int kTipMineEstablished = 61358;
inline constexpr int kTreasureBlueprints = 61343;
inline constexpr int kTreasureMoney = 61342;
inline constexpr int kOreSold = 61301;
// Mines and trucks
inline constexpr int kAskMineFactory = 61323;
inline constexpr int kAskAssignTruck = 61368;
// Peace
inline constexpr int kNoPeaceTreaties = 62403;
// Movement
inline constexpr int kCannotGoThere = 61422;
inline constexpr int kTransportInTransport = 61370;
inline constexpr int kTransportFull = 61298;
inline constexpr int kUnitAlreadyThere = 61421;
inline constexpr int kEnemyTerritory = 61423;
inline constexpr int kPorcupineStar = 61322;
inline constexpr int kNewsBaseLost = 61331;
inline constexpr int kTargetUnreachable = 62295;
inline constexpr int kTargetTooFar = 62294;
// Attack
inline constexpr int kAttackModeOn = 62233;
inline constexpr int kAskBreakTreaty = 61329;
inline constexpr int kAskRebellion = 61371;
inline constexpr int kAskDeclareWar = 61352;
inline constexpr int kCannotAttack = 61334;
inline constexpr int kNavyNeedsWater = 61387;
inline constexpr int kLongRangeWeapon = 61340;
inline constexpr int kTooEarlyToKill = 61365;
inline constexpr int kPlayerDefeated = 61317;
inline constexpr int kCityConquered = 61346;
inline constexpr int kTechnologyFound = 61347;
inline constexpr int kMineCaptured = 61316;
inline constexpr int kUseInfantry = 61297;
inline constexpr int kHiddenPorcupine = 61339;
inline constexpr int kNeedMoreFirepower = 61382;
inline constexpr int kFortBroken = 61351;
inline constexpr int kAlliedCityTaken = 61383;
inline constexpr int kOwnTroops = 61321;
inline constexpr int kLandFirst = 61318;
inline constexpr int kAskContinueAttack = 62409;
// Object records
inline constexpr int kSendingCity = 61406;
inline constexpr int kSendingMine = 61407;
inline constexpr int kSendingUnit = 61408;
inline constexpr int kSynchronisingUnits = 62222;
inline constexpr int kGameRestored = 61375;
// Names
inline constexpr int kTerrainClassName = 61216; // + class
inline constexpr int kRelationName = 62277;     // + relation

// The local turn cycle, the city report and the war-report event texts.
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
inline constexpr int kUpdatingUnits = 63119;  // progress window
inline constexpr int kColumnCity = 63120;     // the five column titles follow in order
inline constexpr int kAskAcceptPeace = 63125; // the offered player's question at his turn start
inline constexpr int kRouteGoesOn = 63126;    // a goto beyond this turn's moves
inline constexpr int kRouteLost = 63127;      // a goto order whose way is gone
// War-report event texts: kReportTexts + the token's place in the translation table.
inline constexpr int kReportTexts = 63200;

} // namespace str

} // namespace corvane
