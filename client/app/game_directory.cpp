// The data directory of corvane98.
#include "game_directory.h"

#include <QDir>
#include <QFileInfo>

namespace corvane {
namespace {

// Every data directory has the name files; a program directory without them is a package's /usr/games.
bool HoldsGameData(const QString& directory) {
    return QFileInfo::exists(QDir(directory).filePath(QStringLiteral("UnitNames.txt")));
}

} // namespace

QString FindGameDirectory(const QString& programDir) {
    const QString candidates[] = {
        programDir,
        QDir::cleanPath(programDir + QStringLiteral("/../share/games/corvane")),
        QString::fromLatin1(kInstalledGameDir),
    };
    for (const QString& directory : candidates)
        if (HoldsGameData(directory))
            return directory;
    return programDir;
}

} // namespace corvane
