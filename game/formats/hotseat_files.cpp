// Hot-seat mail and war-report files: their names, writing, reading and delivery.
#include "game/formats/hotseat_files.h"

#include "base/text_encoding.h"
#include "game/formats/war_report_text.h"
#include "game/model/corvane95_doc.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Mail and report files are small; a file past this is not ours and is not read whole.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // getline splits at '\n', and the trailing '\r' is dropped, so CR LF and LF files read alike.
    // A final line without a newline is still returned, and a trailing newline adds no empty line.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> FileLines(const std::string& path, bool* opened = nullptr) {
    std::error_code ec;
    // A size error, a size over 4 MiB or a failed open all give no lines and set *opened to false.
    // Otherwise the whole file is read and then split.
    const auto size = fs::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    const bool ok = in && !ec && size <= kMaxFileBytes;
    if (opened)
        *opened = ok;
    if (!ok)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return SplitLines(text.str());
}

// Windows-1252 letters fold to lower case as ASCII does: 0xC0-0xDE (but 0xD7) are the capitals of
// 0xE0-0xFE.
char Fold(char c) {
    // For example, 0xC9 folds to 0xE9 and 'Q' to 'q'. Bytes outside both ranges are returned as
    // they are.
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    return c;
}

} // namespace

// Names of different byte length never match. Otherwise bytes are compared after folding, so
// "ÉRIC" and "éric" are equal.
bool SamePlayerName(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

namespace {

// One line of a header field: a line break inside it would break the file's structure.
std::string OneLine(std::string s) {
    // Text is cut at the first CR or LF: "a\r\nb" becomes "a".
    if (const auto cut = s.find_first_of("\r\n"); cut != std::string::npos)
        s.resize(cut);
    return s;
}

} // namespace

// A player's name is typed in by a player: it must not lead the file into another directory.
std::string FileNamePart(const std::string& playerName) {
    // The name is converted to UTF-8 first, then each '/' or '\\' is replaced: "a/b" becomes
    // "a_b".
    std::string name = Cp1252ToUtf8(playerName);
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    return name;
}

// For example, "x.Sav" and "Ann" give "x.Sav.Ann". Both this and the report path start with the
// game file name and a dot, which is the prefix RemoveGameSideFiles looks for.
std::string MailFilePath(const std::string& gamePath, const std::string& playerName) {
    return gamePath + "." + FileNamePart(playerName);
}

std::string ReportFilePath(const std::string& gamePath, const std::string& playerName) {
    return gamePath + ".Report." + FileNamePart(playerName);
}

std::string MailDate(std::uint32_t when) {
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // localtime_r gives tm_mon in 0..11, which indexes kMonths directly; tm_year counts from 1900.
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%s %02d %d %02d:%02d:%02d",
                  kMonths[static_cast<std::size_t>(tm.tm_mon)], tm.tm_mday, tm.tm_year + 1900, tm.tm_hour,
                  tm.tm_min, tm.tm_sec);
    return buffer;
}

bool AppendMailFile(const std::string& path, const std::string& sender, const std::string& date,
                    const std::string& subject, const std::vector<std::string>& body) {
    // Append mode puts each mail after those already waiting in the file.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out)
        return false;
    // Header values pass through OneLine so that a line break in them cannot shift the three
    // header lines the parser expects.
    std::string text = "New Mail\r\nFrom: " + OneLine(sender) + "\r\nDate: " + OneLine(date) +
                       "\r\nSubject: " + OneLine(subject) + "\r\n";
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A trailing CR is removed because lines are joined with CR LF; a body line is compared
        // with "[END]" only after this.
        std::string line = body[i];
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "[END]")
            line.insert(0, " ");
        text += (i ? "\r\n" : "") + line;
    }
    // This terminator is the exact line ParseMailLines stops at.
    text += "\r\n[END]\r\n";
    out << text;
    // The result reports whether the flush succeeded, not only whether the file opened.
    return static_cast<bool>(out.flush());
}

bool AppendReportFile(const std::string& path, const std::string& line) {
    std::error_code ec;
    // The check comes before opening, because opening in append mode creates the file; the header
    // is written only to a file that did not exist.
    const bool fresh = !fs::exists(path, ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out)
        return false;
    if (fresh)
        out << kWarReportHeader;
    out << OneLine(line) << "\r\n";
    return static_cast<bool>(out.flush());
}

std::vector<MailMessage> ReadMailFile(const std::string& path, bool* readable) {
    return ParseMailLines(FileLines(path, readable));
}

std::vector<MailMessage> ParseMailText(const std::string& text) {
    return ParseMailLines(SplitLines(text));
}

// Lines before a "New Mail" line are skipped. The next three lines become sender, date and
// subject, with their "From: " style prefixes kept, and body lines run up to "[END]". For example,
// "x", "New Mail", "From: A", "Date: D", "Subject: S", "hi", "[END]" gives one message whose body
// is "hi". A stored " [END]" body line keeps its leading blank.
std::vector<MailMessage> ParseMailLines(const std::vector<std::string>& lines) {
    std::vector<MailMessage> messages;
    std::size_t i = 0;
    while (i < lines.size()) {
        if (lines[i] != "New Mail") {
            ++i;
            continue;
        }
        ++i;
        MailMessage m;
        std::string* header[] = {&m.sender, &m.date, &m.subject};
        for (auto* field : header)
            if (i < lines.size())
                *field = lines[i++];
        while (i < lines.size() && lines[i] != "[END]")
            m.body.push_back(lines[i++]);
        // At the end of the lines, i passes lines.size() and the outer loop stops.
        ++i; // the "[END]"
        messages.push_back(std::move(m));
    }
    return messages;
}

