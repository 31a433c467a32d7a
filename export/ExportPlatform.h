#pragma once

#include <QSize>
#include <QString>

#include <memory>

class QTemporaryFile;

// Export draws into memory and needs no window system, so that it runs over ssh as well as at
// the wall. Before the application exists this picks the toolkit's offscreen platform with one
// screen of the export's size: every picture then lays itself out exactly as on a wall of that
// size, through the same screen queries the display window uses.
class ExportPlatform
{
  public:
    ExportPlatform();
    ~ExportPlatform();
    ExportPlatform(const ExportPlatform&) = delete;
    ExportPlatform& operator=(const ExportPlatform&) = delete;

    // Makes the next application start on an offscreen screen of pSize. False with pError when
    // the screen's description cannot be written; the platform is then left alone.
    bool UseOffscreenScreen(QSize pSize, QString* pError);
    // The folder to stand in while the application starts, so that the platform finds the
    // screen's description by its bare name; empty where it is named by its full path.
    QString StartFolder() const { return Folder; }

  private:
    // The screen's description; the platform reads it while the application starts.
    std::unique_ptr<QTemporaryFile> ScreenFile;
    QString Folder;
};
