/*
 * Checks the picture of white lines on a coloured background, where the lines at even offsets from
 * the area's origin leave single dark points between them. RenderPoints draws the real picture;
 * the expected one comes from small maps written by hand or, for large areas, from a formula over
 * the coordinates. Whole pictures are compared, so a stray pixel outside the area fails too.
 */
#include "pictures/PointTestPicture.h"
#include "tests/support/PictureImages.h"

#include <QTest>

namespace
{
const QRgb Background = qRgb(10, 20, 30);
const QRgb White = qRgb(255, 255, 255);

QImage RenderPoints(QSize pPicture, QRect pArea)
{
    PointTestPicture Picture(pPicture.width(), pPicture.height(), QColor(Background));
    Picture.SetOrigin(pArea.x(), pArea.y());
    Picture.SetAreaSize(pArea.width(), pArea.height());
    return PictureImages::Render(Picture);
}

// A map of the picture's top-left corner, one text per row: '#' white, '.' background. The rest
// of the picture must be background.
QImage FromMap(QSize pPicture, const QStringList& pMap)
{
    return PictureImages::Build(pPicture, [&](int x, int y) {
        // Rows may be shorter than the picture and the map may have fewer of them; both tests on
        // size come before the access, and whatever lies outside counts as background.
        if (y < pMap.size() && x < pMap[y].size() && pMap[y][x] == QLatin1Char('#'))
            return White;
        return Background;
    });
}
} // namespace

class PointTestPictureTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void SmallAreas_data()
    {
        QTest::addColumn<QRect>("Area");
        QTest::addColumn<QStringList>("Map");
        // Dark points at offsets (1,1), (3,1), (1,3), (3,3); the lines reach one pixel beyond the
        // area's last row and column.
        QTest::newRow("4x4 at 0,0") << QRect(0, 0, 4, 4) << QStringList{"#####.", "#.#...", "#####.",
                                                                        "#.#...", "#.#...", "......"};
        // With an odd origin the lattice moves along: the dark columns are x = 2 and 4.
        QTest::newRow("5x4 at 1,3") << QRect(1, 3, 5, 4)
                                    << QStringList{"........", "........", "........", ".######.", ".#.#.#..",
                                                   ".######.", ".#.#.#..", ".#.#.#..", "........"};
        // One pixel at (2,2) still gets its overhang to the right and below, while the corner
        // (3,3) stays dark.
        QTest::newRow("1x1") << QRect(2, 2, 1, 1) << QStringList{"....", "....", "..##", "..#."};
        QTest::newRow("2x1") << QRect(0, 0, 2, 1) << QStringList{"###", "#.."};
    }

    void SmallAreas()
    {
        QFETCH(QRect, Area);
        QFETCH(QStringList, Map);
        const QSize PictureSize(40, 30);
        COMPARE_IMAGES(RenderPoints(PictureSize, Area), FromMap(PictureSize, Map));
    }

    void LatticeOverTheArea_data()
    {
        QTest::addColumn<QSize>("PictureSize");
        QTest::addColumn<QRect>("Area");
        QTest::newRow("whole picture") << QSize(800, 800) << QRect(0, 0, 800, 800);
        // 3 + 298 = 301 and 1 + 200 = 201, so the area ends at the picture's edge and the overhang
        // falls outside.
        QTest::newRow("odd picture, odd origin") << QSize(301, 201) << QRect(3, 1, 298, 200);
        // The area ends at x = 110 and y = 76, so here the overhang at x = 111 and y = 77 is
        // visible inside the picture.
        QTest::newRow("odd size inside") << QSize(300, 200) << QRect(10, 20, 101, 57);
    }

    void LatticeOverTheArea()
    {
        QFETCH(QSize, PictureSize);
        QFETCH(QRect, Area);
        const QImage Image = RenderPoints(PictureSize, Area);
        COMPARE_IMAGES(Image, PictureImages::Build(PictureSize, [&](int x, int y) {
                           const int Column = x - Area.left();
                           const int Row = y - Area.top();
                           // The limits differ on purpose: a line must start inside the area (<)
                           // but runs one pixel past its end (<=). For 101 x 57 the columns 0, 2
                           // to 100 are lit down to row 57, and the rows 0, 2 to 56 across to
                           // column 101.
                           const bool IsOnColumn = Column >= 0 && Column < Area.width() && Column % 2 == 0 &&
                                                   Row >= 0 && Row <= Area.height();
                           const bool IsOnRow = Row >= 0 && Row < Area.height() && Row % 2 == 0 &&
                                                Column >= 0 && Column <= Area.width();
                           return IsOnColumn || IsOnRow ? White : Background;
                       }));
    }
};

QTEST_MAIN(PointTestPictureTest)
#include "tst_pointtestpicture.moc"
