#include "app/TestWindow.h"
#include "pictures/GrayTestPicture.h"
#include "screens/PixelScaling.h"
#include "screens/PrimaryScreen.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// Run on a screen that the window system scales by 2 (960 x 540 units of 2 x 2 pixels), as a
// Wayland compositor does at a scale of 2: the pictures, the test area and the cross must still
// be measured and drawn in the screen's own pixels.
class DevicePixelRatioTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void init()
    {
        QVERIFY(WorkDir.isValid());
        StartDir = QDir::currentPath();
        QDir::setCurrent(WorkDir.path());
    }

    void cleanup() { QDir::setCurrent(StartDir); }

    void ScreenIsMeasuredInItsOwnPixels()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 960, 540));
        QCOMPARE(PrimaryScreen::Width(), 1920);
        QCOMPARE(PrimaryScreen::Height(), 1080);
    }

    // A one-pixel column at an odd position and the cross under a pointer between two pixels
    // reach the window as single pixels of the screen.
    void PicturesAndCrossAreInScreenPixels()
    {
        TestWindow DisplayWindow(nullptr, PrimaryScreen::Width(), PrimaryScreen::Height());
        DisplayWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&DisplayWindow));
        QCOMPARE(DisplayWindow.size(), QSize(960, 540));

        GrayTestPicture Picture(PrimaryScreen::Width(), PrimaryScreen::Height(), Qt::black);
        Picture.SetOrigin(1001, 0);
        Picture.SetAreaSize(1, 0);
        Picture.SetColor(Qt::white);
        DisplayWindow.DisplayTestPicture(&Picture);
        QImage Shot = DisplayWindow.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(Shot.size(), QSize(1920, 1080));
        for (const int Y : {0, 539, 1079})
        {
            QCOMPARE(Shot.pixel(1000, Y), qRgb(0, 0, 0));
            QCOMPARE(Shot.pixel(1001, Y), qRgb(255, 255, 255));
            QCOMPARE(Shot.pixel(1002, Y), qRgb(0, 0, 0));
        }

        // Half a unit right of 300 and a quarter below 200: pixel (601, 400).
        QMouseEvent Move(QEvent::MouseMove, QPointF(300.5, 200.25), QPointF(300.5, 200.25), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&DisplayWindow, &Move);
        QCOMPARE(Picture.GetPointerX(), 601);
        QCOMPARE(Picture.GetPointerY(), 400);
        DisplayWindow.DisplayTestPicture(&Picture);
        Shot = DisplayWindow.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Below the label, the vertical line is one pixel wide; right of it, so is the horizontal.
        for (const int Y : {700, 1079})
        {
            QCOMPARE(Shot.pixel(600, Y), qRgb(0, 0, 0));
            QCOMPARE(Shot.pixel(601, Y), qRgb(255, 255, 255));
            QCOMPARE(Shot.pixel(602, Y), qRgb(0, 0, 0));
        }
        for (const int X : {10, 1500})
        {
            QCOMPARE(Shot.pixel(X, 399), qRgb(0, 0, 0));
            QCOMPARE(Shot.pixel(X, 400), qRgb(255, 255, 255));
            QCOMPARE(Shot.pixel(X, 401), qRgb(0, 0, 0));
        }
    }

  private:
    QTemporaryDir WorkDir;
    QString StartDir;
};

int main(int argc, char* argv[])
{
    DisablePixelScaling();
    QApplication Application(argc, argv);
    DevicePixelRatioTest Test;
    return QTest::qExec(&Test, argc, argv);
}
#include "tst_devicepixelratio.moc"
