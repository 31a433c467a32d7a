#pragma once

#include <QString>

// Gives a newly written file the owner, group and permission bits of the file it is about to
// replace. The systems that know no owners in this sense have nothing to keep.
class FileOwnership
{
  public:
    // pHandle is the open new file, pOriginal the path of the file it replaces. False when the
    // owner or the group cannot be given to the new file (only the superuser may give a file
    // away); the caller then must not replace the original.
    static bool Keep(int pHandle, const QString& pOriginal);
};
