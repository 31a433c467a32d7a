#include "config/SettingsLock.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdio>

namespace
{
constexpr qint64 UnreadableLockAge = 5000; // ms
void WriteError(const QString& pLine)
{
    std::fprintf(stderr, "lumicheck: %s\n", qUtf8Printable(pLine));
    std::fflush(stderr);
}
} // namespace

SettingsLock::SettingsLock(const QString& pLockPath, const QString& pSettingsPath)
    : Lock(pLockPath), LockPath(pLockPath), SettingsPath(pSettingsPath)
{
    // A program may run for days: only an owner that no longer runs makes a lock stale, never
    // its age.
    Lock.setStaleLockTime(0);
}

bool SettingsLock::Acquire()
{
    if (Lock.tryLock(0))
        return true;
    // A program killed between making the lock file and writing its name into it leaves a lock
    // that names nobody, which would keep every later program out. Once it is older than any
    // start takes to write it, it is taken over.
    qint64 Owner = 0;
    QString Host;
    QString Application;
    if (Lock.error() == QLockFile::LockFailedError && !Lock.getLockInfo(&Owner, &Host, &Application) &&
        QFileInfo(LockPath).lastModified().msecsTo(QDateTime::currentDateTime()) > UnreadableLockAge &&
        Lock.removeStaleLockFile() && Lock.tryLock(0))
        return true;
    if (Lock.error() == QLockFile::LockFailedError)
    {
        Lock.getLockInfo(&Owner, &Host, &Application);
        WriteError(QStringLiteral("another Lumicheck (process %1) is using \"%2\"; this one ends without "
                                  "touching it.")
                       .arg(Owner)
                       .arg(SettingsPath));
        return false;
    }
    WriteError(QStringLiteral("no lock file can be made for \"%1\"; a second Lumicheck on the same "
                              "settings file would not be noticed.")
                   .arg(SettingsPath));
    return true;
}
