// A move of the cross repaints only the pixels the old and the new cross cover. Whatever the path
// of the pointer, over its own label, along and beyond the screen's edges, between pictures, the
// window must show exactly the picture with one cross: in its back buffer and on the screen.

#include "app/TestWindow.h"
#include "pictures/GrayTestPicture.h"
#include "pictures/GridTestPicture.h"
#include "settings/SettingWindow.h"
#include "tests/support/PictureImages.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPalette>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace
{
// A settings file whose test mode has no picture, so the window shows only what a test hands it.
const QByteArray SilentSettings = "<!DOCTYPE SystemConfig>\n<SystemConfig>\n"
                                  "     <Section SectionName=\"GlobalSetting\">\n"
                                  "          <Key Name=\"TestMode\" Value=\"7\"/>\n"
                                  "     </Section>\n</SystemConfig>\n";

void Hand(TestWindow& pWindow, TestPicture& pPicture)
{
    QMetaObject::invokeMethod(&pWindow, "DisplayTestPicture", Q_ARG(TestPicture*, &pPicture));
}

QImage Shown(const TestWindow& pWindow)
{
    return pWindow.palette().brush(QPalette::Window).texture().toImage();
}

QImage GrabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Collects the regions the window paints.
class PaintRecorder : public QObject
{
  public:
    QRegion Painted;
    int Paints = 0;

  protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
        {
            Painted += static_cast<QPaintEvent*>(pEvent)->region();
            ++Paints;
        }
        return QObject::eventFilter(pWatched, pEvent);
    }
};

qint64 Area(const QRegion& pRegion)
{
    qint64 Sum = 0;
    for (const QRect& Part : pRegion)
        Sum += qint64(Part.width()) * Part.height();
    return Sum;
}

// A pointer path: small steps over the cross's own label, both edges and corners, the pointer at
// the width and height (a line just beyond the frame) and without a cross.
std::vector<QPoint> Path(const QSize& pScreen)
{
    const int W = pScreen.width();
    const int H = pScreen.height();
    return {{200, 200},
            {201, 200},
            {204, 198},
            {210, 190},
            {230, 185},
            {231, 170},
            {260, 205},
            {W - 1, 300},
            {W - 3, 302},
            {W - 40, 300},
            {W, 310},
            {W - 60, 0},
            {W - 60, 2},
            {W - 61, 9},
            {500, 1},
            {0, 0},
            {1, 1},
            {0, H - 1},
            {W - 1, H - 1},
            {W, H},
            {-1, -1},
            {W / 2, H / 2},
            {-1, H / 3},
            {W / 3, H / 3},
            {W / 3 + 2, H / 3 + 12},
            {W / 3 - 5, H / 3 + 3},
            {W / 2 + 1, 15},
            {W / 2 + 1, 16}};
}
} // namespace

