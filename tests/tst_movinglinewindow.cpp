#include "app/TestWindow.h"
#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/TestPictureControl.h"
#include "pictures/MovingLineTestPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The moving line in the display window: frames come at the window system's pace without the
// 50 ms tick's help, and what the window shows is the picture at the frame it was told.
class MovingLineWindowTest : public QObject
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
        ConfigDocument Stored;
        Stored.SetInt(Sections::GlobalSetting, Keys::TestMode, TestModes::MovingLine);
        Stored.SetInt(Sections::MovingLineTest, Keys::LineWidth, 2);
        Stored.SetInt(Sections::MovingLineTest, Keys::Speed, 3);
        QVERIFY(Stored.Save(QStringLiteral("SystemConfig.xml")));
    }

    void cleanupTestCase() { QDir::setCurrent(StartDir); }

    void FramesArriveAndShowTheLine()
    {
        const QSize Screen = QGuiApplication::primaryScreen()->geometry().size();
        auto Window = std::make_unique<TestWindow>(nullptr, Screen.width(), Screen.height());
        QSignalSpy Shown(Window.get(), &TestWindow::MovingLineFrameShown);
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
        // Far more frames than 50 ms ticks in the time: the screen sets the pace.
        QTRY_VERIFY_WITH_TIMEOUT(Shown.count() >= 20, 10000);
        qint64 Previous = -1;
        for (const QList<QVariant>& Arguments : Shown)
        {
            const qint64 Frame = Arguments.at(0).toLongLong();
            QVERIFY(Frame > Previous);
            Previous = Frame;
        }
        // No event runs from here on, so the frame and the window's picture stay together.
        MovingLineTestPicture* Line = Window->GetPictureControl()->GetMovingLinePicture();
        QCOMPARE(Window->GetCurrentPicture(), static_cast<TestPicture*>(Line));
        const qint64 Frame = Line->GetFrame();
        const QImage Picture = Window->GetBackBuffer()->toImage().convertToFormat(QImage::Format_RGB32);
        QList<int> Lit;
        for (int y = 0; y < Picture.height(); ++y)
            if (Picture.pixel(0, y) == qRgb(255, 255, 255))
                Lit.append(y);
        const int First = static_cast<int>(MovingLineTestPicture::LineOffset(Frame, 3, Screen.height()));
        QCOMPARE(Lit, (QList<int>{First, (First + 1) % Screen.height()}));
        Window.reset();
    }
};

QTEST_MAIN(MovingLineWindowTest)
#include "tst_movinglinewindow.moc"
