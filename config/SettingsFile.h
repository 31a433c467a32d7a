#pragma once

#include <QString>

// The settings file of this run: the one place that knows its path. The path is
// "SystemConfig.xml" in the working directory unless another one is set before the display window
// is built (the command line's --config).
class SettingsFile
{
  public:
    static QString Path();
    // An empty path keeps the current one.
    static void SetPath(const QString& pPath);

  private:
    static QString& StoredPath();
};
