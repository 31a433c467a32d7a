#pragma once

#include <QImage>
#include <QPixmap>
#include <QRegion>

// The display window's one back buffer: an image whose pixels the window's background pixmap
// shows as they are written. A change of the picture is written where it happens and repaints
// only the pixels it touched; no frame is copied or made anew for it.
//
// The pixmap shares the image's pixels. Writing through Canvas, a device of its own over the
// same pixels, keeps them shared: painting on the image or the pixmap themselves would separate
// them first, which copies the whole frame.
class FrameBuffer
{
  public:
    FrameBuffer() = default;
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Gives the frame pSize pixels of pFormat, a format of 32 bits a pixel; pixels of that kind
    // are kept as they are. True when the frame got new pixels, and with them a new pixmap. The
    // content of new pixels is undefined until written. pRatio is the screen's scale: the pixmap
    // covers pSize / pRatio units of the window, one frame pixel to one pixel of the screen.
    bool Prepare(QSize pSize, QImage::Format pFormat, qreal pRatio = 1.0);
    // Copies the part pRegion of pSource, an image of the frame's size and format, into the frame.
    // A source of 10 bits a colour (Format_RGB30) goes into a frame of 8 (Format_RGB32) by the
    // program's own rounding, never the toolkit's.
    void CopyFrom(const QImage& pSource, const QRegion& pRegion);
    // A paint device writing straight into the frame's pixels; it must not outlive the frame.
    QImage Canvas();
    // For platforms whose pixmaps keep pixels of their own: brings the pixmap up to the frame
    // after writes, which gives it a new key. Elsewhere it does nothing.
    void Publish();

    // What the window shows.
    const QPixmap& Pixmap() const { return Shown; }
    QSize Size() const { return Frame.size(); }
    QImage::Format Format() const { return Frame.format(); }
    qreal Ratio() const { return Frame.devicePixelRatio(); }
    QRect Rect() const { return Frame.rect(); }

  private:
    QImage Frame;
    QPixmap Shown;
    // The frame's pixels, taken while the image was still its own, to be written in place.
    uchar* Bits = nullptr;
    bool IsShared = false;
};
