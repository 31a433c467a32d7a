/*
 * Checks the drawn checkerboard against one worked out by integer division. Table rows supply an
 * area and a cell size, the test passes them through the setters, and whole images are then
 * compared, once for each way of drawing. A separate test samples single pixels of a picture whose
 * background has an alpha value, and expects that alpha to remain outside the area.
 */
#include "pictures/CheckerTestPicture.h"
#include "tests/support/PictureImages.h"

#include <QTest>

namespace
{
const QRgb Background = qRgb(10, 20, 30);
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
} // namespace

// The checkerboard against cells counted from the area's corner, pixel by pixel, for the fast
// drawing and the plain painter drawing alike.
class CheckerTestPictureTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void MatchesCellsCountedFromTheCorner_data()
    {
        QTest::addColumn<QRect>("Area");
        QTest::addColumn<int>("CellSize");
        // The size the getter must report after the setter ran; it differs from CellSize only in
        // the rows that fall back.
        QTest::addColumn<int>("Expected");
        QTest::newRow("default cells") << QRect(0, 0, 100, 60) << 16 << 16;
        QTest::newRow("odd cells from an odd origin") << QRect(3, 5, 50, 31) << 7 << 7;
        QTest::newRow("one-pixel cells") << QRect(1, 1, 20, 9) << 1 << 1;
        QTest::newRow("narrower than 8 columns") << QRect(10, 2, 5, 30) << 3 << 3;
        QTest::newRow("one cell larger than the area") << QRect(4, 4, 20, 10) << 64 << 64;
        QTest::newRow("area cut at the picture's edge") << QRect(90, 50, 500, 500) << 9 << 9;
        QTest::newRow("0 falls back to 16") << QRect(0, 0, 70, 40) << 0 << 16;
        QTest::newRow("negative falls back to 16") << QRect(0, 0, 70, 40) << -5 << 16;
        QTest::newRow("beyond 4096 falls back to 16") << QRect(0, 0, 70, 40) << 4097 << 16;
    }

    void MatchesCellsCountedFromTheCorner()
    {
        QFETCH(QRect, Area);
        QFETCH(int, CellSize);
        QFETCH(int, Expected);
        CheckerTestPicture Picture(120, 80, QColor(Background));
        Picture.SetOrigin(Area.x(), Area.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        Picture.SetCellSize(CellSize);
        QCOMPARE(Picture.GetCellSize(), Expected);
        // The area as the picture cut it to its own size.
        const QRect Shown = Area & QRect(0, 0, 120, 80);
        const QImage Wanted = PictureImages::Build(QSize(120, 80), [&](int x, int y) {
            // This has to come before the divisions: they truncate toward zero, so a pixel just
            // left of the corner would otherwise count as column 0.
            if (!Shown.contains(x, y))
                return Background;
            // With the corner at (3, 5) and cells of 7, pixel (10, 5) is in column 7 / 7 = 1 and
            // row 0; the sum is odd, so it is black.
            const int Column = (x - Shown.left()) / Expected;
            const int Row = (y - Shown.top()) / Expected;
            return (Column + Row) % 2 == 0 ? White : Black;
        });
        COMPARE_IMAGES(PictureImages::Render(Picture), Wanted);
        COMPARE_IMAGES(Picture.RenderReference(), Wanted);
    }

    // A translucent background goes through the painter, which must give the same cells.
    void TranslucentBackgroundTakesThePainter()
    {
        CheckerTestPicture Picture(40, 30, QColor(0, 0, 0, 128));
        Picture.SetAreaSize(33, 21);
        Picture.SetCellSize(5);
        QPixmap Target;
        Picture.RenderTo(&Target);
        const QImage Image = Target.toImage();
        QCOMPARE(Image.pixelColor(0, 0), QColor(255, 255, 255));
        QCOMPARE(Image.pixelColor(5, 0), QColor(0, 0, 0));
        QCOMPARE(Image.pixelColor(5, 5), QColor(255, 255, 255));
        // Column 35 and row 25 lie beyond the 33 x 21 area, so this is bare background.
        QCOMPARE(Image.pixelColor(35, 25).alpha(), 128);
    }
};

QTEST_MAIN(CheckerTestPictureTest)
#include "tst_checkertestpicture.moc"
