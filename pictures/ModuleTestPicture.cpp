/*
 * Draws the module grid of a wall, with a frame line at each module and optional labels. In the
 * plain form the modules share one colour and carry column-row numbers; IsWallLayout switches to a
 * richer form with port colours, the data path, orientation marks or path numbers, for which
 * ModuleLayout supplies the order. DrawReference paints both forms through a QPainter. Repaint
 * writes the plain form as pixel rows with labels on top and passes the other form to
 * RepaintWallLayout. These routes share the same origin, area and module sizes, so a change to the
 * geometry in one must be matched in the other.
 */
#include "pictures/ModuleTestPicture.h"

#include "pictures/CanvasRows.h"
#include "pictures/LabelPrinter.h"
#include "screens/WallScreen.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace
{
constexpr int DefaultModuleWidth = 40;
constexpr int DefaultModuleHeight = 30;
} // namespace

ModuleTestPicture::ModuleTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background), Color(255, 0, 0), ModuleWidth(DefaultModuleWidth),
      ModuleHeight(DefaultModuleHeight), IsNumberDisplay(true), IsHorizontalAscent(true),
      IsVerticalAscent(true)
{
}

void ModuleTestPicture::SetColor(QColor color)
{
    // An invalid colour is ignored and the previous one stays.
    if (color.isValid())
        Color = color;
}

void ModuleTestPicture::SetModuleWidth(int width)
{
    // Sizes out of range return to the default instead of being clamped. The result is at least 1,
    // which the divisions by ModuleWidth and the loops that step by it depend on.
    ModuleWidth = (width <= 0 || width > WallScreen::Width()) ? DefaultModuleWidth : width;
}

void ModuleTestPicture::SetModuleHeight(int height)
{
    ModuleHeight = (height <= 0 || height > WallScreen::Height()) ? DefaultModuleHeight : height;
}

void ModuleTestPicture::SetNumberDisplay(bool on)
{
    IsNumberDisplay = on;
}

void ModuleTestPicture::SetHorizontalAscent(bool on)
{
    IsHorizontalAscent = on;
}

void ModuleTestPicture::SetVerticalAscent(bool on)
{
    IsVerticalAscent = on;
}

void ModuleTestPicture::SetNumberingMode(int pMode)
{
    NumberingMode = (pMode == 0 || pMode == 1) ? pMode : 0;
}

void ModuleTestPicture::SetColumnOrder(bool pIsOn)
{
    IsColumnOrder = pIsOn;
}

void ModuleTestPicture::SetSerpentine(bool pIsOn)
{
    IsSerpentine = pIsOn;
}

void ModuleTestPicture::SetModulesPerPort(int pCount)
{
    // A count out of range turns ports off, since 0 means no ports.
    ModulesPerPort = (pCount < 0 || pCount > MaxModulesPerPort) ? 0 : pCount;
}

void ModuleTestPicture::SetPathDisplay(bool pIsOn)
{
    IsPathDisplay = pIsOn;
}

void ModuleTestPicture::SetOrientationMark(bool pIsOn)
{
    IsOrientationMark = pIsOn;
}

bool ModuleTestPicture::IsWallLayout() const
{
    // Column order and serpentine are left out because they only change the path index, which the
    // plain form never shows.
    return NumberingMode != 0 || ModulesPerPort > 0 || IsPathDisplay || IsOrientationMark;
}

ModuleLayout ModuleTestPicture::Layout() const
{
    // Integer division counts whole modules only: a 100 pixel area with 40 pixel modules has 2
    // columns, and the last 20 pixels belong to none. The ascent flags serve twice, for the
    // numbering direction and for the corner where the path starts.
    return ModuleLayout(TestAreaWidth / ModuleWidth, TestAreaHeight / ModuleHeight, IsColumnOrder,
                        IsSerpentine, IsHorizontalAscent, IsVerticalAscent, ModulesPerPort);
}

