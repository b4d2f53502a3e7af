// The report port of a hot-seat game: war-report lines and mail for the other players at this computer
// go to their files beside the saved game.
#pragma once

#include "base/clock.h"
#include "game/formats/hotseat_files.h"
#include "game/play/war_report.h"

#include <string>
#include <vector>

namespace corvane {

// The report port of a hot-seat game. Lines and mail go to every other player of the game named in the
// recipients ("*ALL*" for all, "*ALLIES*" for those the sender is allied with; names compared without
// regard to case), skipping players who are dead. Without a game path (a game never saved) there is
// nowhere to write: the lines wait in memory and are written at the first SetGamePath.
class HotSeatReportPort final : public ReportPort {
public:
    HotSeatReportPort(const CCorvane95Doc& doc, Clock& clock, std::string gamePath = {})
        : doc_(doc), clock_(clock), gamePath_(gamePath) {}
    void SetGamePath(const std::string& gamePath);
    const std::string& GamePath() const { return gamePath_; }

    void Report(const std::string& recipients, const std::string& line) override;
    void SendMail(const std::string& sender, const std::string& recipients, const std::string& subject,
                  const std::vector<std::string>& bodyLines) override;

    // The slots a line for these recipients goes to.
    std::vector<int> Recipients(const std::string& recipients) const;

private:
    struct Pending {
        bool mail;
        std::vector<int> targets; // taken when the line is written, so a later turn changes nothing
        std::string sender, date, subject;
        std::vector<std::string> lines;
    };
    void Write(const Pending& p);

    const CCorvane95Doc& doc_;
    Clock& clock_;
    std::string gamePath_;
    std::vector<Pending> pending_;
};

} // namespace corvane
