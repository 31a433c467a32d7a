#include "pictures/BorderTestPicture.h"
#include "tests/support/PictureImages.h"

#include <QTest>

#include <cmath>

namespace
{
const QRgb Background = qRgb(10, 20, 30);
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

// Whether (pX, pY) of a pWidth x pHeight area lies on the frame or on either diagonal: along the
// longer side every pixel has one partner, the nearest to the straight line between the corners.
bool IsOnLines(int pX, int pY, int pWidth, int pHeight)
{
    if (pX == 0 || pY == 0 || pX == pWidth - 1 || pY == pHeight - 1)
        return true;
    const auto Nearest = [](int pAlong, int pLong, int pShort) {
        return pLong == 1 ? 0L : std::lround(double(pAlong) * (pShort - 1) / (pLong - 1));
    };
    for (int Mirrored = 0; Mirrored < 2; ++Mirrored)
    {
        const int x = Mirrored == 0 ? pX : pWidth - 1 - pX;
        if (pWidth >= pHeight ? Nearest(x, pWidth, pHeight) == pY : Nearest(pY, pHeight, pWidth) == x)
            return true;
    }
    return false;
}
} // namespace

class BorderTestPictureTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // Everything but the label is known pixel for pixel; the label is white on the background,
    // in the middle third of the area's height, and both drawings agree on it exactly.
    void FrameDiagonalsAndLabel_data()
    {
        QTest::addColumn<QRect>("Area");
        QTest::addColumn<bool>("HasLabel");
        QTest::newRow("wide") << QRect(0, 0, 300, 120) << true;
        QTest::newRow("tall, odd origin") << QRect(7, 3, 121, 180) << true;
        QTest::newRow("square") << QRect(10, 10, 150, 150) << true;
        QTest::newRow("narrower than 8 columns") << QRect(2, 2, 5, 40) << false;
        QTest::newRow("one column") << QRect(4, 4, 1, 9) << false;
        QTest::newRow("one pixel") << QRect(4, 4, 1, 1) << false;
        QTest::newRow("two rows") << QRect(0, 0, 9, 2) << false;
        QTest::newRow("cut at the picture's edge") << QRect(200, 100, 500, 500) << true;
    }

    void FrameDiagonalsAndLabel()
    {
        QFETCH(QRect, Area);
        QFETCH(bool, HasLabel);
        BorderTestPicture Picture(320, 200, QColor(Background));
        Picture.SetOrigin(Area.x(), Area.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        const QRect Shown = Area & QRect(0, 0, 320, 200);
        // The label's black rectangle, which the diagonals stop at.
        const QRect Box = Picture.LabelBox();
        QCOMPARE(!Box.isEmpty(), HasLabel);
        const QImage Image = PictureImages::Render(Picture);
        COMPARE_IMAGES(Image, Picture.RenderReference().convertToFormat(QImage::Format_RGB32));
        int LabelPixels = 0;
        for (int y = 0; y < Image.height(); ++y)
        {
            for (int x = 0; x < Image.width(); ++x)
            {
                const QRgb Pixel = Image.pixel(x, y);
                const QString Where = QStringLiteral("(%1,%2)").arg(x).arg(y);
                if (!Shown.contains(x, y))
                    QVERIFY2(Pixel == Background, qPrintable(Where));
                else if (IsOnLines(x - Shown.left(), y - Shown.top(), Shown.width(), Shown.height()) &&
                         !Box.contains(x, y))
                    QVERIFY2(Pixel == White, qPrintable(Where));
                else if (Pixel == White)
                {
                    const int Row = y - Shown.top();
                    QVERIFY2(Row >= Shown.height() / 3 && Row < Shown.height() * 2 / 3, qPrintable(Where));
                    ++LabelPixels;
                }
                else
                    QVERIFY2(Pixel == (Box.contains(x, y) ? Black : Background), qPrintable(Where));
            }
        }
        QCOMPARE(LabelPixels > 0, HasLabel);
    }

    // The size text is written in a black rectangle 4 pixels larger than its box on every side,
    // and the diagonals stop at that rectangle instead of striking the text through where they
    // cross in its middle. Everything outside the rectangle is the frame and the diagonals.
    void LabelKeepsClearOfDiagonals_data()
    {
        QTest::addColumn<QSize>("PictureSize");
        QTest::addColumn<QRect>("Area");
        QTest::newRow("wide") << QSize(320, 200) << QRect(0, 0, 300, 120);
        QTest::newRow("tall, odd origin") << QSize(320, 200) << QRect(7, 3, 121, 180);
        QTest::newRow("large") << QSize(800, 600) << QRect(11, 5, 777, 555);
        QTest::newRow("low") << QSize(320, 200) << QRect(4, 6, 301, 40);
    }

    void LabelKeepsClearOfDiagonals()
    {
        QFETCH(QSize, PictureSize);
        QFETCH(QRect, Area);
        BorderTestPicture Picture(PictureSize.width(), PictureSize.height(), QColor(Background));
        Picture.SetOrigin(Area.x(), Area.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        const QImage Image = PictureImages::Render(Picture);
        COMPARE_IMAGES(Image, Picture.RenderReference().convertToFormat(QImage::Format_RGB32));
        const QRect Box = Picture.LabelBox();
        QVERIFY(!Box.isEmpty());
        const QRect Inside = Area.adjusted(1, 1, -1, -1);
        QVERIFY(Inside.contains(Box));

        // The white pixels in the rectangle: the text's, and a diagonal's if one ran into it.
        QRect Ink;
        for (int y = Box.top(); y <= Box.bottom(); ++y)
            for (int x = Box.left(); x <= Box.right(); ++x)
                if (Image.pixel(x, y) == White)
                    Ink |= QRect(x, y, 1, 1);
        QVERIFY(!Ink.isEmpty());
        // The text's box holds its pixels; the rectangle is that box grown by 4, so they are at
        // least 4 inside it (a diagonal would reach its edge), and not far more than the font's
        // room above and below.
        const QRect Margin = Ink.adjusted(-4, -4, 4, 4) & Inside;
        QVERIFY2(Box.contains(Margin), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                      .arg(Margin.x())
                                                      .arg(Margin.y())
                                                      .arg(Margin.width())
                                                      .arg(Margin.height())
                                                      .arg(Box.x())
                                                      .arg(Box.y())
                                                      .arg(Box.width())
                                                      .arg(Box.height())));
        QVERIFY(Box.height() <= Ink.height() * 2 + 8);

        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
            {
                const QRgb Pixel = Image.pixel(x, y);
                const QString Where = QStringLiteral("(%1,%2)").arg(x).arg(y);
                if (Box.contains(x, y))
                    QVERIFY2(Pixel == Black || Pixel == White, qPrintable(Where));
                else if (!Area.contains(x, y))
                    QVERIFY2(Pixel == Background, qPrintable(Where));
                else
                    QVERIFY2(Pixel == (IsOnLines(x - Area.left(), y - Area.top(), Area.width(), Area.height())
                                           ? White
                                           : Background),
                             qPrintable(Where));
            }
        // The diagonals run up to the rectangle: both cross its middle, so the ring of pixels
        // just around it holds pixels of each of them, white as checked above.
        int Reaching = 0;
        const QRect Ring = Box.adjusted(-1, -1, 1, 1);
        for (int y = Ring.top(); y <= Ring.bottom(); ++y)
            for (int x = Ring.left(); x <= Ring.right(); ++x)
                if (!Box.contains(x, y) &&
                    IsOnLines(x - Area.left(), y - Area.top(), Area.width(), Area.height()))
                    ++Reaching;
        QVERIFY(Reaching >= 4);
    }

    void LabelNamesSizeAndOrigin()
    {
        BorderTestPicture Picture(320, 200, QColor(Background));
        Picture.SetOrigin(12, 34);
        Picture.SetAreaSize(100, 50);
        QCOMPARE(Picture.Label(), QStringLiteral("100 x 50 at 12,34"));
    }

    void DiagonalMeetsBothCorners_data()
    {
        QTest::addColumn<QSize>("Area");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
        QTest::newRow("1080 x 1920") << QSize(1080, 1920);
        QTest::newRow("3 x 2") << QSize(3, 2);
        QTest::newRow("1 x 1") << QSize(1, 1);
    }

    void DiagonalMeetsBothCorners()
    {
        QFETCH(QSize, Area);
        const QVector<QPoint> Points = BorderTestPicture::Diagonal(Area.width(), Area.height());
        QCOMPARE(Points.size(), std::max(Area.width(), Area.height()));
        QCOMPARE(Points.first(), QPoint(0, 0));
        QCOMPARE(Points.last(), QPoint(Area.width() - 1, Area.height() - 1));
        // One pixel a step: no gaps along either axis.
        for (int Index = 1; Index < Points.size(); ++Index)
        {
            const QPoint Step = Points[Index] - Points[Index - 1];
            QVERIFY(Step.x() >= 0 && Step.x() <= 1 && Step.y() >= 0 && Step.y() <= 1);
        }
    }
};

QTEST_MAIN(BorderTestPictureTest)
#include "tst_bordertestpicture.moc"
