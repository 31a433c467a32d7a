/*
 * Checks TestPicture through a small subclass whose pattern is a single pixel, so that a test can
 * tell from the rendered image which pattern was painted and when. The tests set origin, area,
 * colour or pointer, render into a pixmap and then read pixels or the draw count. Two layers are
 * kept apart: the pattern, which Draw paints into the cached pixmap, and the cross with its label,
 * which goes into the target alone. Pictures share that cache, so the order of renders decides who
 * holds it. The fixed positions in the tests count on a screen of 800 by 800.
 */
#include "pictures/TestPicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

namespace
{
// Paints one dark-grey pixel at a position of its own, so that tests can tell a fresh pattern
// from a cached one.
class MarkerPicture : public TestPicture
{
  public:
    // A width and height of 0 make the picture take the screen's size, which
    // NewPictureCoversTheScreen checks.
    MarkerPicture() : TestPicture(0, 0, Qt::black) {}
    QPoint Marker{10, 10};
    int DrawCount = 0;

  protected:
    // Runs when the base class needs the pattern painted anew. Pixmap is the inherited cache, so
    // the pixel painted here is still there at the next render that does not draw. Dark grey
    // differs from White, which keeps the marker out of LabelBounds.
    void Draw() override
    {
        ++DrawCount;
        QPainter Painter(Pixmap);
        Painter.setPen(QColor(50, 50, 50));
        Painter.drawPoint(Marker);
    }
};

// qRgb sets alpha to 255, as QImage::pixel does for Format_RGB32, so pixels can be compared with
// these values directly.
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

QImage Render(TestPicture& pPicture)
{
    // The target starts as a null pixmap, so the size of the returned image comes from RenderTo
    // alone.
    QPixmap Target;
    pPicture.RenderTo(&Target);
    return Target.toImage().convertToFormat(QImage::Format_RGB32);
}

// Label pixels: white pixels that are on neither line of the cross.
QRect LabelBounds(const QImage& pImage, int pPointerX, int pPointerY)
{
    // Bounds starts null, and uniting a null rectangle with another gives the other, so an image
    // without label pixels returns QRect(). A pointer of -1 matches no row or column and leaves
    // nothing out of the search.
    QRect Bounds;
    for (int y = 0; y < pImage.height(); ++y)
        for (int x = 0; x < pImage.width(); ++x)
            if (x != pPointerX && y != pPointerY && pImage.pixel(x, y) == White)
                Bounds |= QRect(x, y, 1, 1);
    return Bounds;
}
} // namespace

class TestPictureTest : public QObject
{
    Q_OBJECT

  private:
    int ScreenWidth = 0;
    int ScreenHeight = 0;

  private Q_SLOTS:
    // Qt Test calls this once before the first test. The screen can be asked for only after the
    // application object exists, so the fields cannot be filled where they are declared.
    void initTestCase()
    {
        ScreenWidth = QGuiApplication::primaryScreen()->geometry().width();
        ScreenHeight = QGuiApplication::primaryScreen()->geometry().height();
    }

    void NewPictureCoversTheScreen()
    {
        MarkerPicture Picture;
        QCOMPARE(Picture.GetWidth(), ScreenWidth);
        QCOMPARE(Picture.GetHeight(), ScreenHeight);
        QCOMPARE(Picture.GetOriginX(), 0);
        QCOMPARE(Picture.GetTestAreaWidth(), ScreenWidth);
        QCOMPARE(Picture.GetTestAreaHeight(), ScreenHeight);
        // -1 is the unset pointer, the value SetPointer also falls back to for an x beyond the
        // picture.
        QCOMPARE(Picture.GetPointerX(), -1);
        QVERIFY(Picture.GetRedraw());

        const QImage Image = Render(Picture);
        QCOMPARE(Image.size(), QSize(ScreenWidth, ScreenHeight));
        QCOMPARE(Image.pixel(10, 10), qRgb(50, 50, 50));
        // With -1 for both lines no pixel is skipped, so an empty result proves that neither cross
        // nor label was painted anywhere.
        QCOMPARE(LabelBounds(Image, -1, -1), QRect());
        QCOMPARE(Image.pixel(ScreenWidth - 1, ScreenHeight - 1), Black);
    }

