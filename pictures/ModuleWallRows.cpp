/*
 * Paints the module wall into the image in layers, each over the one before: pixel rows with
 * module colours and white lines, then orientation marks, the data path with its arrowheads, and
 * the labels. ModuleLayout tells where each module lies on the path and which port it belongs to,
 * and row buffers built once are copied to all rows that look alike. An image that cannot be
 * written directly goes to the base class's Repaint before a pixel is touched.
 */
#include "pictures/CanvasRows.h"
#include "pictures/LabelPrinter.h"
#include "pictures/ModuleLayout.h"
#include "pictures/ModuleTestPicture.h"

#include <QPainter>

#include <algorithm>
#include <vector>

// The wall layout drawn row by row, apart from the reference drawing in ModuleTestPicture.cpp
// that it must match pixel for pixel.

namespace
{
// What the wall layout's labels are made of: "column-row" or a number, and " P" with the port.
const QString WallCharacters = QStringLiteral("0123456789- P");

// Appends pNumber (at least 0) in decimal, as QString::number writes it.
int AppendNumber(char* pText, int pLength, int pNumber)
{
    // The largest int, 2147483647, has ten digits, so twelve places are enough.
    char Digits[12];
    int Count = 0;
    unsigned int Magnitude = static_cast<unsigned int>(std::max(pNumber, 0));
    do
    {
        // Digits come out lowest first: 143 is stored as 3, 4, 1 and the loop below copies it
        // backwards. Testing at the end of the loop gives 0 its one digit.
        Digits[Count++] = static_cast<char>('0' + Magnitude % 10);
        Magnitude /= 10;
    } while (Magnitude != 0);
    while (Count > 0)
        pText[pLength++] = Digits[--Count];
    return pLength;
}

// Fills the pixels of pRect that lie inside the image.
void FillPixels(QImage& pImage, const QRect& pRect, QRgb pPixel)
{
    // A rectangle wholly outside the image leaves an empty intersection whose bottom lies above
    // its top, so the loop does not run.
    const QRect Clipped = pRect & pImage.rect();
    for (int y = Clipped.top(); y <= Clipped.bottom(); ++y)
    {
        QRgb* Line = CanvasRows::Pixels(pImage, y);
        std::fill(Line + Clipped.left(), Line + Clipped.right() + 1, pPixel);
    }
}
} // namespace

