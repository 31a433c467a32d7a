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

void HdrTestPicture::SetWindowPercent(int pPercent)
{
    WindowPercent = std::clamp(pPercent, 1, 100);
}

QRect HdrTestPicture::WindowRect() const
{
    if (TestAreaWidth <= 0 || TestAreaHeight <= 0)
        return QRect();
    const double Scale = std::sqrt(WindowPercent / 100.0);
    const int WindowWidth = static_cast<int>(std::lround(TestAreaWidth * Scale));
    const int WindowHeight = static_cast<int>(std::lround(TestAreaHeight * Scale));
    return QRect(OriginX + (TestAreaWidth - WindowWidth) / 2, OriginY + (TestAreaHeight - WindowHeight) / 2,
                 WindowWidth, WindowHeight);
}

void HdrTestPicture::DrawReference(QPainter& pPainter) const
{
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
    const int Level = TenBitLevels::ToEight(Code);
    const QColor Window(Level, Level, Level);
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor, Window}))
    {
        TestPicture::Repaint();
        return;
    }
    FillWindow(CanvasRows::FillPixel(BackgroundColor), CanvasRows::PaintPixel(Window));
}

bool HdrTestPicture::RepaintTenBit()
{
    // A translucent background blends, which only the 8-bit painting and its widening know.
    if (!BackgroundColor.isValid() || !BackgroundColor.rgba64().isOpaque())
        return false;
    const quint32 Background = TenBitLevels::Pixel(TenBitLevels::FromEight(BackgroundColor.red()),
                                                   TenBitLevels::FromEight(BackgroundColor.green()),
                                                   TenBitLevels::FromEight(BackgroundColor.blue()));
    FillWindow(Background, TenBitLevels::Pixel(Code, Code, Code));
    return true;
}

void HdrTestPicture::FillWindow(quint32 pBackground, quint32 pWindow)
{
    const QRect Window = WindowRect();
    CanvasRows::FillRows(*Pixmap, pBackground, 0, Pixmap->height() - 1);
    if (Window.isEmpty())
        return;
    std::vector<QRgb> Row = CanvasRows::Row(*Pixmap, pBackground);
    CanvasRows::SetSpan(Row, Window.left(), Window.right(), pWindow);
    CanvasRows::CopyRows(*Pixmap, Row, Window.top(), Window.bottom());
}
