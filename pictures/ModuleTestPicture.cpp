#include "pictures/ModuleTestPicture.h"

#include "app/screens/WallScreen.h"
#include "pictures/CanvasRows.h"
#include "pictures/LabelPrinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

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
    if (color.isValid())
        Color = color;
}

void ModuleTestPicture::SetModuleWidth(int width)
{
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

bool ModuleTestPicture::IsLabelFitting(int pModuleWidth, int pModuleHeight)
{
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

    pPainter.setBrush(QBrush(Color, Qt::SolidPattern));
    pPainter.setPen(QColor(255, 255, 255));
    pPainter.fillRect(QRect(OriginX, OriginY, TestAreaWidth, TestAreaHeight), pPainter.brush());

    // Lines sit on the first pixel of each module and just beyond the area's last column and row,
    // so the last, possibly partial, module is framed on all four sides too.
    for (int x = OriginX; x <= OriginX + TestAreaWidth; x += ModuleWidth)
        pPainter.drawLine(x, OriginY, x, OriginY + TestAreaHeight);
    pPainter.drawLine(OriginX + TestAreaWidth, OriginY, OriginX + TestAreaWidth, OriginY + TestAreaHeight);
    for (int y = OriginY; y <= OriginY + TestAreaHeight; y += ModuleHeight)
        pPainter.drawLine(OriginX, y, OriginX + TestAreaWidth, y);
    pPainter.drawLine(OriginX, OriginY + TestAreaHeight, OriginX + TestAreaWidth, OriginY + TestAreaHeight);

    if (IsNumbered)
    {
        for (int Column = 1; Column <= Columns; ++Column)
        {
            const int x = OriginX + (Column - 1) * ModuleWidth;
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
    const qint64 Right = qint64(OriginX) + TestAreaWidth;
    const qint64 Top = OriginY;
    const qint64 Bottom = qint64(OriginY) + TestAreaHeight;
    std::vector<QRgb> ModuleRow = CanvasRows::Row(*Pixmap, Background);
    CanvasRows::SetSpan(ModuleRow, Left, Right - 1, CanvasRows::PaintPixel(Color));
    CanvasRows::SetEvery(ModuleRow, Left, Right, ModuleWidth, White);
    CanvasRows::SetSpan(ModuleRow, Right, Right, White);
    std::vector<QRgb> LineRow = CanvasRows::Row(*Pixmap, Background);
    CanvasRows::SetSpan(LineRow, Left, Right, White);

    const int Rows = Pixmap->height();
    for (int y = 0; y < Rows; ++y)
    {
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
    Labels.Flush();
    Painter.end();
}
