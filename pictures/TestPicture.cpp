#include "pictures/TestPicture.h"

#include "pictures/AlignedImage.h"
#include "pictures/TenBitLevels.h"
#include "screens/WallScreen.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

TestPicture::TestPicture(int width, int height, QColor background)
{
    BackgroundColor = QColor();
    SetWidth(width);
    SetHeight(height);
    SetOrigin(0, 0);
    SetAreaSize(WallScreen::Width(), WallScreen::Height());
    SetPointer(-1, -1);
    SetRedraw(true);
    SetBackgroundColor(background);
    // No pixels yet: they are allocated when the picture is first rendered, at the size the
    // picture has now, which later calls of the size setters do not change.
    CacheSize = QSize(Width, Height);
    Pixmap = new QImage();
}

TestPicture* TestPicture::CacheHolder = nullptr;

TestPicture::~TestPicture()
{
    if (CacheHolder == this)
        CacheHolder = nullptr;
    delete Pixmap;
}

void TestPicture::SetWidth(int width)
{
    const int ScreenWidth = WallScreen::Width();
    Width = (width <= 0 || width > ScreenWidth) ? ScreenWidth : width;
}

void TestPicture::SetHeight(int height)
{
    const int ScreenHeight = WallScreen::Height();
    Height = (height <= 0 || height > ScreenHeight) ? ScreenHeight : height;
}

void TestPicture::SetOrigin(int x, int y)
{
    OriginX = (x < 0 || x >= WallScreen::Width()) ? 0 : x;
    OriginY = (y < 0 || y >= WallScreen::Height()) ? 0 : y;
}

void TestPicture::SetAreaSize(int width, int height)
{
    TestAreaWidth = (width <= 0 || width > Width - OriginX) ? Width - OriginX : width;
    TestAreaHeight = (height <= 0 || height > Height - OriginY) ? Height - OriginY : height;
}

QRect TestPicture::ShownArea(int pX, int pY, int pWidth, int pHeight)
{
    const int ScreenWidth = WallScreen::Width();
    const int ScreenHeight = WallScreen::Height();
    const int X = (pX < 0 || pX >= ScreenWidth) ? 0 : pX;
    const int Y = (pY < 0 || pY >= ScreenHeight) ? 0 : pY;
    const int Width = (pWidth <= 0 || pWidth > ScreenWidth - X) ? ScreenWidth - X : pWidth;
    const int Height = (pHeight <= 0 || pHeight > ScreenHeight - Y) ? ScreenHeight - Y : pHeight;
    return QRect(X, Y, Width, Height);
}

