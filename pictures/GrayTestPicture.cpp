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
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor, Color}))
    {
        TestPicture::Repaint();
        return;
    }
    // Two kinds of row: background only, and background around the area.
    const QRgb Background = CanvasRows::FillPixel(BackgroundColor);
    std::vector<QRgb> AreaRow = CanvasRows::Row(*Pixmap, Background);
    CanvasRows::SetSpan(AreaRow, OriginX, qint64(OriginX) + TestAreaWidth - 1, CanvasRows::PaintPixel(Color));
    const qint64 Top = OriginY;
    const qint64 Bottom = qint64(OriginY) + TestAreaHeight - 1;
    CanvasRows::FillRows(*Pixmap, Background, 0, Top - 1);
    CanvasRows::CopyRows(*Pixmap, AreaRow, Top, Bottom);
    CanvasRows::FillRows(*Pixmap, Background, std::max(Top, Bottom + 1), Pixmap->height() - 1);
}

bool GrayTestPicture::RepaintTenBit()
{
    // An 8-bit colour without a 10-bit level of its own is its widened levels, as widening the
    // 8-bit painting would give them; a translucent one blends, which only that painting knows.
    if (!BackgroundColor.rgba64().isOpaque() || (TenBitColor == 0 && !Color.rgba64().isOpaque()))
        return false;
    const quint32 Background = TenBitLevels::PixelOf(BackgroundColor);
    std::vector<QRgb> AreaRow = CanvasRows::Row(*Pixmap, Background);
    CanvasRows::SetSpan(AreaRow, OriginX, qint64(OriginX) + TestAreaWidth - 1,
                        TenBitColor != 0 ? TenBitColor : TenBitLevels::PixelOf(Color));
    const qint64 Top = OriginY;
    const qint64 Bottom = qint64(OriginY) + TestAreaHeight - 1;
    CanvasRows::FillRows(*Pixmap, Background, 0, Top - 1);
    CanvasRows::CopyRows(*Pixmap, AreaRow, Top, Bottom);
    CanvasRows::FillRows(*Pixmap, Background, std::max(Top, Bottom + 1), Pixmap->height() - 1);
    return true;
}
