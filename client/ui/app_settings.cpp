// Settings access through QSettings, one group per section.
#include "app_settings.h"

#include <QSettings>

namespace corvane {
namespace {

QString Key(const char* section, const char* name) {
    return QString::fromUtf8(section) + u'/' + QString::fromUtf8(name);
}

QSettings Store() {
    return QSettings(QStringLiteral("Tessarine"), QStringLiteral("Corvane"));
}

} // namespace

int ReadSettingInt(const char* section, const char* name, int fallback) {
    bool ok = false;
    const int v = Store().value(Key(section, name), fallback).toInt(&ok);
    return ok ? v : fallback;
}

void WriteSettingInt(const char* section, const char* name, int value) {
    Store().setValue(Key(section, name), value);
}

std::string ReadSetting(const char* section, const char* name, const std::string& fallback) {
    return Store().value(Key(section, name), QString::fromStdString(fallback)).toString().toStdString();
}

void WriteSetting(const char* section, const char* name, const std::string& value) {
    Store().setValue(Key(section, name), QString::fromStdString(value));
}

QByteArray ReadSettingBytes(const char* section, const char* name) {
    return Store().value(Key(section, name)).toByteArray();
}

void WriteSettingBytes(const char* section, const char* name, const QByteArray& value) {
    Store().setValue(Key(section, name), value);
}

} // namespace corvane
