/*
 * Finds the user's home and settings folders from the environment and the user database, and
 * judges by owner and mode bits whether a path belongs to the user alone. SettingsFolder builds on
 * Home when XDG_CONFIG_HOME gives no usable base. Problem looks at one path per call and changes
 * nothing on disk, so the folder and its file each need their own call.
 */
#include "config/UserFiles.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
QString UserName(uid_t pUser)
{
    // getpwuid returns storage that the next call may overwrite, so the name is copied into a
    // QString at once. Problem relies on this when it asks for two names in one sentence.
    const passwd* Entry = ::getpwuid(pUser);
    return Entry != nullptr ? QString::fromLocal8Bit(Entry->pw_name) : QStringLiteral("uid %1").arg(pUser);
}
} // namespace

QString UserFiles::SettingsFolder()
{
    const QString ConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is ignored: "conf" would otherwise name a different folder for each working
    // directory.
    const QString Base = !ConfigHome.isEmpty() && QDir::isAbsolutePath(ConfigHome)
                             ? ConfigHome
                             : Home() + QStringLiteral("/.config");
    return QDir::cleanPath(Base + QStringLiteral("/lumicheck"));
}

QString UserFiles::Home()
{
    const QString Variable = qEnvironmentVariable("HOME");
    if (!Variable.isEmpty())
        return QDir::cleanPath(Variable);
    // A service or a cron job may run without HOME; the toolkit would then say "/".
    const passwd* Entry = ::getpwuid(::getuid());
    if (Entry != nullptr && Entry->pw_dir != nullptr && Entry->pw_dir[0] != '\0')
        return QDir::cleanPath(QFile::decodeName(Entry->pw_dir));
    return QDir::homePath();
}

QString UserFiles::Problem(const QString& pPath, Kind pKind)
{
    const QByteArray Name = QFile::encodeName(pPath);
    struct stat Status = {};
    // The folder may well be a link the user made to a folder elsewhere; the file may not.
    const int Result =
        pKind == Kind::Folder ? ::stat(Name.constData(), &Status) : ::lstat(Name.constData(), &Status);
    if (Result != 0)
        return QString();
    // This comes before the mode test because lstat describes the link itself, and Linux reports
    // links as mode 0777: the chmod advice below would be given instead.
    if (pKind == Kind::File && S_ISLNK(Status.st_mode))
        return tr("The settings file \"%1\" is a link. In the settings folder the settings are kept only in "
                  "a "
                  "file of their own: remove the link, then start again.")
            .arg(pPath);
    const bool IsFolder = pKind == Kind::Folder;
    // The effective user counts, since new files are created under that id. Passing the three
    // texts in one arg call keeps a "%2" inside the path from being replaced.
    if (Status.st_uid != ::geteuid() && Status.st_uid != 0)
        return (IsFolder
                    ? tr("The settings folder \"%1\" belongs to %2, not to %3. Settings are kept only in "
                         "a folder of your own: have it removed or renamed (by its owner or the "
                         "superuser), then start again.")
                    : tr("The settings file \"%1\" belongs to %2, not to %3. Settings are kept only in "
                         "a file of your own: have it removed or renamed (by its owner or the "
                         "superuser), then start again."))
            .arg(pPath, UserName(Status.st_uid), UserName(::geteuid()));
    // Mode 0755 passes; 0775 is refused for its group write bit.
    if ((Status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return (IsFolder ? tr("The settings folder \"%1\" can be written by other users. Make it yours "
                              "alone with: chmod go-w \"%1\"")
                         : tr("The settings file \"%1\" can be written by other users. Make it yours "
                              "alone with: chmod go-w \"%1\""))
            .arg(pPath);
    return QString();
}