    // Setters replace out-of-range values by their bound or default; the bounds of the origin
    // are the screen's, the bounds of the area and the pointer the picture's.
    void Setters_data()
    {
        QTest::addColumn<QPoint>("Origin");
        QTest::addColumn<QSize>("Area");
        QTest::addColumn<QPoint>("Pointer");
        QTest::addColumn<QPoint>("ExpectedOrigin");
        QTest::addColumn<QSize>("ExpectedArea");
        QTest::addColumn<QPoint>("ExpectedPointer");
        const int W = 800, H = 800; // the offscreen platform's screen
        QTest::newRow("in range") << QPoint(100, 50) << QSize(200, 100) << QPoint(5, 6) << QPoint(100, 50)
                                  << QSize(200, 100) << QPoint(5, 6);
        QTest::newRow("negative origin x")
            << QPoint(-5, 10) << QSize(1, 1) << QPoint(0, 0) << QPoint(0, 10) << QSize(1, 1) << QPoint(0, 0);
        // The last valid x is 799. An origin of 800 falls back to 0 and is not pulled in to 799.
        QTest::newRow("origin at screen width")
            << QPoint(W, 0) << QSize(1, 1) << QPoint(0, 0) << QPoint(0, 0) << QSize(1, 1) << QPoint(0, 0);
        // Right of x = 799 one column is left, 800 - 799 = 1, so an area of 5 by 5 shrinks to 1 by
        // 1.
        QTest::newRow("origin at last pixel") << QPoint(W - 1, H - 1) << QSize(5, 5) << QPoint(0, 0)
                                              << QPoint(W - 1, H - 1) << QSize(1, 1) << QPoint(0, 0);
        // A size of 0 means the rest of the screen from the origin: 800 - 100 = 700 wide and 800 -
        // 50 = 750 high.
        QTest::newRow("area zero after origin") << QPoint(100, 50) << QSize(0, 0) << QPoint(0, 0)
                                                << QPoint(100, 50) << QSize(W - 100, H - 50) << QPoint(0, 0);
        QTest::newRow("area too wide") << QPoint(100, 50) << QSize(100000, 20) << QPoint(0, 0)
                                       << QPoint(100, 50) << QSize(W - 100, 20) << QPoint(0, 0);
        QTest::newRow("area negative")
            << QPoint(0, 0) << QSize(-5, -1) << QPoint(0, 0) << QPoint(0, 0) << QSize(W, H) << QPoint(0, 0);
        QTest::newRow("area exactly fits") << QPoint(10, 20) << QSize(W - 10, H - 20) << QPoint(0, 0)
                                           << QPoint(10, 20) << QSize(W - 10, H - 20) << QPoint(0, 0);
        // The pointer may equal the width and height, one past the last pixel; the next row shows
        // that 801 is the first x refused, and that y keeps its value when x is reset.
        QTest::newRow("pointer at width and height")
            << QPoint(0, 0) << QSize(1, 1) << QPoint(W, H) << QPoint(0, 0) << QSize(1, 1) << QPoint(W, H);
        QTest::newRow("pointer beyond width") << QPoint(0, 0) << QSize(1, 1) << QPoint(W + 1, 10)
                                              << QPoint(0, 0) << QSize(1, 1) << QPoint(-1, 10);
        QTest::newRow("pointer above")
            << QPoint(0, 0) << QSize(1, 1) << QPoint(10, -1) << QPoint(0, 0) << QSize(1, 1) << QPoint(10, -1);
    }

