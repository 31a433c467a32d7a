#include "pictures/PointTestPicture.h"

#include "pictures/CanvasRows.h"

#include <QPainter>

PointTestPicture::PointTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background)
{
}

void PointTestPicture::DrawReference(QPainter& pPainter) const
{
    pPainter.setPen(QColor(255, 255, 255));
    // Every even column and every even row is lit; what stays dark is one pixel per 2 x 2 block.
    for (int x = OriginX; x < OriginX + TestAreaWidth; x += 2)
        pPainter.drawLine(x, OriginY, x, OriginY + TestAreaHeight);
    for (int y = OriginY; y < OriginY + TestAreaHeight; y += 2)
        pPainter.drawLine(OriginX, y, OriginX + TestAreaWidth, y);
}

void PointTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

void PointTestPicture::Repaint()
{
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor}))
    {
        TestPicture::Repaint();
        return;
    }
    // Even rows of the area are lit from the left edge to one pixel beyond the right one; the
    // other rows, down to one below the area, carry the column lines only.
    const QRgb Background = CanvasRows::FillPixel(BackgroundColor);
    const QRgb White = CanvasRows::PaintPixel(QColor(255, 255, 255));
    const qint64 Left = OriginX;
    const qint64 Right = qint64(OriginX) + TestAreaWidth;
    const qint64 Top = OriginY;
    const qint64 Bottom = qint64(OriginY) + TestAreaHeight;
    std::vector<QRgb> LatticeRow = CanvasRows::Row(*Pixmap, Background);
    CanvasRows::SetEvery(LatticeRow, Left, Right - 1, 2, White);
    std::vector<QRgb> LineRow = CanvasRows::Row(*Pixmap, Background);
    CanvasRows::SetSpan(LineRow, Left, Right, White);

    const int Rows = Pixmap->height();
    for (int y = 0; y < Rows; ++y)
    {
        if (y >= Top && y < Bottom && (y - Top) % 2 == 0)
            CanvasRows::CopyRow(*Pixmap, LineRow, y);
        else if (y >= Top && y <= Bottom && Right > Left)
            CanvasRows::CopyRow(*Pixmap, LatticeRow, y);
        else
            CanvasRows::FillRows(*Pixmap, Background, y, y);
    }
}
