#pragma once

#include <QLockFile>
#include <QString>

// One program per settings file: the claim is a lock file beside the settings file, held while
// the program runs. A lock left by a program that died (a crash, a kill) is taken over.
class SettingsLock
{
  public:
    SettingsLock(const QString& pLockPath, const QString& pSettingsPath);
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    // False only when another running program holds the settings file; a line on stderr then
    // says so. When no lock file can be made at all (a read-only folder), the program goes on
    // without one, and says that too.
    bool Acquire();
    bool IsHeld() const { return Lock.isLocked(); }

  private:
    QLockFile Lock;
    QString LockPath;
    QString SettingsPath;
};
