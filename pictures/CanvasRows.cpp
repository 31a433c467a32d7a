/*
 * Draws by writing 32-bit pixels straight into a QImage's memory, a row at a time, instead of
 * painting shapes. A caller checks the image and colours with IsWritable, turns colours into pixel
 * values, builds a row with Row, SetSpan and SetEvery, and copies it to the lines that share it.
 * Row and column ranges include both ends and are clipped to the image, so shapes may reach past
 * its edges; Pixels alone leaves the bounds to its caller.
 */
#include "pictures/CanvasRows.h"

#include "pictures/TenBitLevels.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace CanvasRows
{
bool IsWritable(const QImage& pImage, std::initializer_list<QColor> pColors)
{
    // Both formats hold one 32-bit word per pixel, which the QRgb pointers and copies here rely
    // on. Colours must be opaque because writing replaces what is there and blends nothing.
    if (pImage.isNull() ||
        (pImage.format() != QImage::Format_RGB32 && pImage.format() != QImage::Format_RGB30))
        return false;
    return std::all_of(pColors.begin(), pColors.end(),
                       [](const QColor& pColor) { return pColor.isValid() && pColor.rgba64().isOpaque(); });
}

QRgb InFormatOf(const QImage& pImage, QRgb pPixel)
{
    // pPixel comes in with 8 bits per channel; for RGB30 each channel is widened and packed anew,
    // since the same word would mean another colour there.
    if (pImage.format() != QImage::Format_RGB30)
        return pPixel;
    return TenBitLevels::Pixel(TenBitLevels::FromEight(qRed(pPixel)), TenBitLevels::FromEight(qGreen(pPixel)),
                               TenBitLevels::FromEight(qBlue(pPixel)));
}

// Both pixels are asked of the toolkit itself, so that colours given in any colour model or at
// 16 bits per channel round exactly as the painter and the fill round them.
QRgb FillPixel(const QColor& pColor)
{
    QImage One(1, 1, QImage::Format_RGB32);
    One.fill(pColor);
    return reinterpret_cast<const QRgb*>(One.constBits())[0];
}

QRgb PaintPixel(const QColor& pColor)
{
    QImage One(1, 1, QImage::Format_RGB32);
    // A new QImage's pixels are uninitialised, and a translucent colour would blend with them.
    One.fill(0u);
    QPainter Painter(&One);
    Painter.fillRect(QRect(0, 0, 1, 1), QBrush(pColor, Qt::SolidPattern));
    Painter.end();
    return reinterpret_cast<const QRgb*>(One.constBits())[0];
}

std::vector<QRgb> Row(const QImage& pImage, QRgb pPixel)
{
    return std::vector<QRgb>(static_cast<size_t>(std::max(pImage.width(), 0)), pPixel);
}

void SetSpan(std::vector<QRgb>& pRow, qint64 pFrom, qint64 pTo, QRgb pPixel)
{
    // In a row of 10, a span from -3 to 4 sets 0 to 4, and one from 12 to 15 sets nothing.
    const qint64 From = std::max<qint64>(pFrom, 0);
    const qint64 To = std::min<qint64>(pTo, static_cast<qint64>(pRow.size()) - 1);
    if (From <= To)
        std::fill(pRow.begin() + From, pRow.begin() + To + 1, pPixel);
}

void SetEvery(std::vector<QRgb>& pRow, qint64 pFrom, qint64 pTo, qint64 pStep, QRgb pPixel)
{
    const qint64 Last = std::min<qint64>(pTo, static_cast<qint64>(pRow.size()) - 1);
    qint64 x = pFrom;
    // Skip the steps that fall left of the row without walking them one by one.
    if (x < 0)
        x += (-x + pStep - 1) / pStep * pStep;
    for (; x <= Last; x += pStep)
        pRow[static_cast<size_t>(x)] = pPixel;
}

void CopyRows(QImage& pImage, const std::vector<QRgb>& pRow, qint64 pFirst, qint64 pLast)
{
    const qint64 First = std::max<qint64>(pFirst, 0);
    const qint64 Last = std::min<qint64>(pLast, pImage.height() - 1);
    // A row of another width is not copied at all, since memcpy would run past the line or leave
    // part of it unset.
    if (First > Last || pRow.size() != static_cast<size_t>(pImage.width()))
        return;
    // bits() detaches an image that shares its pixels, so it is called once, and not when there is
    // nothing to write.
    uchar* const Bits = pImage.bits();
    const qsizetype Stride = pImage.bytesPerLine();
    const size_t Bytes = pRow.size() * sizeof(QRgb);
    for (qint64 y = First; y <= Last; ++y)
        std::memcpy(Bits + y * Stride, pRow.data(), Bytes);
}

void CopyRow(QImage& pImage, const std::vector<QRgb>& pRow, int pY)
{
    CopyRows(pImage, pRow, pY, pY);
}

void FillRows(QImage& pImage, QRgb pPixel, qint64 pFirst, qint64 pLast)
{
    const qint64 First = std::max<qint64>(pFirst, 0);
    const qint64 Last = std::min<qint64>(pLast, pImage.height() - 1);
    if (First > Last)
        return;
    uchar* const Bits = pImage.bits();
    const qsizetype Stride = pImage.bytesPerLine();
    const int Width = pImage.width();
    for (qint64 y = First; y <= Last; ++y)
    {
        QRgb* Line = reinterpret_cast<QRgb*>(Bits + y * Stride);
        std::fill(Line, Line + Width, pPixel);
    }
}

void WriteArea(QImage& pImage, QRgb pBackground, const std::vector<QRgb>& pAreaRow, qint64 pTop,
               qint64 pBottom)
{
    FillRows(pImage, pBackground, 0, pTop - 1);
    CopyRows(pImage, pAreaRow, pTop, pBottom);
    // With 10 rows and an area from 3 to 6, background fills 0 to 2 and 7 to 9. For an empty area,
    // say 5 to 2, max() starts this fill at 5, so no row is filled twice.
    FillRows(pImage, pBackground, std::max(pTop, pBottom + 1), pImage.height() - 1);
}

void FillRect(QImage& pImage, const QRect& pRect, QRgb pPixel)
{
    // A rectangle wholly outside gives an empty intersection whose bottom lies above its top, so
    // the loop does not run.
    const QRect Inside = pRect & pImage.rect();
    for (int y = Inside.top(); y <= Inside.bottom(); ++y)
    {
        QRgb* Line = Pixels(pImage, y);
        std::fill(Line + Inside.left(), Line + Inside.right() + 1, pPixel);
    }
}

QRgb* Pixels(QImage& pImage, int pY)
{
    // pY must lie within the image. It is widened before the multiplication so that the byte
    // offset is not computed in int.
    return reinterpret_cast<QRgb*>(pImage.bits() + static_cast<qsizetype>(pY) * pImage.bytesPerLine());
}
} // namespace CanvasRows
