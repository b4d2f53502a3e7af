// The client's menu and key commands by name. Each id is also the string id of its menu text, so the
// text table (ui_strings.cpp) keeps the numbers.
#pragma once

namespace corvane::cmd {

inline constexpr int kFileNew = 57600;            // "&Neu"
inline constexpr int kFileOpen = 57601;           // "&Laden..."
inline constexpr int kFileClose = 57602;          // "S&chließen"
inline constexpr int kFileSave = 57603;           // "&Speichern"
inline constexpr int kFileSaveAs = 57604;         // "Speichern &unter..."
inline constexpr int kAppExit = 57665;            // "&Beenden"
inline constexpr int kHelpTopics = 57667;         // "&Hilfe Themen"
inline constexpr int kViewToolbar = 59392;        // "Werkzeug&leiste"
inline constexpr int kViewStatusBar = 59393;      // "&Statusleiste"
inline constexpr int kEstablishBase = 32772;      // "&Basis setzen"
inline constexpr int kEndTurn = 32773;            // "Zug b&eenden"
inline constexpr int kExpectedIncome = 32776;     // "&Erwartetes Einkommen..."
inline constexpr int kNextUnit = 32777;           // "Zur &Nächsten Einheit"
inline constexpr int kMapEditor = 32778;          // "&Karten Editor starten"
inline constexpr int kStay = 32782;               // "&Hier bleiben"
inline constexpr int kConnect = 32787;            // "&Verbinden..."
inline constexpr int kGames = 32788;              // "&Spiele..."
inline constexpr int kHallOfFame = 32789;         // "&Bestenliste"
inline constexpr int kConnectionSettings = 32790; // "&Einstellungen..."
inline constexpr int kAttackMode = 32791;         // "&Angriff"
inline constexpr int kBuildRoad = 32802;          // "&Straße bauen"
inline constexpr int kPeaceTreaties = 32805;      // "&Friedensverträge..."
inline constexpr int kSellUnit = 32807;           // "Einheit &verkaufen"
inline constexpr int kTaxRate = 32808;            // "S&teuersatz..."
inline constexpr int kSendMail = 32809;           // "Nachricht &schicken..."
inline constexpr int kStatistics = 32810;         // "S&tatistik"
inline constexpr int kManual = 32811;             // "&Anleitung"
inline constexpr int kShowManagement = 32813;     // "&Mng Lab zeigen"
inline constexpr int kZoomIn = 32822;             // "vergrößern"
inline constexpr int kZoomOut = 32823;            // "verkleinern"
inline constexpr int kTipOfTheDay = 32825;        // "&Tip des Tages..."
inline constexpr int kCentre = 32826;             // "Zentrieren"
inline constexpr int kBuyFarms = 32827;           // "Bauern&höfe kaufen"
inline constexpr int kHomePage = 32829;           // "&WWW Home Page"
inline constexpr int kOptions = 32832;            // "&Optionen"
inline constexpr int kCapitulate = 32834;         // "&Kapitulieren"
inline constexpr int kReadMail = 32835;           // "&Nachrichten lesen"
inline constexpr int kChooseUnit = 32836;         // "Einheit &wählen"
inline constexpr int kDetails = 32837;            // "&Details"
inline constexpr int kPostFlag = 32838;           // "&Flagge aufstellen"
inline constexpr int kHold = 32839;               // "&Position halten"
inline constexpr int kAlliances = 32841;          // "&Allianzen"
inline constexpr int kUnitsOnly = 32842;          // "N&ur Einheiten zeigen"
inline constexpr int kNormalView = 32845;         // "&Normale Ansicht"
inline constexpr int kUndo = 32848;               // "&Rückgängig"
inline constexpr int kFindCity = 32849;           // "Stadt &finden..."
inline constexpr int kGoTo = 32853;               // "&Geh zu"

// Internal: posted after each turn start to fetch the mail.
inline constexpr int kFetchMail = 117;

} // namespace corvane::cmd
