/*
 * Turns program-relative paths, written with either slash, into absolute paths under the program
 * folder. Tests can override that folder.
 */
#include "store/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace cesty {

namespace {
QString &overrideFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QString programFolder() {
    if (!overrideFolder().isEmpty()) return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder) { overrideFolder() = folder; }

QString cesta(const QString &relative) {
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For example, "\Data\DataS.mdb" becomes "/Data/DataS.mdb", and cleanPath then removes doubled
    // slashes and ".." steps.
    if (!rel.startsWith(QLatin1Char('/'))) rel.prepend(QLatin1Char('/'));
    return QDir::cleanPath(programFolder() + rel);
}

QString zajistiSlozku(const QString &relative) {
    const QString path = cesta(relative);
    // The result of mkpath is ignored, so the path is returned even when the folder could not be
    // made.
    QDir().mkpath(path);
    return path;
}

}  // namespace cesty
