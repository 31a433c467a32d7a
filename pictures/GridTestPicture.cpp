#include "pictures/GridTestPicture.h"

#include <QPainter>

#include <cmath>

namespace
{
// 45 degrees from pi taken as 3.1415926535; kept as this decimal so that the steps come out as
// they always have.
constexpr double SlantingAngle = 0.785398163375;
constexpr int DefaultLineSpace = 10;
// Beyond this step a single diagonal crosses any screen, so a longer step changes no pixel; the cap
// keeps the end points of the lines far from int overflow for any spacing typed in.
constexpr double LongestSlantingStep = 1 << 24;
} // namespace

GridTestPicture::GridTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background), Color(255, 0, 0), GridMode(0)
{
}

void GridTestPicture::SetColor(QColor color)
{
    if (color.isValid())
        Color = color;
}

void GridTestPicture::SetGridMode(int mode)
{
    GridMode = mode;
}

void GridTestPicture::SetLineSpace(int space)
{
    LineSpace = space <= 0 ? DefaultLineSpace : space;
}

int GridTestPicture::SlantingStep(int pSpace)
{
    // Dividing by the sine makes the perpendicular distance between diagonals the spacing,
    // rounded up to whole pixels along the axes.
    const double Step = std::ceil(pSpace / std::sin(SlantingAngle));
    return static_cast<int>(Step < LongestSlantingStep ? Step : LongestSlantingStep);
}

int GridTestPicture::SlantingSquareSide(int pAreaWidth, int pAreaHeight, int pStep)
{
    const int Longer = pAreaHeight > pAreaWidth ? pAreaHeight : pAreaWidth;
    return static_cast<int>(std::ceil(static_cast<double>(Longer) / pStep) * pStep);
}

void GridTestPicture::Draw()
{
    switch (GridMode)
    {
    case 0:
        DrawHorizontalLines();
        break;
    case 1:
        DrawVerticalLines();
        break;
    case 2:
        DrawRightSlantingLines();
        break;
    case 3:
        DrawLeftSlantingLines();
        break;
    case 4:
        DrawGridLines();
        break;
    case 5:
        DrawSlantingGrid();
        break;
    default:
        break;
    }
}

void GridTestPicture::DrawHorizontalLines()
{
    QPainter Painter(Pixmap);
    Painter.setPen(Color);
    // Counted in 64 bits: a huge spacing would otherwise wrap around and never leave the loop.
    for (qint64 y = OriginY; y < OriginY + TestAreaHeight; y += LineSpace)
        Painter.drawLine(OriginX, static_cast<int>(y), OriginX + TestAreaWidth, static_cast<int>(y));
    Painter.end();
}

void GridTestPicture::DrawVerticalLines()
{
    QPainter Painter(Pixmap);
    Painter.setPen(Color);
    for (qint64 x = OriginX; x < OriginX + TestAreaWidth; x += LineSpace)
        Painter.drawLine(static_cast<int>(x), OriginY, static_cast<int>(x), OriginY + TestAreaHeight);
    Painter.end();
}

void GridTestPicture::DrawRightSlantingLines()
{
    const int Step = SlantingStep(LineSpace);
    const int Side = SlantingSquareSide(TestAreaWidth, TestAreaHeight, Step);
    QPainter Painter(Pixmap);
    Painter.setPen(Color);
    // The diagonals cover the whole square from the origin, not just the area: on a wide area
    // they run on below it until the pixmap cuts them off.
    for (int d = 0; d <= Side; d += Step)
    {
        Painter.drawLine(OriginX, OriginY + Side - d, OriginX + d, OriginY + Side);
        Painter.drawLine(OriginX + d, OriginY, OriginX + Side, OriginY + Side - d);
    }
    Painter.end();
}

void GridTestPicture::DrawLeftSlantingLines()
{
    const int Step = SlantingStep(LineSpace);
    const int Side = SlantingSquareSide(TestAreaWidth, TestAreaHeight, Step);
    QPainter Painter(Pixmap);
    Painter.setPen(Color);
    for (int d = 0; d <= Side; d += Step)
    {
        Painter.drawLine(OriginX + d, OriginY, OriginX, OriginY + d);
        Painter.drawLine(OriginX + Side, OriginY + d, OriginX + d, OriginY + Side);
    }
    Painter.end();
}

void GridTestPicture::DrawGridLines()
{
    DrawHorizontalLines();
    DrawVerticalLines();
}

void GridTestPicture::DrawSlantingGrid()
{
    DrawRightSlantingLines();
    DrawLeftSlantingLines();
}
