#pragma once

#include <QFile>
#include <QList>

#include <unistd.h>

// The resident memory of this process in bytes, for tests that hold memory bounded while a
// hostile peer sends without end; 0 where the system does not say.
inline qint64 ResidentBytes()
{
    QFile Statm(QStringLiteral("/proc/self/statm"));
    if (!Statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> Fields = Statm.readAll().split(' ');
    return Fields.value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}
