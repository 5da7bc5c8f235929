#include "platform/profile_location.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString userConfigFolder()
{
    // A relative XDG_CONFIG_HOME is invalid and would move with the
    // working directory, so it counts as unset.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

} // namespace

QString profilePathBesideExecutable(const QString& executablePath)
{
    const QFileInfo exe(executablePath);
    QString name = exe.fileName();
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0)
        name.truncate(dot);
    return QDir(exe.path()).filePath(name + QStringLiteral(".ini"));
}

QString resolveProfilePath(const QString& commandLineProfile, const QString& executablePath)
{
    if (!commandLineProfile.isEmpty())
        return QDir::cleanPath(QFileInfo(commandLineProfile).absoluteFilePath());

    if (!executablePath.isEmpty()) {
        const QString beside = profilePathBesideExecutable(executablePath);
        const QFileInfo folder(QFileInfo(beside).absolutePath());
        if (folder.isDir() && folder.isWritable())
            return beside;
    }
    return QDir::cleanPath(userConfigFolder() + QStringLiteral("/tollivar/tollivar.ini"));
}
