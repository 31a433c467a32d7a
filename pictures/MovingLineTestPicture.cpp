/*
 * Shows a band of colour that travels across the test area and wraps round at the far edge. Its
 * place is worked out anew from the frame number, so skipped frames do not make it drift:
 * LineRects turns a frame into one or two rectangles, and the drawing methods build on those.
 * Repaint makes the whole picture, while AdvanceTo changes only the pixels that differ between the
 * stored Frame and the new one. AdvanceTo therefore needs an image that already shows Frame with
 * the present settings.
 */
#include "pictures/MovingLineTestPicture.h"

#include "config/SettingsCatalogue.h"
#include "pictures/CanvasRows.h"

#include <QPainter>

#include <algorithm>

MovingLineTestPicture::MovingLineTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background),
      Color(PanelDefaults::MovingLineRed, PanelDefaults::MovingLineGreen, PanelDefaults::MovingLineBlue),
      Direction(PanelDefaults::Direction), LineWidth(PanelDefaults::LineWidth), Speed(PanelDefaults::Speed)
{
}

// A value out of range gives the default, not the nearest limit. 1 sends an upright line sideways,
// any other value a level line downwards.
void MovingLineTestPicture::SetDirection(int pDirection)
{
    Direction =
        pDirection < 0 || pDirection > SettingRanges::DirectionMax ? PanelDefaults::Direction : pDirection;
}

void MovingLineTestPicture::SetLineWidth(int pLineWidth)
{
    LineWidth =
        pLineWidth < 1 || pLineWidth > SettingRanges::LineWidthMax ? PanelDefaults::LineWidth : pLineWidth;
}

void MovingLineTestPicture::SetSpeed(int pSpeed)
{
    Speed = pSpeed < 1 || pSpeed > SettingRanges::SpeedMax ? PanelDefaults::Speed : pSpeed;
}

void MovingLineTestPicture::SetColor(QColor pColor)
{
    // An invalid colour leaves the present one in place, unlike the number setters, which go back
    // to their defaults.
    if (pColor.isValid())
        Color = pColor;
}

void MovingLineTestPicture::SetFrame(qint64 pFrame)
{
    Frame = std::max<qint64>(pFrame, 0);
}

qint64 MovingLineTestPicture::LineOffset(qint64 pFrame, int pSpeed, int pExtent)
{
    if (pExtent <= 0)
        return 0;
    // Both factors reduced first, so that days of frames at any speed stay far from overflow.
    const qint64 Frames = std::max<qint64>(pFrame, 0) % pExtent;
    // Frame 250 at speed 7 over 100 pixels: 50 * 7 = 350, which leaves 50, the same as 1750 % 100.
    return Frames * (std::max(pSpeed, 0) % pExtent) % pExtent;
}

int MovingLineTestPicture::Extent() const
{
    return Direction == 1 ? TestAreaWidth : TestAreaHeight;
}

QVector<QRect> MovingLineTestPicture::LineRects(qint64 pFrame) const
{
    const int Across = Extent();
    if (TestAreaWidth <= 0 || TestAreaHeight <= 0)
        return {};
    const int Start = static_cast<int>(LineOffset(pFrame, Speed, Across));
    // A line wider than the area is cut to it, so the two parts never overlap.
    const int Width = std::min(LineWidth, Across);
    // The part up to the far edge, then the rest from the near edge.
    const int First = std::min(Width, Across - Start);
    // With 100 pixels across, a width of 10 and a start of 95, First is 5 (95 to 99) and Rest is 5
    // (0 to 4).
    const int Rest = Width - First;
    QVector<QRect> Rects;
    if (Direction == 1)
    {
        Rects.append(QRect(OriginX + Start, OriginY, First, TestAreaHeight));
        if (Rest > 0)
            Rects.append(QRect(OriginX, OriginY, Rest, TestAreaHeight));
    }
    else
    {
        Rects.append(QRect(OriginX, OriginY + Start, TestAreaWidth, First));
        if (Rest > 0)
            Rects.append(QRect(OriginX, OriginY, TestAreaWidth, Rest));
    }
    return Rects;
}