    void Setters()
    {
        QFETCH(QPoint, Origin);
        QFETCH(QSize, Area);
        QFETCH(QPoint, Pointer);
        QFETCH(QPoint, ExpectedOrigin);
        QFETCH(QSize, ExpectedArea);
        QFETCH(QPoint, ExpectedPointer);
        MarkerPicture Picture;
        // The origin goes in before the area because the largest allowed area is what the origin
        // leaves free.
        Picture.SetOrigin(Origin.x(), Origin.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        Picture.SetPointer(Pointer.x(), Pointer.y());
        QCOMPARE(QPoint(Picture.GetOriginX(), Picture.GetOriginY()), ExpectedOrigin);
        QCOMPARE(QSize(Picture.GetTestAreaWidth(), Picture.GetTestAreaHeight()), ExpectedArea);
        QCOMPARE(QPoint(Picture.GetPointerX(), Picture.GetPointerY()), ExpectedPointer);
    }

    void InvalidBackgroundColourIsIgnored()
    {
        MarkerPicture Picture;
        Picture.SetBackgroundColor(QColor(0, 0, 200));
        // A default-constructed QColor is invalid, so this call must leave the blue set before it.
        Picture.SetBackgroundColor(QColor());
        QCOMPARE(Picture.GetBackgroundColor(), QColor(0, 0, 200));
        QCOMPARE(Render(Picture).pixel(400, 400), qRgb(0, 0, 200));
    }

    void CachedPatternStaysUntilRedraw()
    {
        MarkerPicture Picture;
        Render(Picture);
        // A new picture asks for a redraw. Taking the request back makes the second render use the
        // cache, although the marker has moved in the meantime.
        Picture.SetRedraw(false);
        Picture.Marker = QPoint(20, 20);
        QImage Image = Render(Picture);
        QCOMPARE(Picture.DrawCount, 1);
        QCOMPARE(Image.pixel(10, 10), qRgb(50, 50, 50));
        QCOMPARE(Image.pixel(20, 20), Black);

        Picture.SetRedraw(true);
        Image = Render(Picture);
        QCOMPARE(Picture.DrawCount, 2);
        // The old marker has to disappear: a redraw starts from the background and does not paint
        // over the former pattern.
        QCOMPARE(Image.pixel(10, 10), Black);
        QCOMPARE(Image.pixel(20, 20), qRgb(50, 50, 50));
    }

    // Pictures take turns with one screen of pixels: the one rendered gets them, the one before
    // gives them up and paints its pattern once more when it is rendered again, also without a
    // redraw. A picture destroyed while holding them leaves them to the next.
    void PicturesShareOneCache()
    {
        MarkerPicture First;
        MarkerPicture Second;
        Second.Marker = QPoint(30, 30);
        Render(First);
        QVERIFY(First.HasCache());
        QVERIFY(!Second.HasCache());
        const QImage SecondShown = Render(Second);
        QCOMPARE(SecondShown.pixel(10, 10), Black);
        QCOMPARE(SecondShown.pixel(30, 30), qRgb(50, 50, 50));
        QVERIFY(!First.HasCache());
        QVERIFY(First.CachedImage().isNull());

        // Even without a request First has to draw, since Second took its pixels; the count
        // therefore goes from 1 to 2.
        First.SetRedraw(false);
        const QImage FirstShown = Render(First);
        QCOMPARE(First.DrawCount, 2);
        QCOMPARE(FirstShown.pixel(10, 10), qRgb(50, 50, 50));
        QCOMPARE(FirstShown.pixel(30, 30), Black);
        // Held again, the cache serves the next render without drawing.
        Render(First);
        QCOMPARE(First.DrawCount, 2);
        QCOMPARE(Second.DrawCount, 1);
        {
            // Passing takes the cache and is destroyed at the end of this block while it still
            // holds it.
            MarkerPicture Passing;
            Render(Passing);
            QVERIFY(!First.HasCache());
        }
        QCOMPARE(Render(Second).pixel(30, 30), qRgb(50, 50, 50));
        QVERIFY(Second.HasCache());
    }

    // The cross goes into the target only: two renders with the pointer moved show one cross.
    void CrossIsNeverCached()
    {
        MarkerPicture Picture;
        Picture.SetPointer(300, 400);
        Render(Picture);
        // Without a redraw the second render starts from the cached pattern, so a cross kept there
        // would still show at x = 300 beside the new one at 500.
        Picture.SetRedraw(false);
        Picture.SetPointer(500, 600);
        const QImage Image = Render(Picture);
        QCOMPARE(Image.pixel(500, 10), White);
        QCOMPARE(Image.pixel(10, 600), White);
        QCOMPARE(Image.pixel(300, 10), Black);
        QCOMPARE(Image.pixel(10, 400), Black);
        QCOMPARE(Picture.CachedPixmap().toImage().pixel(500, 10), Black);
    }

    void CrossSpansThePicture()
    {
        MarkerPicture Picture;
        Picture.SetPointer(300, 400);
        const QImage Image = Render(Picture);
        // Both lines must run from edge to edge, and the neighbouring columns checked below show
        // that the vertical one is a single pixel wide.
        for (int y = 0; y < Image.height(); ++y)
            QCOMPARE(Image.pixel(300, y), White);
        for (int x = 0; x < Image.width(); ++x)
            QCOMPARE(Image.pixel(x, 400), White);
        QCOMPARE(Image.pixel(299, 10), Black);
        QCOMPARE(Image.pixel(301, 10), Black);
    }

    void NoCrossWhileACoordinateIsUnset_data()
    {
        QTest::addColumn<QPoint>("Pointer");
        QTest::newRow("x unset") << QPoint(-1, 100);
        QTest::newRow("y unset") << QPoint(100, -1);
        // 801 lies beyond the width of 800, so SetPointer stores -1 for x and the y line must
        // vanish too.
        QTest::newRow("x beyond width") << QPoint(801, 100);
    }

    void NoCrossWhileACoordinateIsUnset()
    {
        QFETCH(QPoint, Pointer);
        MarkerPicture Picture;
        Picture.SetPointer(Pointer.x(), Pointer.y());
        const QImage Image = Render(Picture);
        // This pixel lies on the vertical line for x = 100 and the next one on the horizontal line
        // for y = 100, so half a cross would be caught as well.
        QCOMPARE(Image.pixel(100, 300), Black);
        QCOMPARE(Image.pixel(300, 100), Black);
    }

    // Normally the label stands in the upper right angle of the cross; near the right edge it is
    // pushed left so it ends at the edge, near the top it moves below the horizontal line.
    void LabelPlacement_data()
    {
        QTest::addColumn<QPoint>("Pointer");
        QTest::addColumn<bool>("IsLeftOfLine");
        QTest::addColumn<bool>("IsBelowLine");
        QTest::newRow("middle") << QPoint(400, 400) << false << false;
        QTest::newRow("right edge") << QPoint(795, 400) << true << false;
        QTest::newRow("top edge") << QPoint(400, 3) << false << true;
        // Column 799 and row 0 are the last column and the first row, where both shifts apply
        // together.
        QTest::newRow("top right corner") << QPoint(799, 0) << true << true;
    }

    void LabelPlacement()
    {
        QFETCH(QPoint, Pointer);
        QFETCH(bool, IsLeftOfLine);
        QFETCH(bool, IsBelowLine);
        MarkerPicture Picture;
        Picture.SetPointer(Pointer.x(), Pointer.y());
        const QImage Image = Render(Picture);
        const QRect Label = LabelBounds(Image, Pointer.x(), Pointer.y());
        QVERIFY(!Label.isEmpty());
        // The limits also catch stray white pixels far from the label, because these would stretch
        // the bounds.
        QVERIFY(Label.width() < 200 && Label.height() < 40);
        if (IsLeftOfLine)
        {
            QVERIFY(Label.left() < Pointer.x());
            // QRect::right() is the last column inside the rectangle, so it may be at most the
            // image width minus one.
            QVERIFY(Label.right() < Image.width());
        }
        else
        {
            QVERIFY(Label.left() > Pointer.x());
        }
        if (IsBelowLine)
            QVERIFY(Label.top() > Pointer.y());
        else
            QVERIFY(Label.bottom() < Pointer.y());
    }
};

// Creates the application before the tests run, which the pixmaps and the screen query need. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPictureTest)
#include "tst_testpicture.moc"
