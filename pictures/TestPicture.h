#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>

class QPainter;
class QPaintDevice;

// Base of the test patterns. Each picture paints its pattern into a cached image as large as the
// primary screen; RenderTo repaints it only when asked to and adds the pointer cross to the
// target alone, so the cache never holds a cross.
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
    void SetRedraw(bool redraw);
    void SetBackgroundColor(QColor color);

    void RenderTo(QPixmap* target);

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

  protected:
    virtual void Draw() = 0;
    // Clears the cache and draws the pattern. The pictures replace it with a drawing that writes
    // each row once and gives exactly the same pixels.
    virtual void Repaint();
    void Clear();
    // The cross and its label, onto pDevice.
    void DrawPointer(QPaintDevice* pDevice) const;
    // The text beside the cross: the pointer's position "(x,y)". A picture may say more about the
    // place under the cross; the label is measured and placed whatever its length.
    virtual QString PointerLabel() const;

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

  private:
    // Makes the cache an image of its own at the size of the picture's construction, ready to be
    // painted.
    void PrepareCache();

    QSize CacheSize;
};
