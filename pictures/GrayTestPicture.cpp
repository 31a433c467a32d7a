#include "pictures/GrayTestPicture.h"

#include "pictures/CanvasRows.h"
#include "pictures/TenBitLevels.h"

#include <QPainter>

GrayTestPicture::GrayTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background), Color(0, 0, 0)
{
}

void GrayTestPicture::SetColor(QColor color)
{
    if (color.isValid())
        Color = color;
    TenBitColor = 0;
}

void GrayTestPicture::SetTenBitLevels(int pRed, int pGreen, int pBlue)
{
    const auto IsLevel = [](int pLevel) { return pLevel >= 0 && pLevel <= TenBitLevels::Max; };
    TenBitColor =
        IsLevel(pRed) && IsLevel(pGreen) && IsLevel(pBlue) ? TenBitLevels::Pixel(pRed, pGreen, pBlue) : 0;
}

void GrayTestPicture::DrawReference(QPainter& pPainter) const
{
    pPainter.fillRect(QRect(OriginX, OriginY, TestAreaWidth, TestAreaHeight),
                      QBrush(Color, Qt::SolidPattern));
}

void GrayTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

void GrayTestPicture::Repaint()
{
    if (!RepaintTenBit())
        TestPicture::Repaint();
}

// Writes the rows in the cache's own format, 8 or 10 bits a colour. At 10 the gray's own 10-bit
// levels, where it has them, take the place of its 8-bit colour widened; a translucent colour
// blends, which only the painter knows.
bool GrayTestPicture::RepaintTenBit()
{
    const bool IsOwnLevel = TenBitColor != 0 && Pixmap->format() == QImage::Format_RGB30;
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor}) ||
        (!IsOwnLevel && !CanvasRows::IsWritable(*Pixmap, {Color})))
        return false;
    // Two kinds of row: background only, and background around the area.
    const QRgb Background = CanvasRows::InFormatOf(*Pixmap, CanvasRows::FillPixel(BackgroundColor));
    std::vector<QRgb> AreaRow = CanvasRows::Row(*Pixmap, Background);
    CanvasRows::SetSpan(AreaRow, OriginX, qint64(OriginX) + TestAreaWidth - 1,
                        IsOwnLevel ? TenBitColor
                                   : CanvasRows::InFormatOf(*Pixmap, CanvasRows::PaintPixel(Color)));
    CanvasRows::WriteArea(*Pixmap, Background, AreaRow, OriginY, qint64(OriginY) + TestAreaHeight - 1);
    return true;
}
