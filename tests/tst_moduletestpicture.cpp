/*
 * Checks ModuleTestPicture, which divides an area into modules with white lines and numbers them,
 * by comparing its output with an image built independently. ExpectedFrame computes fill and lines
 * pixel by pixel, WithLabels paints the text on top, and RenderModules sets up the real picture
 * from the same Modules value, so both sides describe one layout. Module sizes at the limit for
 * numbering come from SampleSize, because they depend on the fonts of the machine. The remaining
 * tests read settings back through the getters to pin down defaults and the handling of bad
 * values.
 */
#include "pictures/ModuleTestPicture.h"
#include "screens/PrimaryScreen.h"
#include "tests/support/PictureImages.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>

namespace
{
const QRgb Background = qRgb(10, 20, 30);
const QRgb White = qRgb(255, 255, 255);

// One layout, given to both the expected image and the rendered picture. Area is in picture
// pixels; Module need not divide it evenly and may even be larger than it.
struct Modules
{
    QRect Area;
    QSize Module;
    QRgb Fill;
};

// The area filled, with white lines on the first pixel of every module and just beyond the area's
// last column and row; no labels.
QImage ExpectedFrame(QSize pPicture, const Modules& pModules)
{
    const QRect& A = pModules.Area;
    return PictureImages::Build(pPicture, [&](int x, int y) {
        const int Column = x - A.left();
        const int Row = y - A.top();
        // Column and Row may equal the area's size here, because that is where the closing lines
        // lie. With an area 100 wide and modules 40 wide, columns 0, 40, 80 and 100 are white and
        // column 101 is background. When the area reaches the picture's edge, the closing line
        // falls outside the image and does not show.
        if (Column < 0 || Row < 0 || Column > A.width() || Row > A.height())
            return Background;
        if (Column % pModules.Module.width() == 0 || Column == A.width() ||
            Row % pModules.Module.height() == 0 || Row == A.height())
            return White;
        return pModules.Fill;
    });
}

// pLabels[r][c] is the label of the module in row r and column c, counted from the top-left.
// Each label is painted at the module's own place with the painter clipped to the module, so
// whatever does not fit is cut off at the module's edges.
QImage WithLabels(const QImage& pFrame, const Modules& pModules, const QList<QStringList>& pLabels)
{
    QPixmap Expected = QPixmap::fromImage(pFrame);
    QPainter Painter(&Expected);
    Painter.setPen(QColor(White));
    for (int Row = 0; Row < pLabels.size(); ++Row)
        for (int Column = 0; Column < pLabels[Row].size(); ++Column)
        {
            const QRect Rect(pModules.Area.topLeft() +
                                 QPoint(Column * pModules.Module.width(), Row * pModules.Module.height()),
                             pModules.Module);
            // Each call replaces the clip of the module before. Since TextDontClip lets text run
            // past Rect, this clip is what stops a wide label from spilling into its neighbour.
            Painter.setClipRect(Rect);
            Painter.drawText(Rect, Qt::AlignCenter | Qt::TextDontClip, pLabels[Row][Column]);
        }
    // Painting has to be finished before the pixmap is read back as an image.
    Painter.end();
    return Expected.toImage();
}

// Labels in rows of text, separated by spaces: {"1-1 2-1", "1-2 2-2"}.
QList<QStringList> LabelRows(const QStringList& pRows)
{
    QList<QStringList> Labels;
    // Every single space starts a new label, so a doubled space would add an empty label and shift
    // the rest of the row one column to the right.
    for (const QString& Row : pRows)
        Labels.append(Row.split(QLatin1Char(' ')));
    return Labels;
}

// The size of "8-8" in this font is the threshold to which the tests hold IsLabelFitting. It is
// measured at run time, as a fixed number would hold just for machines with the same font metrics.
QSize SampleSize()
{
    QFont Font(QStringLiteral("SimSun"), 12);
    Font.setWeight(QFont::Thin);
    return QFontMetrics(Font).boundingRect(QStringLiteral("8-8")).size();
}

// With both ascents left at true, module 1-1 is at the top-left. The background is the one
// ExpectedFrame uses outside the area, so the two images can be compared as a whole.
QImage RenderModules(QSize pPicture, const Modules& pModules, bool pIsNumbered,
                     bool pIsHorizontalAscent = true, bool pIsVerticalAscent = true)
{
    ModuleTestPicture Picture(pPicture.width(), pPicture.height(), QColor(Background));
    Picture.SetOrigin(pModules.Area.x(), pModules.Area.y());
    Picture.SetAreaSize(pModules.Area.width(), pModules.Area.height());
    Picture.SetModuleWidth(pModules.Module.width());
    Picture.SetModuleHeight(pModules.Module.height());
    Picture.SetColor(QColor(pModules.Fill));
    Picture.SetNumberDisplay(pIsNumbered);
    Picture.SetHorizontalAscent(pIsHorizontalAscent);
    Picture.SetVerticalAscent(pIsVerticalAscent);
    return PictureImages::Render(Picture);
}

bool IsScreenAtLeast(QSize pSize)
{
    return PrimaryScreen::Width() >= pSize.width() && PrimaryScreen::Height() >= pSize.height();
}
} // namespace

