// War-report event lines for other players, and the port the rules hand them to. Lines are tokens with
// arguments ("IDS_CITYNUKED,Kieselau"); the reader turns them into German sentences. Texts here are
// Windows-1252, as they travel.
#pragma once

#include "game/formats/hotseat_files.h"
#include "game/play/server_link.h"

#include <string>
#include <vector>

namespace corvane {

// How the rules reach other players: the server collects report lines and mail for them, a hot-seat
// game writes them to files beside the saved game.
class ReportPort {
public:
    virtual ~ReportPort() = default;
    // recipients: "*ALL*", "*ALLIES*" or player names separated by ";".
    virtual void Report(const std::string& recipients, const std::string& line) = 0;
    virtual void SendMail(const std::string& sender, const std::string& recipients,
                          const std::string& subject, const std::vector<std::string>& bodyLines) = 0;
};

class SilentReportPort final : public ReportPort {
public:
    void Report(const std::string&, const std::string&) override {}
    void SendMail(const std::string&, const std::string&, const std::string&,
                  const std::vector<std::string>&) override {}
};

// Online (logged in, state 2 or above): "REPORT recipients,line" and an empty line, or "SENDMAIL" with its
// body. Otherwise the lines go to the local port, if any (the hot-seat files).
class LinkReportPort final : public ReportPort {
public:
    explicit LinkReportPort(ServerLink& link, ReportPort* local = nullptr) : link_(link), local_(local) {}
    void Report(const std::string& recipients, const std::string& line) override;
    void SendMail(const std::string& sender, const std::string& recipients, const std::string& subject,
                  const std::vector<std::string>& bodyLines) override;

private:
    ServerLink& link_;
    ReportPort* local_;
};

// The event lines, one function per token.
namespace report {
std::string CityAttacked(const std::string& city, int fortLeft);
std::string UnitAttacked(int unitType, int menLost);
std::string UnitDestroyed(int unitType);
std::string UnitContained(int transportType, int passengerType);
std::string BaseSpied();
std::string CitySpied(const std::string& city);
std::string NuclearDetected();
std::string OnTarget(const std::string& player, const std::string& target);
std::string UnitNuked(int unitType);
std::string CityNuked(const std::string& city);
std::string TechStolen(int unitType);
std::string CityInvaded(const std::string& city);
std::string CityOfCaptured(const std::string& city);
std::string Captured(int mineType);
std::string KillPlayer(const std::string& player);
std::string InitiatedWar(const std::string& player);
std::string BreaksTreaty(const std::string& player);
std::string InitiatedRebellion(const std::string& player);
std::string FarmDestroyed(const std::string& city);
} // namespace report

} // namespace corvane
