#include "config/UserFiles.h"

#include <QDir>

QString UserFiles::Home()
{
    return QDir::homePath();
}

// A user's profile folder is closed to other users by its access list; the owners and mode bits
// asked for on other systems do not exist here.
QString UserFiles::Problem(const QString& pPath, Kind pKind)
{
    Q_UNUSED(pPath);
    Q_UNUSED(pKind);
    return QString();
}
