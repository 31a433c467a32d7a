#include "app/FrameBuffer.h"

#include "pictures/AlignedImage.h"
#include "pictures/TenBitLevels.h"

#include <cstring>

bool FrameBuffer::Prepare(QSize pSize, QImage::Format pFormat, qreal pRatio)
{
    if (Frame.size() == pSize && Frame.format() == pFormat && Frame.devicePixelRatio() == pRatio &&
        !Frame.isNull())
        return false;
    // The old pixels are let go before the new ones are made, so that the two are held together
    // only while the window's background still shows the old ones.
    Shown = QPixmap();
    Frame = QImage();
    Bits = nullptr;
    IsShared = false;
    Frame = AlignedImage::Make(pSize, pFormat, AlignedImage::FrameOffset);
    if (Frame.isNull() || Frame.depth() != 32)
    {
        Frame = QImage();
        return true;
    }
    // Set before anything shares the pixels: a later change would copy them.
    Frame.setDevicePixelRatio(pRatio);
    Bits = Frame.bits();
    Shown = QPixmap::fromImage(Frame);
    IsShared = Shown.toImage().constBits() == Bits;
    return true;
}

void FrameBuffer::CopyFrom(const QImage& pSource, const QRegion& pRegion)
{
    const bool IsRoundingTo8Bits =
        pSource.format() == QImage::Format_RGB30 && Frame.format() == QImage::Format_RGB32;
    if (Bits == nullptr || pSource.size() != Frame.size() ||
        (pSource.format() != Frame.format() && !IsRoundingTo8Bits))
        return;
    const qsizetype Stride = Frame.bytesPerLine();
    for (const QRect& Part : pRegion& Frame.rect())
    {
        const size_t Bytes = size_t(Part.width()) * 4;
        for (int y = Part.top(); y <= Part.bottom(); ++y)
        {
            uchar* To = Bits + y * Stride + qsizetype(Part.left()) * 4;
            const uchar* From = pSource.constScanLine(y) + qsizetype(Part.left()) * 4;
            if (!IsRoundingTo8Bits)
                std::memcpy(To, From, Bytes);
            // Most rows of a pattern repeat the one above: its rounding is copied, at the speed
            // of a plain copy, rather than worked out again.
            else if (y > Part.top() && std::memcmp(From, From - pSource.bytesPerLine(), Bytes) == 0)
                std::memcpy(To, To - Stride, Bytes);
            else
                TenBitLevels::RoundLineTo8Bits(reinterpret_cast<const quint32*>(From),
                                               reinterpret_cast<quint32*>(To), Part.width());
        }
    }
}

QImage FrameBuffer::Canvas()
{
    if (Bits == nullptr)
        return QImage();
    return QImage(Bits, Frame.width(), Frame.height(), Frame.bytesPerLine(), Frame.format());
}

void FrameBuffer::Publish()
{
    if (!IsShared && !Frame.isNull())
        Shown = QPixmap::fromImage(Frame);
}