void TestPicture::SetPointer(int x, int y)
{
    if (!IsPointerShown)
        return;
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

void TestPicture::SetBitDepth(int pBits)
{
    const int Bits = pBits == 10 ? 10 : 8;
    if (Bits == BitDepth)
        return;
    BitDepth = Bits;
    IsRedraw = true;
}

void TestPicture::RenderTo(QPixmap* target)
{
    if (target == nullptr)
        return;
    if (IsRedraw || !IsCacheValid || CacheHolder != this)
    {
        TakeCache();
        // The target is about to get the new pattern. When it still shares the last one, letting
        // go of it now leaves the cache to this picture alone, to be painted in place.
        if (!Pixmap->isNull() && !Pixmap->isDetached())
            *target = QPixmap();
        RefreshCache();
    }
    const bool IsCross = PointerX >= 0 && PointerY >= 0;
    if (IsCross && target->isDetached() && target->size() == Pixmap->size() && target->depth() == 32 &&
        target->hasAlphaChannel() == Pixmap->hasAlphaChannel())
    {
        // The cross needs pixels of the target's own; a target that has some of the right kind is
        // overwritten rather than replaced, which spares fresh memory on every move of the mouse.
        QPainter Painter(target);
        Painter.setCompositionMode(QPainter::CompositionMode_Source);
        Painter.drawImage(0, 0, *Pixmap);
        Painter.end();
    }
    else
    {
        // A pixmap made from an image takes over the image's cache key, and the window compares
        // its background by that key: a cross is therefore drawn on a copy of its own, so that
        // every move of the cross gives a new key. Without a cross the cached pixels are shared.
        *target = IsCross ? QPixmap::fromImage(Pixmap->copy()) : QPixmap::fromImage(*Pixmap);
    }
    DrawPointer(target);
}

bool TestPicture::RefreshCache()
{
    if (!IsRedraw && IsCacheValid && CacheHolder == this)
        return false;
    TakeCache();
    PrepareCache();
    if (!Pixmap->isNull())
    {
        const bool IsPattern = IsRedraw || IsPatternPainted;
        if (BitDepth == 10 && IsPattern)
        {
            Pixmap->reinterpretAsFormat(QImage::Format_RGB30);
            if (!RepaintTenBit())
            {
                Pixmap->reinterpretAsFormat(QImage::Format_RGB32);
                Repaint();
                TenBitLevels::Widen(*Pixmap);
            }
        }
        else if (IsPattern)
        {
            Repaint();
        }
        else
        {
            Clear();
            if (BitDepth == 10)
                TenBitLevels::Widen(*Pixmap);
        }
        IsPatternPainted = IsPatternPainted || IsPattern;
    }
    IsCacheValid = true;
    return true;
}

QPixmap TestPicture::CachedPixmap() const
{
    return QPixmap::fromImage(*Pixmap);
}

void TestPicture::DrawReference(QPainter&) const {}

QImage TestPicture::RenderReference() const
{
    QPixmap Reference(CacheSize);
    Reference.fill(BackgroundColor);
    QPainter Painter(&Reference);
    DrawReference(Painter);
    Painter.end();
    DrawPointer(&Reference);
    return Reference.toImage();
}

void TestPicture::Repaint()
{
    Clear();
    Draw();
}

void TestPicture::TakeCache()
{
    if (CacheHolder == this)
        return;
    if (CacheHolder != nullptr)
    {
        // The pixels of the picture shown before serve this one, which paints over them.
        Pixmap->swap(*CacheHolder->Pixmap);
        *CacheHolder->Pixmap = QImage();
        CacheHolder->IsCacheValid = false;
    }
    CacheHolder = this;
    IsCacheValid = false;
}

void TestPicture::PrepareCache()
{
    // A translucent background turns the cache into an image with alpha, as filling a pixmap does.
    const QImage::Format Format =
        BackgroundColor.rgba64().isOpaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    if (Pixmap->size() == CacheSize && Pixmap->depth() == 32 && Pixmap->isDetached())
    {
        // Both formats have 32 bits a pixel, and the pixels are painted anew.
        Pixmap->reinterpretAsFormat(Format);
        return;
    }
    // While a target still shows the last pattern, it shares these pixels, and writing into them
    // would copy them first. The next pattern goes into a spare image instead, and the shared one
    // becomes the spare: once the target has moved on, the two take turns and no frame needs
    // fresh memory, which costs page faults on every frame of an animation. The display window
    // copies the cache and never shares it, so there the spare stays empty; it serves callers of
    // RenderTo, whose target shares the cache while it shows no cross.
    static QImage Spare;
    if (Spare.size() == CacheSize && Spare.depth() == 32 && Spare.isDetached())
    {
        Pixmap->swap(Spare);
        Pixmap->reinterpretAsFormat(Format);
        return;
    }
    QImage Fresh = AlignedImage::Make(CacheSize, Format, AlignedImage::CacheOffset);
    Pixmap->swap(Fresh);
    if (!Fresh.isDetached() && Fresh.size() == CacheSize)
        Spare.swap(Fresh);
}

void TestPicture::Clear()
{
    Pixmap->fill(BackgroundColor);
}

QString TestPicture::PointerLabel() const
{
    return QStringLiteral("(%1,%2)").arg(PointerX).arg(PointerY);
}

QString TestPicture::PlacePointerLabel(QPoint* pBaseLine) const
{
    const QString Label = PointerLabel();
    QFont MeasuringFont(QStringLiteral("SimSun"), 12);
    MeasuringFont.setWeight(QFont::Thin);
    MeasuringFont.setItalic(false);
    const QRect Bounds = QFontMetrics(MeasuringFont).boundingRect(Label);
    const int LabelWidth = Bounds.width();
    const int LabelHeight = Bounds.height();

    const int TextX = LabelWidth <= Width - PointerX ? PointerX : Width - LabelWidth;
    const int TextY = LabelHeight <= PointerY ? PointerY : PointerY + LabelHeight;
    *pBaseLine = QPoint(TextX + 1, TextY - 1);
    return Label;
}

void TestPicture::DrawPointer(QPaintDevice* pDevice) const
{
    if (PointerX < 0 || PointerY < 0)
        return;

    QPoint BaseLine;
    const QString Label = PlacePointerLabel(&BaseLine);
    QPainter Painter(pDevice);
    if (IsPointerLabelBoxed())
    {
        // Over busy pictures (white module numbers) the label reads only on a plain ground; the
        // lines stay on top of it, so that the crossing stays where it is seen.
        constexpr int BoxMargin = 2;
        const QFontMetrics Metrics = Painter.fontMetrics();
        QRect Text = Metrics.boundingRect(Label);
        Text |= QRect(0, -Metrics.ascent(), Metrics.horizontalAdvance(Label), Metrics.height());
        Painter.fillRect(Text.translated(BaseLine).adjusted(-BoxMargin, -BoxMargin, BoxMargin, BoxMargin),
                         QColor(0, 0, 0));
    }
    Painter.setPen(QColor(255, 255, 255));
    Painter.drawLine(PointerX, 0, PointerX, Height);
    Painter.drawLine(0, PointerY, Width, PointerY);
    Painter.drawText(BaseLine, Label);
    Painter.end();
}

QRegion TestPicture::PointerRegion() const
{
    if (PointerX < 0 || PointerY < 0)
        return QRegion();

    QPoint BaseLine;
    const QString Label = PlacePointerLabel(&BaseLine);
    QRegion Region(PointerX, 0, 1, Height + 1);
    Region += QRect(0, PointerY, Width + 1, 1);
    // The label is written in the painter's default font, whose size in pixels depends on the
    // resolution of the device painted: an image's, which may differ from the screen's. Both are
    // measured, and a margin covers the smoothing around the glyphs.
    constexpr int Margin = 3;
    const QImage ImageDevice(1, 1, QImage::Format_RGB32);
    for (const QFontMetrics& Metrics : {QFontMetrics(QFont(), &ImageDevice), QFontMetrics(QFont())})
    {
        QRect Text = Metrics.boundingRect(Label);
        Text |= QRect(0, -Metrics.ascent(), Metrics.horizontalAdvance(Label), Metrics.height());
        Region += Text.translated(BaseLine).adjusted(-Margin, -Margin, Margin, Margin);
    }
    return Region;
}
