/*
 * Checks the eight colour bars against a second calculation of their edges and colours. Table rows
 * give an area, a level and the component value expected for it; the test builds the wanted image
 * from BarOf and Bar and compares it with both drawings. The bar edges are also checked directly
 * as numbers, including widths too small for eight bars.
 */
#include "pictures/ColorBarTestPicture.h"
#include "tests/support/PictureImages.h"

#include <QTest>

namespace
{
const QRgb Background = qRgb(10, 20, 30);

// White, yellow, cyan, green, magenta, red, blue, black at a component value pOn.
QRgb Bar(int pIndex, int pOn)
{
    // The components are 0 or 1 and act as switches for pOn: yellow at 191 becomes (191, 191, 0).
    const QRgb Full[] = {qRgb(1, 1, 1), qRgb(1, 1, 0), qRgb(0, 1, 1), qRgb(0, 1, 0),
                         qRgb(1, 0, 1), qRgb(1, 0, 0), qRgb(0, 0, 1), qRgb(0, 0, 0)};
    return qRgb(qRed(Full[pIndex]) * pOn, qGreen(Full[pIndex]) * pOn, qBlue(Full[pIndex]) * pOn);
}

// The bar of column pColumn of an area pWidth wide: the last k whose first column
// floor(k * W / 8) is not beyond it.
int BarOf(int pColumn, int pWidth)
{
    int Found = 0;
    for (int k = 0; k < 8; ++k)
    {
        // Later bars overwrite earlier ones that start on the same column. At width 5 the starts
        // are 0, 0, 1, 1, 2, 3, 3, 4, so column 0 shows bar 1 and column 1 shows bar 3.
        if ((k * pWidth) / 8 <= pColumn)
            Found = k;
    }
    return Found;
}
} // namespace

class ColorBarTestPictureTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void BarsAcrossTheArea_data()
    {
        QTest::addColumn<QRect>("Area");
        QTest::addColumn<int>("Level");
        QTest::addColumn<int>("On");
        QTest::newRow("full level, width a multiple of 8") << QRect(0, 0, 96, 40) << 100 << 255;
        QTest::newRow("75 per cent is 191") << QRect(5, 3, 101, 20) << 75 << 191;
        QTest::newRow("narrower than 8 columns") << QRect(7, 7, 5, 10) << 100 << 255;
        QTest::newRow("exactly 8 columns") << QRect(0, 0, 8, 8) << 75 << 191;
        QTest::newRow("one column") << QRect(3, 0, 1, 9) << 100 << 255;
        QTest::newRow("cut at the picture's edge") << QRect(60, 30, 400, 400) << 100 << 255;
        QTest::newRow("50 falls back to 100") << QRect(0, 0, 50, 10) << 50 << 255;
        QTest::newRow("0 falls back to 100") << QRect(0, 0, 50, 10) << 0 << 255;
    }

    void BarsAcrossTheArea()
    {
        QFETCH(QRect, Area);
        QFETCH(int, Level);
        QFETCH(int, On);
        ColorBarTestPicture Picture(120, 60, QColor(Background));
        Picture.SetOrigin(Area.x(), Area.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        Picture.SetLevel(Level);
        // Bars divide the visible width, not the requested one: 400 columns from x = 60 leave 60,
        // so bar 1 starts at 60 / 8 = 7.
        const QRect Shown = Area & QRect(0, 0, 120, 60);
        const QImage Wanted = PictureImages::Build(QSize(120, 60), [&](int x, int y) {
            if (!Shown.contains(x, y))
                return Background;
            return Bar(BarOf(x - Shown.left(), Shown.width()), On);
        });
        COMPARE_IMAGES(PictureImages::Render(Picture), Wanted);
        COMPARE_IMAGES(Picture.RenderReference(), Wanted);
    }

    // The example widths: bar k from floor(k W / 8) to floor((k + 1) W / 8) - 1.
    void BarEdges()
    {
        QCOMPARE(ColorBarTestPicture::BarStart(1, 1920), 240);
        // Index 8 is one past the last bar and yields the width itself, which closes bar 7.
        QCOMPARE(ColorBarTestPicture::BarStart(8, 1920), 1920);
        QCOMPARE(ColorBarTestPicture::BarStart(3, 5), 1);
        QCOMPARE(ColorBarTestPicture::BarStart(1, 5), 0);
    }
};

QTEST_MAIN(ColorBarTestPictureTest)
#include "tst_colorbartestpicture.moc"