std::optional<MailMessage> ReadReportFile(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // A missing file or one no longer than kWarReportMinBytes gives no report.
    if (ec || size <= kWarReportMinBytes)
        return std::nullopt;
    bool opened = false;
    auto lines = FileLines(path, &opened);
    if (!opened || lines.empty())
        return std::nullopt;
    MailMessage m;
    m.warReport = true;
    // For a file written by AppendReportFile this is its first header line; the rest of the header
    // becomes the first body lines.
    m.sender = lines.front();
    m.body.assign(lines.begin() + 1, lines.end());
    return m;
}

HotSeatDelivery TakeHotSeatMessages(const std::string& gamePath, const std::string& playerName) {
    HotSeatDelivery d;
    std::error_code ec;
    const auto reportPath = ReportFilePath(gamePath, playerName);
    // Only a report that was taken is deleted, so a file too short to take stays on disk.
    d.warReport = ReadReportFile(reportPath);
    if (d.warReport)
        fs::remove(reportPath, ec);
    const auto mailPath = MailFilePath(gamePath, playerName);
    // hadMailFile is set whenever the file exists, even when it cannot be read or holds no
    // messages.
    if (fs::exists(mailPath, ec)) {
        d.hadMailFile = true;
        bool readable = false;
        d.mail = ReadMailFile(mailPath, &readable);
        // A file we could not read stays where it is: deleting it would lose unread mail.
        if (readable)
            fs::remove(mailPath, ec);
    }
    return d;
}

namespace {

// The reader keeps each header line as it stood in the file ("From: " and all).
std::string WithoutPrefix(const std::string& line, std::string_view prefix) {
    // Without this, a returned mail would be written as "From: From: A", because AppendMailFile
    // adds the prefix again.
    return line.starts_with(prefix) ? line.substr(prefix.size()) : line;
}

} // namespace

void ReturnUnreadMail(const std::string& gamePath, const std::string& playerName,
                      const std::vector<MailMessage>& unread) {
    const std::string path = MailFilePath(gamePath, playerName);
    for (const MailMessage& m : unread)
        if (!m.warReport)
            AppendMailFile(path, WithoutPrefix(m.sender, "From: "), WithoutPrefix(m.date, "Date: "),
                           WithoutPrefix(m.subject, "Subject: "), m.body);
}

std::string ReaderText(const MailMessage& message, const std::vector<std::string>& unitNames) {
    std::string text;
    bool first = true;
    for (const auto& line : message.body) {
        // Marker lines are dropped wherever they stand in the body; HidesReadBox looks for the
        // same line.
        if (line == "!HideDelete")
            continue;
        text += (first ? "" : "\r\n") +
                (message.warReport ? TranslateReportLine(line, unitNames) : Cp1252ToUtf8(line));
        first = false;
    }
    return text;
}

bool HidesReadBox(const MailMessage& message) {
    return std::find(message.body.begin(), message.body.end(), "!HideDelete") != message.body.end();
}

std::vector<std::string> MailRecipientChoices(const CCorvane95Doc& doc) {
    std::vector<std::string> choices{kAllPlayers};
    // The alliance option bit of the game (the turn cycle's end-of-game rule reads the same bit).
    if (doc.gameOptions & 0x02)
        choices.emplace_back("*ALLIES*");
    // The loop is bounded by both playerCount and kPlayerSlots, so a playerCount above the slot
    // count never reaches past the records. The local player and dead players are left out.
    for (int p = 0; p < doc.playerCount && p < kPlayerSlots; ++p)
        if (p != doc.localPlayer && !doc.PlayerAt(p).IsDead())
            choices.push_back(doc.PlayerAt(p).Name());
    return choices;
}

void RemoveGameSideFiles(const std::string& gamePath) {
    const fs::path game(gamePath);
    // For "dir/x.Sav" the prefix is "x.Sav.", which covers both "x.Sav.Ann" and
    // "x.Sav.Report.Ann".
    const std::string prefix = game.filename().string() + ".";
    std::error_code ec;
    const fs::path dir = game.has_parent_path() ? game.parent_path() : fs::path(".");
    std::vector<fs::path> doomed;
    // Paths are collected first and removed afterwards, so the directory is not changed while it
    // is being listed. If it cannot be listed, nothing is removed.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().filename().string().starts_with(prefix))
            doomed.push_back(entry.path());
    for (const fs::path& path : doomed)
        fs::remove(path, ec);
}

void MoveHotSeatFiles(const CCorvane95Doc& doc, const std::string& fromGamePath,
                      const std::string& toGamePath) {
    // An empty source path or the same path on both sides leaves every file as it is.
    if (fromGamePath.empty() || fromGamePath == toGamePath)
        return;
    // The destination's side files go first, so the appends below start from empty files.
    RemoveGameSideFiles(toGamePath);
    for (int p = 0; p < doc.playerCount && p < kPlayerSlots; ++p) {
        const std::string name = doc.PlayerAt(p).Name();
        for (const auto& [from, to] :
             {std::pair{MailFilePath(fromGamePath, name), MailFilePath(toGamePath, name)},
              std::pair{ReportFilePath(fromGamePath, name), ReportFilePath(toGamePath, name)}}) {
            std::error_code ec;
            if (!fs::exists(from, ec))
                continue;
            // A copy keeps what the old game's players have not read yet; a later save of the old game
            // still finds them.
            std::ifstream in(from, std::ios::binary);
            std::ofstream out(to, std::ios::binary | std::ios::app);
            // When either file fails to open, that file is skipped without an error.
            if (in && out)
                out << in.rdbuf();
        }
    }
}

} // namespace corvane
