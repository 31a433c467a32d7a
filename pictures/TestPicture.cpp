#include "pictures/TestPicture.h"

#include "app/PrimaryScreen.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

TestPicture::TestPicture(int width, int height, QColor background)
{
    BackgroundColor = QColor();
    SetWidth(width);
    SetHeight(height);
    SetOrigin(0, 0);
    SetAreaSize(PrimaryScreen::Width(), PrimaryScreen::Height());
    SetPointer(-1, -1);
    SetRedraw(true);
    SetBackgroundColor(background);
    Pixmap = new QPixmap(Width, Height);
}

TestPicture::~TestPicture()
{
    delete Pixmap;
}

void TestPicture::SetWidth(int width)
{
    const int ScreenWidth = PrimaryScreen::Width();
    Width = (width <= 0 || width > ScreenWidth) ? ScreenWidth : width;
}

void TestPicture::SetHeight(int height)
{
    const int ScreenHeight = PrimaryScreen::Height();
    Height = (height <= 0 || height > ScreenHeight) ? ScreenHeight : height;
}

void TestPicture::SetOrigin(int x, int y)
{
    OriginX = (x < 0 || x >= PrimaryScreen::Width()) ? 0 : x;
    OriginY = (y < 0 || y >= PrimaryScreen::Height()) ? 0 : y;
}

void TestPicture::SetAreaSize(int width, int height)
{
    TestAreaWidth = (width <= 0 || width > Width - OriginX) ? Width - OriginX : width;
    TestAreaHeight = (height <= 0 || height > Height - OriginY) ? Height - OriginY : height;
}

void TestPicture::SetPointer(int x, int y)
{
    PointerX = (x < 0 || x > Width) ? -1 : x;
    PointerY = (y < 0 || y > Height) ? -1 : y;
}

void TestPicture::SetRedraw(bool redraw)
{
    IsRedraw = redraw;
}

void TestPicture::SetBackgroundColor(QColor color)
{
    if (color.isValid())
        BackgroundColor = color;
}

void TestPicture::RenderTo(QPixmap* target)
{
    if (target == nullptr)
        return;
    if (IsRedraw)
    {
        Clear();
        Draw();
    }
    // Shares the cached pixels; painting the cross detaches the target, so the cache stays clean.
    *target = *Pixmap;
    QPixmap* Cached = Pixmap;
    Pixmap = target;
    DrawPointer();
    Pixmap = Cached;
}

void TestPicture::Clear()
{
    Pixmap->fill(BackgroundColor);
}

void TestPicture::DrawPointer()
{
    if (PointerX < 0 || PointerY < 0)
        return;

    const QString Label = QStringLiteral("(%1,%2)").arg(PointerX).arg(PointerY);
    QFont MeasuringFont(QStringLiteral("SimSun"), 12);
    MeasuringFont.setWeight(QFont::Thin);
    MeasuringFont.setItalic(false);
    const QRect Bounds = QFontMetrics(MeasuringFont).boundingRect(Label);
    const int LabelWidth = Bounds.width();
    const int LabelHeight = Bounds.height();

    const int TextX = LabelWidth <= Width - PointerX ? PointerX : Width - LabelWidth;
    const int TextY = LabelHeight <= PointerY ? PointerY : PointerY + LabelHeight;

    QPainter Painter(Pixmap);
    Painter.setPen(QColor(255, 255, 255));
    Painter.drawLine(PointerX, 0, PointerX, Height);
    Painter.drawLine(0, PointerY, Width, PointerY);
    Painter.drawText(QPoint(TextX + 1, TextY - 1), Label);
    Painter.end();
}
