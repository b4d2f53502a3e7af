// War-report lines and the online report port.
#include "game/play/war_report.h"

namespace corvane {

void LinkReportPort::Report(const std::string& recipients, const std::string& line) {
    // Any connection state at or above LoggedIn counts as online. Below it the line goes to the
    // local port, and with no local port it is dropped.
    if (link_.State() >= ConnectionState::LoggedIn) {
        link_.SendLine("REPORT " + recipients + "," + line);
        // Each report goes out as its REPORT line followed by an empty line.
        link_.SendLine("");
    } else if (local_) {
        local_->Report(recipients, line);
    }
}

void LinkReportPort::SendMail(const std::string& sender, const std::string& recipients,
                              const std::string& subject, const std::vector<std::string>& bodyLines) {
    if (link_.State() >= ConnectionState::LoggedIn) {
        // Sender and recipients share the first line, separated by a comma. The subject line and
        // then every body line follow on lines of their own.
        link_.SendLine("SENDMAIL " + sender + "," + recipients);
        link_.SendLine("Subject: " + subject);
        for (const auto& line : bodyLines)
            link_.SendLine(line);
        // [END] closes the mail after the body lines, even when the body is empty.
        link_.SendLine("[END]");
    } else if (local_) {
        local_->SendMail(sender, recipients, subject, bodyLines);
    }
}

namespace report {
namespace {
// Writes a number in decimal for the token arguments, so 7 becomes "7".
std::string N(int v) {
    return std::to_string(v);
}
} // namespace

// Each line is the token, then its arguments joined by commas with no spaces.
// CityAttacked("Kieselau", 3) gives "IDS_CITYATTACKED,Kieselau,3".
std::string CityAttacked(const std::string& city, int fortLeft) {
    return "IDS_CITYATTACKED," + city + "," + N(fortLeft);
}
std::string UnitAttacked(int unitType, int menLost) {
    return "IDS_UNITATTACKED," + N(unitType) + "," + N(menLost);
}
std::string UnitDestroyed(int unitType) {
    return "IDS_UNITDESTROYED," + N(unitType);
}
std::string UnitContained(int transportType, int passengerType) {
    return "IDS_UNITCONTAINED," + N(transportType) + "," + N(passengerType);
}
// Tokens without arguments are sent bare, with no trailing comma.
std::string BaseSpied() {
    return "IDS_BASESPIED";
}
std::string CitySpied(const std::string& city) {
    return "IDS_CITYSPIED," + city;
}
std::string NuclearDetected() {
    return "IDS_NUCLEAR_DETECTED";
}
std::string OnTarget(const std::string& player, const std::string& target) {
    return "IDS_ONTARGET," + player + "," + target;
}
std::string UnitNuked(int unitType) {
    return "IDS_UNITNUKED," + N(unitType);
}
std::string CityNuked(const std::string& city) {
    return "IDS_CITYNUKED," + city;
}
std::string TechStolen(int unitType) {
    return "IDS_TECHSTOLEN," + N(unitType);
}
// The token is IDS_CITYINVADE as written here; the reader has to match this exact text.
std::string CityInvaded(const std::string& city) {
    return "IDS_CITYINVADE," + city;
}
std::string CityOfCaptured(const std::string& city) {
    return "IDS_CITY_OF_CAPTURED," + city;
}
std::string Captured(int mineType) {
    return "IDS_CAPTURED," + N(mineType);
}
std::string KillPlayer(const std::string& player) {
    return "IDS_KILLPLAYER," + player;
}
std::string InitiatedWar(const std::string& player) {
    return "IDS_INITIATED_WAR," + player;
}
std::string BreaksTreaty(const std::string& player) {
    return "IDS_BREAKS_TREATY," + player;
}
std::string InitiatedRebellion(const std::string& player) {
    return "IDS_INITIATED_REBELLION," + player;
}
std::string FarmDestroyed(const std::string& city) {
    return "IDS_FARMDESTROYED," + city;
}
} // namespace report

} // namespace corvane
