#pragma once

#include <QImage>
#include <QSize>

// Screen-sized images whose first pixel lies at a chosen place within a memory page. A frame
// copied row by row takes three times as long when its target lies just above its source modulo
// the page size: the processor mistakes the loads for reloads of the stores it has just made.
// Images that come from the allocator may land so, for example one right after the other on the
// heap. A picture's cache and the display window's back buffer made here lie a quarter of a page
// apart, and both well away from the first bytes of a page, where large images of the toolkit's
// own begin: bringing a picture into the back buffer, or into a pixmap, goes at the speed of a
// plain copy.
namespace AlignedImage
{
constexpr int PageSize = 4096;
// Where a picture's cache starts within its page.
constexpr int CacheOffset = PageSize / 4;
// Where the back buffer starts within its page.
constexpr int FrameOffset = PageSize / 2;

// An image of pSize and pFormat, a format of 32 bits a pixel, over pixels of its own that start
// pOffset bytes into a page and are freed with the image. Like QImage's own constructor it gives
// a null image for an empty size or when the memory is not there; the pixels are not set.
QImage Make(QSize pSize, QImage::Format pFormat, int pOffset);
} // namespace AlignedImage
