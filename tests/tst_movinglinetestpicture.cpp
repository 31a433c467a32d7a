/*
 * Checks a picture in which a line moves through an area, a fixed number of pixels per frame, and
 * comes back in at the start when it leaves the end. Expected builds the wanted image from the
 * line's first row or column, which the data tables give as worked-out numbers. The tests cover
 * the offset arithmetic, whole frames drawn from scratch, steps that repaint just the difference,
 * and the cache that AdvanceTo moves along. Steps are judged by one rule: the result must equal
 * the later frame drawn afresh.
 */
#include "pictures/MovingLineTestPicture.h"
#include "pictures/TenBitLevels.h"
#include "tests/support/PictureImages.h"

#include <QPainter>
#include <QTest>

namespace
{
const QRgb Background = qRgb(10, 20, 30);

// The picture at frame pFrame: the line's rows (or columns) are those whose distance past the
// line's first one, counted round the area, is below the width.
QImage Expected(QSize pPicture, QRect pArea, int pDirection, int pWidth, qint64 pFirst, QRgb pColour)
{
    return PictureImages::Build(pPicture, [&](int x, int y) {
        // This also protects the modulo below: an empty area contains no point, so Extent is never
        // 0 there.
        if (!pArea.contains(x, y))
            return Background;
        const qint64 Extent = pDirection == 1 ? pArea.width() : pArea.height();
        const qint64 Position = pDirection == 1 ? x - pArea.left() : y - pArea.top();
        // The remainder of a negative number is negative in C++, so the extent is added and the
        // remainder taken again. With 40 rows, first row 38 and width 5, row 2 gives -36, then 4,
        // and is coloured; row 3 gives 5 and is not. The line covers rows 38, 39, 0, 1 and 2.
        const qint64 Past = ((Position - pFirst) % Extent + Extent) % Extent;
        return Past < pWidth ? pColour : Background;
    });
}
} // namespace

class MovingLineTestPictureTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void OffsetAfterFrames_data()
    {
        // Frame and Offset are 64-bit columns, so their values are written as qint64; Qt Test
        // rejects a plain int in such a column.
        QTest::addColumn<qint64>("Frame");
        QTest::addColumn<int>("Speed");
        QTest::addColumn<int>("Extent");
        QTest::addColumn<qint64>("Offset");
        QTest::newRow("start") << qint64(0) << 1 << 100 << qint64(0);
        QTest::newRow("five frames") << qint64(5) << 1 << 100 << qint64(5);
        QTest::newRow("last row before the wrap") << qint64(99) << 1 << 100 << qint64(99);
        QTest::newRow("wraps to the top") << qint64(100) << 1 << 100 << qint64(0);
        // 34 frames of 3 make 102, which is 2 past the end of 100.
        QTest::newRow("three a frame, past the wrap") << qint64(34) << 3 << 100 << qint64(2);
        QTest::newRow("speed beyond the area") << qint64(1) << 250 << 100 << qint64(50);
        // The product of frame and speed is 7000000000000, far beyond 32 bits, so the calculation
        // has to stay in 64 bits.
        QTest::newRow("days of frames at 60 Hz") << qint64(1000000000000) << 7 << 1080 << qint64(520);
        QTest::newRow("huge frame, top speed") << (qint64(1) << 40) << 4096 << 2160 << qint64(736);
        // Taken as it stands, frame -3 would give a negative product; it is treated as the start
        // instead.
        QTest::newRow("negative frames count as 0") << qint64(-3) << 2 << 100 << qint64(0);
        // An extent of 0 must give offset 0 and not reach a division by it.
        QTest::newRow("empty area") << qint64(7) << 2 << 0 << qint64(0);
    }

    void OffsetAfterFrames()
    {
        QFETCH(qint64, Frame);
        QFETCH(int, Speed);
        QFETCH(int, Extent);
        QFETCH(qint64, Offset);
        QCOMPARE(MovingLineTestPicture::LineOffset(Frame, Speed, Extent), Offset);
    }

    void LineAtFrame_data()
    {
        QTest::addColumn<QRect>("Area");
        QTest::addColumn<int>("Direction");
        QTest::addColumn<int>("Width");
        QTest::addColumn<int>("Speed");
        QTest::addColumn<qint64>("Frame");
        QTest::addColumn<qint64>("First");
        QTest::newRow("defaults at start") << QRect(0, 0, 80, 50) << 0 << 1 << 1 << qint64(0) << qint64(0);
        QTest::newRow("down, after 7 frames")
            << QRect(3, 4, 60, 40) << 0 << 2 << 3 << qint64(7) << qint64(21);
        QTest::newRow("down, thick line wrapping")
            << QRect(3, 4, 60, 40) << 0 << 5 << 1 << qint64(38) << qint64(38);
        QTest::newRow("right, after 9 frames")
            << QRect(5, 0, 70, 30) << 1 << 3 << 2 << qint64(9) << qint64(18);
        QTest::newRow("right, wrapping") << QRect(5, 0, 70, 30) << 1 << 4 << 1 << qint64(68) << qint64(68);
        QTest::newRow("right, narrower than 8 columns")
            << QRect(1, 1, 5, 20) << 1 << 2 << 3 << qint64(3) << qint64(4);
        // Nine rows in an area of six colour the whole area, whatever the frame.
        QTest::newRow("line wider than the area")
            << QRect(0, 0, 50, 6) << 0 << 9 << 1 << qint64(2) << qint64(2);
        QTest::newRow("direction 2 is down") << QRect(0, 0, 50, 30) << 2 << 1 << 1 << qint64(4) << qint64(4);
    }

    void LineAtFrame()
    {
        QFETCH(QRect, Area);
        QFETCH(int, Direction);
        QFETCH(int, Width);
        QFETCH(int, Speed);
        QFETCH(qint64, Frame);
        QFETCH(qint64, First);
        const QRgb Colour = qRgb(200, 100, 50);
        MovingLineTestPicture Picture(100, 60, QColor(Background));
        Picture.SetOrigin(Area.x(), Area.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        Picture.SetDirection(Direction);
        Picture.SetLineWidth(Width);
        Picture.SetSpeed(Speed);
        Picture.SetColor(QColor(Colour));
        Picture.SetFrame(Frame);
        const QImage Wanted =
            Expected(QSize(100, 60), Area, Direction == 1 ? 1 : 0,
                     std::min(Width, Direction == 1 ? Area.width() : Area.height()), First, Colour);
        COMPARE_IMAGES(PictureImages::Render(Picture), Wanted);
        // The reference rendering must agree with the normal one, so both are held to the same
        // image.
        COMPARE_IMAGES(Picture.RenderReference(), Wanted);
    }

    // A step from one frame to another touches only the rows or columns that change, and leaves
    // the same pixels as drawing the later frame from scratch.
    void StepPaintsOnlyWhatChanged_data()
    {
        QTest::addColumn<int>("Direction");
        QTest::addColumn<int>("Width");
        QTest::addColumn<int>("Speed");
        QTest::addColumn<qint64>("From");
        QTest::addColumn<qint64>("To");
        // Counts the rows or columns cleared plus those newly painted. A line of 4 going from rows
        // 10-13 to 11-14 changes rows 10 and 14, so 2; at speed 5 it goes from 10-13 to 15-18
        // without overlap, so 8.
        QTest::addColumn<int>("ChangedLines");
        QTest::newRow("one row down") << 0 << 1 << 1 << qint64(10) << qint64(11) << 2;
        QTest::newRow("thick line overlapping itself") << 0 << 4 << 1 << qint64(10) << qint64(11) << 2;
        QTest::newRow("thick line, jump past itself") << 0 << 4 << 5 << qint64(2) << qint64(3) << 8;
        // Rows 39, 0 and 1 become 0, 1 and 2: row 39 is cleared and row 2 painted.
        QTest::newRow("across the wrap") << 0 << 3 << 1 << qint64(39) << qint64(40) << 2;
        QTest::newRow("right, a dropped frame") << 1 << 2 << 2 << qint64(5) << qint64(7) << 4;
        QTest::newRow("same frame") << 1 << 2 << 2 << qint64(5) << qint64(5) << 0;
    }

    void StepPaintsOnlyWhatChanged()
    {
        QFETCH(int, Direction);
        QFETCH(int, Width);
        QFETCH(int, Speed);
        QFETCH(qint64, From);
        QFETCH(qint64, To);
        QFETCH(int, ChangedLines);
        const QRect Area(2, 3, 50, 40);
        MovingLineTestPicture Picture(60, 50, QColor(Background));
        Picture.SetOrigin(Area.x(), Area.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        Picture.SetDirection(Direction);
        Picture.SetLineWidth(Width);
        Picture.SetSpeed(Speed);
        Picture.SetFrame(From);
        // The image has to show frame From before the step, because PaintStep leaves the unchanged
        // rows or columns as they are.
        QImage Shown = PictureImages::Render(Picture);
        QPainter Painter(&Shown);
        const QRegion Changed = Picture.PaintStep(Painter, From, To);
        Painter.end();
        // PaintStep also moves the picture to the later frame. The comparison below depends on it,
        // as Render then draws that frame from scratch.
        QCOMPARE(Picture.GetFrame(), To);
        COMPARE_IMAGES(Shown, PictureImages::Render(Picture));
        // Whole rows or columns of the area, no more than changed.
        int Lines = 0;
        // The rectangles of a QRegion do not overlap, so adding up their sizes counts no row or
        // column twice.
        for (const QRect& Part : Changed)
        {
            QVERIFY(Area.contains(Part));
            if (Direction == 1)
                QCOMPARE(Part.height(), Area.height());
            else
                QCOMPARE(Part.width(), Area.width());
            Lines += Direction == 1 ? Part.width() : Part.height();
        }
        QCOMPARE(Lines, ChangedLines);
    }

    // The cache moves on in place, as the display window asks frame by frame.
    void AdvanceMovesTheCache()
    {
        MovingLineTestPicture Picture(60, 50, QColor(Background));
        Picture.SetAreaSize(60, 50);
        Picture.SetLineWidth(2);
        // Nothing has been rendered yet, so no changed region is reported, but the frame number
        // still moves on.
        QVERIFY(Picture.AdvanceTo(3).isEmpty());
        QCOMPARE(Picture.GetFrame(), 3);
        QPixmap Target;
        Picture.RenderTo(&Target);
        // Pixmaps share their data until one is changed. Letting go of this one means the test
        // holds no second reference while the next step paints.
        Target = QPixmap();
        // The line goes from rows 3 and 4 to rows 4 and 5, so row 3 is cleared, row 5 is painted
        // and row 4 is not reported.
        QCOMPARE(Picture.AdvanceTo(4), QRegion(0, 3, 60, 1) + QRegion(0, 5, 60, 1));
        // At frame 49 of 50 rows, the second row of the line has wrapped to row 0.
        Picture.AdvanceTo(49);
        const QImage Cached = Picture.CachedImage().convertToFormat(QImage::Format_RGB32);
        const QImage Wanted = PictureImages::Build(
            QSize(60, 50), [](int, int y) { return y == 49 || y == 0 ? qRgb(255, 255, 255) : Background; });
        COMPARE_IMAGES(Cached, Wanted);
    }

    // At 10 bits a colour the steps write the program's own levels, as a picture painted at 8 bits
    // and widened has them; 43 is 173, where the toolkit's painter would make it 172.
    void AdvanceAtTenBitsKeepsTheLevels()
    {
        const auto SetUp = [](MovingLineTestPicture& pPicture) {
            pPicture.SetAreaSize(60, 50);
            pPicture.SetLineWidth(2);
            pPicture.SetColor(QColor(85, 43, 1));
        };
        // 43 occurs in the background as well as in the line's colour, so both the cleared and the
        // painted rows are tested with a level that shows the difference.
        const QColor Around(43, 170, 213);
        MovingLineTestPicture Moving(60, 50, Around);
        SetUp(Moving);
        Moving.SetBitDepth(10);
        // The cache is built at 10 bits for frame 0 first, so that AdvanceTo has something to step
        // from and writes its levels into a 10-bit image.
        Moving.RefreshCache();
        Moving.AdvanceTo(7);
        // Pictures share one cache; the other picture takes it over.
        const QImage Moved = Moving.CachedImage().copy();

        MovingLineTestPicture Still(60, 50, Around);
        SetUp(Still);
        // The comparison picture draws frame 7 directly, without a step and without SetBitDepth,
        // and its image is widened afterwards.
        Still.SetFrame(7);
        Still.RefreshCache();
        QImage Wanted = Still.CachedImage().copy();
        TenBitLevels::Widen(Wanted);
        QCOMPARE(Moved.format(), QImage::Format_RGB30);
        QCOMPARE(Moved, Wanted);
    }

    void SettersFallBack()
    {
        MovingLineTestPicture Picture(60, 50, QColor(Background));
        // Starting from 1 shows that the bad value resets the direction to 0 and does not just
        // leave it alone.
        Picture.SetDirection(1);
        Picture.SetDirection(-1);
        QCOMPARE(Picture.GetDirection(), 0);
        Picture.SetLineWidth(0);
        QCOMPARE(Picture.GetLineWidth(), 1);
        // One above 4096 falls back to 1, while 4096 itself is accepted as a speed below.
        Picture.SetLineWidth(4097);
        QCOMPARE(Picture.GetLineWidth(), 1);
        Picture.SetSpeed(-2);
        QCOMPARE(Picture.GetSpeed(), 1);
        Picture.SetSpeed(4096);
        QCOMPARE(Picture.GetSpeed(), 4096);
        Picture.SetColor(QColor());
        QCOMPARE(Picture.GetColor(), QColor(255, 255, 255));
    }
};

QTEST_MAIN(MovingLineTestPictureTest)
#include "tst_movinglinetestpicture.moc"
