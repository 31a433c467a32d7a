#include "config/FileOwnership.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

bool FileOwnership::Keep(int pHandle, const QString& pOriginal)
{
    struct stat Original = {};
    struct stat Current = {};
    if (pHandle < 0 || ::stat(QFile::encodeName(pOriginal).constData(), &Original) != 0 ||
        ::fstat(pHandle, &Current) != 0)
        return false;
    if ((Current.st_uid != Original.st_uid || Current.st_gid != Original.st_gid) &&
        ::fchown(pHandle, Original.st_uid, Original.st_gid) != 0)
        return false;
    // After the owner: giving a file away clears its set-user and set-group bits.
    return ::fchmod(pHandle, Original.st_mode & 07777) == 0;
}
