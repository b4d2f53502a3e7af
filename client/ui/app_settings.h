// The client's settings: QSettings of organisation "Tessarine", application "Corvane", one group per
// section. Values are read with their default at each use and written only by their owners.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace corvane {

int ReadSettingInt(const char* section, const char* name, int fallback);
void WriteSettingInt(const char* section, const char* name, int value);
std::string ReadSetting(const char* section, const char* name, const std::string& fallback);
void WriteSetting(const char* section, const char* name, const std::string& value);
QByteArray ReadSettingBytes(const char* section, const char* name);
void WriteSettingBytes(const char* section, const char* name, const QByteArray& value);

} // namespace corvane
