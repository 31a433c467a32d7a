/*
 * Checks that LowGrayTestPicture draws vertical bands whose levels are the band numbers
 * themselves, counted from 0. Each table row sets the area, channel and steps, reads channel and
 * steps back to see the fallbacks, then builds the wanted image pixel by pixel and compares it
 * with both the normal and the reference rendering. A second test reads single pixels where there
 * are more bands than columns.
 */
#include "pictures/LowGrayTestPicture.h"
#include "tests/support/PictureImages.h"

#include <QTest>

namespace
{
const QRgb Background = qRgb(10, 20, 30);

QRgb Level(int pChannel, int pLevel)
{
    switch (pChannel)
    {
    case 0:
        return qRgb(pLevel, 0, 0);
    case 1:
        return qRgb(0, pLevel, 0);
    case 2:
        return qRgb(0, 0, pLevel);
    // Channel 3, to which channels out of range fall back, ends here and gets equal parts of all
    // three.
    default:
        return qRgb(pLevel, pLevel, pLevel);
    }
}
} // namespace

class LowGrayTestPictureTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void BandsAtLevelsFromZero_data()
    {
        QTest::addColumn<QRect>("Area");
        QTest::addColumn<int>("Channel");
        QTest::addColumn<int>("Steps");
        QTest::addColumn<int>("ExpectedChannel");
        QTest::addColumn<int>("ExpectedSteps");
        QTest::newRow("white, 16 bands") << QRect(0, 0, 160, 20) << 3 << 16 << 3 << 16;
        QTest::newRow("red, 2 bands, odd width") << QRect(3, 2, 101, 10) << 0 << 2 << 0 << 2;
        // 150 columns do not divide by 7: the bands start at 0, 21, 42, 64, 85, 107 and 128, so
        // they are 21 or 22 wide.
        QTest::newRow("green, uneven bands") << QRect(0, 0, 150, 5) << 1 << 7 << 1 << 7;
        QTest::newRow("blue, more bands than columns") << QRect(10, 10, 100, 5) << 2 << 256 << 2 << 256;
        QTest::newRow("narrower than 8 columns") << QRect(1, 1, 5, 5) << 3 << 16 << 3 << 16;
        QTest::newRow("1 band falls back to 16") << QRect(0, 0, 64, 4) << 3 << 1 << 3 << 16;
        QTest::newRow("257 bands fall back to 16") << QRect(0, 0, 64, 4) << 3 << 257 << 3 << 16;
        QTest::newRow("channel 4 falls back to all three") << QRect(0, 0, 64, 4) << 4 << 4 << 3 << 4;
        QTest::newRow("channel -1 falls back to all three") << QRect(0, 0, 64, 4) << -1 << 4 << 3 << 4;
    }

    void BandsAtLevelsFromZero()
    {
        QFETCH(QRect, Area);
        QFETCH(int, Channel);
        QFETCH(int, Steps);
        QFETCH(int, ExpectedChannel);
        QFETCH(int, ExpectedSteps);
        LowGrayTestPicture Picture(200, 40, QColor(Background));
        Picture.SetOrigin(Area.x(), Area.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        Picture.SetChannel(Channel);
        Picture.SetSteps(Steps);
        QCOMPARE(Picture.GetChannel(), ExpectedChannel);
        QCOMPARE(Picture.GetSteps(), ExpectedSteps);
        const QRect Shown = Area & QRect(0, 0, 200, 40);
        const QImage Wanted = PictureImages::Build(QSize(200, 40), [&](int x, int y) {
            if (!Shown.contains(x, y))
                return Background;
            // The last band whose first column floor(k W / n) is not beyond the column.
            const int Column = x - Shown.left();
            int Band = 0;
            // The starts never decrease with k, so the last match is the band wanted. Multiplying
            // before dividing keeps the floor exact: for 7 bands on 150 columns, k = 3 gives 450 /
            // 7 = 64.
            for (int k = 0; k < ExpectedSteps; ++k)
            {
                if ((k * Shown.width()) / ExpectedSteps <= Column)
                    Band = k;
            }
            return Level(ExpectedChannel, Band);
        });
        COMPARE_IMAGES(PictureImages::Render(Picture), Wanted);
        COMPARE_IMAGES(Picture.RenderReference(), Wanted);
    }

    // 256 bands on 100 columns: a column shows the last band that starts there; the bands before
    // it have no column.
    void SkippedBandsHaveNoColumn()
    {
        LowGrayTestPicture Picture(100, 4, QColor(Background));
        Picture.SetAreaSize(100, 4);
        Picture.SetChannel(3);
        Picture.SetSteps(256);
        const QImage Image = PictureImages::Render(Picture);
        // Column 0 ends with band 2 (200 / 256 = 0), column 1 with band 5 (500 / 256 = 1) and
        // column 99 with band 255 (25500 / 256 = 99).
        QCOMPARE(Image.pixel(0, 0), qRgb(2, 2, 2));
        QCOMPARE(Image.pixel(1, 0), qRgb(5, 5, 5));
        QCOMPARE(Image.pixel(99, 3), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(LowGrayTestPictureTest)
#include "tst_lowgraytestpicture.moc"
