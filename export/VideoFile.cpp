#include "export/VideoFile.h"

namespace
{
// The FFV1 encoder's limits, as libavcodec applies them: a picture with (W + 128) * (H + 128) at
// or above INT_MAX / 8 is refused outright, and one slice of a frame may hold at most 8 << 24
// units of one bit more than a colour's bits (9 at 8 bits, 11 at 10) for each of its 3 planes of
// RGB. Its slice grids have V rows of H slices with
// V from 1 to 31 and H from V to 2V - 1, and it takes a slice count only as such a grid.
constexpr qint64 PictureLimit = 0x7fffffff / 8;
constexpr qint64 SliceUnits = 8ll << 24;
constexpr int MostSliceRows = 31;

qint64 CeilingOf(qint64 pTotal, qint64 pParts)
{
    return (pTotal + pParts - 1) / pParts;
}
} // namespace

int VideoFile::LosslessSlices(QSize pSize, int pBits)
{
    const qint64 SlicePixels = SliceUnits / ((pBits + 1) * 3);
    if (pSize.isEmpty() || qint64(pSize.width() + 128) * (pSize.height() + 128) >= PictureLimit)
        return 0;
    // At least 2 by 2, so that the encoder has work for several cores; more only as the frame's
    // size needs them.
    for (int Rows = 2; Rows <= MostSliceRows; ++Rows)
    {
        for (int Columns = Rows; Columns < 2 * Rows; ++Columns)
        {
            if (Columns > pSize.width() || Rows > pSize.height())
                continue;
            if (CeilingOf(pSize.width(), Columns) * CeilingOf(pSize.height(), Rows) <= SlicePixels)
                return Rows * Columns;
        }
    }
    return 0;
}
