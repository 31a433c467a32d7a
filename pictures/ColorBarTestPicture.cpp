/*
 * Paints eight vertical bars from one channel table and one level. BarStart and BarColor hold the
 * geometry and the colours, and both the painter route in DrawReference and the row route in
 * RepaintTenBit call them, so the two agree. Repaint prefers the row route and falls back to the
 * base class when it returns false.
 */
#include "pictures/ColorBarTestPicture.h"

#include "config/SettingsCatalogue.h"
#include "pictures/CanvasRows.h"

#include <QPainter>

#include <cmath>

namespace
{
constexpr int BarCount = 8;
// Which of red, green and blue each bar lights, as bits 4, 2 and 1.
constexpr int BarChannels[BarCount] = {7, 6, 3, 2, 5, 4, 1, 0};
} // namespace

ColorBarTestPicture::ColorBarTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background), Level(PanelDefaults::Level)
{
}

void ColorBarTestPicture::SetLevel(int pLevel)
{
    Level = pLevel == 75 || pLevel == 100 ? pLevel : PanelDefaults::Level;
}

qint64 ColorBarTestPicture::BarStart(int pBar, int pWidth)
{
    // Multiplying before dividing spreads the remainder over the bars: a width of 100 gives starts
    // 0, 12, 25, 37, 50, 62, 75, 87 and 100, with no gaps or overlaps.
    return qint64(pBar) * pWidth / BarCount;
}

QColor ColorBarTestPicture::BarColor(int pBar, int pLevel)
{
    // Level 75 gives 191.25, rounded to 191; level 100 gives 255.
    const int On = static_cast<int>(std::lround(255.0 * pLevel / 100.0));
    const int Channels = BarChannels[pBar];
    // Entry 6 is 4 + 2, so red and green light up and the bar is yellow.
    return QColor((Channels & 4) != 0 ? On : 0, (Channels & 2) != 0 ? On : 0, (Channels & 1) != 0 ? On : 0);
}

void ColorBarTestPicture::DrawReference(QPainter& pPainter) const
{
    for (int Bar = 0; Bar < BarCount; ++Bar)
    {
        const qint64 Start = BarStart(Bar, TestAreaWidth);
        const qint64 End = BarStart(Bar + 1, TestAreaWidth);
        pPainter.fillRect(
            QRect(static_cast<int>(OriginX + Start), OriginY, static_cast<int>(End - Start), TestAreaHeight),
            BarColor(Bar, Level));
    }
}

void ColorBarTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

void ColorBarTestPicture::Repaint()
{
    if (!RepaintTenBit())
        TestPicture::Repaint();
}

// Writes the rows in the cache's own format, 8 or 10 bits a colour.
bool ColorBarTestPicture::RepaintTenBit()
{
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor}))
        return false;
    const QRgb Background = CanvasRows::InFormatOf(*Pixmap, CanvasRows::FillPixel(BackgroundColor));
    std::vector<QRgb> AreaRow = CanvasRows::Row(*Pixmap, Background);
    // SetSpan includes its last pixel, hence the 1 taken from the next bar's start.
    for (int Bar = 0; Bar < BarCount; ++Bar)
        CanvasRows::SetSpan(AreaRow, OriginX + BarStart(Bar, TestAreaWidth),
                            OriginX + BarStart(Bar + 1, TestAreaWidth) - 1,
                            CanvasRows::InFormatOf(*Pixmap, CanvasRows::PaintPixel(BarColor(Bar, Level))));
    CanvasRows::WriteArea(*Pixmap, Background, AreaRow, OriginY, qint64(OriginY) + TestAreaHeight - 1);
    return true;
}
