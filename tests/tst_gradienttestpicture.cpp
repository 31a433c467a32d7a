/*
 * Compares pictures painted by GradientTestPicture with ramps computed here from the column
 * number. A ramp is 256 columns wide and rises by one level a column from 0 to 255, and the mode
 * decides which channels each successive ramp lights. One test compares whole images, one looks at
 * single columns where ramps begin and end, and one checks which mode is stored after a series of
 * setter calls. Rows that need more room than the primary screen has are skipped.
 */
#include "pictures/GradientTestPicture.h"
#include "screens/PrimaryScreen.h"
#include "tests/support/PictureImages.h"

#include <QTest>

namespace
{
// Its three channels are unequal and none is zero, so no ramp colour can equal it, not even the
// black at level 0.
const QRgb Background = qRgb(10, 20, 30);

// Colour of a column at pLevel in a ramp whose lit channels pChannels names: R, G, B or W.
QRgb RampColour(QChar pChannels, int pLevel)
{
    switch (pChannels.toLatin1())
    {
    case 'R':
        return qRgb(pLevel, 0, 0);
    case 'G':
        return qRgb(0, pLevel, 0);
    case 'B':
        return qRgb(0, 0, pLevel);
    // W, and any letter other than R, G and B, lights all three channels equally.
    default:
        return qRgb(pLevel, pLevel, pLevel);
    }
}

// The expected picture: ramp k lit in the channel pRamps[k]; each column reaches one row below
// the area; everything else is background.
QImage ExpectedGradient(QSize pPicture, QRect pArea, const QString& pRamps)
{
    return PictureImages::Build(pPicture, [&](int x, int y) {
        // QRect::bottom() is the last row inside the area, so the extra row is bottom() + 1. An
        // area at y 20 with height 10 is painted from row 20 to row 30.
        if (x < pArea.left() || x > pArea.right() || y < pArea.top() || y > pArea.bottom() + 1)
            return Background;
        // Column 300 is in ramp 300 / 256 = 1 at level 300 % 256 = 44. pRamps therefore needs a
        // letter for every ramp the area starts: 920 columns reach index 919 / 256 = 3, so four
        // letters.
        const int Column = x - pArea.left();
        return RampColour(pRamps.at(Column / 256), Column % 256);
    });
}

bool IsScreenAtLeast(int pWidth, int pHeight)
{
    return PrimaryScreen::Width() >= pWidth && PrimaryScreen::Height() >= pHeight;
}
} // namespace

class GradientTestPictureTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void PaintsRampsOfEachMode_data()
    {
        QTest::addColumn<int>("Mode");
        QTest::addColumn<QRect>("Area");
        QTest::addColumn<QString>("Ramps");
        QTest::addColumn<QSize>("PictureSize");
        // 1024 columns hold exactly four ramps. Mode 4 alternates two channels and mode 5 cycles
        // through three, so its fourth ramp is red again.
        const QRect Wide(100, 20, 1024, 10);
        QTest::newRow("red") << 0 << Wide << "RRRR" << QSize(1200, 60);
        QTest::newRow("green") << 1 << Wide << "GGGG" << QSize(1200, 60);
        QTest::newRow("blue") << 2 << Wide << "BBBB" << QSize(1200, 60);
        QTest::newRow("white") << 3 << Wide << "WWWW" << QSize(1200, 60);
        QTest::newRow("red green") << 4 << Wide << "RGRG" << QSize(1200, 60);
        QTest::newRow("red green blue") << 5 << Wide << "RGBR" << QSize(1200, 60);
        // A narrow area cuts the ramp short instead of squeezing it: 100 columns show levels 0 to
        // 99.
        QTest::newRow("narrower than one ramp") << 3 << QRect(7, 3, 100, 5) << "W" << QSize(1200, 60);
        QTest::newRow("one column") << 0 << QRect(0, 0, 1, 1) << "R" << QSize(1200, 60);
        // The area ends at x 1000 + 920 = 1920 and y 1070 + 10 = 1080, so this row runs only on a
        // screen of at least that size. In a picture 1080 rows high, the extra row falls outside.
        QTest::newRow("area ending at the picture's edge")
            << 5 << QRect(1000, 1070, 920, 10) << "RGBR" << QSize(0, 0);
    }

    void PaintsRampsOfEachMode()
    {
        QFETCH(int, Mode);
        QFETCH(QRect, Area);
        QFETCH(QString, Ramps);
        QFETCH(QSize, PictureSize);
        if (!IsScreenAtLeast(Area.right() + 1, Area.bottom() + 1) ||
            !IsScreenAtLeast(PictureSize.width(), PictureSize.height()))
            QSKIP("needs a larger primary screen");
        // A picture no larger than needed keeps the whole-image comparison quick.
        GradientTestPicture Picture(PictureSize.width(), PictureSize.height(), QColor(Background));
        Picture.SetOrigin(Area.x(), Area.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        Picture.SetGradientColor(Mode);
        const QImage Image = PictureImages::Render(Picture);
        // The expected picture takes its size from the rendered one, as PictureSize is 0 x 0 in
        // one row.
        COMPARE_IMAGES(Image, ExpectedGradient(Image.size(), Area, Ramps));
    }

    void ColumnsAtTheRampEdges_data()
    {
        QTest::addColumn<int>("Mode");
        QTest::addColumn<int>("Column");
        QTest::addColumn<QColor>("Expected");
        // Picked around the ramp limits at 256, 512 and 768, plus two columns inside a ramp: 300
        // is level 44 (0x2C) and 1000 is level 1000 - 768 = 232 (0xE8).
        const QList<int> Columns{0, 1, 255, 256, 300, 511, 512, 767, 768, 1000, 1023};
        // The outer index is the mode and the inner one the position in Columns, so a column added
        // there needs a value in each of the six lists. The values carry no alpha; QColor ignores
        // it and makes them opaque.
        const QList<QList<QRgb>> Expected{
            {0x000000, 0x010000, 0xFF0000, 0x000000, 0x2C0000, 0xFF0000, 0x000000, 0xFF0000, 0x000000,
             0xE80000, 0xFF0000},
            {0x000000, 0x000100, 0x00FF00, 0x000000, 0x002C00, 0x00FF00, 0x000000, 0x00FF00, 0x000000,
             0x00E800, 0x00FF00},
            {0x000000, 0x000001, 0x0000FF, 0x000000, 0x00002C, 0x0000FF, 0x000000, 0x0000FF, 0x000000,
             0x0000E8, 0x0000FF},
            {0x000000, 0x010101, 0xFFFFFF, 0x000000, 0x2C2C2C, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000,
             0xE8E8E8, 0xFFFFFF},
            {0x000000, 0x010000, 0xFF0000, 0x000000, 0x002C00, 0x00FF00, 0x000000, 0xFF0000, 0x000000,
             0x00E800, 0x00FF00},
            {0x000000, 0x010000, 0xFF0000, 0x000000, 0x002C00, 0x00FF00, 0x000000, 0x0000FF, 0x000000,
             0xE80000, 0xFF0000},
        };
        for (int Mode = 0; Mode < Expected.size(); ++Mode)
            for (int Index = 0; Index < Columns.size(); ++Index)
                QTest::addRow("mode %d column %d", Mode, Columns[Index])
                    << Mode << Columns[Index] << QColor(Expected[Mode][Index]);
    }

    void ColumnsAtTheRampEdges()
    {
        QFETCH(int, Mode);
        QFETCH(int, Column);
        QFETCH(QColor, Expected);
        if (!IsScreenAtLeast(1124, 100))
            QSKIP("needs a primary screen at least 1124 pixels wide");
        // 1124 is the left edge at 100 plus 1024 columns. The area covers rows 40 to 47, and a
        // height of 50 leaves room for the extra row 48 and a background row 49.
        GradientTestPicture Picture(1124, 50, QColor(Background));
        Picture.SetOrigin(100, 40);
        Picture.SetAreaSize(1024, 8);
        Picture.SetGradientColor(Mode);
        const QImage Image = PictureImages::Render(Picture);
        QCOMPARE(QColor(Image.pixel(100 + Column, 40)), Expected);
        // The line covers one row more than the area, and no further.
        QCOMPARE(QColor(Image.pixel(100 + Column, 48)), Expected);
        QCOMPARE(Image.pixel(100 + Column, 39), Background);
        QCOMPARE(Image.pixel(100 + Column, 49), Background);
    }

    void ModeSetters_data()
    {
        QTest::addColumn<QList<int>>("Modes");
        QTest::addColumn<int>("Stored");
        QTest::addColumn<QString>("Ramps");
        // Mode 6 is ignored and the earlier mode stays, while 7 and -1 are stored and then nothing
        // is painted. Setting 2 or 3 first makes a kept mode distinguishable from the initial 0.
        // An empty Ramps stands for a picture of background only.
        QTest::newRow("new picture is red") << QList<int>{} << 0 << "R";
        QTest::newRow("6 keeps blue") << QList<int>{2, 6} << 2 << "B";
        QTest::newRow("6 keeps the initial red") << QList<int>{6} << 0 << "R";
        QTest::newRow("7 paints nothing") << QList<int>{2, 7} << 7 << "";
        QTest::newRow("-1 paints nothing") << QList<int>{3, -1} << -1 << "";
        QTest::newRow("back in range after 7") << QList<int>{7, 1} << 1 << "G";
    }

    void ModeSetters()
    {
        QFETCH(QList<int>, Modes);
        QFETCH(int, Stored);
        QFETCH(QString, Ramps);
        GradientTestPicture Picture(300, 100, QColor(Background));
        for (const int Mode : Modes)
            Picture.SetGradientColor(Mode);
        QCOMPARE(Picture.GetGradientColor(), Stored);
        // 200 columns stay within the first ramp, so one letter in Ramps is enough.
        const QRect Area(5, 6, 200, 50);
        Picture.SetOrigin(Area.x(), Area.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        const QImage Image = PictureImages::Render(Picture);
        const QImage Expected = Ramps.isEmpty()
                                    ? PictureImages::Build(Image.size(), [](int, int) { return Background; })
                                    : ExpectedGradient(Image.size(), Area, Ramps);
        COMPARE_IMAGES(Image, Expected);
    }
};

QTEST_MAIN(GradientTestPictureTest)
#include "tst_gradienttestpicture.moc"
