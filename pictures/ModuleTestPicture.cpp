#include "pictures/ModuleTestPicture.h"

#include "app/PrimaryScreen.h"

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
    ModuleWidth = (width <= 0 || width > PrimaryScreen::Width()) ? DefaultModuleWidth : width;
}

void ModuleTestPicture::SetModuleHeight(int height)
{
    ModuleHeight = (height <= 0 || height > PrimaryScreen::Height()) ? DefaultModuleHeight : height;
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

void ModuleTestPicture::Draw()
{
    const int Columns = TestAreaWidth / ModuleWidth;
    const int Rows = TestAreaHeight / ModuleHeight;
    // Small modules would drown in overlapping labels, so they get the frame only.
    const bool IsNumbered = IsNumberDisplay && IsLabelFitting(ModuleWidth, ModuleHeight);

    QPainter Painter(Pixmap);
    Painter.setBrush(QBrush(Color, Qt::SolidPattern));
    Painter.setPen(QColor(255, 255, 255));
    Painter.fillRect(QRect(OriginX, OriginY, TestAreaWidth, TestAreaHeight), Painter.brush());

    // Lines sit on the first pixel of each module and just beyond the area's last column and row,
    // so the last, possibly partial, module is framed on all four sides too.
    for (int x = OriginX; x <= OriginX + TestAreaWidth; x += ModuleWidth)
        Painter.drawLine(x, OriginY, x, OriginY + TestAreaHeight);
    Painter.drawLine(OriginX + TestAreaWidth, OriginY, OriginX + TestAreaWidth, OriginY + TestAreaHeight);
    for (int y = OriginY; y <= OriginY + TestAreaHeight; y += ModuleHeight)
        Painter.drawLine(OriginX, y, OriginX + TestAreaWidth, y);
    Painter.drawLine(OriginX, OriginY + TestAreaHeight, OriginX + TestAreaWidth, OriginY + TestAreaHeight);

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
                Painter.drawText(QRect(x, y, ModuleWidth, ModuleHeight), Qt::AlignCenter, Label);
            }
        }
    }
    Painter.end();
}
