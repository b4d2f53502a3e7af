// Writing the hot-seat report lines and mail to the players' files.
#include "game/play/hotseat_reports.h"

#include "game/model/corvane95_doc.h"

namespace corvane {
namespace {

// Strips spaces and tabs from both ends; for example, "  Ann \t" gives "Ann". An all-blank string
// gives an empty one.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

// An empty path keeps everything queued. A non-empty path writes the queued items in their order,
// then empties the queue.
void HotSeatReportPort::SetGamePath(const std::string& gamePath) {
    gamePath_ = gamePath;
    if (gamePath_.empty())
        return;
    for (const auto& p : pending_)
        Write(p);
    pending_.clear();
}

std::vector<int> HotSeatReportPort::Recipients(const std::string& recipients) const {
    // The names are split on ';' and trimmed.
    std::vector<std::string> names;
    std::stringstream in(recipients);
    for (std::string part; std::getline(in, part, ';');)
        names.push_back(Trim(part));
    const int me = doc_.localPlayer;
    std::vector<int> slots;
    // The local player and dead players are skipped. "*ALLIES*" matches only players the local
    // player is allied with. The break adds each slot once, in slot order: "Ann; *ALL*" still
    // gives Ann's slot a single time.
    for (int p = 0; p < doc_.playerCount && p < kPlayerSlots; ++p) {
        const auto& record = doc_.PlayerAt(p);
        if (p == me || record.IsDead())
            continue;
        const bool allied = me < kPlayerSlots && doc_.PlayerAt(me).RelationTo(p) == Relation::Allied;
        for (const auto& n : names)
            if (SamePlayerName(n, kAllPlayers) || (SamePlayerName(n, "*ALLIES*") && allied) ||
                SamePlayerName(n, record.Name())) {
                slots.push_back(p);
                break;
            }
    }
    return slots;
}

void HotSeatReportPort::Write(const Pending& p) {
    for (int slot : p.targets) {
        const std::string name = doc_.PlayerAt(slot).Name();
        // Mail is appended to the player's mail file with its sender, date and subject; a report
        // writes only its first line to the report file.
        if (p.mail)
            AppendMailFile(MailFilePath(gamePath_, name), p.sender, p.date, p.subject, p.lines);
        else
            AppendReportFile(ReportFilePath(gamePath_, name), p.lines.front());
    }
}

void HotSeatReportPort::Report(const std::string& recipients, const std::string& line) {
    Pending p{false, Recipients(recipients), {}, {}, {}, {line}};
    if (gamePath_.empty())
        pending_.push_back(std::move(p));
    else
        Write(p);
}

void HotSeatReportPort::SendMail(const std::string& sender, const std::string& recipients,
                                 const std::string& subject, const std::vector<std::string>& bodyLines) {
    // The date is taken when the mail is sent, not when a queued item is finally written.
    Pending p{true, Recipients(recipients), sender, MailDate(clock_.Now()), subject, bodyLines};
    if (gamePath_.empty())
        pending_.push_back(std::move(p));
    else
        Write(p);
}

} // namespace corvane
