/*
 * Paints a centred gray window over a test area at one 10-bit black code, by two routes.
 * DrawReference fills rectangles through a QPainter with codes reduced to 8 bits, while
 * RepaintTenBit writes whole pixel rows and keeps the full code where the format holds it. Repaint
 * tries the rows first and turns to the base class when they are refused. Both routes take the
 * window from WindowRect, so they agree on its edges.
 */
#include "pictures/HdrTestPicture.h"

#include "pictures/CanvasRows.h"
#include "pictures/TenBitLevels.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

HdrTestPicture::HdrTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background)
{
}

void HdrTestPicture::SetCode(int pCode)
{
    Code = std::clamp(pCode, 0, TenBitLevels::Max);
}

void HdrTestPicture::SetBlackCode(int pCode)
{
    BlackCode = std::clamp(pCode, 0, TenBitLevels::Max);
}

void HdrTestPicture::SetWindowPercent(int pPercent)
{
    WindowPercent = std::clamp(pPercent, 1, 100);
}

QRect HdrTestPicture::WindowRect() const
{
    if (TestAreaWidth <= 0 || TestAreaHeight <= 0)
        return QRect();
    // The percentage is a share of surface, so each side scales by its root: 25 percent gives 0.5,
    // and a 1920 x 1080 area gets a 960 x 540 window.
    const double Scale = std::sqrt(WindowPercent / 100.0);
    const int WindowWidth = static_cast<int>(std::lround(TestAreaWidth * Scale));
    const int WindowHeight = static_cast<int>(std::lround(TestAreaHeight * Scale));
    return QRect(OriginX + (TestAreaWidth - WindowWidth) / 2, OriginY + (TestAreaHeight - WindowHeight) / 2,
                 WindowWidth, WindowHeight);
}

void HdrTestPicture::DrawReference(QPainter& pPainter) const
{
    // At black code 0 the area is not filled and keeps the background; RepaintTenBit makes the
    // same distinction.
    if (BlackCode != 0 && TestAreaWidth > 0 && TestAreaHeight > 0)
    {
        const int Black = TenBitLevels::ToEight(BlackCode);
        pPainter.fillRect(QRect(OriginX, OriginY, TestAreaWidth, TestAreaHeight),
                          QColor(Black, Black, Black));
    }
    const int Level = TenBitLevels::ToEight(Code);
    pPainter.fillRect(WindowRect(), QColor(Level, Level, Level));
}

void HdrTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

void HdrTestPicture::Repaint()
{
    if (!RepaintTenBit())
        TestPicture::Repaint();
}

// Writes the rows in the cache's own format: the window at its code at 10 bits, rounded to 8 at
// 8. A translucent background blends, which only the painter knows.
bool HdrTestPicture::RepaintTenBit()
{
    // Refuse before writing anything, so that the fallback in Repaint starts from an untouched
    // pixmap.
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor}))
        return false;
    const auto Gray = [this](int pCode) {
        const int Level = TenBitLevels::ToEight(pCode);
        return Pixmap->format() == QImage::Format_RGB30 ? TenBitLevels::Pixel(pCode, pCode, pCode)
                                                        : CanvasRows::PaintPixel(QColor(Level, Level, Level));
    };
    const QRgb Background = CanvasRows::InFormatOf(*Pixmap, CanvasRows::FillPixel(BackgroundColor));
    const QRect Shown = WindowRect();
    std::vector<QRgb> Row = CanvasRows::Row(*Pixmap, Background);
    if (BlackCode == 0)
    {
        CanvasRows::SetSpan(Row, Shown.left(), Shown.right(), Gray(Code));
        CanvasRows::WriteArea(*Pixmap, Background, Row, Shown.top(), Shown.bottom());
        return true;
    }
    // Span ends are inclusive, hence the - 1: origin 100 and width 200 end at 299. The sum is made
    // in 64 bits so it cannot overflow an int.
    const qint64 AreaRight = qint64(OriginX) + TestAreaWidth - 1;
    const qint64 AreaBottom = qint64(OriginY) + TestAreaHeight - 1;
    CanvasRows::SetSpan(Row, OriginX, AreaRight, Gray(BlackCode));
    CanvasRows::WriteArea(*Pixmap, Background, Row, OriginY, AreaBottom);
    // The row already holds background and black, so adding the window span keeps the black on
    // either side. This must follow the writing of the whole area, whose middle rows it replaces.
    CanvasRows::SetSpan(Row, Shown.left(), Shown.right(), Gray(Code));
    CanvasRows::CopyRows(*Pixmap, Row, Shown.top(), Shown.bottom());
    return true;
}
