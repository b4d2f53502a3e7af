// Mail and war reports of a hot-seat game: files beside the saved game, one per player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class CCorvane95Doc;

// The recipients of a line or mail for every player.
inline constexpr const char* kAllPlayers = "*ALL*";

// A message as the reader shows it. Texts are Windows-1252, as they are stored.
struct MailMessage {
    std::string sender;  // "(von)"
    std::string date;    // "(Datum)"
    std::string subject; // "(Betreff)"
    std::vector<std::string> body;
    bool warReport = false; // body lines are event lines, translated for display
};

// The war report lands in a reader only when its file is longer than this: the header alone is shorter.
inline constexpr std::uintmax_t kWarReportMinBytes = 130;
// The first lines of every war-report file.
inline constexpr const char* kWarReportHeader =
    "War Report!\r\n               WAR REPORT!\r\n\r\n\r\nActions reported since last turn:\r\n";

// gamePath + "." + player, gamePath + ".Report." + player. The player name (Windows-1252, as the
// record holds it) becomes UTF-8 in the file name, as every other file name here, with any path
// separator in it replaced by '_'.
std::string MailFilePath(const std::string& gamePath, const std::string& playerName);
std::string ReportFilePath(const std::string& gamePath, const std::string& playerName);

// "%b %d %Y %H:%M:%S" in local time, with English month abbreviations whatever the locale.
std::string MailDate(std::uint32_t when);

// Appends one mail. A body line "[END]" would end the message early when read, so it is stored with a
// leading blank. Returns false when the file cannot be opened (the mail is skipped).
bool AppendMailFile(const std::string& path, const std::string& sender, const std::string& date,
                    const std::string& subject, const std::vector<std::string>& body);
// Appends one event line, creating the file with its header first. False when it cannot be opened.
bool AppendReportFile(const std::string& path, const std::string& line);

// The messages of a mail file, oldest first; nothing when it cannot be read (readable then false).
// Lines outside a message are passed over, and a message cut short by the end of the file keeps what
// it has.
std::vector<MailMessage> ReadMailFile(const std::string& path, bool* readable = nullptr);
// The same from the file's bytes or lines.
std::vector<MailMessage> ParseMailText(const std::string& text);
std::vector<MailMessage> ParseMailLines(const std::vector<std::string>& lines);
// The war report of a file longer than kWarReportMinBytes: sender the first line, body the rest.
std::optional<MailMessage> ReadReportFile(const std::string& path);

// What a player finds at his turn start: the war report (taken only when long enough) and the mail;
// every file taken is deleted. Nothing at all (no mail file) is what "Keine neuen Nachrichten." means.
struct HotSeatDelivery {
    std::optional<MailMessage> warReport;
    std::vector<MailMessage> mail;
    bool hadMailFile = false;
};
HotSeatDelivery TakeHotSeatMessages(const std::string& gamePath, const std::string& playerName);
// Mail taken but not read (the reader was closed early) goes back into the player's file, as it was
// written; war reports among it are passed over (their lines are news of the last turn only).
void ReturnUnreadMail(const std::string& gamePath, const std::string& playerName,
                      const std::vector<MailMessage>& unread);

// The message text as the reader shows it (UTF-8): body lines joined by CR LF, a war report's event
// lines translated, the line "!HideDelete" left out.
std::string ReaderText(const MailMessage& message, const std::vector<std::string>& unitNames);
// True when the reader offers no "read" check box for the message.
bool HidesReadBox(const MailMessage& message);

// The composer's recipient list in a game: "*ALL*", "*ALLIES*" (alliance games only) and every other
// player who is not dead (Windows-1252, as they are sent).
std::vector<std::string> MailRecipientChoices(const CCorvane95Doc& doc);

// The files of every player follow the game when it is saved under another name. A game stored over
// another takes its place wholly: whatever lay beside the old game (its players' mail and war reports,
// its goto orders) goes first, so no player of the new game finds mail of the old one.
void MoveHotSeatFiles(const CCorvane95Doc& doc, const std::string& fromGamePath,
                      const std::string& toGamePath);

// Player names are compared without regard to case (Windows-1252 letters fold as ASCII does).
// Removes the files that lie beside a stored game ("GAME.Sav.<anything>").
void RemoveGameSideFiles(const std::string& gamePath);
bool SamePlayerName(const std::string& a, const std::string& b);

} // namespace corvane
