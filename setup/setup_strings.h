// The installer's string table: every text it shows, word for word.
#pragma once

namespace corvane::setup {

// Shown after a successful installation, in the dialog's closing message box and as the last line
// of an unattended run.
inline constexpr const char* kMsgCompleted = "Corvane Setup abgeschlossen!";                             // 1
// The %s receives the path that was not found, e.g. "Die Datei wurde (/media/setup) nicht
// gefunden."
inline constexpr const char* kMsgFileNotFound = "Die Datei wurde (%s) nicht gefunden.";                  // 2
inline constexpr const char* kMsgDamaged = "Unvollständige oder beschädigte Datei.";                     // 3
inline constexpr const char* kMsgCannotCreateDir = "Das Verzeichnis '%s' konnte nicht erstellt werden."; // 4
inline constexpr const char* kMsgCannotWrite = "Konte Datei: '%s' nicht schreiben";                      // 5
inline constexpr const char* kMsgWritingRegistry = "Registry schreiben...";                              // 6
// Holds line breaks; unattended runs print each message on one line with every newline replaced by
// a space.
inline constexpr const char* kMsgColours =                                                               // 7
    "Im Moment ist Ihr System nur auf 256 Farben eingestellt! \n Das Spiel sieht wesentlich besser aus, wenn "
    "Sie eine größere Farbtiefe verwenden.\n Gehen Sie zu Anzeigeeigenschaften im Ordner Systemsteuerung um "
    "das zu ändern.";
inline constexpr const char* kMsgCreatingMenuItem = "Startmenüeintrag erstellen...";                  // 8
inline constexpr const char* kMsgGroupFailed = "Konnte Programmgruppe im Startmenü nicht erstellen!"; // 9
inline constexpr const char* kMsgItemFailed = "Konnte Verknüpfung im Startmenü nicht erstellen!";     // 10
inline constexpr const char* kMsgChooseFolder = "Wählen Sie das Stammverzeichnis";                    // 11
// Shown in place of the free space; an unattended run that refuses the directory prints it after
// "Verfügbarer Platz: ".
inline constexpr const char* kMsgInvalidTarget = "(ungült. Ziel)";                                    // 12
// The %s names the file being looked for; unattended runs cancel this prompt and print it as
// "Bitte nächste Diskette einlegen! (suche nach Disk2)".
inline constexpr const char* kMsgNextDisk = "Bitte nächste Diskette einlegen!\n(suche nach %s)";      // 13
inline constexpr const char* kMsgUninstallInfoFailed =
    "Unable to write the Uninstall Information to the Registry";                                    // 14
inline constexpr const char* kMsgCompanionFailed = "Unable to install Scoutlamp into the Registry"; // 15

// Our own words: the game never had to say this. The first %s lists the libraries, the second the packages.
inline constexpr const char* kMsgMissingLibraries =
    "Corvane kann auf diesem System nicht starten: es fehlen die Bibliotheken %s.\n"
    "Installieren Sie sie zuerst, zum Beispiel mit\n  sudo apt install%s\nund starten Sie Setup dann erneut.";

// The dialog's title until Initialise replaces it with kCaption filled with the archive's title,
// e.g. "Tessarine Setup (Corvane v1.81 German)".
inline constexpr const char* kCaptionInitial = "Setup";
inline constexpr const char* kCaption = "Tessarine Setup (%s)";
// Shown while the dialog is built; Initialise clears it once the archive is open.
inline constexpr const char* kStatusInitial = "Initialisierung...";
inline constexpr const char* kStatusUncompressing = "Uncompressing ";
inline constexpr const char* kSpaceFormat = "%d KB";

} // namespace corvane::setup
