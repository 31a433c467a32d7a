// Acceptance of the pictures from test mode 10 on: each stored test mode shows its picture on the
// real program, judged by the pixels on the screen. The expectations are built here from the
// pictures' definitions, not from the program's code.

#include "config/SettingsCatalogue.h"
#include "tests/support/E2eHarness.h"
#include "tests/support/ExpectedScreens.h"

#include <QDir>
#include <QTest>

#include <cmath>

using Settings = E2eHarness::Settings;

namespace
{
// Pixels are compared as RGB values, and qRgb sets the alpha to 255. Where a capture is read
// directly, LitLines masks the alpha off.
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

// Builds the settings a run starts from: the test mode, the language, the test area, and then the
// extra values of pValues, each given as section, key and number. The program reads them from the
// file written before it starts, so a picture is chosen without touching its controls.
Settings Store(int pMode, QRect pArea, const QList<std::pair<QString, QPair<QString, int>>>& pValues)
{
    Settings Result;
    Result[Sections::GlobalSetting][Keys::TestMode] = QString::number(pMode);
    Result[Sections::GlobalSetting][Keys::Language] = QStringLiteral("31");
    Result[Sections::DisplaySetting][Keys::OriginX] = QString::number(pArea.x());
    Result[Sections::DisplaySetting][Keys::OriginY] = QString::number(pArea.y());
    Result[Sections::DisplaySetting][Keys::TestAreaWidth] = QString::number(pArea.width());
    Result[Sections::DisplaySetting][Keys::TestAreaHeight] = QString::number(pArea.height());
    // Applied last, so an entry here replaces a value set above under the same section and key. Of
    // two entries with the same key, the later one wins.
    for (const auto& Value : pValues)
        Result[Value.first][Value.second.first] = QString::number(Value.second.second);
    return Result;
}

// Paints the expected screen by asking pColourAt for the colour of each pixel. The callback gets
// screen coordinates, not area coordinates, so it must colour the surroundings of the test area as
// well and subtract the area's origin itself.
QImage Build(QSize pScreen, const std::function<QRgb(int, int)>& pColourAt)
{
    QImage Image(pScreen, QImage::Format_RGB32);
    for (int y = 0; y < pScreen.height(); ++y)
        for (int x = 0; x < pScreen.width(); ++x)
            Image.setPixel(x, y, pColourAt(x, y));
    return Image;
}

// Column pColumn's band when pCount bands share pWidth columns, band k starting at k W / n.
int BandOf(int pColumn, int pWidth, int pCount)
{
    // The last band that starts at or before the column wins. With 301 columns and 8 bands the
    // starts round down to 0, 37, 75, 112, 150, 188, 225 and 263, so column 74 is still in band 1
    // and column 75 opens band 2. Bands therefore differ in width by a pixel. The 64-bit product
    // keeps k * W from overflowing.
    int Band = 0;
    for (int k = 0; k < pCount; ++k)
        if (qint64(k) * pWidth / pCount <= pColumn)
            Band = k;
    return Band;
}

// The rows (or columns) of the screen that are lit inside pArea: the lit pixels must fill whole
// rows (columns) of the area in one colour, and nothing outside may be lit.
QString LitLines(const QImage& pScreen, QRect pArea, bool pIsVertical, QRgb pColour, QList<int>* pLines)
{
    // The result is a fault text, or an empty string when the screen obeys the rule. The line
    // numbers go to pLines, counted from the area's top or left edge. After a fault the list may
    // hold the lines found so far, so callers must check the text first. The area must lie inside
    // the capture.
    pLines->clear();
    const int Count = pIsVertical ? pArea.width() : pArea.height();
    const int Along = pIsVertical ? pArea.height() : pArea.width();
    for (int y = 0; y < pScreen.height(); ++y)
        for (int x = 0; x < pScreen.width(); ++x)
            if (!pArea.contains(x, y) && (pScreen.pixel(x, y) & 0xFFFFFFu) != 0)
                return QStringLiteral("(%1,%2) outside the area is lit").arg(x).arg(y);
    for (int Line = 0; Line < Count; ++Line)
    {
        // A line counts as lit when all its pixels have pColour. Black pixels are allowed at first
        // and judged by the count afterwards; any third colour ends the check at once.
        int Lit = 0;
        for (int Step = 0; Step < Along; ++Step)
        {
            const int x = pArea.left() + (pIsVertical ? Line : Step);
            const int y = pArea.top() + (pIsVertical ? Step : Line);
            const QRgb Pixel = pScreen.pixel(x, y) & 0xFFFFFFu;
            if (Pixel == (pColour & 0xFFFFFFu))
                ++Lit;
            else if (Pixel != 0)
                return QStringLiteral("(%1,%2) is #%3").arg(x).arg(y).arg(Pixel, 6, 16, QLatin1Char('0'));
        }
        if (Lit == Along)
            pLines->append(Line);
        else if (Lit != 0)
            return QStringLiteral("line %1 is lit only in part").arg(Line);
    }
    return QString();
}
} // namespace

