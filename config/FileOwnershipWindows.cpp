/*
 * Reports success without touching either file, so Save goes on to write its temporary file.
 */
#include "config/FileOwnership.h"

bool FileOwnership::Keep(int pHandle, const QString& pOriginal)
{
    Q_UNUSED(pHandle);
    Q_UNUSED(pOriginal);
    return true;
}