// The same pixels as the wall layout's reference drawing, written row by row: each row of modules
// has one row of pixels (the ports' colours between the lines), the marks, the path and its
// arrowheads are short spans written straight into the image, and only the slanting returns of a
// straight path and the labels go through the painter.
void ModuleTestPicture::RepaintWallLayout()
{
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor, Color}))
    {
        TestPicture::Repaint();
        return;
    }
    const ModuleLayout Wall = Layout();
    const int Columns = Wall.GetColumns();
    const int Rows = Wall.GetRows();
    const QRgb Background = CanvasRows::FillPixel(BackgroundColor);
    const QRgb White = CanvasRows::PaintPixel(QColor(255, 255, 255));
    const qint64 Left = OriginX;
    const qint64 Right = qint64(OriginX) + TestAreaWidth;
    const qint64 Top = OriginY;
    const qint64 Bottom = qint64(OriginY) + TestAreaHeight;
    std::vector<QRgb> ModuleRow = CanvasRows::Row(*Pixmap, Background);
    CanvasRows::SetSpan(ModuleRow, Left, Right - 1, CanvasRows::PaintPixel(Color));
    CanvasRows::SetEvery(ModuleRow, Left, Right, ModuleWidth, White);
    CanvasRows::SetSpan(ModuleRow, Right, Right, White);
    std::vector<QRgb> LineRow = CanvasRows::Row(*Pixmap, Background);
    CanvasRows::SetSpan(LineRow, Left, Right, White);

    std::vector<QRgb> PortPixels;
    for (int Port = 1; Port <= ModuleLayout::PaletteSize(); ++Port)
        PortPixels.push_back(CanvasRows::PaintPixel(ModuleLayout::PortColor(Port)));
    std::vector<QRgb> BandRow;
    int Band = -1;

    const int ImageRows = Pixmap->height();
    for (int y = 0; y < ImageRows; ++y)
    {
        // Besides the lines at multiples of ModuleHeight, the bottom edge has its own: a 100-pixel
        // area with 30-pixel modules gets lines at 0, 30, 60, 90 and 100.
        if (y >= Top && y <= Bottom && ((y - Top) % ModuleHeight == 0 || y == Bottom))
        {
            CanvasRows::CopyRow(*Pixmap, LineRow, y);
        }
        else if (y > Top && y < Bottom)
        {
            const int ThisBand = static_cast<int>((y - Top) / ModuleHeight);
            // Bands from Rows on are the cut-off strip below the last whole module row. They have
            // no place on the path, so they keep the plain fill.
            if (!Wall.IsPorts() || ThisBand >= Rows)
            {
                CanvasRows::CopyRow(*Pixmap, ModuleRow, y);
                continue;
            }
            // y only rises, so a band's row is built at its first pixel row and reused for the
            // rest.
            if (ThisBand != Band)
            {
                // Starting from ModuleRow keeps the fill colour in a cut-off column at the right,
                // which the loop does not reach.
                BandRow = ModuleRow;
                for (int Column = 0; Column < Columns; ++Column)
                {
                    const qint64 x = Left + qint64(Column) * ModuleWidth;
                    const int Port = Wall.Port(Wall.PathIndex(Column, ThisBand));
                    // Port 1 takes entry 0, and ports beyond the palette start over from there.
                    CanvasRows::SetSpan(
                        BandRow, x, x + ModuleWidth - 1,
                        PortPixels[static_cast<size_t>((Port - 1) % ModuleLayout::PaletteSize())]);
                }
                // The port spans start at x itself and so cover the white line pixels there; the
                // lines have to be put back.
                CanvasRows::SetEvery(BandRow, Left, Right, ModuleWidth, White);
                CanvasRows::SetSpan(BandRow, Right, Right, White);
                Band = ThisBand;
            }
            CanvasRows::CopyRow(*Pixmap, BandRow, y);
        }
        else
        {
            CanvasRows::FillRows(*Pixmap, Background, y, y);
        }
    }

    const int Mark = MarkSize();
    if (IsOrientationMark && Mark >= 2)
    {
        const QRgb Triangle = CanvasRows::PaintPixel(TriangleColor());
        const QRgb DotPixel = CanvasRows::PaintPixel(DotColor());
        for (int Row = 0; Row < Rows; ++Row)
            for (int Column = 0; Column < Columns; ++Column)
            {
                // Chosen per module, since with ports on a neighbour may have another colour and
                // need the other outline.
                const QRgb Outline = CanvasRows::PaintPixel(MarkOutlineColor(ModuleColor(Wall, Column, Row)));
                ForEachMarkRect(QPoint(OriginX + Column * ModuleWidth, OriginY + Row * ModuleHeight),
                                [&](const QRect& pRect, MarkPart pPart) {
                                    FillPixels(*Pixmap, pRect,
                                               pPart == MarkPart::Outline    ? Outline
                                               : pPart == MarkPart::Triangle ? Triangle
                                                                             : DotPixel);
                                });
            }
    }

    if (IsPathDisplay)
    {
        const QRgb Path = CanvasRows::PaintPixel(PathColor());
        std::vector<QLine> Slanting;
        for (int Index = 0; Index < Wall.GetCount(); ++Index)
        {
            if (!Wall.IsLinked(Index))
                continue;
            const QPoint From = Wall.ModuleAt(Index);
            const QPoint To = Wall.ModuleAt(Index + 1);
            const QPoint A = Centre(From.x(), From.y());
            const QPoint B = Centre(To.x(), To.y());
            // A straight step is a rectangle one pixel thick between the two centres. The corners
            // are sorted because the path may run left or up: from (60, 15) to (20, 15) fills x 20
            // to 60 on row 15.
            if (A.y() == B.y() || A.x() == B.x())
                FillPixels(*Pixmap,
                           QRect(QPoint(std::min(A.x(), B.x()), std::min(A.y(), B.y())),
                                 QPoint(std::max(A.x(), B.x()), std::max(A.y(), B.y()))),
                           Path);
            else
                Slanting.emplace_back(A, B);
        }
        if (!Slanting.empty())
        {
            // Drawn before the arrowheads, as the reference does: a slanting return crosses them.
            QPainter Painter(Pixmap);
            Painter.setPen(PathColor());
            Painter.drawLines(Slanting.data(), static_cast<int>(Slanting.size()));
            // Ended before the arrowheads are written straight into the same image.
            Painter.end();
        }
        const int Arrow = ArrowSize();
        if (Arrow >= 2)
        {
            QRect Span;
            for (int Index = 0; Index < Wall.GetCount(); ++Index)
                for (int k = 0; k < Arrow && Wall.IsLinked(Index); ++k)
                    if (ArrowSpan(Wall, Index, k, &Span))
                        FillPixels(*Pixmap, Span, Path);
        }
    }

    // The sample text rules out small modules at once; in larger ones each label is still measured
    // by itself below.
    if (!IsNumberDisplay || !IsLabelFitting(ModuleWidth, ModuleHeight))
        return;
    QPainter Painter(Pixmap);
    Painter.setPen(QColor(255, 255, 255));
    LabelPrinter Labels(Painter, QSize(ModuleWidth, ModuleHeight), WallCharacters);
    // Room for the longest label: three numbers of up to ten digits, the dash and " P" make 33
    // characters.
    char Text[40];
    for (int Row = 0; Row < Rows; ++Row)
    {
        const int y = OriginY + Row * ModuleHeight;
        for (int Column = 0; Column < Columns; ++Column)
        {
            const int Index = Wall.PathIndex(Column, Row);
            int Length = 0;
            if (NumberingMode == 1)
            {
                Length = AppendNumber(Text, Length, Index + 1);
            }
            else
            {
                // Without ascent the count runs from the far side: of four columns the leftmost is
                // labelled 4 and the rightmost 1.
                Length = AppendNumber(Text, Length, IsHorizontalAscent ? Column + 1 : Columns - Column);
                Text[Length++] = '-';
                Length = AppendNumber(Text, Length, IsVerticalAscent ? Row + 1 : Rows - Row);
            }
            // The same choice as FittingLabel's: with the port, without it, or none.
            const int NumberLength = Length;
            if (Wall.IsPorts())
            {
                Text[Length++] = ' ';
                Text[Length++] = 'P';
                Length = AppendNumber(Text, Length, Wall.Port(Index));
                if (!Labels.IsFitting(Text, Length))
                    Length = NumberLength;
            }
            // Equal lengths mean that the port was dropped or never added, so the number alone is
            // still to be measured. A label that kept its port has already passed.
            if (Length == NumberLength && !Labels.IsFitting(Text, Length))
                continue;
            Labels.PrintText(QPoint(OriginX + Column * ModuleWidth, y), Text, Length);
        }
    }
    // Flushed while the painter that Labels was made with is still active.
    Labels.Flush();
    Painter.end();
}