QRegion MovingLineTestPicture::ChangedRegion(qint64 pFrom, qint64 pTo) const
{
    QRegion Before;
    for (const QRect& Rect : LineRects(pFrom))
        Before += Rect;
    QRegion After;
    for (const QRect& Rect : LineRects(pTo))
        After += Rect;
    // Pixels covered in both frames cancel out: a 10-pixel line moving from 20 to 23 leaves 20 to
    // 22 and 30 to 32.
    return Before.xored(After);
}

QRegion MovingLineTestPicture::Step(qint64 pFrom, qint64 pTo, QRegion* pLeft, QRegion* pReached)
{
    const QRegion Changed = ChangedRegion(pFrom, pTo);
    // From here on Frame is the new frame, with a negative one raised to 0, so LineRects(Frame)
    // below gives the line's new place.
    SetFrame(pTo);
    QRegion Reached;
    for (const QRect& Rect : LineRects(Frame))
        Reached += Rect;
    // The region merges neighbouring rows, so what is left and what is reached are told apart as
    // regions, not rectangle by rectangle.
    *pLeft = Changed.subtracted(Reached);
    *pReached = Changed.intersected(Reached);
    return Changed;
}

QRegion MovingLineTestPicture::PaintStep(QPainter& pPainter, qint64 pFrom, qint64 pTo)
{
    QRegion Left;
    QRegion Reached;
    const QRegion Changed = Step(pFrom, pTo, &Left, &Reached);
    for (const QRect& Rect : Left)
        pPainter.fillRect(Rect, BackgroundColor);
    for (const QRect& Rect : Reached)
        pPainter.fillRect(Rect, Color);
    return Changed;
}

QRegion MovingLineTestPicture::AdvanceTo(qint64 pFrame)
{
    // Without an image there is nothing to paint, but the frame is still kept for a later drawing.
    if (Pixmap->isNull())
    {
        SetFrame(pFrame);
        return QRegion();
    }
    if (Pixmap->format() == QImage::Format_RGB30 && CanvasRows::IsWritable(*Pixmap, {BackgroundColor, Color}))
    {
        // At 10 bits a colour the pixels are written, not painted: a painter would widen the
        // colours by the toolkit's rule, which differs from the program's in 42 of 256 levels.
        QRegion Left;
        QRegion Reached;
        const QRegion Changed = Step(Frame, std::max<qint64>(pFrame, 0), &Left, &Reached);
        const QRgb Background = CanvasRows::InFormatOf(*Pixmap, CanvasRows::PaintPixel(BackgroundColor));
        const QRgb Line = CanvasRows::InFormatOf(*Pixmap, CanvasRows::PaintPixel(Color));
        for (const QRect& Rect : Left)
            CanvasRows::FillRect(*Pixmap, Rect, Background);
        for (const QRect& Rect : Reached)
            CanvasRows::FillRect(*Pixmap, Rect, Line);
        return Changed;
    }
    QPainter Painter(Pixmap);
    const QRegion Changed = PaintStep(Painter, Frame, std::max<qint64>(pFrame, 0));
    Painter.end();
    return Changed;
}

void MovingLineTestPicture::DrawReference(QPainter& pPainter) const
{
    for (const QRect& Rect : LineRects(Frame))
        pPainter.fillRect(Rect, Color);
}

void MovingLineTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

void MovingLineTestPicture::Repaint()
{
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor, Color}))
    {
        TestPicture::Repaint();
        return;
    }
    const QRgb Background = CanvasRows::FillPixel(BackgroundColor);
    const QRgb Line = CanvasRows::PaintPixel(Color);
    // The background goes over the whole image first; the copies below then replace only the rows
    // the line touches.
    CanvasRows::FillRows(*Pixmap, Background, 0, Pixmap->height() - 1);
    // One row holds every span the line has across it: the whole area's width for a horizontal
    // line, one or two spans for a vertical one.
    const QVector<QRect> Rects = LineRects(Frame);
    std::vector<QRgb> Row = CanvasRows::Row(*Pixmap, Background);
    for (const QRect& Rect : Rects)
        CanvasRows::SetSpan(Row, Rect.left(), qint64(Rect.left()) + Rect.width() - 1, Line);
    // Both rectangles can share Row: an upright line's two parts lie on the same rows, and a level
    // line's two parts have the same full width.
    for (const QRect& Rect : Rects)
        CanvasRows::CopyRows(*Pixmap, Row, Rect.top(), qint64(Rect.top()) + Rect.height() - 1);
}
