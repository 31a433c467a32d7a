#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRegion>

class QPainter;
class QPaintDevice;

// Base of the test patterns. Each picture paints its pattern into a cached image as large as the
// primary screen; RenderTo repaints it only when asked to and adds the pointer cross to the
// target alone, so the cache never holds a cross.
//
// Only one picture holds the pixels of its cache at a time: a screen of 7680 x 4320 pixels is
// 133 MB, and only one picture is shown at a time. A picture rendered next takes them over; the
// one that gave them up paints its pattern again when it is rendered once more.
//
// Every pattern exists twice: DrawReference is the plain painter drawing that defines the pattern,
// and Repaint is how the picture really fills its cache, row by row where it can, because a wall
// of 3840 x 2160 pixels is often driven by a small PC. Both must give the same pixels; the tests
// compare them.
class TestPicture
{
  public:
    TestPicture(int width, int height, QColor background);
    virtual ~TestPicture();
    TestPicture(const TestPicture&) = delete;
    TestPicture& operator=(const TestPicture&) = delete;

    void SetWidth(int width);
    void SetHeight(int height);
    void SetOrigin(int x, int y);
    void SetAreaSize(int width, int height);
    void SetPointer(int x, int y);
    // The part of a stored test area that the pictures show on the wall's screen, by the rules of
    // SetOrigin and SetAreaSize: the rectangle the border test names and a patch is placed in.
    static QRect ShownArea(int pX, int pY, int pWidth, int pHeight);
    void SetRedraw(bool redraw);
    void SetBackgroundColor(QColor color);
    // The bits a colour the cache holds: 8 (QImage::Format_RGB32), or 10 (Format_RGB30) for a
    // screen or a file that takes them. Anything else is 8. A change paints the picture anew.
    void SetBitDepth(int pBits);
    int GetBitDepth() const { return BitDepth; }

    void RenderTo(QPixmap* target);
    // Brings the cached pattern up to date for a render: repainted when the redraw flag is set,
    // and painted again when the picture has no pixels of its own (never rendered, or given up to
    // another picture). True when the cache's pixels changed.
    bool RefreshCache();
    // Whether the cache holds pixels now; only one picture's does at a time.
    bool HasCache() const { return !Pixmap->isNull(); }

    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }
    int GetOriginX() const { return OriginX; }
    int GetOriginY() const { return OriginY; }
    int GetTestAreaWidth() const { return TestAreaWidth; }
    int GetTestAreaHeight() const { return TestAreaHeight; }
    int GetPointerX() const { return PointerX; }
    int GetPointerY() const { return PointerY; }
    bool GetRedraw() const { return IsRedraw; }
    QColor GetBackgroundColor() const { return BackgroundColor; }
    // The cached pattern, sharing its pixels; null before the first render.
    QPixmap CachedPixmap() const;
    const QImage& CachedImage() const { return *Pixmap; }

    // The pattern drawn the plain way with a painter, onto a device already filled with the
    // background colour. The base draws nothing.
    virtual void DrawReference(QPainter& pPainter) const;
    // What a render with the redraw flag set shows, drawn the plain way on a pixmap: the
    // background, DrawReference and the pointer cross.
    QImage RenderReference() const;

    // The cross and its label, onto pDevice.
    void DrawPointer(QPaintDevice* pDevice) const;
    // Every pixel that DrawPointer may touch, with a margin around the label; empty without a
    // cross. Restoring this region from the cache removes the cross.
    QRegion PointerRegion() const;

  protected:
    virtual void Draw() = 0;
    // Clears the cache and draws the pattern. The pictures replace it with a drawing that writes
    // each row once and gives exactly the same pixels.
    virtual void Repaint();
    // Paints the cache at 10 bits a colour, for a picture with levels finer than 8 bits: the cache
    // is a Format_RGB30 image of the picture's size when this is called. A picture without such
    // levels keeps the default, false: its 8-bit painting is then widened by TenBitLevels::Widen,
    // so that an 8-bit value v shows as round(v * 1023 / 255).
    virtual bool RepaintTenBit() { return false; }
    void Clear();
    // The text beside the cross: the pointer's position "(x,y)". A picture may say more about the
    // place under the cross; the label is measured and placed whatever its length.
    virtual QString PointerLabel() const;
    // Whether the cross's label stands on a black box rather than straight on the picture.
    virtual bool IsPointerLabelBoxed() const { return false; }

    // The cached picture: an image rather than a pixmap, so that patterns can be written straight
    // into its rows. Allocated at the first render, so pictures never shown take no memory.
    QImage* Pixmap = nullptr;
    QColor BackgroundColor;
    int Height = 0;
    int Width = 0;
    int OriginX = 0;
    int OriginY = 0;
    int TestAreaHeight = 0;
    int TestAreaWidth = 0;
    int PointerX = -1;
    int PointerY = -1;
    bool IsRedraw = true;
    // A picture that a program measures shows no cross: the meter would read it.
    bool IsPointerShown = true;
    int BitDepth = 8;

  private:
    // Makes the cache an image of its own at the size of the picture's construction, ready to be
    // painted, with the pixels of the picture that held them last where they fit.
    void PrepareCache();
    // Makes this picture the one that holds pixels, taking over those of the picture that held
    // them before.
    void TakeCache();
    // The label's text and the point its base line starts at.
    QString PlacePointerLabel(QPoint* pBaseLine) const;

    QSize CacheSize;
    // Whether the pattern was ever painted, so that a picture whose pixels went to another one
    // paints its pattern again, and one never redrawn shows its background.
    bool IsPatternPainted = false;
    // Whether the cache holds this picture's pattern as last painted.
    bool IsCacheValid = false;
    // The one picture whose cache holds pixels; null when none does.
    static TestPicture* CacheHolder;
};
