#include "identity_settings.h"

#include "../app_settings.h"

#include "base/text_encoding.h"

#include <random>

namespace corvane {
namespace {

constexpr const char* kSection = "Corvanet";

std::string Read(const char* name) {
    return Utf8ToCp1252(ReadSetting(kSection, name, ""));
}
void Write(const char* name, const std::string& cp1252) {
    WriteSetting(kSection, name, Cp1252ToUtf8(cp1252));
}

// The two numbers this installation sends with "LOGIN" and "REG": drawn once, kept from then on.
std::pair<std::uint32_t, std::uint32_t> InstallationNumbers() {
    std::uint32_t a = static_cast<std::uint32_t>(ReadSettingInt(kSection, "InstallA", 0));
    std::uint32_t b = static_cast<std::uint32_t>(ReadSettingInt(kSection, "InstallB", 0));
    if (a == 0 && b == 0) {
        std::random_device seed;
        a = seed() | 1u;
        b = seed();
        WriteSettingInt(kSection, "InstallA", static_cast<int>(a));
        WriteSettingInt(kSection, "InstallB", static_cast<int>(b));
    }
    return {a, b};
}

} // namespace

std::string ReadServerSetting() {
    return ReadSetting(kSection, "Server", kDefaultServer);
}

Identity ReadIdentity() {
    Identity id;
    id.alias = Read("Alias");
    id.password = Utf8ToCp1252(ReadSetting(kSection, "Password", ""));
    id.realName = Read("RealName");
    id.location = Read("Location");
    id.email = Read("Email");
    id.where = Read("Where");
    const int packet = ReadSettingInt(kSection, "PacketSize", 0);
    id.packetSize = packet == 0 ? 1024 : packet;
    std::tie(id.installA, id.installB) = InstallationNumbers();
    return id;
}

bool IdentityComplete(const Identity& id) {
    return id.alias.size() >= 2 && id.password.size() >= 2 && id.email.size() >= 2 &&
           id.location.size() >= 2 && id.realName.size() >= 2;
}

void WriteServerSetting(const std::string& server, int packetSize) {
    WriteSetting(kSection, "Server", server);
    WriteSettingInt(kSection, "PacketSize", packetSize);
}

void WriteAlias(const std::string& alias) {
    Write("Alias", alias);
}

void WritePassword(const std::string& password) {
    Write("Password", password);
}

void WriteRealName(const std::string& realName) {
    Write("RealName", realName);
}

void WriteContact(const std::string& email, const std::string& location, const std::string& where) {
    Write("Email", email);
    Write("Location", location);
    Write("Where", where);
}

} // namespace corvane
