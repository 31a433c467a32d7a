#include "pictures/PointTestPicture.h"

#include <QPainter>

PointTestPicture::PointTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background)
{
}

void PointTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    Painter.setPen(QColor(255, 255, 255));
    // Every even column and every even row is lit; what stays dark is one pixel per 2 x 2 block.
    for (int x = OriginX; x < OriginX + TestAreaWidth; x += 2)
        Painter.drawLine(x, OriginY, x, OriginY + TestAreaHeight);
    for (int y = OriginY; y < OriginY + TestAreaHeight; y += 2)
        Painter.drawLine(OriginX, y, OriginX + TestAreaWidth, y);
    Painter.end();
}
