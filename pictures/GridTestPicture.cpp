#include "pictures/GridTestPicture.h"

#include "config/TestColors.h"
#include "pictures/CanvasRows.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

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
    : TestPicture(width, height, background), Color(255, 0, 0), GridMode(GridModes::HorizontalLine)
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

void GridTestPicture::DrawReference(QPainter& pPainter) const
{
    pPainter.setPen(Color);
    switch (GridMode)
    {
    case GridModes::HorizontalLine:
        DrawHorizontalLines(pPainter);
        break;
    case GridModes::VerticalLine:
        DrawVerticalLines(pPainter);
        break;
    case GridModes::RightSlanting:
        DrawRightSlantingLines(pPainter);
        break;
    case GridModes::LeftSlanting:
        DrawLeftSlantingLines(pPainter);
        break;
    case GridModes::GridLine:
        DrawGridLines(pPainter);
        break;
    case GridModes::SlantingGrid:
        DrawSlantingGrid(pPainter);
        break;
    default:
        break;
    }
}

void GridTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

void GridTestPicture::DrawHorizontalLines(QPainter& pPainter) const
{
    // Counted in 64 bits: a huge spacing would otherwise wrap around and never leave the loop.
    for (qint64 y = OriginY; y < OriginY + TestAreaHeight; y += LineSpace)
        pPainter.drawLine(OriginX, static_cast<int>(y), OriginX + TestAreaWidth, static_cast<int>(y));
}

void GridTestPicture::DrawVerticalLines(QPainter& pPainter) const
{
    for (qint64 x = OriginX; x < OriginX + TestAreaWidth; x += LineSpace)
        pPainter.drawLine(static_cast<int>(x), OriginY, static_cast<int>(x), OriginY + TestAreaHeight);
}

void GridTestPicture::DrawRightSlantingLines(QPainter& pPainter) const
{
    const int Step = SlantingStep(LineSpace);
    const int Side = SlantingSquareSide(TestAreaWidth, TestAreaHeight, Step);
    // The diagonals cover the whole square from the origin, not just the area: on a wide area
    // they run on below it until the pixmap cuts them off.
    for (int d = 0; d <= Side; d += Step)
    {
        pPainter.drawLine(OriginX, OriginY + Side - d, OriginX + d, OriginY + Side);
        pPainter.drawLine(OriginX + d, OriginY, OriginX + Side, OriginY + Side - d);
    }
}

void GridTestPicture::DrawLeftSlantingLines(QPainter& pPainter) const
{
    const int Step = SlantingStep(LineSpace);
    const int Side = SlantingSquareSide(TestAreaWidth, TestAreaHeight, Step);
    for (int d = 0; d <= Side; d += Step)
    {
        pPainter.drawLine(OriginX + d, OriginY, OriginX, OriginY + d);
        pPainter.drawLine(OriginX + Side, OriginY + d, OriginX + d, OriginY + Side);
    }
}

void GridTestPicture::DrawGridLines(QPainter& pPainter) const
{
    DrawHorizontalLines(pPainter);
    DrawVerticalLines(pPainter);
}

void GridTestPicture::DrawSlantingGrid(QPainter& pPainter) const
{
    DrawRightSlantingLines(pPainter);
    DrawLeftSlantingLines(pPainter);
}

void GridTestPicture::Repaint()
{
    if (!WriteRows())
        TestPicture::Repaint();
}

bool GridTestPicture::RepaintTenBit()
{
    return WriteRows();
}

bool GridTestPicture::WriteRows()
{
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor, Color}) || GridMode < GridModes::HorizontalLine ||
        GridMode > GridModes::SlantingGrid)
        return false;
    const QRgb Background = CanvasRows::InFormatOf(*Pixmap, CanvasRows::FillPixel(BackgroundColor));
    const QRgb Line = CanvasRows::InFormatOf(*Pixmap, CanvasRows::PaintPixel(Color));
    if (GridMode == GridModes::HorizontalLine || GridMode == GridModes::VerticalLine ||
        GridMode == GridModes::GridLine)
        WriteStraightLines(Background, Line);
    else
        WriteSlantingLines(Background, Line);
    return true;
}

