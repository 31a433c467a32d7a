/*
 * Paints brightness ramps column by column, in one colour or with the colour changing from ramp to
 * ramp. DrawReference draws the 8-bit ramp with painter lines, while Repaint and RepaintTenBit
 * both go through PaintRamp, which builds one row and copies it down the area. They differ in the
 * column function they hand over: ColumnPixel restarts after 256 levels, TenBitColumnPixel after
 * 1024. A change to the colour modes has to be made in DrawReference and in both column functions.
 */
#include "pictures/GradientTestPicture.h"

#include "config/TestColors.h"
#include "pictures/CanvasRows.h"
#include "pictures/TenBitLevels.h"

#include <QPainter>

#include <algorithm>

GradientTestPicture::GradientTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background), GradientColor(GradientColors::Red)
{
}

void GradientTestPicture::SetGradientColor(int mode)
{
    // 6 is no colour choice of the panel; the current ramp stays rather than going blank.
    if (mode == 6)
        return;
    GradientColor = mode;
}

void GradientTestPicture::DrawReference(QPainter& pPainter) const
{
    // Starting from black matters: the single-colour modes set one component and leave the other
    // two at 0.
    QColor Color(0, 0, 0);
    // Without this return an unknown mode would match no case below and draw black lines over the
    // background.
    if (GradientColor < GradientColors::Red || GradientColor > GradientColors::RedGreenBlue)
        return;

    for (int x = OriginX; x < OriginX + TestAreaWidth; ++x)
    {
        const int Column = x - OriginX;
        // Column 300 has level 44 in ramp 1, which is green in both the two-colour and the
        // three-colour mode.
        const int Level = Column % 256;
        const int Ramp = Column / 256;
        switch (GradientColor)
        {
        case GradientColors::Red:
            Color.setRed(Level);
            break;
        case GradientColors::Green:
            Color.setGreen(Level);
            break;
        case GradientColors::Blue:
            Color.setBlue(Level);
            break;
        case GradientColors::White:
            Color.setRgb(Level, Level, Level);
            break;
        case GradientColors::RedGreen:
            Color.setRgb(Ramp % 2 == 0 ? Level : 0, Ramp % 2 == 1 ? Level : 0, 0);
            break;
        case GradientColors::RedGreenBlue:
            Color.setRgb(Ramp % 3 == 0 ? Level : 0, Ramp % 3 == 1 ? Level : 0, Ramp % 3 == 2 ? Level : 0);
            break;
        }
        pPainter.setPen(Color);
        // The line ends one row below the area, like every column line of these patterns.
        pPainter.drawLine(x, OriginY, x, OriginY + TestAreaHeight);
    }
}

void GradientTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

QRgb GradientTestPicture::ColumnPixel(int pMode, int pColumn)
{
    const int Level = pColumn % 256;
    const int Ramp = pColumn / 256;
    switch (pMode)
    {
    case GradientColors::Red:
        return qRgb(Level, 0, 0);
    case GradientColors::Green:
        return qRgb(0, Level, 0);
    case GradientColors::Blue:
        return qRgb(0, 0, Level);
    case GradientColors::White:
        return qRgb(Level, Level, Level);
    case GradientColors::RedGreen:
        return Ramp % 2 == 0 ? qRgb(Level, 0, 0) : qRgb(0, Level, 0);
    default:
        return Ramp % 3 == 0 ? qRgb(Level, 0, 0) : (Ramp % 3 == 1 ? qRgb(0, Level, 0) : qRgb(0, 0, Level));
    }
}

void GradientTestPicture::Repaint()
{
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor}))
    {
        TestPicture::Repaint();
        return;
    }
    // These are 8-bit pixels written unconverted. The 10-bit ramp has its own column function,
    // because widening 256 levels would not give 1024 distinct ones.
    PaintRamp(CanvasRows::FillPixel(BackgroundColor), &GradientTestPicture::ColumnPixel);
}

// Nothing is converted here, so the background and the column function's pixels must both already
// be in Pixmap's format.
void GradientTestPicture::PaintRamp(QRgb pBackground, QRgb (*pColumnPixel)(int, int))
{
    // Every row of the area is the same ramp, so it is built once and copied; the column lines
    // reach one row below the area.
    std::vector<QRgb> RampRow = CanvasRows::Row(*Pixmap, pBackground);
    // An unknown mode or an empty width moves both bounds to row -1, which no image has, so only
    // background is written. The ramp row may still be filled, through the column function's
    // default case, but is not shown.
    qint64 Top = OriginY;
    qint64 Bottom = qint64(OriginY) + TestAreaHeight;
    if (GradientColor < GradientColors::Red || GradientColor > GradientColors::RedGreenBlue ||
        TestAreaWidth <= 0)
        Top = Bottom = -1;
    // Clamping x while still counting columns from OriginX cuts the ramp instead of shifting it:
    // with an origin of -10 the first visible column has level 10. It also keeps the index inside
    // RampRow.
    const qint64 Left = std::max(OriginX, 0);
    const qint64 Right = std::min<qint64>(qint64(OriginX) + TestAreaWidth, RampRow.size());
    for (qint64 x = Left; x < Right; ++x)
        RampRow[static_cast<size_t>(x)] = pColumnPixel(GradientColor, static_cast<int>(x - OriginX));
    CanvasRows::WriteArea(*Pixmap, pBackground, RampRow, Top, Bottom);
}

quint32 GradientTestPicture::TenBitColumnPixel(int pMode, int pColumn)
{
    // Column 1500 has level 476 in ramp 1, so the red/green mode shows it as green 476.
    const int Level = pColumn % (TenBitLevels::Max + 1);
    const int Ramp = pColumn / (TenBitLevels::Max + 1);
    const auto Channel = [Level](int pChannel) {
        return TenBitLevels::Pixel(pChannel == 0 ? Level : 0, pChannel == 1 ? Level : 0,
                                   pChannel == 2 ? Level : 0);
    };
    switch (pMode)
    {
    case GradientColors::Red:
        return Channel(0);
    case GradientColors::Green:
        return Channel(1);
    case GradientColors::Blue:
        return Channel(2);
    case GradientColors::White:
        return TenBitLevels::Pixel(Level, Level, Level);
    case GradientColors::RedGreen:
        return Channel(Ramp % 2);
    default:
        return Channel(Ramp % 3);
    }
}

bool GradientTestPicture::RepaintTenBit()
{
    // Only the background's opacity is tested; the pixels are laid out for Format_RGB30, so Pixmap
    // must already have that format.
    if (!BackgroundColor.rgba64().isOpaque())
        return false;
    PaintRamp(TenBitLevels::PixelOf(BackgroundColor), &GradientTestPicture::TenBitColumnPixel);
    return true;
}
