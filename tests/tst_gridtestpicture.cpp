/*
 * Checks the six line patterns of GridTestPicture pixel by pixel against a second, purely
 * arithmetical description of them. A data row supplies mode, area, spacing and, for slanting
 * lines, the step and the side of the covered square. RenderGrid() draws the real picture, IsLit()
 * decides whether a coordinate should be lit, and the two images must match. The static step and
 * side calculations are tested on their own. Further tests cover moving the origin, the fallback
 * spacing and the values a new picture starts with.
 */
#include "pictures/GridTestPicture.h"
#include "screens/PrimaryScreen.h"
#include "tests/support/PictureImages.h"

#include <QTest>

#include <climits>

namespace
{
const QRgb Background = qRgb(10, 20, 30);
const QRgb LineColour = qRgb(0, 200, 100);

// What a pattern is expected to look like. Step and Side matter only to the slanting modes; rows
// for straight lines pass 0, which works because modes 0, 1 and 4 never reach the division by
// Step. Space must not be 0. Step and Side are 64-bit so that the huge-spacing rows can hold 1 <<
// 40 and add it to a coordinate without overflow.
struct Grid
{
    QRect Area;
    int Space;
    qint64 Step;
    qint64 Side;
};

qint64 Modulo(qint64 pValue, qint64 pDivisor)
{
    // The C++ remainder takes the sign of the dividend, so the divisor is added before reducing
    // again. For -3 and 8: -3 % 8 is -3, plus 8 is 5, so the result stays in 0 to 7. The divisor
    // must be positive.
    return ((pValue % pDivisor) + pDivisor) % pDivisor;
}

// Each pattern as the set of pixels it lights, stated independently of how the lines are drawn.
bool IsOnHorizontal(const Grid& pGrid, qint64 x, qint64 y)
{
    // QRect::bottom() is top + height - 1, so the rows stop inside the area, while a line runs to
    // left + width, one pixel beyond right(). Area (3, 4, 50, 21) with spacing 5 lights rows 4, 9,
    // 14, 19 and 24, from x = 3 to 53.
    const QRect& A = pGrid.Area;
    return y >= A.top() && y <= A.bottom() && (y - A.top()) % pGrid.Space == 0 && x >= A.left() &&
           x <= A.left() + A.width();
}

bool IsOnVertical(const Grid& pGrid, qint64 x, qint64 y)
{
    // The mirror case: columns stop at right(), and the lines reach one pixel below bottom().
    const QRect& A = pGrid.Area;
    return x >= A.left() && x <= A.right() && (x - A.left()) % pGrid.Space == 0 && y >= A.top() &&
           y <= A.top() + A.height();
}

bool IsInSquare(const Grid& pGrid, qint64 x, qint64 y)
{
    // Both far edges count, so the square is Side + 1 pixels wide and high.
    const QRect& A = pGrid.Area;
    return x >= A.left() && x <= A.left() + pGrid.Side && y >= A.top() && y <= A.top() + pGrid.Side;
}

// Lines x - y = const, pGrid.Step apart along the axes, across the square from the origin.
bool IsOnRightSlanting(const Grid& pGrid, qint64 x, qint64 y)
{
    return IsInSquare(pGrid, x, y) &&
           Modulo((x - pGrid.Area.left()) - (y - pGrid.Area.top()), pGrid.Step) == 0;
}

// Lines x + y = const.
bool IsOnLeftSlanting(const Grid& pGrid, qint64 x, qint64 y)
{
    return IsInSquare(pGrid, x, y) &&
           Modulo((x - pGrid.Area.left()) + (y - pGrid.Area.top()), pGrid.Step) == 0;
}

bool IsLit(int pMode, const Grid& pGrid, int x, int y)
{
    switch (pMode)
    {
    case 0:
        return IsOnHorizontal(pGrid, x, y);
    case 1:
        return IsOnVertical(pGrid, x, y);
    case 2:
        return IsOnRightSlanting(pGrid, x, y);
    case 3:
        return IsOnLeftSlanting(pGrid, x, y);
    case 4:
        return IsOnHorizontal(pGrid, x, y) || IsOnVertical(pGrid, x, y);
    case 5:
        return IsOnRightSlanting(pGrid, x, y) || IsOnLeftSlanting(pGrid, x, y);
    default:
        return false;
    }
}

QImage RenderGrid(QSize pPicture, int pMode, QRect pArea, int pSpace)
{
    GridTestPicture Picture(pPicture.width(), pPicture.height(), QColor(Background));
    Picture.SetOrigin(pArea.x(), pArea.y());
    Picture.SetAreaSize(pArea.width(), pArea.height());
    Picture.SetGridMode(pMode);
    Picture.SetLineSpace(pSpace);
    Picture.SetColor(QColor(LineColour));
    return PictureImages::Render(Picture);
}

bool IsScreenAtLeast(QSize pSize)
{
    return PrimaryScreen::Width() >= pSize.width() && PrimaryScreen::Height() >= pSize.height();
}
} // namespace

class GridTestPictureTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void SlantingStepAndSquare_data()
    {
        QTest::addColumn<int>("Space");
        QTest::addColumn<QSize>("Area");
        QTest::addColumn<int>("Step");
        QTest::addColumn<int>("Side");
        // Slanting lines a given spacing apart are spacing * sqrt(2) apart along an axis, and the
        // expected steps are that value rounded up: 10 gives 14.14, so 15, and 20 gives 28.28, so
        // 29.
        const QList<int> Spaces{1, 5, 10, 20, 100};
        const QList<int> Steps{2, 8, 15, 29, 142};
        const QList<QSize> Areas{{1920, 1080}, {1366, 768}, {800, 600}};
        // One list per area, one entry per spacing: the smallest multiple of the step that covers
        // the longer edge. For 1920 and step 29, 66 * 29 = 1914 is too short, so 67 * 29 = 1943.
        const QList<QList<int>> Sides{
            {1920, 1920, 1920, 1943, 1988}, {1366, 1368, 1380, 1392, 1420}, {800, 800, 810, 812, 852}};
        for (int AreaIndex = 0; AreaIndex < Areas.size(); ++AreaIndex)
            for (int Index = 0; Index < Spaces.size(); ++Index)
                QTest::addRow("spacing %d on %dx%d", Spaces[Index], Areas[AreaIndex].width(),
                              Areas[AreaIndex].height())
                    << Spaces[Index] << Areas[AreaIndex] << Steps[Index] << Sides[AreaIndex][Index];
        QTest::newRow("higher than wide") << 10 << QSize(300, 1000) << 15 << 1005;
        QTest::newRow("one pixel") << 1 << QSize(1, 1) << 2 << 2;
        QTest::newRow("spacing 3") << 3 << QSize(100, 50) << 5 << 100;
    }

    void SlantingStepAndSquare()
    {
        QFETCH(int, Space);
        QFETCH(QSize, Area);
        QFETCH(int, Step);
        QFETCH(int, Side);
        QCOMPARE(GridTestPicture::SlantingStep(Space), Step);
        QCOMPARE(GridTestPicture::SlantingSquareSide(Area.width(), Area.height(), Step), Side);
    }

    void HugeSpacingKeepsTheStepInRange()
    {
        // A spacing typed as a huge number must not wrap the step around to a negative value.
        const int Step = GridTestPicture::SlantingStep(INT_MAX);
        QVERIFY(Step > 10000);
        const int Side = GridTestPicture::SlantingSquareSide(1920, 1080, Step);
        // One step already spans the 1920 pixels, so the side is a single step.
        QCOMPARE(Side, Step);
        QVERIFY(Side <= INT_MAX / 4);
    }

    void LitPixels_data()
    {
        QTest::addColumn<int>("Mode");
        QTest::addColumn<QSize>("PictureSize");
        QTest::addColumn<QRect>("Area");
        QTest::addColumn<int>("Space");
        QTest::addColumn<qint64>("Step");
        QTest::addColumn<qint64>("Side");
        const QSize Small(200, 150);
        // Far larger than the picture, so just the first line of each direction is lit. It need
        // not equal the picture's own step, since all steps beyond the picture's size give the
        // same pixels.
        const qint64 Huge = qint64(1) << 40;
        QTest::newRow("horizontal, spacing 10, 100 high")
            << 0 << Small << QRect(0, 0, 150, 100) << 10 << 0LL << 0LL;
        QTest::newRow("horizontal, last row lit") << 0 << Small << QRect(3, 4, 50, 21) << 5 << 0LL << 0LL;
        QTest::newRow("horizontal, last row dark") << 0 << Small << QRect(3, 4, 50, 20) << 5 << 0LL << 0LL;
        QTest::newRow("vertical, spacing 7") << 1 << Small << QRect(0, 0, 100, 60) << 7 << 0LL << 0LL;
        QTest::newRow("vertical, spacing wider than the area")
            << 1 << Small << QRect(20, 10, 30, 40) << 50 << 0LL << 0LL;
        QTest::newRow("right slanting at 0,0") << 2 << Small << QRect(0, 0, 60, 40) << 5 << 8LL << 64LL;
        QTest::newRow("right slanting at 100,50") << 2 << Small << QRect(100, 50, 60, 40) << 5 << 8LL << 64LL;
        QTest::newRow("right slanting, higher than wide")
            << 2 << Small << QRect(10, 5, 30, 70) << 5 << 8LL << 72LL;
        QTest::newRow("right slanting, spacing 1") << 2 << Small << QRect(0, 0, 20, 10) << 1 << 2LL << 20LL;
        QTest::newRow("left slanting at 0,0") << 3 << Small << QRect(0, 0, 60, 40) << 5 << 8LL << 64LL;
        QTest::newRow("left slanting at 100,50") << 3 << Small << QRect(100, 50, 60, 40) << 5 << 8LL << 64LL;
        QTest::newRow("left slanting, cut off by the picture")
            << 3 << QSize(170, 120) << QRect(120, 100, 40, 15) << 3 << 5LL << 40LL;
        QTest::newRow("grid lines") << 4 << Small << QRect(5, 5, 50, 40) << 10 << 0LL << 0LL;
        QTest::newRow("slanting grid") << 5 << Small << QRect(5, 5, 50, 40) << 10 << 15LL << 60LL;
        QTest::newRow("mode 6 paints nothing") << 6 << Small << QRect(5, 5, 50, 40) << 10 << 0LL << 0LL;
        QTest::newRow("mode -1 paints nothing") << -1 << Small << QRect(5, 5, 50, 40) << 10 << 0LL << 0LL;
        for (int Mode = 0; Mode < 6; ++Mode)
            QTest::addRow("mode %d, huge spacing", Mode)
                << Mode << Small << QRect(5, 7, 100, 80) << INT_MAX << Huge << Huge;
        QTest::newRow("right slanting, 1920x1080, spacing 10")
            << 2 << QSize(1920, 1080) << QRect(0, 0, 1920, 1080) << 10 << 15LL << 1920LL;
        QTest::newRow("slanting grid, 1920x1080 at 35,20, spacing 20")
            << 5 << QSize(1920, 1080) << QRect(35, 20, 1885, 1060) << 20 << 29LL << 1885LL;
    }

    void LitPixels()
    {
        QFETCH(int, Mode);
        QFETCH(QSize, PictureSize);
        QFETCH(QRect, Area);
        QFETCH(int, Space);
        QFETCH(qint64, Step);
        QFETCH(qint64, Side);
        // A screen too small for the picture skips the row instead of failing it.
        if (!IsScreenAtLeast(PictureSize))
            QSKIP("needs a larger primary screen");
        const QImage Image = RenderGrid(PictureSize, Mode, Area, Space);
        const Grid Expected{Area, Space, Step, Side};
        COMPARE_IMAGES(Image, PictureImages::Build(PictureSize, [&](int x, int y) {
                           return IsLit(Mode, Expected, x, y) ? LineColour : Background;
                       }));
    }

    void SlantingPatternMovesWithTheOrigin_data()
    {
        QTest::addColumn<int>("Mode");
        QTest::newRow("right slanting") << 2;
        QTest::newRow("left slanting") << 3;
        QTest::newRow("slanting grid") << 5;
    }

    void SlantingPatternMovesWithTheOrigin()
    {
        QFETCH(int, Mode);
        const QSize PictureSize(300, 200);
        const QImage AtOrigin = RenderGrid(PictureSize, Mode, QRect(0, 0, 60, 40), 5);
        const QImage Moved = RenderGrid(PictureSize, Mode, QRect(100, 50, 60, 40), 5);
        // The covered square is 64 pixels wide, its lines end on its far edges inclusive.
        const QRect Square(0, 0, 65, 65);
        COMPARE_IMAGES(Moved.copy(Square.translated(100, 50)), AtOrigin.copy(Square));
        // The copy detaches from Moved at its first setPixel(), so Moved still holds the pattern
        // for the last check. With the square blanked out, whatever remains must be background,
        // which catches lines running outside it.
        QImage Outside = Moved;
        for (int y = 50; y < 50 + Square.height(); ++y)
            for (int x = 100; x < 100 + Square.width(); ++x)
                Outside.setPixel(x, y, Background);
        COMPARE_IMAGES(Outside, PictureImages::Build(PictureSize, [](int, int) { return Background; }));
        // Right slanting lines of the upper half start on the area's top-left corner.
        if (Mode == 2)
            QCOMPARE(Moved.pixel(100, 50), LineColour);
    }

    void LineSpaceFallsBackToTen_data()
    {
        QTest::addColumn<QList<int>>("Spaces");
        QTest::addColumn<int>("Stored");
        // An empty list calls no setter, which checks the constructed value.
        QTest::newRow("never set") << QList<int>{} << 10;
        QTest::newRow("0") << QList<int>{0} << 10;
        QTest::newRow("-3") << QList<int>{-3} << 10;
        QTest::newRow("1") << QList<int>{1} << 1;
        // The result is the default and not the 7 stored before; an invalid colour, in contrast,
        // leaves the old one in place.
        QTest::newRow("7, then 0") << QList<int>{7, 0} << 10;
        QTest::newRow("largest int") << QList<int>{INT_MAX} << INT_MAX;
    }

    void LineSpaceFallsBackToTen()
    {
        QFETCH(QList<int>, Spaces);
        QFETCH(int, Stored);
        GridTestPicture Picture(100, 100, QColor(Background));
        for (const int Space : Spaces)
            Picture.SetLineSpace(Space);
        QCOMPARE(Picture.GetLineSpace(), Stored);
    }

    void SettersKeepOrStoreTheirValues()
    {
        GridTestPicture Picture(100, 100, QColor(Background));
        QCOMPARE(Picture.GetColor(), QColor(255, 0, 0));
        QCOMPARE(Picture.GetGridMode(), 0);
        Picture.SetColor(QColor(0, 0, 128));
        // Must come before the call that warns; the test also fails if the warning never appears.
        QTest::ignoreMessage(QtWarningMsg, "QColor::fromRgb: RGB parameters out of range");
        Picture.SetColor(QColor::fromRgb(300, 0, 0));
        QCOMPARE(Picture.GetColor(), QColor(0, 0, 128));
        // Unknown modes are stored as given, unlike invalid colours; LitPixels shows that they
        // paint nothing.
        Picture.SetGridMode(6);
        QCOMPARE(Picture.GetGridMode(), 6);
        Picture.SetGridMode(-1);
        QCOMPARE(Picture.GetGridMode(), -1);
    }

    void NewPictureDrawsRedLinesTenApart()
    {
        GridTestPicture Picture(100, 100, QColor(Background));
        const QImage Image = PictureImages::Render(Picture);
        // With no origin or size set, the area is the whole 100 by 100 picture: rows 0, 10 and so
        // on up to 90 are red. Step and side stay 0 because IsOnHorizontal() does not read them.
        const Grid Expected{QRect(0, 0, 100, 100), 10, 0, 0};
        COMPARE_IMAGES(Image, PictureImages::Build(Image.size(), [&](int x, int y) {
                           return IsOnHorizontal(Expected, x, y) ? qRgb(255, 0, 0) : Background;
                       }));
    }
};

QTEST_MAIN(GridTestPictureTest)
#include "tst_gridtestpicture.moc"
