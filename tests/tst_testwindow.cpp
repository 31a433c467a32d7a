/*
 * Exercises the full-screen test window end to end, from its size and looks to the pixels that
 * reach the real screen. The tests build a window over the settings file that init writes, hand it
 * pictures through its DisplayTestPicture slot and mostly read the result back by grabbing the
 * desktop. The back buffer is read where the outcome must hold as soon as the slot returns, while
 * screen checks first poll, since painting arrives there later. Mouse moves are sent as synthetic
 * events and take effect at the next picture. A working display is needed, and the 10-bit test
 * also requires one of depth 24.
 */
#include "app/TestWindow.h"
#include "pictures/GrayTestPicture.h"
#include "pictures/TenBitLevels.h"
#include "settings/SettingWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// A settings file whose test mode has no picture, so the window shows only what a test hands it.
const QByteArray SilentSettings = "<!DOCTYPE SystemConfig>\n<SystemConfig>\n"
                                  "     <Section SectionName=\"GlobalSetting\">\n"
                                  "          <Key Name=\"TestMode\" Value=\"7\"/>\n"
                                  "     </Section>\n</SystemConfig>\n";

// Window id 0 stands for the whole desktop, so this sees what is really displayed, other windows
// included. Converting to RGB32 makes each pixel opaque and directly comparable with a qRgb value.
QImage GrabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Every 10-bit code along the rows, the three channels apart: a picture with levels finer than
// 8 bits.
class TenBitRamp : public TestPicture
{
  public:
    TenBitRamp() : TestPicture(0, 0, Qt::black) {}

    // The first level rises by one a pixel, the second falls, and the third rises every second
    // pixel, so swapped or merged channels show up. At pX = 1030 the levels are 6, 1017 and 515.
    // The first two repeat after 1024 pixels, the third after 2048.
    static quint32 At(int pX) { return TenBitLevels::Pixel(pX % 1024, 1023 - pX % 1024, pX / 2 % 1024); }

  protected:
    // Left empty so that the levels can come only from RepaintTenBit.
    void Draw() override {}
    // Writes each pixel as one packed 32-bit word. The value depends on the column alone, so all
    // rows are equal and a test may check any single one.
    bool RepaintTenBit() override
    {
        for (int Y = 0; Y < Pixmap->height(); ++Y)
        {
            auto* Row = reinterpret_cast<quint32*>(Pixmap->scanLine(Y));
            for (int X = 0; X < Pixmap->width(); ++X)
                Row[X] = At(X);
        }
        return true;
    }
};

// The control panel sits at the bottom-left; probe the screen well away from it.
QPoint ProbePoint(const QSize& pScreen)
{
    // On a screen 1920 wide this is (1900, 20), near the top-right corner.
    return QPoint(pScreen.width() - 20, 20);
}
} // namespace

class TestWindowTest : public QObject
{
    Q_OBJECT

  private:
    // Deletes its folder when the test object is destroyed, so the process must have left it by
    // then.
    QTemporaryDir WorkDir;
    QString StartDir;
    QSize Screen;

  private Q_SLOTS:
    // Runs once, before all tests. Moving into the temporary folder makes the relative settings
    // file name in init resolve there, leaving the folder the test was started from untouched.
    void initTestCase()
    {
        QVERIFY(WorkDir.isValid());
        StartDir = QDir::currentPath();
        QDir::setCurrent(WorkDir.path());
        Screen = QGuiApplication::primaryScreen()->geometry().size();
    }

    // Runs before each test and each data row, so every window starts from the same settings
    // whatever an earlier one saved. The file is flushed and closed when File goes out of scope,
    // before the test creates its window.
    void init()
    {
        QFile File(QStringLiteral("SystemConfig.xml"));
        QVERIFY(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(SilentSettings);
    }

    // Steps out of the temporary folder before WorkDir removes it.
    void cleanupTestCase() { QDir::setCurrent(StartDir); }

    void SizeFallsBackToTheScreen_data()
    {
        QTest::addColumn<QSize>("Requested");
        QTest::addColumn<bool>("IsScreenSize");
        QTest::newRow("zero") << QSize(0, 0) << true;
        QTest::newRow("negative") << QSize(-1, -10) << true;
        QTest::newRow("given") << QSize(300, 200) << false;
    }

    void SizeFallsBackToTheScreen()
    {
        QFETCH(QSize, Requested);
        QFETCH(bool, IsScreenSize);
        // The window is never shown here; its size and its back buffer must be right from
        // construction on.
        TestWindow DisplayWindow(nullptr, Requested.width(), Requested.height());
        const QSize Expected = IsScreenSize ? Screen : Requested;
        QCOMPARE(QSize(DisplayWindow.GetWindowWidth(), DisplayWindow.GetWindowHeight()), Expected);
        QCOMPARE(DisplayWindow.size(), Expected);
        QCOMPARE(DisplayWindow.GetBackBuffer()->size(), Expected);
    }

    void CoversThePrimaryScreenBlackAndBorderless()
    {
        TestWindow DisplayWindow(nullptr, Screen.width(), Screen.height());
        QVERIFY(DisplayWindow.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(DisplayWindow.cursor().shape(), Qt::BlankCursor);
        QVERIFY(DisplayWindow.hasMouseTracking());
        DisplayWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&DisplayWindow));
        QCOMPARE(DisplayWindow.geometry(), QRect(QPoint(0, 0), Screen));
        // Exposure does not mean the pixels have arrived, so this polls until they do. The plain
        // comparisons after it can then rely on a painted screen.
        QTRY_COMPARE(GrabScreen().pixel(ProbePoint(Screen)), qRgb(0, 0, 0));
        QCOMPARE(GrabScreen().pixel(Screen.width() / 2, 0), qRgb(0, 0, 0));
        QVERIFY(DisplayWindow.GetCurrentPicture() == nullptr);
    }