// Each picture is tested on a fresh run of the program: write the settings file, start, give the
// display window the focus, press F9 to take the panel off the picture, wait until a capture
// passes, then leave with Escape. The checks handed to WaitForScreen return an empty string for
// success and otherwise the reason the capture does not pass yet.
class E2ePicturesTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs this first and skips the test functions if it fails, so a missing display or
    // capture tool is reported once here and not as a wrong picture in each test.
    void initTestCase()
    {
        QVERIFY2(!E2eHarness::ScreenSize().isEmpty(), "xdotool cannot reach the X server named by DISPLAY");
        QVERIFY2(!E2eHarness::Capture().isNull(), "ImageMagick's import cannot capture the screen");
    }

    void StillPictures_data()
    {
        QTest::addColumn<Settings>("Stored");
        QTest::addColumn<QImage>("Expected");
        QTest::addColumn<QRegion>("Ignore");
        const QSize S = E2eHarness::ScreenSize();
        // 301 x 203 is 43 x 29 whole cells of 7 pixels, but 301 divides evenly by neither 8 nor
        // 32, so the bar and gray rows also test how band edges are rounded. The offset origin
        // shows whether a picture starts at the area and leaves the rest of the screen black.
        const QRect Area(30, 20, 301, 203);

        QTest::newRow("checkerboard, odd cells")
            << Store(TestModes::Checker, Area, {{Sections::CheckerTest, {Keys::CellSize, 7}}})
            << Build(S,
                     [&](int x, int y) {
                         if (!Area.contains(x, y))
                             return Black;
                         // Cells are counted from the area's corner, and the corner cell is white.
                         // Column 7 of the area is in cell 1, so it is black in the first row of
                         // cells. The contains test above keeps both differences from being
                         // negative, where integer division would round toward zero.
                         return ((x - Area.left()) / 7 + (y - Area.top()) / 7) % 2 == 0 ? White : Black;
                     })
            << QRegion();
        QTest::newRow("colour bars at 75 per cent")
            << Store(TestModes::ColorBar, Area, {{Sections::ColorBarTest, {Keys::Level, 75}}})
            << Build(S,
                     [&](int x, int y) {
                         if (!Area.contains(x, y))
                             return Black;
                         // The bits of each entry are red 4, green 2 and blue 1, which gives
                         // white, yellow, cyan, green, magenta, red, blue and black from left to
                         // right. At 75 per cent a lit channel is 255 * 0.75 = 191.25, cut to 191.
                         const int Bars[8] = {7, 6, 3, 2, 5, 4, 1, 0};
                         const int Lit = Bars[BandOf(x - Area.left(), Area.width(), 8)];
                         return qRgb(Lit & 4 ? 191 : 0, Lit & 2 ? 191 : 0, Lit & 1 ? 191 : 0);
                     })
            << QRegion();
        QTest::newRow("low gray, green, 32 steps")
            << Store(
                   TestModes::LowGray, Area,
                   {{Sections::LowGrayTest, {Keys::Channel, 1}}, {Sections::LowGrayTest, {Keys::Steps, 32}}})
            << Build(S,
                     [&](int x, int y) {
                         if (!Area.contains(x, y))
                             return Black;
                         // The band number is the green level itself: 0 in the leftmost band, 31
                         // in the rightmost.
                         return qRgb(0, BandOf(x - Area.left(), Area.width(), 32), 0);
                     })
            << QRegion();
        // The frame and the diagonals exactly; the label's middle band is left to the unit test.
        QTest::newRow("border and size")
            << Store(TestModes::Border, Area, {})
            << Build(S,
                     [&](int x, int y) {
                         if (!Area.contains(x, y))
                             return Black;
                         const int u = x - Area.left();
                         const int v = y - Area.top();
                         const int W = Area.width();
                         const int H = Area.height();
                         if (u == 0 || v == 0 || u == W - 1 || v == H - 1)
                             return White;
                         // Gives the row of the falling diagonal in column pU, rounded to the
                         // nearest pixel, and compares it with v. In column 75 that is 75 * 202 /
                         // 300 = 50.5, so row 51. Passing W - 1 - u mirrors it into the rising
                         // diagonal; both meet at column 150, row 101.
                         const auto Near = [&](int pU) {
                             return std::lround(double(pU) * (H - 1) / (W - 1)) == v;
                         };
                         return Near(u) || Near(W - 1 - u) ? White : Black;
                     })
            << QRegion(Area.left() + 1, Area.top() + Area.height() / 3, Area.width() - 2,
                       Area.height() / 3 + 1);
    }

    void StillPictures()
    {
        QFETCH(Settings, Stored);
        QFETCH(QImage, Expected);
        QFETCH(QRegion, Ignore);
        E2eHarness Program;
        QVERIFY(Program.WriteSettingsFile(E2eHarness::SettingsXml(Stored)));
        E2E_VERIFY(Program.Start(), Program);
        E2E_VERIFY(Program.FocusDisplayWindow(), Program);
        E2E_VERIFY(Program.Key(QStringLiteral("F9")), Program);
        const auto Shows = [&](const QImage& pScreen) {
            return ExpectedScreens::Difference(pScreen, Expected, Ignore);
        };
        E2E_VERIFY(Program.WaitForScreen(Shows), Program);
        E2E_VERIFY(Program.Key(QStringLiteral("Escape")), Program);
        E2E_VERIFY(Program.WaitForExit(), Program);
    }

    // The moving line: whole lines of the area in its colour, nothing else, and on the move.
    void MovingLine_data()
    {
        QTest::addColumn<int>("Direction");
        QTest::newRow("down") << 0;
        QTest::newRow("right") << 1;
    }

    void MovingLine()
    {
        QFETCH(int, Direction);
        const QRect Area(40, 30, 300, 200);
        const QRgb Colour = qRgb(0, 255, 0);
        E2eHarness Program;
        QVERIFY(Program.WriteSettingsFile(
            E2eHarness::SettingsXml(Store(TestModes::MovingLine, Area,
                                          {{Sections::MovingLineTest, {Keys::Direction, Direction}},
                                           {Sections::MovingLineTest, {Keys::LineWidth, 3}},
                                           {Sections::MovingLineTest, {Keys::Speed, 2}},
                                           {Sections::MovingLineTest, {Keys::Red, 0}},
                                           {Sections::MovingLineTest, {Keys::Green, 255}},
                                           {Sections::MovingLineTest, {Keys::Blue, 0}}}))));
        E2E_VERIFY(Program.Start(), Program);
        E2E_VERIFY(Program.FocusDisplayWindow(), Program);
        E2E_VERIFY(Program.Key(QStringLiteral("F9")), Program);
        // A capture may fall between the clearing of the old rows and the drawing of the new ones,
        // so one to two widths of lit lines pass; the first such capture is the reference.
        QList<int> First;
        const auto ShowsLine = [&](const QImage& pScreen) {
            QList<int> Lines;
            const QString Fault = LitLines(pScreen, Area, Direction == 1, Colour, &Lines);
            if (!Fault.isEmpty())
                return Fault;
            if (Lines.isEmpty() || Lines.size() > 6)
                return QStringLiteral("%1 lines lit").arg(Lines.size());
            if (First.isEmpty())
            {
                First = Lines;
                return QStringLiteral("one position seen");
            }
            return Lines == First ? QStringLiteral("the line stands still at %1").arg(First.first())
                                  : QString();
        };
        E2E_VERIFY(Program.WaitForScreen(ShowsLine), Program);
        E2E_VERIFY(Program.Key(QStringLiteral("Escape")), Program);
        E2E_VERIFY(Program.WaitForExit(), Program);
    }

    // Not part of the suite: take-screenshots.sh runs this to refresh the pictures of the README.
    void TakeScreenshots()
    {
        const QString Target = qEnvironmentVariable("LUMICHECK_SCREENSHOT_DIR");
        // Without the variable the function counts as skipped, not failed, so an ordinary run
        // starts no program here. The directory must already exist, because saving does not create
        // it.
        if (Target.isEmpty())
            QSKIP("LUMICHECK_SCREENSHOT_DIR is not set");
        const QSize S = E2eHarness::ScreenSize();
        const QRect Full(QPoint(0, 0), S);
        // The panel's navigation buttons, from its top-left corner at the screen's bottom-left.
        const QPoint Panel(0, S.height() - 379);
        // The offsets are tied to the panel's layout and to its height of 379. On a screen 768
        // pixels high the panel's top is at 389, so this click lands at (95, 624).
        const QPoint PatternButton = Panel + QPoint(95, 235);
        const QPoint AgingButton = Panel + QPoint(95, 265);
        const QPoint StartAgingButton = Panel + QPoint(490, 218);
        struct Shot
        {
            const char* File;
            Settings Stored;
            QList<QPoint> Clicks;
            bool IsPanelHidden;
        };
        const Shot Shots[] = {
            {"pattern-test.png",
             Store(TestModes::Checker, Full, {{Sections::CheckerTest, {Keys::CellSize, 32}}}),
             {PatternButton},
             false},
            {"color-bars.png", Store(TestModes::ColorBar, Full, {}), {PatternButton}, false},
            {"border-test.png", Store(TestModes::Border, Full, {}), {}, true},
            {"aging-test.png", Store(TestModes::Main, Full, {}), {AgingButton, StartAgingButton}, false},
        };
        for (const Shot& Item : Shots)
        {
            E2eHarness Program;
            QVERIFY(Program.WriteSettingsFile(E2eHarness::SettingsXml(Item.Stored)));
            E2E_VERIFY(Program.Start(), Program);
            E2E_VERIFY(Program.FocusDisplayWindow(), Program);
            if (Item.IsPanelHidden)
                E2E_VERIFY(Program.Key(QStringLiteral("F9")), Program);
            // The clicks go in list order with a pause after each, since the aging picture needs
            // the page opened by its first click before the second can reach the start button.
            for (const QPoint& Click : Item.Clicks)
            {
                E2E_VERIFY(Program.MoveMouse(Click), Program);
                E2E_VERIFY(Program.Click(1), Program);
                QTest::qWait(500);
            }
            // Two captures alike a moment apart: the panel has finished painting.
            QImage Last;
            // Last starts as a null image, so the first capture cannot match and at least two are
            // taken. The capture that passes is the one LastCapture saves below.
            const auto Settled = [&](const QImage& pCapture) {
                const bool IsSame = pCapture == Last;
                Last = pCapture;
                return IsSame ? QString() : QStringLiteral("still changing");
            };
            QTest::qWait(1000);
            E2E_VERIFY(Program.WaitForScreen(Settled), Program);
            QVERIFY(Program.LastCapture().save(QDir(Target).filePath(QLatin1String(Item.File)), "PNG", 0));
            E2E_VERIFY(Program.Key(QStringLiteral("Escape")), Program);
            E2E_VERIFY(Program.WaitForExit(), Program);
        }
    }
};

QTEST_MAIN(E2ePicturesTest)
#include "tst_e2e_pictures.moc"