class CrossRepaintTest : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir WorkDir;
    QString StartDir;
    QSize Screen;

    // A window over the whole screen, shown, with its panel out of the way.
    void ShowWindow(TestWindow& pWindow)
    {
        pWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pWindow));
        QCoreApplication::processEvents();
        pWindow.GetSettingPanel()->hide();
        QCoreApplication::processEvents();
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(WorkDir.isValid());
        StartDir = QDir::currentPath();
        QDir::setCurrent(WorkDir.path());
        QFile File(QStringLiteral("SystemConfig.xml"));
        QVERIFY(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(SilentSettings);
        Screen = QGuiApplication::primaryScreen()->geometry().size();
    }

    void cleanupTestCase() { QDir::setCurrent(StartDir); }

    // After every move the back buffer is the picture with the cross at its new place, and so is
    // the screen once the window has repainted.
    void EveryMoveShowsThePictureAndOneCross()
    {
        TestWindow DisplayWindow(nullptr, Screen.width(), Screen.height());
        ShowWindow(DisplayWindow);
        GridTestPicture Grid(0, 0, QColor(0, 0, 60));
        Grid.SetGridMode(5);
        Grid.SetLineSpace(7);
        Grid.SetColor(QColor(0, 200, 0));
        Grid.SetPointer(100, 100);
        Hand(DisplayWindow, Grid);
        Grid.SetRedraw(false);
        const qint64 Frame = DisplayWindow.GetBackBuffer()->cacheKey();
        int Step = 0;
        for (const QPoint& At : Path(Screen))
        {
            ++Step;
            Grid.SetPointer(At.x(), At.y());
            Hand(DisplayWindow, Grid);
            const QImage Expected = Grid.RenderReference();
            const QString Difference = PictureImages::FirstDifference(Shown(DisplayWindow), Expected);
            QVERIFY2(Difference.isEmpty(), qPrintable(QStringLiteral("step %1 at (%2,%3), back buffer: %4")
                                                          .arg(Step)
                                                          .arg(At.x())
                                                          .arg(At.y())
                                                          .arg(Difference)));
            QTRY_VERIFY2(PictureImages::FirstDifference(GrabScreen(), Expected).isEmpty(),
                         qPrintable(QStringLiteral("step %1 at (%2,%3), screen: %4")
                                        .arg(Step)
                                        .arg(At.x())
                                        .arg(At.y())
                                        .arg(PictureImages::FirstDifference(GrabScreen(), Expected))));
        }
        // The moves wrote into the frame the window shows; none made a frame of its own.
        QCOMPARE(DisplayWindow.GetBackBuffer()->cacheKey(), Frame);
    }

    // Moves that come faster than the window repaints add up their regions: the screen still ends
    // with the last cross only.
    void MovesBetweenRepaintsAddUp()
    {
        TestWindow DisplayWindow(nullptr, Screen.width(), Screen.height());
        ShowWindow(DisplayWindow);
        GrayTestPicture Gray(0, 0, Qt::black);
        Gray.SetOrigin(50, 40);
        Gray.SetAreaSize(Screen.width() / 2, Screen.height() / 2);
        Gray.SetColor(QColor(0, 0, 255));
        Hand(DisplayWindow, Gray);
        Gray.SetRedraw(false);
        for (const QPoint& At : Path(Screen))
        {
            Gray.SetPointer(At.x(), At.y());
            Hand(DisplayWindow, Gray);
        }
        const QImage Expected = Gray.RenderReference();
        COMPARE_IMAGES(Shown(DisplayWindow), Expected);
        QTRY_VERIFY(PictureImages::FirstDifference(GrabScreen(), Expected).isEmpty());
        COMPARE_IMAGES(GrabScreen(), Expected);
    }

    // A move of the cross repaints the old and the new cross and nothing else; a new pattern
    // repaints the whole window.
    void AMoveRepaintsOnlyTheCross()
    {
        TestWindow DisplayWindow(nullptr, Screen.width(), Screen.height());
        ShowWindow(DisplayWindow);
        PaintRecorder Recorder;
        DisplayWindow.installEventFilter(&Recorder);
        GrayTestPicture Gray(0, 0, Qt::black);
        Gray.SetColor(QColor(0, 0, 255));
        Gray.SetPointer(300, 200);
        Hand(DisplayWindow, Gray);
        QTRY_VERIFY(Recorder.Paints > 0);
        QTRY_COMPARE(Recorder.Painted, QRegion(DisplayWindow.rect()));

        Gray.SetRedraw(false);
        for (const QPoint& At :
             {QPoint(305, 203), QPoint(Screen.width() - 2, 10), QPoint(0, Screen.height() - 1)})
        {
            const QRegion Before = Gray.PointerRegion();
            Gray.SetPointer(At.x(), At.y());
            const QRegion After = Gray.PointerRegion();
            Recorder.Painted = QRegion();
            Recorder.Paints = 0;
            Hand(DisplayWindow, Gray);
            QTRY_VERIFY(Recorder.Paints > 0);
            QCoreApplication::processEvents();
            QVERIFY(!Recorder.Painted.isEmpty());
            QCOMPARE(Recorder.Painted - (Before + After), QRegion());
            // Two lines each way and two labels: a sliver of the screen.
            QVERIFY2(Area(Recorder.Painted) < 3 * qint64(Screen.width() + Screen.height()) + 4000,
                     qPrintable(QString::number(Area(Recorder.Painted))));
        }

        // A new pattern is a new picture on the whole screen.
        Recorder.Painted = QRegion();
        Gray.SetColor(QColor(255, 0, 0));
        Gray.SetRedraw(true);
        Hand(DisplayWindow, Gray);
        QTRY_COMPARE(Recorder.Painted, QRegion(DisplayWindow.rect()));
        DisplayWindow.removeEventFilter(&Recorder);
    }

    // Pictures in turn and patterns redrawn under a cross: every frame is written into the same
    // pixels, and the window shows each as it is.
    void PicturesTakeTurnsInOneFrame()
    {
        TestWindow DisplayWindow(nullptr, Screen.width(), Screen.height());
        ShowWindow(DisplayWindow);
        GrayTestPicture Gray(0, 0, Qt::black);
        Gray.SetColor(QColor(0, 0, 255));
        Gray.SetPointer(120, 130);
        GridTestPicture Grid(0, 0, Qt::black);
        Grid.SetGridMode(2);
        Grid.SetPointer(400, 300);
        Hand(DisplayWindow, Gray);
        const uchar* const Pixels = DisplayWindow.GetBackBuffer()->toImage().constBits();
        const qint64 Frame = DisplayWindow.GetBackBuffer()->cacheKey();

        Hand(DisplayWindow, Grid);
        COMPARE_IMAGES(Shown(DisplayWindow), Grid.RenderReference());
        QVERIFY(!Gray.HasCache());
        // Back to the first picture, not to be redrawn: its pattern as it was, and its own cross.
        Gray.SetRedraw(false);
        Hand(DisplayWindow, Gray);
        COMPARE_IMAGES(Shown(DisplayWindow), Gray.RenderReference());
        QVERIFY(!Grid.HasCache());
        Gray.SetPointer(125, 128);
        Hand(DisplayWindow, Gray);
        COMPARE_IMAGES(Shown(DisplayWindow), Gray.RenderReference());
        Gray.SetColor(QColor(0, 255, 0));
        Gray.SetRedraw(true);
        Hand(DisplayWindow, Gray);
        COMPARE_IMAGES(Shown(DisplayWindow), Gray.RenderReference());
        QTRY_VERIFY(PictureImages::FirstDifference(GrabScreen(), Gray.RenderReference()).isEmpty());

        QCOMPARE(DisplayWindow.GetBackBuffer()->toImage().constBits(), Pixels);
        QCOMPARE(DisplayWindow.GetBackBuffer()->cacheKey(), Frame);
    }
};

QTEST_MAIN(CrossRepaintTest)
#include "tst_crossrepaint.moc"
