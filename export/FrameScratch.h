#pragma once

#include <QString>

// The hidden folder beside a numbered PNG sequence where its frames wait until all of them are
// written. An export that is killed outright (SIGKILL, a power cut) cannot remove it, and frames
// of a large wall fill a disk quickly, so the folder's name says which process on which computer
// made it, and the next sequence into the same folder removes those whose process is gone. A
// folder on a share may belong to another computer, whose processes this one cannot see: those
// stay, and so does everything the name does not account for.
class FrameScratch
{
  public:
    // The template for QTemporaryDir: pFolder/.lumicheck-frames-HOST-PID-XXXXXX.
    static QString Template(const QString& pFolder);
    // Removes from pFolder the frame folders of exports on this computer that no longer run.
    // Returns how many it removed.
    static int RemoveLeftovers(const QString& pFolder);

  private:
    // This computer's name as it stands in a folder name.
    static QString Host();
};
