/*
 * Checks where MainTestPicture puts the tiles of its image, which path it uses and when it reads
 * the file. Tests that need known pixels save a marked tile in a shared temporary directory,
 * render a picture with that path, and compare it with an image built from listed positions or
 * with an earlier rendering. Tiles repeat at their own size plus 80 across and 70 down, and rows
 * at an odd y start half a step to the right.
 */
#include "pictures/MainTestPicture.h"
#include "screens/PrimaryScreen.h"
#include "tests/support/PictureImages.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace
{
const QRgb Background = qRgb(10, 20, 30);

// Every pixel of the tile differs from its neighbours, so a tile one pixel off shows.
QImage MarkedTile(QSize pSize, int pBlue)
{
    // Red repeats after 256 columns and green after 256 rows, as 5 and 256 share no factor. pBlue
    // tells one tile from another; the values used here differ from the background's 30, so no
    // tile pixel can pass for background.
    return PictureImages::Build(pSize, [&](int x, int y) { return qRgb(x % 256, (y * 5) % 256, pBlue); });
}

QList<int> Steps(int pFirst, int pStep, int pLimit)
{
    // The limit is left out: Steps(0, 90, 600) ends at 540. pStep must be above 0 for the loop to
    // end.
    QList<int> Values;
    for (int Value = pFirst; Value < pLimit; Value += pStep)
        Values.append(Value);
    return Values;
}

// The background with pTile copied to each (x, y) of pColumnsOf(y) x pRows, cut at the edges.
QImage TiledImage(QSize pPicture, const QImage& pTile, const QList<int>& pRows,
                  const QList<int>& pEvenRowColumns, const QList<int>& pOddRowColumns)
{
    QImage Expected = PictureImages::Build(pPicture, [](int, int) { return Background; });
    for (const int Top : pRows)
        for (const int Left : (Top % 2 == 0 ? pEvenRowColumns : pOddRowColumns))
            for (int y = 0; y < pTile.height() && Top + y < pPicture.height(); ++y)
                for (int x = 0; x < pTile.width() && Left + x < pPicture.width(); ++x)
                    Expected.setPixel(Left + x, Top + y, pTile.pixel(x, y));
    return Expected;
}

bool IsScreenAtLeast(QSize pSize)
{
    return PrimaryScreen::Width() >= pSize.width() && PrimaryScreen::Height() >= pSize.height();
}

QImage RenderMain(QSize pPicture, const QString& pImagePath)
{
    MainTestPicture Picture(pPicture.width(), pPicture.height(), QColor(Background));
    Picture.SetImage(pImagePath);
    return PictureImages::Render(Picture);
}
} // namespace

class MainTestPictureTest : public QObject
{
    Q_OBJECT

  private:
    // Deleted with its files when the test object goes. The tests share it, so each saves under a
    // file name of its own.
    QTemporaryDir Directory;