QString ModuleTestPicture::ModuleNumber(const ModuleLayout& pLayout, int pColumn, int pRow, int pIndex) const
{
    if (NumberingMode == 1)
        return QString::number(pIndex + 1);
    // Columns and rows arrive counted from 0 at the top left. When descending, column 0 of 5 is
    // numbered 5 and column 4 is numbered 1.
    return QStringLiteral("%1-%2")
        .arg(IsHorizontalAscent ? pColumn + 1 : pLayout.GetColumns() - pColumn)
        .arg(IsVerticalAscent ? pRow + 1 : pLayout.GetRows() - pRow);
}

QString ModuleTestPicture::FittingLabel(const ModuleLayout& pLayout, int pColumn, int pRow, int pIndex,
                                        const QFontMetricsF& pMetrics, const QRectF& pModule) const
{
    // drawText would cut what overflows the module at its edges, and "28 P10" cut at both ends
    // reads "8 P10": the port goes first, then the whole label.
    const auto IsFitting = [&](const QString& pText) {
        return pModule.contains(pMetrics.boundingRect(pModule, Qt::AlignCenter, pText));
    };
    const QString Number = ModuleNumber(pLayout, pColumn, pRow, pIndex);
    if (pLayout.IsPorts())
    {
        const QString Label = Number + QStringLiteral(" P%1").arg(pLayout.Port(pIndex));
        if (IsFitting(Label))
            return Label;
    }
    // An empty string tells the caller to draw no label for this module.
    return IsFitting(Number) ? Number : QString();
}

QString ModuleTestPicture::ModuleReadout(int pX, int pY) const
{
    // Points left of or above the area must go before the division, which truncates towards zero:
    // an offset of -5 over 40 would otherwise count as column 0.
    if (!IsWallLayout() || pX < OriginX || pY < OriginY)
        return QString();
    const ModuleLayout Wall = Layout();
    const int Column = (pX - OriginX) / ModuleWidth;
    const int Row = (pY - OriginY) / ModuleHeight;
    // This drops points beyond the area and those in a partial module at its right or bottom edge,
    // which has no place on the path.
    if (Column >= Wall.GetColumns() || Row >= Wall.GetRows())
        return QString();
    const int Index = Wall.PathIndex(Column, Row);
    // The readout starts with a space because PointerLabel appends it to the base text, for
    // example " M 3-2 P1" or " #12 P1".
    QString Readout = NumberingMode == 1
                          ? QStringLiteral(" #%1").arg(Index + 1)
                          : QStringLiteral(" M %1-%2")
                                .arg(IsHorizontalAscent ? Column + 1 : Wall.GetColumns() - Column)
                                .arg(IsVerticalAscent ? Row + 1 : Wall.GetRows() - Row);
    if (Wall.IsPorts())
        Readout += QStringLiteral(" P%1").arg(Wall.Port(Index));
    return Readout;
}

QString ModuleTestPicture::PointerLabel() const
{
    return TestPicture::PointerLabel() + ModuleReadout(PointerX, PointerY);
}

// A quarter of the module's shorter side, so that the mark stays in its corners; small modules
// get none rather than a blot.
int ModuleTestPicture::MarkSize() const
{
    // A 40 x 30 module gives 30 / 4 = 7 pixels; the cap of 12 takes hold once the shorter side
    // reaches 48.
    return std::min(std::min(ModuleWidth, ModuleHeight) / 4, 12);
}

int ModuleTestPicture::ArrowSize() const
{
    return std::min(std::min(ModuleWidth, ModuleHeight) / 5, 8);
}

