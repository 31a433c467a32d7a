#include "config/SettingsHome.h"

#include "config/SettingsFile.h"
#include "config/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
const QString SettingsFileName = QStringLiteral("SystemConfig.xml");
}

QString SettingsHome::Folder()
{
    return UserFiles::SettingsFolder();
}

QString SettingsHome::FilePath()
{
    return Folder() + QLatin1Char('/') + SettingsFileName;
}

QString SettingsHome::LeftInHome()
{
    return UserFiles::Home() + QLatin1Char('/') + SettingsFileName;
}

QString SettingsHome::Refusal()
{
    const QString FolderProblem = UserFiles::Problem(Folder(), UserFiles::Kind::Folder);
    return !FolderProblem.isEmpty() ? FolderProblem : UserFiles::Problem(FilePath(), UserFiles::Kind::File);
}

QString SettingsHome::Prepare(QStringList* pNotes, QString* pRefusal)
{
    const QString Folder = SettingsHome::Folder();
    const QString Path = FilePath();
    if (!QFileInfo(Folder).isDir())
    {
        // Settings are nobody else's business; the folder is the operator's alone.
        if (!QDir().mkpath(Folder))
        {
            pNotes->append(QStringLiteral("the folder \"%1\" could not be made; the settings cannot be kept.")
                               .arg(Folder));
            return Path;
        }
        QFile::setPermissions(Folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Asked once the folder is there, whoever made it: one that somebody else made in the meantime
    // is refused like one they made long ago.
    const QString Problem = Refusal();
    if (!Problem.isEmpty())
    {
        if (pRefusal != nullptr)
            *pRefusal = Problem;
        return QString();
    }
    const QString Earlier = LeftInHome();
    if (!QFileInfo::exists(Path) && !QFileInfo(Path).isSymLink() && SettingsFile::IsOversized(Earlier))
    {
        // No settings, and far too large to copy on every start until one succeeds; moved out of
        // the way so that the next start does not look at it again.
        QString Reason;
        if (SettingsFile::SetAside(Earlier, &Reason))
            pNotes->append(
                QStringLiteral("\"%1\" is too large to be a settings file; it is kept as \"%1.bad\" "
                               "and not copied to \"%2\".")
                    .arg(Earlier, Path));
        else
            pNotes->append(QStringLiteral("\"%1\" is too large to be a settings file and is not copied to "
                                          "\"%2\"; it could not be renamed to \"%1.bad\": %3")
                               .arg(Earlier, Path, Reason));
    }
    else if (!QFileInfo::exists(Path) && !QFileInfo(Path).isSymLink() && QFileInfo(Earlier).isFile())
    {
        QFile Source(Earlier);
        if (Source.copy(Path))
        {
            // A copy takes over the source's permissions; a read-only one would keep every change away.
            QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            pNotes->append(
                QStringLiteral("the settings of an earlier start, \"%1\", are copied to \"%2\" and "
                               "kept there from now on; \"%1\" stays as it was.")
                    .arg(Earlier, Path));
        }
        else
        {
            pNotes->append(QStringLiteral("the settings of an earlier start, \"%1\", could not be copied to "
                                          "\"%2\": %3")
                               .arg(Earlier, Path, Source.errorString()));
        }
    }
    return Path;
}

QString SettingsHome::ReadOnlyPath()
{
    const QString Path = FilePath();
    if (!QFileInfo::exists(Path) && QFileInfo(LeftInHome()).isFile())
        return LeftInHome();
    return Path;
}
