// The display window skips a picture handed to it again unchanged; what it shows must still be
// exactly what the picture renders, after every kind of change.

#include "app/TestWindow.h"
#include "pictures/GrayTestPicture.h"
#include "pictures/PointTestPicture.h"
#include "tests/support/PictureImages.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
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

void Hand(TestWindow& pWindow, TestPicture& pPicture)
{
    QMetaObject::invokeMethod(&pWindow, "DisplayTestPicture", Q_ARG(TestPicture*, &pPicture));
}

// What the window paints: its background brush, which the toolkit replaces only when the new
// brush differs from the old one by its pixmap's cache key.
QImage Shown(const TestWindow& pWindow)
{
    return pWindow.palette().brush(QPalette::Window).texture().toImage();
}

// The window's background is the back buffer it rendered last.
bool IsBackgroundTheBackBuffer(const TestWindow& pWindow)
{
    return pWindow.palette().brush(QPalette::Window).texture().cacheKey() ==
           pWindow.GetBackBuffer()->cacheKey();
}
} // namespace

class ReferenceWindowTest : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir WorkDir;
    QString StartDir;

  private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(WorkDir.isValid());
        StartDir = QDir::currentPath();
        QDir::setCurrent(WorkDir.path());
        QFile File(QStringLiteral("SystemConfig.xml"));
        QVERIFY(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(SilentSettings);
    }

    void cleanupTestCase() { QDir::setCurrent(StartDir); }

    void ShowsEveryChangeAndSkipsTheRest()
    {
        const QSize Screen = QGuiApplication::primaryScreen()->geometry().size();
        TestWindow DisplayWindow(nullptr, Screen.width(), Screen.height());
        GrayTestPicture Gray(0, 0, Qt::black);
        Gray.SetOrigin(10, 20);
        Gray.SetAreaSize(300, 200);
        Gray.SetColor(QColor(0, 0, 255));
        Hand(DisplayWindow, Gray);
        COMPARE_IMAGES(Shown(DisplayWindow), Gray.RenderReference());
        QVERIFY(IsBackgroundTheBackBuffer(DisplayWindow));

        // Nothing changed: the window keeps its frame untouched.
        Gray.SetRedraw(false);
        const qint64 Frame = DisplayWindow.GetBackBuffer()->cacheKey();
        Hand(DisplayWindow, Gray);
        QCOMPARE(DisplayWindow.GetBackBuffer()->cacheKey(), Frame);

        // The pointer moved: the cross follows, at every move, also back to where it was before.
        for (const QPoint& At : {QPoint(50, 60), QPoint(70, 80), QPoint(100, 100)})
        {
            Gray.SetPointer(At.x(), At.y());
            Hand(DisplayWindow, Gray);
            COMPARE_IMAGES(Shown(DisplayWindow), Gray.RenderReference());
        }
        const qint64 CrossFrame = DisplayWindow.GetBackBuffer()->cacheKey();
        Hand(DisplayWindow, Gray);
        QCOMPARE(DisplayWindow.GetBackBuffer()->cacheKey(), CrossFrame);
        Gray.SetPointer(-1, -1);
        Hand(DisplayWindow, Gray);
        COMPARE_IMAGES(Shown(DisplayWindow), Gray.RenderReference());

        // A redraw request repaints even with everything else the same.
        Gray.SetColor(QColor(0, 255, 0));
        Gray.SetRedraw(true);
        Hand(DisplayWindow, Gray);
        COMPARE_IMAGES(Shown(DisplayWindow), Gray.RenderReference());
        QVERIFY(IsBackgroundTheBackBuffer(DisplayWindow));

        // Another picture, then the first one again unchanged: the first is shown once more.
        PointTestPicture Point(0, 0, Qt::black);
        Hand(DisplayWindow, Point);
        COMPARE_IMAGES(Shown(DisplayWindow), Point.RenderReference());
        Gray.SetRedraw(false);
        Hand(DisplayWindow, Gray);
        COMPARE_IMAGES(Shown(DisplayWindow), Gray.RenderReference());
        QVERIFY(IsBackgroundTheBackBuffer(DisplayWindow));
    }
};

QTEST_MAIN(ReferenceWindowTest)
#include "tst_referencewindow.moc"
