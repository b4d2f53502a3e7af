// The German texts of online play that more than one window shows: the connect errors, the lost
// connection, the synchronisation, the login's progress and outcomes, the turn cycle's questions.
#pragma once

namespace corvane::online_text {

// The leading spaces and line breaks inside these texts lay out the message boxes by hand, so they
// belong to the wording. ConnectErrorText shows this one for ECONNREFUSED.
inline constexpr const char* kRefused =
    "         Die Verbindung war nicht möglich!\n    Die Serveradresse ist ungültig oder\nder Netzserver ist "
    "z. Zt. nicht verfügbar.\n Korrigieren Sie die Adresse\n       oder versuchen Sie es später noch einmal.";
// ConnectErrorText's text for ETIMEDOUT.
inline constexpr const char* kTimedOut =
    "Winsock Fehler: Zeitüberschreitung\nDer Corvanet Server ist nicht erreichbar,\nbitte versuchen Sie es "
    "später noch einmal, und\nsehen Sie für Details auf der Homepage nach.";
// Shared by EADDRNOTAVAIL and EINVAL in ConnectErrorText.
inline constexpr const char* kBadAddress =
    "Winsock Fehler: Ungültiger Server Adresse\nGehen Sie zu den Einstellungen des Internet Menüs\nund "
    "stellen Sie sicher, daß eine gültige Serveradresse eingetragen ist.";
// Shown for both EHOSTUNREACH and ENETUNREACH.
inline constexpr const char* kUnreachable =
    "Winsock Fehler: Host Unerreichbar\nStellen Sie sicher, daß sie mit dem Internet verbunden sind!";
inline constexpr const char* kInvalidArgument =
    "Winsock Fehler 10022: Kann nicht mit Host verbinden. Sicherstellen,\n  daß Sie einen 32-bit Winsock "
    "haben! Oder vielleicht müssen \n     Sie Ihren Proxy Server so einstellen, daß er Port 22220 benutzt?";
// The fallback text for a failed connect; %1 receives the socket's error number as it stands.
inline constexpr const char* kOtherError = "Winsock Fehler %1: Verbindung zum Host-Computer gescheitert.";

// Lost writes this to the status line before anything else happens.
inline constexpr const char* kServerLost = "Verbindung unterbrochen: Server VERLOREN!";
// Asked only when a connection breaks during a game. %1 is the failed operation and %2 the error
// number; the answer chooses between reconnecting and dropping.
inline constexpr const char* kAskReconnect =
    "Der Corvanet Server ging verloren! (%1 Error #%2)\n   Wenn der Server noch online ist, wurde Ihr Spiel "
    "gespeichert,\nandernfalls müssen Sie neu verbinden, und den Spielzug erneut ausführen.\n              "
    "                Jetzt neu verbinden?";
// Sync shows this in the status line before the integrity exchange and kSynced after it, so an
// exchange that throws leaves this text standing.
inline constexpr const char* kSyncing = "Synkronisieren mit dem Server...";
inline constexpr const char* kSynced = "Synkronisierung mit dem Server abgeschlossen.";

// The login
inline constexpr const char* kConnectingTo = "Verbinden mit %1...";
inline constexpr const char* kConnected = "Verbunden! Empfange neue Nachrichten...";
inline constexpr const char* kSendingId = "ID Information senden...";
inline constexpr const char* kNewAccount = "Neues Benutzerkonto einrichten...";
inline constexpr const char* kReceivingMail = "Empfange Nachrichten...";
// Takes two arguments, for %1 and %2, in that order.
inline constexpr const char* kWrongVersion =
    "Falsche Version! Sie haben\n%1 und\n%2\n   Ihr Programm wird nun aktualisiert.\n Fall dabei Probleme "
    "auftreten, \nladen Sie die neue Version von\n  von der Corvane Home Page\n";
inline constexpr const char* kStillConnected =
    "Sie waren noch mit dem Server verbunden!\nDiese erste Verbindung wird nun geschlossen...";
inline constexpr const char* kStillConnectedCaption = "Letztes Login prüfen...";

// The turn cycle
inline constexpr const char* kNextTurnIn =
    "   Corvane wird Zug für Zug gespielt \n   Der nächste Zug beginnt in %1\n   Vergessen Sie nicht in ein "
    "paar Stunden wieder zu kommen,\n   Andere Spieler warten auf Sie!\n\n       Möchten Sie wirklich "
    "beenden?";
inline constexpr const char* kConnectionError1 = "Closing NetGame: connection error 1";
inline constexpr const char* kAskCapitulate =
    "Kapitulation sagt den anderen, daß sie nicht auf Sie warten müssen.\n   Das Spiel bleibt aktiv, bis Sie "
    "getötet werden.\n                      In diesem Spiel kapitulieren?";
inline constexpr const char* kSyncUnits = "Einheiten synkronisieren";
inline constexpr const char* kGameRestored = "Spiel wiederhergestellt!";

} // namespace corvane::online_text
