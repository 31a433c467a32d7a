/*
 * Runs the display window under a forced scale factor of 2 and checks that sizes and drawing still
 * count in physical pixels. main sets up the environment before the application object exists; the
 * tests then measure the screen and grab it to look at single pixels. They need a screen of 1920 x
 * 1080.
 */
#include "app/TestWindow.h"
#include "pictures/GrayTestPicture.h"
#include "screens/PixelScaling.h"
#include "screens/PrimaryScreen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// Run with a desktop scale factor of 2 in the environment: the program must still work in
// physical pixels, one pattern pixel per screen pixel.
class PixelScalingTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void ScreenIsMeasuredInPhysicalPixels()
    {
        // With the factor in effect the ratio would be 2 and the screen would report 960 x 540.
        QCOMPARE(qApp->devicePixelRatio(), 1.0);
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
        QCOMPARE(PrimaryScreen::Width(), 1920);
        QCOMPARE(PrimaryScreen::Height(), 1080);
    }

    void OnePixelLineIsOneScreenPixel()
    {
        QTemporaryDir WorkDir;
        QVERIFY(WorkDir.isValid());
        const QString StartDir = QDir::currentPath();
        QDir::setCurrent(WorkDir.path());
        QFile File(QStringLiteral("SystemConfig.xml"));
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write("<!DOCTYPE SystemConfig>\n<SystemConfig>\n     <Section SectionName=\"GlobalSetting\">\n"
                   "          <Key Name=\"TestMode\" Value=\"7\"/>\n     </Section>\n</SystemConfig>\n");
        File.close();
        {
            // The window lives in a block of its own, so it is gone before the working directory
            // is switched back and the temporary one removed.
            TestWindow DisplayWindow(nullptr, PrimaryScreen::Width(), PrimaryScreen::Height());
            DisplayWindow.show();
            QVERIFY(QTest::qWaitForWindowExposed(&DisplayWindow));
            QCOMPARE(DisplayWindow.frameGeometry(), QRect(0, 0, 1920, 1080));

            // A one-pixel-wide column of white at x = 1000 (the gray picture with a 1-wide area).
            GrayTestPicture Picture(0, 0, Qt::black);
            Picture.SetOrigin(1000, 0);
            // A height of 0 leaves the column running on down the screen; the pixel at y = 679
            // below confirms it.
            Picture.SetAreaSize(1, 0);
            Picture.SetColor(Qt::white);
            QMetaObject::invokeMethod(&DisplayWindow, "DisplayTestPicture", Q_ARG(TestPicture*, &Picture));
            QImage Shot;
            // Painting reaches the screen some time later, so the grab is repeated until the
            // column appears. The last grab stays in Shot for the checks that follow.
            QTRY_VERIFY((Shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage()).pixel(1000, 10) ==
                        qRgb(255, 255, 255));
            QCOMPARE(Shot.size(), QSize(1920, 1080));
            // Black on both sides shows that the column was not widened to two pixels.
            QCOMPARE(Shot.pixel(999, 10), qRgb(0, 0, 0));
            QCOMPARE(Shot.pixel(1001, 10), qRgb(0, 0, 0));
            QCOMPARE(Shot.pixel(1000, 1079 - 400), qRgb(255, 255, 255));
        }
        QDir::setCurrent(StartDir);
    }
};

int main(int argc, char* argv[])
{
    // Qt reads the scale factor while the application is constructed, so both this and
    // DisablePixelScaling() must come before it.
    qputenv("QT_SCALE_FACTOR", QByteArrayLiteral("2"));
    DisablePixelScaling();
    QApplication Application(argc, argv);
    PixelScalingTest Test;
    return QTest::qExec(&Test, argc, argv);
}
#include "tst_pixelscaling.moc"