// Qt Test runs the private slots as tests. A slot with a partner ending in _data runs once per row
// that the partner adds, and QFETCH looks the values up by column name and type, so names and
// types must agree in both.
class ModuleTestPictureTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void Frames_data()
    {
        QTest::addColumn<QSize>("PictureSize");
        QTest::addColumn<QRect>("Area");
        QTest::addColumn<QSize>("Module");
        QTest::addColumn<bool>("IsNumbered");
        QTest::newRow("1920x1080 in 40x30, numbers off")
            << QSize(1920, 1080) << QRect(0, 0, 1920, 1080) << QSize(40, 30) << false;
        // 100 is two modules of 40 and a rest of 20, and 70 is two of 30 and a rest of 10. The
        // rests are still filled and closed by a line.
        QTest::newRow("100x70 in 40x30, partial modules framed")
            << QSize(200, 150) << QRect(0, 0, 100, 70) << QSize(40, 30) << false;
        QTest::newRow("100x70 at 13,7") << QSize(200, 150) << QRect(13, 7, 100, 70) << QSize(40, 30) << false;
        QTest::newRow("8x8 modules have no room for numbers")
            << QSize(200, 150) << QRect(5, 5, 100, 70) << QSize(8, 8) << true;
        // No module line falls inside the area, so what remains is the outline: columns 0 and 35,
        // rows 0 and 25, counted from the area's corner.
        QTest::newRow("module larger than the area")
            << QSize(200, 150) << QRect(20, 30, 35, 25) << QSize(40, 30) << true;
        // Every column and row is a multiple of 1, so the area and its closing lines become one
        // white block of 21x11 pixels.
        QTest::newRow("one-pixel modules") << QSize(60, 50) << QRect(2, 3, 20, 10) << QSize(1, 1) << true;
    }

    void Frames()
    {
        QFETCH(QSize, PictureSize);
        QFETCH(QRect, Area);
        QFETCH(QSize, Module);
        QFETCH(bool, IsNumbered);
        // Skipping ends the current data row; the smaller pictures in the other rows are still
        // tested.
        if (!IsScreenAtLeast(PictureSize))
            QSKIP("needs a larger primary screen");
        const Modules Expected{Area, Module, qRgb(0, 0, 200)};
        COMPARE_IMAGES(RenderModules(PictureSize, Expected, IsNumbered),
                       ExpectedFrame(PictureSize, Expected));
    }

    void NumberingOrientation_data()
    {
        QTest::addColumn<bool>("IsHorizontalAscent");
        QTest::addColumn<bool>("IsVerticalAscent");
        // One string for each row of modules, from top to bottom. A label is the column number,
        // then the row number, and the flags change just the side from which each is counted. With
        // three rows counted from the bottom, the top-left module is 1-3.
        QTest::addColumn<QStringList>("Labels");
        QTest::newRow("both ascending")
            << true << true << QStringList{"1-1 2-1 3-1 4-1", "1-2 2-2 3-2 4-2", "1-3 2-3 3-3 4-3"};
        QTest::newRow("rows from the bottom")
            << true << false << QStringList{"1-3 2-3 3-3 4-3", "1-2 2-2 3-2 4-2", "1-1 2-1 3-1 4-1"};
        QTest::newRow("columns from the right")
            << false << true << QStringList{"4-1 3-1 2-1 1-1", "4-2 3-2 2-2 1-2", "4-3 3-3 2-3 1-3"};
        QTest::newRow("both descending")
            << false << false << QStringList{"4-3 3-3 2-3 1-3", "4-2 3-2 2-2 1-2", "4-1 3-1 2-1 1-1"};
    }

    void NumberingOrientation()
    {
        QFETCH(bool, IsHorizontalAscent);
        QFETCH(bool, IsVerticalAscent);
        QFETCH(QStringList, Labels);
        const QSize PictureSize(250, 150);
        // 160 / 40 gives four columns and 90 / 30 gives three rows, with no partial modules, which
        // matches the label tables.
        const Modules Expected{QRect(20, 10, 160, 90), QSize(40, 30), qRgb(200, 0, 0)};
        // If the sample did not fit in 40x30 on this machine, no numbers would be expected and the
        // label comparison below would have no basis.
        QVERIFY(ModuleTestPicture::IsLabelFitting(40, 30));
        const QImage Image = RenderModules(PictureSize, Expected, true, IsHorizontalAscent, IsVerticalAscent);
        const QImage Frame = ExpectedFrame(PictureSize, Expected);
        // Guards against a label painter that paints nothing, which would make every row agree.
        QVERIFY(PictureImages::FirstDifference(Image, Frame) != QString());
        COMPARE_IMAGES(Image, WithLabels(Frame, Expected, LabelRows(Labels)));
    }

    void PartialModulesGetNoNumber()
    {
        const QSize PictureSize(200, 150);
        // Two whole modules fit each way, so four labels are expected; the strips 20 wide at the
        // right and 10 high at the bottom stay blank.
        const Modules Expected{QRect(0, 0, 100, 70), QSize(40, 30), qRgb(0, 120, 0)};
        COMPARE_IMAGES(
            RenderModules(PictureSize, Expected, true),
            WithLabels(ExpectedFrame(PictureSize, Expected), Expected, LabelRows({"1-1 2-1", "1-2 2-2"})));
    }

    void NewPictureNumbersTheWholeScreen()
    {
        if (!IsScreenAtLeast(QSize(1920, 1080)))
            QSKIP("needs a 1920x1080 primary screen");
        // No setter is called, so the area, module size, colour, numbering and directions compared
        // below are the defaults of a new picture.
        ModuleTestPicture Picture(1920, 1080, QColor(Background));
        const Modules Expected{QRect(0, 0, 1920, 1080), QSize(40, 30), qRgb(255, 0, 0)};
        QStringList Rows;
        // 1080 / 30 gives 36 rows and 1920 / 40 gives 48 columns, so the last label is 48-36.
        for (int Row = 1; Row <= 36; ++Row)
        {
            QStringList Labels;
            for (int Column = 1; Column <= 48; ++Column)
                Labels.append(QStringLiteral("%1-%2").arg(Column).arg(Row));
            Rows.append(Labels.join(QLatin1Char(' ')));
        }
        COMPARE_IMAGES(PictureImages::Render(Picture),
                       WithLabels(ExpectedFrame(QSize(1920, 1080), Expected), Expected, LabelRows(Rows)));
    }

    void NumbersNeedRoomForTheSample_data()
    {
        const QSize Sample = SampleSize();
        QTest::addColumn<QSize>("Module");
        QTest::addColumn<bool>("IsNumbered");
        QTest::newRow("exactly the sample") << Sample << true;
        // Width and height are reduced in separate rows, which shows that falling short in either
        // one is enough to drop the numbers.
        QTest::newRow("one pixel too narrow") << Sample - QSize(1, 0) << false;
        QTest::newRow("one pixel too low") << Sample - QSize(0, 1) << false;
    }

    void NumbersNeedRoomForTheSample()
    {
        QFETCH(QSize, Module);
        QFETCH(bool, IsNumbered);
        QCOMPARE(ModuleTestPicture::IsLabelFitting(Module.width(), Module.height()), IsNumbered);
        // The area starts at 4,3 and the picture is 10 larger each way, which leaves room for the
        // closing lines and some background on all sides.
        const QSize PictureSize(Module.width() * 3 + 10, Module.height() * 2 + 10);
        const Modules Expected{QRect(QPoint(4, 3), QSize(Module.width() * 3, Module.height() * 2)), Module,
                               qRgb(0, 0, 90)};
        const QImage Frame = ExpectedFrame(PictureSize, Expected);
        // Numbering is requested in each row, so missing labels can come just from the module
        // size.
        const QImage Image = RenderModules(PictureSize, Expected, true);
        if (IsNumbered)
            COMPARE_IMAGES(Image, WithLabels(Frame, Expected, LabelRows({"1-1 2-1 3-1", "1-2 2-2 3-2"})));
        else
            COMPARE_IMAGES(Image, Frame);
    }

    void LongLabelsAreCutAtTheModuleEdges()
    {
        // Modules just large enough for "8-8" still have to hold "11-11", which is wider.
        const QSize Module = SampleSize();
        // Without this condition no label would be cut and the comparison could not show clipping.
        // The width is taken in the application's font, not in the font SampleSize measures.
        QVERIFY(QFontMetrics(QGuiApplication::font()).boundingRect(QStringLiteral("11-11")).width() >
                Module.width());
        // Eleven modules each way are needed to reach 11-11, the label in the bottom-right module.
        const QSize PictureSize(Module.width() * 11 + 10, Module.height() * 11 + 10);
        const Modules Expected{QRect(QPoint(5, 5), QSize(Module.width() * 11, Module.height() * 11)), Module,
                               qRgb(0, 60, 60)};
        QStringList Rows;
        for (int Row = 1; Row <= 11; ++Row)
        {
            QStringList Labels;
            for (int Column = 1; Column <= 11; ++Column)
                Labels.append(QStringLiteral("%1-%2").arg(Column).arg(Row));
            Rows.append(Labels.join(QLatin1Char(' ')));
        }
        COMPARE_IMAGES(RenderModules(PictureSize, Expected, true),
                       WithLabels(ExpectedFrame(PictureSize, Expected), Expected, LabelRows(Rows)));
    }

    // The accepted range runs from 1 to the screen's size, both included. Outside it the width
    // becomes 40 and the height 30.
    void ModuleSizeFallbacks_data()
    {
        QTest::addColumn<int>("Width");
        QTest::addColumn<int>("Height");
        QTest::addColumn<QSize>("Stored");
        const int ScreenWidth = PrimaryScreen::Width();
        const int ScreenHeight = PrimaryScreen::Height();
        QTest::newRow("0 x 100000") << 0 << 100000 << QSize(40, 30);
        QTest::newRow("negative") << -5 << -1 << QSize(40, 30);
        QTest::newRow("one pixel") << 1 << 1 << QSize(1, 1);
        QTest::newRow("screen size") << ScreenWidth << ScreenHeight << QSize(ScreenWidth, ScreenHeight);
        QTest::newRow("beyond the screen") << ScreenWidth + 1 << ScreenHeight + 1 << QSize(40, 30);
    }

    void ModuleSizeFallbacks()
    {
        QFETCH(int, Width);
        QFETCH(int, Height);
        QFETCH(QSize, Stored);
        ModuleTestPicture Picture(100, 100, QColor(Background));
        // Valid sizes that differ from the defaults come first. A setter that merely ignored a bad
        // value would leave 17x19 behind, so the expected 40x30 proves a reset.
        Picture.SetModuleWidth(17);
        Picture.SetModuleHeight(19);
        Picture.SetModuleWidth(Width);
        Picture.SetModuleHeight(Height);
        QCOMPARE(QSize(Picture.GetModuleWidth(), Picture.GetModuleHeight()), Stored);
    }

    void SettersKeepOrStoreTheirValues()
    {
        // The defaults are read before any setter runs; the values set afterwards differ from
        // them, so a setter without effect would be noticed.
        ModuleTestPicture Picture(100, 100, QColor(Background));
        QCOMPARE(Picture.GetColor(), QColor(255, 0, 0));
        QCOMPARE(QSize(Picture.GetModuleWidth(), Picture.GetModuleHeight()), QSize(40, 30));
        QVERIFY(Picture.GetNumberDisplay());
        QVERIFY(Picture.GetHorizontalAscent());
        QVERIFY(Picture.GetVerticalAscent());
        Picture.SetColor(QColor(0, 0, 128));
        // The expected warning must be announced before the call that causes it. 300 is out of
        // range, so fromRgb returns an invalid colour, and SetColor then keeps the earlier one
        // instead of going back to red.
        QTest::ignoreMessage(QtWarningMsg, "QColor::fromRgb: RGB parameters out of range");
        Picture.SetColor(QColor::fromRgb(0, 300, 0));
        QCOMPARE(Picture.GetColor(), QColor(0, 0, 128));
        Picture.SetNumberDisplay(false);
        Picture.SetHorizontalAscent(false);
        Picture.SetVerticalAscent(false);
        QVERIFY(!Picture.GetNumberDisplay());
        QVERIFY(!Picture.GetHorizontalAscent());
        QVERIFY(!Picture.GetVerticalAscent());
    }
};

// Supplies main() with the application object that fonts and pixmaps need. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ModuleTestPictureTest)
#include "tst_moduletestpicture.moc"