    void ShowsThePictureItIsHanded()
    {
        TestWindow DisplayWindow(nullptr, Screen.width(), Screen.height());
        DisplayWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&DisplayWindow));
        GrayTestPicture Picture(0, 0, Qt::black);
        Picture.SetOrigin(100, 50);
        Picture.SetAreaSize(200, 100);
        Picture.SetColor(QColor(0, 0, 255));
        // Called by name through the meta-object system. Window and test share a thread, so the
        // call is direct and the current picture can be checked at once.
        QMetaObject::invokeMethod(&DisplayWindow, "DisplayTestPicture", Q_ARG(TestPicture*, &Picture));
        QCOMPARE(DisplayWindow.GetCurrentPicture(), &Picture);

        QTRY_COMPARE(GrabScreen().pixel(100, 50), qRgb(0, 0, 255));
        const QImage Image = GrabScreen();
        // The area starts at (100, 50) and measures 200 by 100, so its last pixel is (299, 149).
        // The checks on x = 300 and x = 99 catch an edge that is off by one.
        QCOMPARE(Image.pixel(299, 149), qRgb(0, 0, 255));
        QCOMPARE(Image.pixel(300, 149), qRgb(0, 0, 0));
        QCOMPARE(Image.pixel(99, 50), qRgb(0, 0, 0));
        QCOMPARE(Image.pixel(ProbePoint(Screen)), qRgb(0, 0, 0));

        // A null picture changes nothing.
        QMetaObject::invokeMethod(&DisplayWindow, "DisplayTestPicture", Q_ARG(TestPicture*, nullptr));
        QCOMPARE(DisplayWindow.GetCurrentPicture(), &Picture);
        // Gives a wrong repaint time to appear. Polling would not do, as the old blue pixel would
        // match immediately.
        QTest::qWait(100);
        QCOMPARE(GrabScreen().pixel(100, 50), qRgb(0, 0, 255));
    }

    void MouseMoveShowsTheCrossAtTheNextPicture()
    {
        TestWindow DisplayWindow(nullptr, Screen.width(), Screen.height());
        DisplayWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&DisplayWindow));
        GrayTestPicture Picture(0, 0, Qt::black);
        Picture.SetColor(QColor(0, 0, 255));

        // Without a current picture a move is ignored.
        QMouseEvent Early(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&DisplayWindow, &Early);

        QMetaObject::invokeMethod(&DisplayWindow, "DisplayTestPicture", Q_ARG(TestPicture*, &Picture));
        // Still -1, so the early move was not stored and applied to the picture later.
        QCOMPARE(Picture.GetPointerX(), -1);
        const QPoint At(Screen.width() / 2, Screen.height() / 3);
        QMouseEvent Move(QEvent::MouseMove, QPointF(At), QPointF(At), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&DisplayWindow, &Move);
        QCOMPARE(QPoint(Picture.GetPointerX(), Picture.GetPointerY()), At);

        // The move itself repaints nothing; the next picture carries the cross.
        QCOMPARE(DisplayWindow.GetBackBuffer()->toImage().pixel(At.x(), 5), qRgb(0, 0, 255));
        // With redraw off, showing the same picture again must still bring up the cross.
        Picture.SetRedraw(false);
        QMetaObject::invokeMethod(&DisplayWindow, "DisplayTestPicture", Q_ARG(TestPicture*, &Picture));
        QCOMPARE(DisplayWindow.GetBackBuffer()->toImage().pixel(At.x(), 5), qRgb(255, 255, 255));
        QTRY_COMPARE(GrabScreen().pixel(At.x(), 5), qRgb(255, 255, 255));
        // Row 5 was probed for the vertical line, column 5 is probed for the horizontal one. The
        // pixel right of the vertical line must keep the picture's blue.
        QCOMPARE(GrabScreen().pixel(5, At.y()), qRgb(255, 255, 255));
        QCOMPARE(GrabScreen().pixel(At.x() + 1, 5), qRgb(0, 0, 255));
    }

    // A screen of 8 bits a colour (the test's X screen has depth 24) gets a 10-bit picture rounded
    // by the program's own rule, which differs from the toolkit's dropping of the low two bits in
    // a quarter of the codes; the Display Setting page says so until an 8-bit picture comes.
    void TenBitPictureIsRoundedOnAnEightBitScreen()
    {
        TestWindow DisplayWindow(nullptr, Screen.width(), Screen.height());
        DisplayWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&DisplayWindow));
        // The rounding and the warning checked below presuppose 8 bits a colour, so any other
        // depth stops the test here.
        QCOMPARE(DisplayWindow.screen()->depth(), 24);
        auto* Warning =
            DisplayWindow.GetSettingPanel()->findChild<QLabel*>(QStringLiteral("ScaleWarningLabel"));
        QVERIFY(Warning != nullptr);
        TenBitRamp Ramp;
        Ramp.SetBitDepth(10);
        QMetaObject::invokeMethod(&DisplayWindow, "DisplayTestPicture", Q_ARG(TestPicture*, &Ramp));
        QCOMPARE(Ramp.CachedImage().format(), QImage::Format_RGB30);

        // Scales 0..1023 onto 0..255 and rounds to nearest. Code 3 gives 0.75 and so 1, where
        // dropping the low two bits would give 0; 1023 gives 255.
        const auto Eight = [](int pCode) { return qRound(pCode * 255.0 / 1023.0); };
        const QImage Shown = DisplayWindow.GetBackBuffer()->toImage();
        // One row is enough because the ramp's rows are identical. A screen at least 1024 pixels
        // wide takes the first two levels through every code.
        for (int X = 0; X < Screen.width(); ++X)
        {
            const quint32 Code = TenBitRamp::At(X);
            const QRgb Expected = qRgb(Eight(TenBitLevels::Red(Code)), Eight(TenBitLevels::Green(Code)),
                                       Eight(TenBitLevels::Blue(Code)));
            QCOMPARE(Shown.pixel(X, 7), Expected);
        }
        QTRY_COMPARE(GrabScreen().pixel(ProbePoint(Screen)), Shown.pixel(ProbePoint(Screen)));
        // Only the end of the text is fixed, because the message also carries the screen's name,
        // which varies by machine.
        QVERIFY2(
            Warning->text().endsWith(QStringLiteral("shows 8 bits per colour: 10-bit levels are rounded.")),
            qPrintable(Warning->text()));
        QVERIFY(Warning->text().contains(DisplayWindow.screen()->name()));

        GrayTestPicture Gray(0, 0, Qt::black);
        Gray.SetColor(QColor(0, 0, 255));
        // An 8-bit picture follows the 10-bit one in the same window, which must clear the warning
        // again.
        QMetaObject::invokeMethod(&DisplayWindow, "DisplayTestPicture", Q_ARG(TestPicture*, &Gray));
        QTRY_COMPARE(GrabScreen().pixel(ProbePoint(Screen)), qRgb(0, 0, 255));
        QCOMPARE(Warning->text(), QString());
    }

    // Each move of the mouse shows on the screen at the next picture, not only the first one.
    void CrossFollowsEveryMove()
    {
        TestWindow DisplayWindow(nullptr, Screen.width(), Screen.height());
        DisplayWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&DisplayWindow));
        GrayTestPicture Picture(0, 0, Qt::black);
        Picture.SetColor(QColor(0, 0, 255));
        QMetaObject::invokeMethod(&DisplayWindow, "DisplayTestPicture", Q_ARG(TestPicture*, &Picture));
        Picture.SetRedraw(false);
        // The cross goes left, then part of the way back: on a 1920 wide screen x is 1796, 1746
        // and 1766. No column repeats, so a white pixel at the new x cannot be left over from an
        // earlier step.
        for (const QPoint At : {QPoint(Screen.width() - 124, 100), QPoint(Screen.width() - 174, 150),
                                QPoint(Screen.width() - 154, 200)})
        {
            QMouseEvent Move(QEvent::MouseMove, QPointF(At), QPointF(At), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&DisplayWindow, &Move);
            QMetaObject::invokeMethod(&DisplayWindow, "DisplayTestPicture", Q_ARG(TestPicture*, &Picture));
            QTRY_COMPARE(GrabScreen().pixel(At.x(), 5), qRgb(255, 255, 255));
            // The poll above has already seen the new cross, so the neighbouring pixel can be
            // compared without waiting.
            QCOMPARE(GrabScreen().pixel(At.x() - 1, 5), qRgb(0, 0, 255));
        }
    }
};

// Supplies main with the application object that the widgets need, then runs the private slots in
// the order they are declared.
QTEST_MAIN(TestWindowTest)
#include "tst_testwindow.moc"
