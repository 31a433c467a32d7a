#include "app/FrameBuffer.h"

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
    Frame = QImage(pSize, pFormat);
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
    if (Bits == nullptr || pSource.size() != Frame.size() || pSource.format() != Frame.format())
        return;
    const qsizetype Stride = Frame.bytesPerLine();
    for (const QRect& Part : pRegion& Frame.rect())
    {
        const size_t Bytes = size_t(Part.width()) * 4;
        for (int y = Part.top(); y <= Part.bottom(); ++y)
            std::memcpy(Bits + y * Stride + qsizetype(Part.left()) * 4,
                        pSource.constScanLine(y) + qsizetype(Part.left()) * 4, Bytes);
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
