#pragma once

#include <QCoreApplication>
#include <QString>

class ConfigDocument;

// The settings file of this run: the one place that knows its path, and what the operator is
// told when it cannot be read or kept. The path is "SystemConfig.xml" in the working directory
// unless another one is set before the display window is built; the lock file and the copy of a
// refused file sit beside it.
class SettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)

  public:
    static QString Path();
    static void SetPath(const QString& pPath);
    // Where another program's claim on the settings file is kept while it runs.
    static QString LockPath();
    // Where a file that did not load is kept before the first save replaces it.
    static QString BadCopyPath();

    // Loads the file into pConfig. A line on stderr tells the operator when changes cannot be
    // kept (a file that cannot be written, or a node that is no regular file), and when the file
    // did not load, after it was copied to BadCopyPath(); a file beyond the size any settings file
    // can have is moved there instead, unread.
    static bool Load(ConfigDocument* pConfig);
    // Saves pConfig; on failure pMessage holds the sentence to show the operator.
    static bool Save(const ConfigDocument* pConfig, QString* pMessage);
    // The save at exit, when nobody is left to read a message box: a failure goes to stderr.
    static bool SaveAtExit(const ConfigDocument* pConfig);

    // Whether pPath is a regular file too large to be settings: one that is never read or copied.
    static bool IsOversized(const QString& pPath);
    // Renames pPath to pPath + ".bad" in the same folder, replacing an older one, without ever
    // copying its bytes. False, with the system's reason in pError, when it cannot be renamed.
    static bool SetAside(const QString& pPath, QString* pError);

  private:
    static QString& StoredPath();
};
