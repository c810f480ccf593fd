/*
 * Picks the folder for scratch files by actually creating a probe file in the program folder, and
 * otherwise falls back to a "navwright" folder under the user's cache or home folder.
 */
#include "app/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

bool canCreateFilesIn(const QString& folder)
{
    // Asking for permission bits is not enough (root, network drives, read-only mounts): try it.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".navwright-probe-XXXXXX")));
    // The probe is removed again when the QTemporaryFile goes out of scope.
    return probe.open();
}

QString chooseWorkFolder(const QString& programFolder)
{
    if (canCreateFilesIn(programFolder))
        return programFolder;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    const QString folder = QDir(base).filePath(QStringLiteral("navwright"));
    QDir().mkpath(folder);
    // Set after mkpath, so a folder that already existed is narrowed to owner-only access as well.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}