void GridTestPicture::WriteStraightLines(QRgb pBackground, QRgb pLine)
{
    // Three kinds of row: background, a horizontal line (from the left edge to one pixel beyond
    // the right one), and the crossing of the vertical lines, which reach one row below the area.
    const bool IsHorizontal = GridMode != GridModes::VerticalLine;
    const bool IsVertical = GridMode != GridModes::HorizontalLine;
    const qint64 Left = OriginX;
    const qint64 Right = qint64(OriginX) + TestAreaWidth;
    const qint64 Top = OriginY;
    const qint64 Bottom = qint64(OriginY) + TestAreaHeight;

    std::vector<QRgb> CrossingRow = CanvasRows::Row(*Pixmap, pBackground);
    if (IsVertical)
        CanvasRows::SetEvery(CrossingRow, Left, Right - 1, LineSpace, pLine);
    std::vector<QRgb> LineRow = CanvasRows::Row(*Pixmap, pBackground);
    CanvasRows::SetSpan(LineRow, Left, Right, pLine);

    const int Rows = Pixmap->height();
    for (int y = 0; y < Rows; ++y)
    {
        const bool IsLineRow = IsHorizontal && y >= Top && y < Bottom && (y - Top) % LineSpace == 0;
        if (IsLineRow)
            CanvasRows::CopyRow(*Pixmap, LineRow, y);
        else if (IsVertical && y >= Top && y <= Bottom && Right > Left)
            CanvasRows::CopyRow(*Pixmap, CrossingRow, y);
        else
            CanvasRows::FillRows(*Pixmap, pBackground, y, y);
    }
}

void GridTestPicture::WriteSlantingLines(QRgb pBackground, QRgb pLine)
{
    // Inside the square of side N from the origin, a pixel at offsets (u, v) lies on a right
    // slanting line when u - v is a multiple of the step and on a left slanting one when u + v
    // is; the square's edges are included. Each row is periodic in u with the step as period, so
    // one period is written and then doubled until the row is full.
    const bool IsRight = GridMode != GridModes::LeftSlanting;
    const bool IsLeft = GridMode != GridModes::RightSlanting;
    const qint64 Step = SlantingStep(LineSpace);
    const qint64 Side = SlantingSquareSide(TestAreaWidth, TestAreaHeight, static_cast<int>(Step));
    const qint64 Columns = Pixmap->width();
    // The part of each row the square covers: u from 0 to Length - 1.
    const qint64 Length =
        Side < 0 || OriginX >= Columns ? 0 : std::min<qint64>(Side, Columns - 1 - OriginX) + 1;

    const auto WriteRow = [&](QRgb* pPixels, qint64 v) {
        std::fill(pPixels, pPixels + OriginX, pBackground);
        QRgb* const Square = pPixels + OriginX;
        const qint64 Period = std::min(Step, Length);
        std::fill(Square, Square + Period, pBackground);
        const qint64 RightPhase = v % Step;
        const qint64 LeftPhase = (Step - v % Step) % Step;
        if (IsRight && RightPhase < Period)
            Square[RightPhase] = pLine;
        if (IsLeft && LeftPhase < Period)
            Square[LeftPhase] = pLine;
        for (qint64 Done = Period; Done < Length;)
        {
            const qint64 Count = std::min(Done, Length - Done);
            std::memcpy(Square + Done, Square, static_cast<size_t>(Count) * sizeof(QRgb));
            Done += Count;
        }
        std::fill(Square + Length, pPixels + Columns, pBackground);
    };

    // A row depends on v only modulo the step; for short steps those few rows are built once and
    // copied, which spares doubling short periods on every row.
    constexpr qint64 LongestTemplatedStep = 32;
    std::vector<std::vector<QRgb>> Templates(Step <= LongestTemplatedStep ? static_cast<size_t>(Step) : 0);
    const int Rows = Pixmap->height();
    for (int y = 0; y < Rows; ++y)
    {
        const qint64 v = y - qint64(OriginY);
        if (v < 0 || v > Side || Length == 0)
        {
            CanvasRows::FillRows(*Pixmap, pBackground, y, y);
        }
        else if (Templates.empty())
        {
            WriteRow(CanvasRows::Pixels(*Pixmap, y), v);
        }
        else
        {
            std::vector<QRgb>& Template = Templates[static_cast<size_t>(v % Step)];
            if (Template.empty())
            {
                Template.resize(static_cast<size_t>(Columns));
                WriteRow(Template.data(), v);
            }
            CanvasRows::CopyRow(*Pixmap, Template, y);
        }
    }
}
