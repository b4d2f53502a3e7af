// Settings access through QSettings, one group per section.
#include "app_settings.h"

#include <QRect>
#include <QWidget>

#include <QSettings>

namespace corvane {
namespace {

// A key of the form "section/name"; QSettings treats the slash as a group separator, which makes
// one group per section.
QString Key(const char* section, const char* name) {
    return QString::fromUtf8(section) + u'/' + QString::fromUtf8(name);
}

// A new QSettings object on every call, always with the same organisation and application, so
// every read and write reaches the same store.
QSettings Store() {
    return QSettings(QStringLiteral("Tessarine"), QStringLiteral("Corvane"));
}

} // namespace

int ReadSettingInt(const char* section, const char* name, int fallback) {
    bool ok = false;
    // toInt clears ok when the stored value is not a number, and then the fallback is returned
    // rather than 0.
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
    // No default: a missing key gives an empty byte array, which ReadWindowPlace takes to mean
    // nothing is stored.
    return Store().value(Key(section, name)).toByteArray();
}

void WriteSettingBytes(const char* section, const char* name, const QByteArray& value) {
    Store().setValue(Key(section, name), value);
}

QString SettingsFileName() {
    return Store().fileName();
}

void WriteWindowPlace(const char* section, const char* name, const QWidget& window) {
    // The frame's corner (where the window manager puts a window that is moved) and the inner size.
    const QRect r(window.pos(), window.size());
    // Stored as Latin-1 text such as "10,20,800,600".
    WriteSettingBytes(
        section, name,
        QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toLatin1());
}

bool ReadWindowPlace(const char* section, const char* name, QWidget& window) {
    const QByteArray stored = ReadSettingBytes(section, name);
    const QList<QByteArray> parts = stored.split(',');
    // Anything that does not split into exactly four parts is tried as a geometry stored the older
    // way.
    if (parts.size() == 4) {
        int v[4];
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i)
            v[i] = parts[i].trimmed().toInt(&ok);
        // A part that is not a number, or a width or height of zero or less, sends the value on to
        // restoreGeometry below.
        if (ok && v[2] > 0 && v[3] > 0) {
            window.resize(v[2], v[3]);
            window.move(v[0], v[1]);
            return true;
        }
    }
    // False when nothing is stored or when restoreGeometry refuses the bytes.
    return !stored.isEmpty() && window.restoreGeometry(stored);
}

} // namespace corvane