QColor ModuleTestPicture::MarkOutlineColor(const QColor& pModuleColor)
{
    // Luma in thousandths, in integers so that both drawings decide alike.
    const int Luma = 299 * pModuleColor.red() + 587 * pModuleColor.green() + 114 * pModuleColor.blue();
    // Pure red comes to 299 * 255 = 76245, below 128000, and gets a white outline; the orange
    // QColor(230, 120, 0) comes to 139210 and gets a black one.
    return Luma < 128 * 1000 ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QColor ModuleTestPicture::ModuleColor(const ModuleLayout& pLayout, int pColumn, int pRow) const
{
    return pLayout.IsPorts() ? ModuleLayout::PortColor(pLayout.Port(pLayout.PathIndex(pColumn, pRow)))
                             : Color;
}

QPoint ModuleTestPicture::Centre(int pColumn, int pRow) const
{
    return QPoint(OriginX + pColumn * ModuleWidth + ModuleWidth / 2,
                  OriginY + pRow * ModuleHeight + ModuleHeight / 2);
}

// The arrowhead sits three eighths of the module past its centre, clear of the label in the middle,
// and points along the step to the next module; the return of a straight path has none.
bool ModuleTestPicture::ArrowSpan(const ModuleLayout& pLayout, int pIndex, int pSpan, QRect* pRect) const
{
    // The caller must make sure that pIndex + 1 is still on the wall; DrawReference does so
    // through IsLinked.
    const QPoint From = pLayout.ModuleAt(pIndex);
    const QPoint To = pLayout.ModuleAt(pIndex + 1);
    const QPoint Step = To - From;
    // Where a straight path returns to its starting side, the next module is usually several
    // columns or rows away, so the step is longer than 1. pRect is then left unchanged.
    if (Step.manhattanLength() != 1)
        return false;
    const QPoint Middle = Centre(From.x(), From.y());
    const int k = pSpan;
    if (Step.x() != 0)
    {
        // Span k lies k pixels behind the tip and is 2k + 1 long, so successive spans build a
        // triangle. In a 40 pixel module the tip is 15 past the centre: k = 0 is a single pixel
        // there, and k = 2 is 5 pixels tall, 2 columns back.
        const int TipX = Middle.x() + Step.x() * (ModuleWidth * 3 / 8);
        *pRect = QRect(TipX - Step.x() * k, Middle.y() - k, 1, 2 * k + 1);
    }
    else
    {
        const int TipY = Middle.y() + Step.y() * (ModuleHeight * 3 / 8);
        *pRect = QRect(Middle.x() - k, TipY - Step.y() * k, 2 * k + 1, 1);
    }
    return true;
}

bool ModuleTestPicture::IsLabelFitting(int pModuleWidth, int pModuleHeight)
{
    // The test uses a fixed font and a short sample instead of the real numbers, so the answer
    // depends on the module size alone and holds for the whole wall at once.
    QFont MeasuringFont(QStringLiteral("SimSun"), 12);
    MeasuringFont.setWeight(QFont::Thin);
    MeasuringFont.setItalic(false);
    const QRect Sample = QFontMetrics(MeasuringFont).boundingRect(QStringLiteral("8-8"));
    return Sample.width() <= pModuleWidth && Sample.height() <= pModuleHeight;
}

void ModuleTestPicture::DrawReference(QPainter& pPainter) const
{
    const int Columns = TestAreaWidth / ModuleWidth;
    const int Rows = TestAreaHeight / ModuleHeight;
    // Small modules would drown in overlapping labels, so they get the frame only.
    const bool IsNumbered = IsNumberDisplay && IsLabelFitting(ModuleWidth, ModuleHeight);

    // The brush is read back by the fill below, and the white pen serves both the frame lines and
    // the plain labels.
    pPainter.setBrush(QBrush(Color, Qt::SolidPattern));
    pPainter.setPen(QColor(255, 255, 255));
    pPainter.fillRect(QRect(OriginX, OriginY, TestAreaWidth, TestAreaHeight), pPainter.brush());

    const bool IsWall = IsWallLayout();
    const ModuleLayout Wall = Layout();
    // Port colours cover whole modules only, so partial ones at the right and bottom keep the base
    // colour. This has to come before the frame lines, which it would otherwise paint over.
    if (IsWall && Wall.IsPorts())
    {
        for (int Row = 0; Row < Rows; ++Row)
            for (int Column = 0; Column < Columns; ++Column)
                pPainter.fillRect(QRect(OriginX + Column * ModuleWidth, OriginY + Row * ModuleHeight,
                                        ModuleWidth, ModuleHeight),
                                  ModuleLayout::PortColor(Wall.Port(Wall.PathIndex(Column, Row))));
    }

    // Lines sit on the first pixel of each module and just beyond the area's last column and row,
    // so the last, possibly partial, module is framed on all four sides too.
    for (int x = OriginX; x <= OriginX + TestAreaWidth; x += ModuleWidth)
        pPainter.drawLine(x, OriginY, x, OriginY + TestAreaHeight);
    // The loop misses the right border when the width is not a multiple of the module width: a
    // width of 100 with modules of 40 gives lines at 0, 40 and 80, and this adds 100.
    pPainter.drawLine(OriginX + TestAreaWidth, OriginY, OriginX + TestAreaWidth, OriginY + TestAreaHeight);
    for (int y = OriginY; y <= OriginY + TestAreaHeight; y += ModuleHeight)
        pPainter.drawLine(OriginX, y, OriginX + TestAreaWidth, y);
    pPainter.drawLine(OriginX, OriginY + TestAreaHeight, OriginX + TestAreaWidth, OriginY + TestAreaHeight);

    if (IsWall)
    {
        const int Mark = MarkSize();
        // Marks under 2 pixels are skipped, which means modules with a shorter side below 8.
        if (IsOrientationMark && Mark >= 2)
        {
            for (int Row = 0; Row < Rows; ++Row)
                for (int Column = 0; Column < Columns; ++Column)
                {
                    const QColor Outline = MarkOutlineColor(ModuleColor(Wall, Column, Row));
                    ForEachMarkRect(QPoint(OriginX + Column * ModuleWidth, OriginY + Row * ModuleHeight),
                                    [&](const QRect& pRect, MarkPart pPart) {
                                        pPainter.fillRect(pRect, pPart == MarkPart::Outline ? Outline
                                                                 : pPart == MarkPart::Triangle
                                                                     ? TriangleColor()
                                                                     : DotColor());
                                    });
                }
        }
        if (IsPathDisplay)
        {
            pPainter.setPen(PathColor());
            for (int Index = 0; Index < Wall.GetCount(); ++Index)
            {
                // The last module of a port is not linked, so no line joins two ports, and Index +
                // 1 never runs past the last module.
                if (!Wall.IsLinked(Index))
                    continue;
                const QPoint From = Wall.ModuleAt(Index);
                const QPoint To = Wall.ModuleAt(Index + 1);
                pPainter.drawLine(Centre(From.x(), From.y()), Centre(To.x(), To.y()));
            }
            for (int Index = 0; Index < Wall.GetCount(); ++Index)
            {
                QRect Span;
                // Modules with a shorter side below 10 give an arrow size under 2 and get the path
                // line without arrowheads.
                for (int k = 0; k < ArrowSize() && ArrowSize() >= 2 && Wall.IsLinked(Index); ++k)
                    if (ArrowSpan(Wall, Index, k, &Span))
                        pPainter.fillRect(Span, PathColor());
            }
        }
        if (IsNumbered)
        {
            // Labels come last so that the path and marks cannot cover them. The pen is set again
            // because drawing the path changed its colour.
            pPainter.setPen(QColor(255, 255, 255));
            // Metrics are taken for the painter's own font and device, so the fit is judged at the
            // resolution the label is drawn in.
            const QFontMetricsF Metrics(pPainter.font(), pPainter.device());
            for (int Row = 0; Row < Rows; ++Row)
                for (int Column = 0; Column < Columns; ++Column)
                {
                    const QRect Module(OriginX + Column * ModuleWidth, OriginY + Row * ModuleHeight,
                                       ModuleWidth, ModuleHeight);
                    const QString Label =
                        FittingLabel(Wall, Column, Row, Wall.PathIndex(Column, Row), Metrics, QRectF(Module));
                    if (!Label.isEmpty())
                        pPainter.drawText(Module, Qt::AlignCenter, Label);
                }
        }
        // The wall layout has placed its own labels; going on would print the plain column-row
        // numbers over them.
        return;
    }

    if (IsNumbered)
    {
        for (int Column = 1; Column <= Columns; ++Column)
        {
            const int x = OriginX + (Column - 1) * ModuleWidth;
            // Columns count from 1 here, unlike in ModuleLayout, so the descending number is
            // Columns + 1 - Column: the first of 5 becomes 5.
            const int ColumnNumber = IsHorizontalAscent ? Column : Columns + 1 - Column;
            for (int Row = 1; Row <= Rows; ++Row)
            {
                const int y = OriginY + (Row - 1) * ModuleHeight;
                const int RowNumber = IsVerticalAscent ? Row : Rows + 1 - Row;
                const QString Label = QStringLiteral("%1-%2").arg(ColumnNumber).arg(RowNumber);
                pPainter.drawText(QRect(x, y, ModuleWidth, ModuleHeight), Qt::AlignCenter, Label);
            }
        }
    }
}

void ModuleTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

void ModuleTestPicture::Repaint()
{
    if (IsWallLayout())
    {
        RepaintWallLayout();
        return;
    }
    // Both colours that go into the rows are checked before anything is written; if the canvas
    // cannot take them, the base class repaints instead.
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor, Color}))
    {
        TestPicture::Repaint();
        return;
    }
    // Two kinds of row inside the frame: a line from the left edge to one pixel beyond the right
    // one, and the fill crossed by the column lines and the right border.
    const QRgb Background = CanvasRows::FillPixel(BackgroundColor);
    const QRgb White = CanvasRows::PaintPixel(QColor(255, 255, 255));
    const qint64 Left = OriginX;
    // Right and Bottom are the border's own pixels, one past the fill: origin 0 and width 100 fill
    // 0 to 99 and put the border at 100.
    const qint64 Right = qint64(OriginX) + TestAreaWidth;
    const qint64 Top = OriginY;
    const qint64 Bottom = qint64(OriginY) + TestAreaHeight;
    std::vector<QRgb> ModuleRow = CanvasRows::Row(*Pixmap, Background);
    CanvasRows::SetSpan(ModuleRow, Left, Right - 1, CanvasRows::PaintPixel(Color));
    // Order matters in this row: the column lines replace parts of the fill, and the right border
    // follows because the regular step may not land on it.
    CanvasRows::SetEvery(ModuleRow, Left, Right, ModuleWidth, White);
    CanvasRows::SetSpan(ModuleRow, Right, Right, White);
    std::vector<QRgb> LineRow = CanvasRows::Row(*Pixmap, Background);
    CanvasRows::SetSpan(LineRow, Left, Right, White);

    const int Rows = Pixmap->height();
    for (int y = 0; y < Rows; ++y)
    {
        // Lines are tested first, as the first and last rows of the frame are not fill. The
        // separate test for Bottom draws the lower border when the height is not a multiple of the
        // module height.
        if (y >= Top && y <= Bottom && ((y - Top) % ModuleHeight == 0 || y == Bottom))
            CanvasRows::CopyRow(*Pixmap, LineRow, y);
        else if (y > Top && y < Bottom)
            CanvasRows::CopyRow(*Pixmap, ModuleRow, y);
        else
            CanvasRows::FillRows(*Pixmap, Background, y, y);
    }

    if (!IsNumberDisplay || !IsLabelFitting(ModuleWidth, ModuleHeight))
        return;
    const int Columns = TestAreaWidth / ModuleWidth;
    const int ModuleRows = TestAreaHeight / ModuleHeight;
    // The painter is opened only after the direct row writes are finished, so the labels land on
    // top of the completed grid.
    QPainter Painter(Pixmap);
    Painter.setPen(QColor(255, 255, 255));
    LabelPrinter Labels(Painter, QSize(ModuleWidth, ModuleHeight));
    for (int Column = 1; Column <= Columns; ++Column)
    {
        const int x = OriginX + (Column - 1) * ModuleWidth;
        const int ColumnNumber = IsHorizontalAscent ? Column : Columns + 1 - Column;
        for (int Row = 1; Row <= ModuleRows; ++Row)
        {
            const int y = OriginY + (Row - 1) * ModuleHeight;
            Labels.Print(QPoint(x, y), ColumnNumber, IsVerticalAscent ? Row : ModuleRows + 1 - Row);
        }
    }
    // Labels wait in the printer in batches and must be drawn while the painter is still active.
    // The printer's destructor also flushes, but it runs after Painter.end(), and by then nothing
    // should be waiting.
    Labels.Flush();
    Painter.end();
}
