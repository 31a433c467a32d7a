#include "pictures/GrayTestPicture.h"

#include <QPainter>

GrayTestPicture::GrayTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background), Color(0, 0, 0)
{
}

void GrayTestPicture::SetColor(QColor color)
{
    if (color.isValid())
        Color = color;
}

void GrayTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    Painter.fillRect(QRect(OriginX, OriginY, TestAreaWidth, TestAreaHeight), QBrush(Color, Qt::SolidPattern));
    Painter.end();
}