    QString SaveTile(const QString& pName, const QImage& pTile)
    {
        const QString Path = Directory.filePath(pName);
        // QVERIFY cannot stand in a function that returns a value, so a failed save is reported as
        // an empty path, which the callers check. PNG is lossless, so the tile reads back exactly.
        if (!pTile.save(Path, "PNG"))
            return QString();
        return Path;
    }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(Directory.isValid()); }

    void TilePositions_data()
    {
        QTest::addColumn<QSize>("PictureSize");
        QTest::addColumn<QSize>("TileSize");
        QTest::addColumn<QList<int>>("Rows");
        QTest::addColumn<QList<int>>("EvenRowColumns");
        QTest::addColumn<QList<int>>("OddRowColumns");
        // Rows 113 apart: every row at an odd y starts half a step (142) to the right.
        QTest::newRow("205x43 on 1920x1080") << QSize(1920, 1080) << QSize(205, 43)
                                             << QList<int>{0, 113, 226, 339, 452, 565, 678, 791, 904, 1017}
                                             << QList<int>{0, 285, 570, 855, 1140, 1425, 1710}
                                             << QList<int>{142, 427, 712, 997, 1282, 1567, 1852};
        // The stagger follows the parity of y, not the row count: with an even step no row moves.
        QTest::newRow("100x20, even step down")
            << QSize(800, 600) << QSize(100, 20) << Steps(0, 90, 600) << Steps(0, 180, 800) << QList<int>{};
        // 21 + 70 = 91 is odd, so rows fall at even and odd y in turn, and every second one starts
        // at 180 / 2 = 90.
        QTest::newRow("100x21, odd step down") << QSize(800, 600) << QSize(100, 21) << Steps(0, 91, 600)
                                               << Steps(0, 180, 800) << Steps(90, 180, 800);
        // 101 + 80 = 181, and half of it is rounded down to 90.
        QTest::newRow("odd width halves down") << QSize(800, 600) << QSize(101, 21) << Steps(0, 91, 600)
                                               << Steps(0, 181, 800) << Steps(90, 181, 800);
        // The next tile would start at x = 580 or y = 470, both outside, so one cut tile remains.
        QTest::newRow("larger than the picture")
            << QSize(300, 200) << QSize(500, 400) << QList<int>{0} << QList<int>{0} << QList<int>{};
    }

    void TilePositions()
    {
        QFETCH(QSize, PictureSize);
        QFETCH(QSize, TileSize);
        QFETCH(QList<int>, Rows);
        QFETCH(QList<int>, EvenRowColumns);
        QFETCH(QList<int>, OddRowColumns);
        if (!IsScreenAtLeast(PictureSize))
            QSKIP("needs a larger primary screen");
        const QImage Tile = MarkedTile(TileSize, 77);
        const QString Path = SaveTile(QStringLiteral("tile.png"), Tile);
        QVERIFY(!Path.isEmpty());
        COMPARE_IMAGES(RenderMain(PictureSize, Path),
                       TiledImage(PictureSize, Tile, Rows, EvenRowColumns, OddRowColumns));
    }

    void ImagePathSetter_data()
    {
        QTest::addColumn<QStringList>("Paths");
        QTest::addColumn<QString>("Stored");
        const QString Default = QStringLiteral(":/image/chinese_logo.png");
        QTest::newRow("new picture") << QStringList{} << Default;
        QTest::newRow("a path") << QStringList{":/image/english_background.png"}
                                << ":/image/english_background.png";
        QTest::newRow("empty restores the default")
            << QStringList{":/image/english_background.png", ""} << Default;
    }

    void ImagePathSetter()
    {
        QFETCH(QStringList, Paths);
        QFETCH(QString, Stored);
        MainTestPicture Picture(100, 100, QColor(Background));
        for (const QString& Path : Paths)
            Picture.SetImage(Path);
        QCOMPARE(Picture.GetImagePath(), Stored);
        // The tile steps in the other tests rest on these two gaps: a 205x43 tile repeats every
        // 285 columns and 113 rows.
        QCOMPARE(Picture.GetHorizontalSpace(), 80);
        QCOMPARE(Picture.GetVerticalSpace(), 70);
    }

    void DefaultImageIsTiled()
    {
        if (!IsScreenAtLeast(QSize(1920, 1080)))
            QSKIP("needs a 1920x1080 primary screen");
        const QPixmap Logo(QStringLiteral(":/image/chinese_logo.png"));
        // The steps of 285, 113 and 142 below hold for this size only; a logo of another size
        // stops the test here.
        QCOMPARE(Logo.size(), QSize(205, 43));
        // Whatever the artwork shows, it lands where the tiles of its size belong.
        QPixmap Expected(1920, 1080);
        Expected.fill(QColor(Background));
        // drawPixmap blends transparent pixels with the background, where TiledImage would copy
        // them as they are.
        QPainter Painter(&Expected);
        for (int y = 0; y < 1080; y += 113)
            for (int x = (y % 2 == 1 ? 142 : 0); x < 1920; x += 285)
                Painter.drawPixmap(x, y, Logo);
        Painter.end();
        COMPARE_IMAGES(RenderMain(QSize(1920, 1080), QString()), Expected.toImage());
    }

    void UnloadableImageLeavesTheBackground_data()
    {
        QTest::addColumn<QString>("Path");
        QTest::newRow("missing file") << Directory.filePath(QStringLiteral("missing.png"));
        QTest::newRow("missing resource") << ":/image/missing.png";
        // SetImage takes an empty path as the default image, and QFINDTESTDATA returns an empty
        // string when it finds nothing, so this row needs the fixture to be found.
        QTest::newRow("not an image") << QFINDTESTDATA("fixtures/pictures/not-an-image.png");
    }

    void UnloadableImageLeavesTheBackground()
    {
        QFETCH(QString, Path);
        const QSize PictureSize(400, 300);
        COMPARE_IMAGES(RenderMain(PictureSize, Path),
                       PictureImages::Build(PictureSize, [](int, int) { return Background; }));
    }

    void ImageIsLoadedAtEveryDraw()
    {
        const QSize PictureSize(400, 300);
        const QSize TileSize(50, 30);
        const QImage First = MarkedTile(TileSize, 1);
        const QImage Second = MarkedTile(TileSize, 2);
        const QString Path = SaveTile(QStringLiteral("changing.png"), First);
        QVERIFY(!Path.isEmpty());
        MainTestPicture Picture(PictureSize.width(), PictureSize.height(), QColor(Background));
        Picture.SetImage(Path);
        // The steps are 30 + 70 = 100 and 50 + 80 = 130. Every row is at an even y, so there are
        // no shifted columns to pass; the last tile starts at 390 and shows 10 of its 50 columns.
        const QList<int> Rows = Steps(0, 100, 300);
        const QList<int> Columns = Steps(0, 130, 400);
        COMPARE_IMAGES(PictureImages::Render(Picture), TiledImage(PictureSize, First, Rows, Columns, {}));
        // The file changes under the same path and SetImage is not called again, so a tile kept
        // from the first draw would show here. Removing the file afterwards must clear the tiles
        // too.
        QVERIFY(!SaveTile(QStringLiteral("changing.png"), Second).isEmpty());
        COMPARE_IMAGES(PictureImages::Render(Picture), TiledImage(PictureSize, Second, Rows, Columns, {}));
        QVERIFY(QFile::remove(Path));
        COMPARE_IMAGES(PictureImages::Render(Picture),
                       PictureImages::Build(PictureSize, [](int, int) { return Background; }));
    }

    void TestAreaPlaysNoPart()
    {
        const QSize PictureSize(600, 400);
        const QString Path = SaveTile(QStringLiteral("area.png"), MarkedTile(QSize(60, 25), 9));
        QVERIFY(!Path.isEmpty());
        MainTestPicture Picture(PictureSize.width(), PictureSize.height(), QColor(Background));
        Picture.SetImage(Path);
        const QImage Whole = PictureImages::Render(Picture);
        // The area is smaller than the picture and away from its corner, so a picture that moved
        // or cut its tiles to it would differ from the first rendering.
        Picture.SetOrigin(100, 50);
        Picture.SetAreaSize(300, 200);
        COMPARE_IMAGES(PictureImages::Render(Picture), Whole);
    }
};

QTEST_MAIN(MainTestPictureTest)
#include "tst_maintestpicture.moc"
