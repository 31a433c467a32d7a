/*
 * Renders a GrayTestPicture into an image and checks which pixels its colour reaches. Render()
 * turns the picture into an RGB32 image, and PaintedArea() scans that image for the rectangle that
 * differs from the background, so the fill test compares position, size and colour. The other two
 * tests read single pixels to see which colour is in force. Pictures built as 0 by 0 are expected
 * to come out 800 by 800.
 */
#include "pictures/GrayTestPicture.h"

#include <QTest>

namespace
{
QImage Render(TestPicture& pPicture)
{
    QPixmap Target;
    pPicture.RenderTo(&Target);
    // RGB32 sets alpha to 255, so pixel() compares directly with qRgb() values.
    return Target.toImage().convertToFormat(QImage::Format_RGB32);
}

// The rectangle of pixels that differ from the background, and whether they all have pColour.
QRect PaintedArea(const QImage& pImage, QRgb pBackground, QRgb pColour, bool* pIsUniform)
{
    QRect Area;
    *pIsUniform = true;
    for (int y = 0; y < pImage.height(); ++y)
        for (int x = 0; x < pImage.width(); ++x)
        {
            const QRgb Pixel = pImage.pixel(x, y);
            if (Pixel == pBackground)
                continue;
            // Uniting with the initial null rectangle yields the pixel itself; if nothing is
            // painted, Area stays null.
            Area |= QRect(x, y, 1, 1);
            *pIsUniform = *pIsUniform && Pixel == pColour;
        }
    return Area;
}
} // namespace

class GrayTestPictureTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void FillsExactlyTheTestArea_data()
    {
        QTest::addColumn<QPoint>("Origin");
        QTest::addColumn<QSize>("Area");
        QTest::addColumn<QRect>("Expected");
        QTest::newRow("whole picture") << QPoint(0, 0) << QSize(0, 0) << QRect(0, 0, 800, 800);
        QTest::newRow("origin 100,50 area 200x100")
            << QPoint(100, 50) << QSize(200, 100) << QRect(100, 50, 200, 100);
        QTest::newRow("one pixel") << QPoint(799, 799) << QSize(1, 1) << QRect(799, 799, 1, 1);
        // Columns 700 to 1199 are asked for, but the picture ends at 799, which leaves 100.
        QTest::newRow("area clipped to picture")
            << QPoint(700, 0) << QSize(500, 10) << QRect(700, 0, 100, 10);
    }

    void FillsExactlyTheTestArea()
    {
        QFETCH(QPoint, Origin);
        QFETCH(QSize, Area);
        QFETCH(QRect, Expected);
        GrayTestPicture Picture(0, 0, Qt::black);
        Picture.SetOrigin(Origin.x(), Origin.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        Picture.SetColor(QColor(10, 200, 30));
        bool IsUniform = false;
        QCOMPARE(PaintedArea(Render(Picture), qRgb(0, 0, 0), qRgb(10, 200, 30), &IsUniform), Expected);
        QVERIFY(IsUniform);
    }

    void InvalidColourKeepsThePreviousOne()
    {
        GrayTestPicture Picture(0, 0, Qt::black);
        Picture.SetColor(QColor(0, 0, 128));
        Picture.SetColor(QColor::fromRgb(300, 0, 0));
        QCOMPARE(Picture.GetColor(), QColor(0, 0, 128));
        QCOMPARE(Render(Picture).pixel(5, 5), qRgb(0, 0, 128));
    }

    void UncolouredPictureIsBlack()
    {
        // The constructor's colour is not black, so a black result cannot be the background
        // showing through.
        GrayTestPicture Picture(0, 0, QColor(1, 2, 3));
        const QImage Image = Render(Picture);
        QCOMPARE(Image.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(Image.pixel(799, 799), qRgb(0, 0, 0));
    }
};

QTEST_MAIN(GrayTestPictureTest)
#include "tst_graytestpicture.moc"
