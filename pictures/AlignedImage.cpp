#include "pictures/AlignedImage.h"

#include <cstdlib>
#include <limits>

#ifdef Q_OS_WIN
#include <malloc.h>
#endif

namespace
{
// The Windows runtime has no aligned_alloc: its aligned blocks come from and go back to a pair of
// its own.
void* Allocate(size_t pAlignment, size_t pBytes)
{
#ifdef Q_OS_WIN
    return ::_aligned_malloc(pBytes, pAlignment);
#else
    return std::aligned_alloc(pAlignment, pBytes);
#endif
}

void Release(void* pBlock)
{
#ifdef Q_OS_WIN
    ::_aligned_free(pBlock);
#else
    std::free(pBlock);
#endif
}
} // namespace

namespace AlignedImage
{
QImage Make(QSize pSize, QImage::Format pFormat, int pOffset)
{
    if (pSize.isEmpty() || QImage::toPixelFormat(pFormat).bitsPerPixel() != 32 || pOffset < 0 ||
        pOffset >= PageSize)
        return QImage();
    const qint64 Stride = qint64(pSize.width()) * 4;
    const qint64 Bytes = Stride * pSize.height();
    // As far as a QImage of the toolkit's own may reach.
    if (Stride > std::numeric_limits<int>::max() ||
        Bytes > std::numeric_limits<qsizetype>::max() - 2 * PageSize)
        return QImage();
    const size_t Block = size_t((Bytes + pOffset + PageSize - 1) / PageSize * PageSize);
    void* Pixels = Allocate(PageSize, Block);
    if (Pixels == nullptr)
        return QImage();
    return QImage(static_cast<uchar*>(Pixels) + pOffset, pSize.width(), pSize.height(), qsizetype(Stride),
                  pFormat, Release, Pixels);
}
} // namespace AlignedImage
