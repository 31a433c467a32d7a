#include "config/SettingsFile.h"

QString& SettingsFile::StoredPath()
{
    static QString Stored = QStringLiteral("SystemConfig.xml");
    return Stored;
}

QString SettingsFile::Path()
{
    return StoredPath();
}

void SettingsFile::SetPath(const QString& pPath)
{
    if (!pPath.isEmpty())
        StoredPath() = pPath;
}
