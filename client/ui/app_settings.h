// The client's settings: QSettings of organisation "Tessarine", application "Corvane", one group per
// section. Values are read with their default at each use and written only by their owners.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;
#include <string>

namespace corvane {

int ReadSettingInt(const char* section, const char* name, int fallback);
void WriteSettingInt(const char* section, const char* name, int value);
std::string ReadSetting(const char* section, const char* name, const std::string& fallback);
void WriteSetting(const char* section, const char* name, const std::string& value);
QByteArray ReadSettingBytes(const char* section, const char* name);
void WriteSettingBytes(const char* section, const char* name, const QByteArray& value);
// The file the settings live in, written through at every change.
QString SettingsFileName();

// A floating window's place, kept as its frame's corner and its inner size ("x,y,width,height"): a
// saved geometry restored before the window manager has framed the window again comes back one title
// bar lower at every start. Reading also takes a placement stored the older way; false when none is stored.
void WriteWindowPlace(const char* section, const char* name, const QWidget& window);
bool ReadWindowPlace(const char* section, const char* name, QWidget& window);

} // namespace corvane
