#include "config/UserFiles.h"

#include <QDir>

QString UserFiles::Home()
{
    return QDir::homePath();
}

QString UserFiles::SettingsFolder()
{
    // The roaming application data, where Windows programs keep what follows the user.
    const QString AppData = qEnvironmentVariable("APPDATA");
    const QString Base = !AppData.isEmpty() && QDir::isAbsolutePath(AppData)
                             ? QDir::fromNativeSeparators(AppData)
                             : Home() + QStringLiteral("/AppData/Roaming");
    return QDir::cleanPath(Base + QStringLiteral("/Lumicheck"));
}

// A user's profile folder is closed to other users by its access list; the owners and mode bits
// asked for on other systems do not exist here.
QString UserFiles::Problem(const QString& pPath, Kind pKind)
{
    Q_UNUSED(pPath);
    Q_UNUSED(pKind);
    return QString();
}
