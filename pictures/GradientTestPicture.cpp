#include "pictures/GradientTestPicture.h"

#include <QPainter>

GradientTestPicture::GradientTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background), GradientColor(0)
{
}

void GradientTestPicture::SetGradientColor(int mode)
{
    // 6 is no colour choice of the panel; the current ramp stays rather than going blank.
    if (mode == 6)
        return;
    GradientColor = mode;
}

void GradientTestPicture::Draw()
{
    QColor Color(0, 0, 0);
    QPainter Painter(Pixmap);
    if (GradientColor < 0 || GradientColor > 5)
    {
        Painter.end();
        return;
    }

    for (int x = OriginX; x < OriginX + TestAreaWidth; ++x)
    {
        const int Column = x - OriginX;
        const int Level = Column % 256;
        const int Ramp = Column / 256;
        switch (GradientColor)
        {
        case 0:
            Color.setRed(Level);
            break;
        case 1:
            Color.setGreen(Level);
            break;
        case 2:
            Color.setBlue(Level);
            break;
        case 3:
            Color.setRgb(Level, Level, Level);
            break;
        case 4:
            Color.setRgb(Ramp % 2 == 0 ? Level : 0, Ramp % 2 == 1 ? Level : 0, 0);
            break;
        case 5:
            Color.setRgb(Ramp % 3 == 0 ? Level : 0, Ramp % 3 == 1 ? Level : 0, Ramp % 3 == 2 ? Level : 0);
            break;
        }
        Painter.setPen(Color);
        // The line ends one row below the area, like every column line of these patterns.
        Painter.drawLine(x, OriginY, x, OriginY + TestAreaHeight);
    }
    Painter.end();
}
