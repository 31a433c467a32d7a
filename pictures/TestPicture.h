#pragma once

#include <QColor>
#include <QPixmap>

// Base of the test patterns. Each picture paints its pattern into a cached pixmap as large as the
// primary screen; RenderTo repaints it only when asked to and adds the pointer cross to the
// target alone, so the cache never holds a cross.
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
    const QPixmap& CachedPixmap() const { return *Pixmap; }

  protected:
    virtual void Draw() = 0;
    void Clear();
    void DrawPointer();

    QPixmap* Pixmap = nullptr;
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
};
