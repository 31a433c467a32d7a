/*
 * Paints a checkerboard by two routes that follow the same parity rule. Repaint first tries
 * RepaintTenBit, which builds two pixel rows and copies them into Pixmap at either bit depth; when
 * that returns false, the base class repaints instead. Draw and DrawReference form the painter
 * route, filling one rectangle per cell. Both routes read the origin, the area size and CellSize,
 * so a change to the pattern has to be made in both.
 */
#include "pictures/CheckerTestPicture.h"

#include "config/SettingsCatalogue.h"
#include "pictures/CanvasRows.h"

#include <QPainter>

namespace
{
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
} // namespace

CheckerTestPicture::CheckerTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background), CellSize(PanelDefaults::CellSize)
{
}

void CheckerTestPicture::SetCellSize(int pCellSize)
{
    // The loops below step by CellSize and RepaintTenBit divides by it, so zero must not get
    // through.
    CellSize = pCellSize < 1 || pCellSize > SettingRanges::CellSizeMax ? PanelDefaults::CellSize : pCellSize;
}

void CheckerTestPicture::DrawReference(QPainter& pPainter) const
{
    const QRect Area(OriginX, OriginY, TestAreaWidth, TestAreaHeight);
    pPainter.save();
    // Cells at the right and bottom may overhang: with size 16 and a width of 100, column 6 covers
    // offsets 96 to 111 and the clip keeps 96 to 99.
    pPainter.setClipRect(Area);
    for (int Row = 0; qint64(Row) * CellSize < TestAreaHeight; ++Row)
    {
        for (int Column = 0; qint64(Column) * CellSize < TestAreaWidth; ++Column)
        {
            const QRect Cell(OriginX + Column * CellSize, OriginY + Row * CellSize, CellSize, CellSize);
            pPainter.fillRect(Cell, (Column + Row) % 2 == 0 ? White : Black);
        }
    }
    pPainter.restore();
}

void CheckerTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

void CheckerTestPicture::Repaint()
{
    if (!RepaintTenBit())
        TestPicture::Repaint();
}

// Writes the rows in the cache's own format, 8 or 10 bits a colour.
bool CheckerTestPicture::RepaintTenBit()
{
    // White and Black are opaque constants, so only the background can rule out direct writing.
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor}))
        return false;
    // Two kinds of row inside the area, starting white or starting black; both are built once.
    const QRgb Background = CanvasRows::InFormatOf(*Pixmap, CanvasRows::FillPixel(BackgroundColor));
    const QRgb Light = CanvasRows::InFormatOf(*Pixmap, CanvasRows::PaintPixel(White));
    const QRgb Dark = CanvasRows::InFormatOf(*Pixmap, CanvasRows::PaintPixel(Black));
    std::vector<QRgb> EvenRow = CanvasRows::Row(*Pixmap, Background);
    std::vector<QRgb> OddRow = CanvasRows::Row(*Pixmap, Background);
    const qint64 Left = OriginX;
    const qint64 Right = qint64(OriginX) + TestAreaWidth - 1;
    for (qint64 x = Left; x <= Right; x += CellSize)
    {
        const bool IsEvenColumn = ((x - Left) / CellSize) % 2 == 0;
        // This does the work of the painter's clip, ending the last cell at the area's edge.
        const qint64 Last = std::min(x + CellSize - 1, Right);
        CanvasRows::SetSpan(EvenRow, x, Last, IsEvenColumn ? Light : Dark);
        CanvasRows::SetSpan(OddRow, x, Last, IsEvenColumn ? Dark : Light);
    }
    const qint64 Top = OriginY;
    const qint64 Bottom = qint64(OriginY) + TestAreaHeight - 1;
    CanvasRows::FillRows(*Pixmap, Background, 0, Top - 1);
    for (qint64 y = Top; y <= Bottom; y += CellSize)
    {
        const bool IsEvenRow = ((y - Top) / CellSize) % 2 == 0;
        CanvasRows::CopyRows(*Pixmap, IsEvenRow ? EvenRow : OddRow, y, std::min(y + CellSize - 1, Bottom));
    }
    // With a negative height Bottom + 1 lies above Top; starting at Top avoids filling those rows
    // twice.
    CanvasRows::FillRows(*Pixmap, Background, std::max(Top, Bottom + 1), Pixmap->height() - 1);
    return true;
}
