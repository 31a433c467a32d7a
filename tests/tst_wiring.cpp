#include "app/Application.h"
#include "app/ConnectionNotice.h"
#include "app/TestWindow.h"
#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/TestPictureControl.h"
#include "pictures/GridTestPicture.h"
#include "pictures/TestPicture.h"
#include "remote/RemoteControl.h"
#include "remote/RemoteServer.h"
#include "settings/RemotePanel.h"
#include "settings/SettingWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{
void WriteSettings(const QByteArray& pContent)
{
    QFile File(QStringLiteral("SystemConfig.xml"));
    QVERIFY(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(pContent);
}

QByteArray GraySettings(int pBright)
{
    return "<!DOCTYPE SystemConfig>\n<SystemConfig>\n"
           "     <Section SectionName=\"GlobalSetting\">\n"
           "          <Key Name=\"TestMode\" Value=\"1\"/>\n"
           "     </Section>\n"
           "     <Section SectionName=\"GrayTest\">\n"
           "          <Key Name=\"GrayBright\" Value=\"" +
           QByteArray::number(pBright) +
           "\"/>\n"
           "     </Section>\n"
           "     <Section SectionName=\"Unmanaged\">\n"
           "          <Key Name=\"Kept\" Value=\"no\"/>\n"
           "     </Section>\n</SystemConfig>\n";
}

QGroupBox* VisiblePage(SettingWindow* pPanel)
{
    QGroupBox* Visible = nullptr;
    for (const char* Name :
         {"MainPage", "GrayPage", "GradientPage", "GridPage", "PointPage", "ModulePage", "DisplayPage"})
    {
        auto* Page = pPanel->findChild<QGroupBox*>(QString::fromLatin1(Name));
        if (Page != nullptr && Page->isVisibleTo(pPanel))
        {
            if (Visible != nullptr)
                return nullptr; // more than one page visible is a fault
            Visible = Page;
        }
    }
    return Visible;
}
} // namespace

// The display window as the program builds it: settings, panel, control and keyboard together.
class WiringTest : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir WorkDir;
    QString StartDir;
    QSize Screen;
    // The program as main() builds it; the display window is its own.
    std::unique_ptr<Application> Program;
    TestWindow* DisplayWindow = nullptr;

    void Open()
    {
        Program = std::make_unique<Application>(Screen.width(), Screen.height());
        DisplayWindow = Program->GetDisplayWindow();
        DisplayWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(DisplayWindow));
        DisplayWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(DisplayWindow));
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(WorkDir.isValid());
        StartDir = QDir::currentPath();
        QDir::setCurrent(WorkDir.path());
        Screen = QGuiApplication::primaryScreen()->geometry().size();
    }

    void cleanupTestCase() { QDir::setCurrent(StartDir); }

    void init() { QFile::remove(QStringLiteral("SystemConfig.xml")); }
    void cleanup()
    {
        DisplayWindow = nullptr;
        Program.reset();
    }

    // During an aging run the cross stands on the wall only while the mouse moves, and the panel
    // steps aside from the test area; both come back when the run ends.
    void AgingKeepsTheWallClean()
    {
        WriteSettings(GraySettings(255));
        Open();
        SettingWindow* Panel = DisplayWindow->GetSettingPanel();
        Panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(Panel));
        DisplayWindow->SetCrossIdleTime(500);
        const auto Pixel = [this](QPoint pAt) {
            return DisplayWindow->GetBackBuffer()->toImage().pixel(pAt);
        };
        const QPoint Cross(Screen.width() - 200, 100);
        // Above the cross's crossing, on its vertical line.
        const QPoint OnLine(Cross.x(), 20);
        // Moved until the window, placed once the event loop runs, takes the moves.
        QTRY_VERIFY([&] {
            QTest::mouseMove(DisplayWindow, Cross + QPoint(0, 1));
            QTest::mouseMove(DisplayWindow, Cross);
            return Pixel(OnLine) == qRgb(255, 255, 255);
        }());

        Panel->StartStoredAging();
        QVERIFY(DisplayWindow->GetPictureControl()->IsAgingRunning());
        QVERIFY(!DisplayWindow->IsCrossShown());
        QTRY_VERIFY(Pixel(OnLine) != qRgb(255, 255, 255));
        // The whole screen is the test area: the panel covered part of it.
        QTRY_VERIFY(!Panel->isVisible());

        // A move brings the cross back; still for the idle time, it goes again.
        QTest::mouseMove(DisplayWindow, Cross + QPoint(10, 0));
        QTRY_VERIFY(DisplayWindow->IsCrossShown());
        QTRY_COMPARE(Pixel(OnLine + QPoint(10, 0)), qRgb(255, 255, 255));
        QTRY_VERIFY(!DisplayWindow->IsCrossShown());
        QTRY_VERIFY(Pixel(OnLine + QPoint(10, 0)) != qRgb(255, 255, 255));

        // F8 brings the panel back, and it stays.
        QAction* DisplayWindowAction = nullptr;
        for (QAction* Action : DisplayWindow->actions())
            if (Action->shortcut() == QKeySequence(Qt::Key_F8))
                DisplayWindowAction = Action;
        QVERIFY(DisplayWindowAction != nullptr);
        DisplayWindowAction->trigger();
        QTRY_VERIFY(Panel->isVisible());
        QTest::qWait(200);
        QVERIFY(Panel->isVisible());

        Panel->AgingStopButtonEvent();
        QVERIFY(DisplayWindow->IsCrossShown());
    }

    // "Show on the wall" puts the pairing code beside the panel, and it goes when a test is
    // chosen or a phone pairs.
    void PairingCodeLeavesTheWall()
    {
        Open();
        RemoteControl* Remote = Program->GetRemoteControl();
        Remote->SetListenAddress(QHostAddress::LocalHost);
        Program->SwitchRemoteOn();
        QTRY_VERIFY(Remote->GetServer() != nullptr);
        SettingWindow* Panel = DisplayWindow->GetSettingPanel();
        Panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(Panel));
        auto* WallButton =
            Panel->GetRemotePanel()->findChild<QPushButton*>(QStringLiteral("RemoteWallButton"));
        auto* Notice = DisplayWindow->findChild<ConnectionNotice*>(QStringLiteral("ConnectionNotice"));
        QVERIFY(WallButton != nullptr && Notice != nullptr);
        QTRY_VERIFY(WallButton->isEnabled());
        WallButton->click();
        QVERIFY(Notice->isVisible());
        const QRect PanelFrame = Panel->frameGeometry();
        const QRect PanelOnNotice(Notice->mapFromGlobal(PanelFrame.topLeft()), PanelFrame.size());
        QVERIFY(PanelOnNotice.intersects(Notice->rect()));
        QVERIFY(!Notice->FreeRect().intersects(PanelOnNotice));
        QVERIFY(Notice->FreeRect().width() * Notice->FreeRect().height() >=
                Notice->width() * Notice->height() / 3);

        Panel->GrayTestButtonEvent();
        QVERIFY(!Notice->isVisible());
        QVERIFY(!WallButton->isChecked());

        WallButton->click();
        QVERIFY(Notice->isVisible());
        const QByteArray Body = "{\"code\":\"" + Remote->GetServer()->GetCode().toLatin1() + "\"}";
        const QByteArray Host = "127.0.0.1:" + QByteArray::number(Remote->GetPort());
        QTcpSocket Phone;
        Phone.connectToHost(QHostAddress::LocalHost, Remote->GetPort());
        Phone.write("POST /api/pair HTTP/1.1\r\nHost: " + Host +
                    "\r\nContent-Type: application/json\r\nContent-Length: " +
                    QByteArray::number(Body.size()) + "\r\n\r\n" + Body);
        QTRY_VERIFY(!Notice->isVisible());
        QVERIFY(!WallButton->isChecked());
    }

    void FirstPictureArrivesWithinATick()
    {
        Open();
        QSignalSpy Drawn(DisplayWindow->GetPictureControl(), &TestPictureControl::DrawTestPicture);
        QTRY_VERIFY_WITH_TIMEOUT(Drawn.count() > 0, 2000);
        QVERIFY(DisplayWindow->GetCurrentPicture() ==
                reinterpret_cast<const TestPicture*>(DisplayWindow->GetPictureControl()->GetMainPicture()));
    }

    void PanelIsAFixedToolWindowAtTheBottomLeft()
    {
        Open();
        SettingWindow* Panel = DisplayWindow->GetSettingPanel();
        QVERIFY(Panel->isVisible());
        QCOMPARE(Panel->windowType(), Qt::Tool);
        QCOMPARE(Panel->parentWidget(), DisplayWindow);
        QCOMPARE(Panel->size(), QSize(680, 339));
        QCOMPARE(Panel->minimumSize(), QSize(680, 339));
        QCOMPARE(Panel->maximumSize(), QSize(680, 339));
        QTRY_COMPARE(Panel->frameGeometry().topLeft(), QPoint(0, Screen.height() - 379));
    }

    void ContextMenuListsTheActionsInMenuOrder()
    {
        Open();
        const QList<QAction*> Actions = DisplayWindow->actions();
        const QStringList Texts{"Main",        "Gray Test",   "Gradient Test",   "Grid Test",
                                "Point Test",  "Module Test", "Display Setting", QString(),
                                "Start Aging", "Stop Aging",  QString(),         "Display Window",
                                "Hide Window", "Exit"};
        const QStringList Keys{"F1",      "F2",      "F3",      "F4",      "F5", "F6", "F7",
                               QString(), QString(), QString(), QString(), "F8", "F9", "Esc"};
        QCOMPARE(DisplayWindow->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(Actions.size(), 14);
        for (int Index = 0; Index < Actions.size(); ++Index)
        {
            QCOMPARE(Actions[Index]->isSeparator(), Texts[Index].isEmpty());
            QCOMPARE(Actions[Index]->text(), Texts[Index]);
            QCOMPARE(Actions[Index]->shortcut().toString(), Keys[Index]);
        }
    }

    // A language switch on the panel retranslates the display window's menu too; keys stay.
    void LanguageSwitchRetranslatesTheMenu()
    {
        Open();
        auto* Languages =
            DisplayWindow->GetSettingPanel()->findChild<QComboBox*>(QStringLiteral("LanguageCombo"));
        QVERIFY(Languages != nullptr);
        const QStringList Chinese{"主界面",   "灰度测试", "渐进测试", "网格测试", "象素点测试",
                                  "模块测试", "显示设置", QString(),  "开始老化", "停止老化",
                                  QString(),  "显示窗口", "隐藏窗口", "退出系统"};
        const QStringList English{"Main",        "Gray Test",   "Gradient Test",   "Grid Test",
                                  "Point Test",  "Module Test", "Display Setting", QString(),
                                  "Start Aging", "Stop Aging",  QString(),         "Display Window",
                                  "Hide Window", "Exit"};
        Languages->setCurrentIndex(0);
        QList<QAction*> Actions = DisplayWindow->actions();
        for (int Index = 0; Index < Actions.size(); ++Index)
            QCOMPARE(Actions[Index]->text(), Chinese[Index]);
        QCOMPARE(Actions[1]->shortcut().toString(), QStringLiteral("F2"));
        Languages->setCurrentIndex(1);
        for (int Index = 0; Index < Actions.size(); ++Index)
            QCOMPARE(Actions[Index]->text(), English[Index]);
    }

    // Every function key ends in the panel: page, test mode and the control's path follow.
    void FunctionKeysReachThePanel_data()
    {
        QTest::addColumn<int>("Key");
        QTest::addColumn<QString>("Page");
        QTest::addColumn<int>("TestMode");
        QTest::addColumn<bool>("IsAuto");
        QTest::newRow("F1") << int(Qt::Key_F1) << "MainPage" << 0 << false;
        QTest::newRow("F2") << int(Qt::Key_F2) << "GrayPage" << 1 << false;
        QTest::newRow("F3") << int(Qt::Key_F3) << "GradientPage" << 2 << false;
        QTest::newRow("F4") << int(Qt::Key_F4) << "GridPage" << 3 << true;
        QTest::newRow("F5") << int(Qt::Key_F5) << "PointPage" << 4 << false;
        QTest::newRow("F6") << int(Qt::Key_F6) << "ModulePage" << 5 << false;
        QTest::newRow("F7 keeps the test") << int(Qt::Key_F7) << "DisplayPage" << 0 << false;
    }

    void FunctionKeysReachThePanel()
    {
        QFETCH(int, Key);
        QFETCH(QString, Page);
        QFETCH(int, TestMode);
        QFETCH(bool, IsAuto);
        Open();
        QTest::keyClick(DisplayWindow, Qt::Key(Key));
        SettingWindow* Panel = DisplayWindow->GetSettingPanel();
        QVERIFY(VisiblePage(Panel) != nullptr);
        QCOMPARE(VisiblePage(Panel)->objectName(), Page);
        QCOMPARE(Panel->GetTestMode(), TestMode);
        QCOMPARE(DisplayWindow->GetConfig()->GetInt(Sections::GlobalSetting, Keys::TestMode, -1), TestMode);
        QCOMPARE(DisplayWindow->GetPictureControl()->IsAutoTestRunning(), IsAuto);
    }

    void HideShowAndDisplaySettingKeys()
    {
        Open();
        SettingWindow* Panel = DisplayWindow->GetSettingPanel();
        QTest::keyClick(DisplayWindow, Qt::Key_F9);
        QVERIFY(!Panel->isVisible());
        // Page keys change the page behind a hidden panel and leave it hidden.
        QTest::keyClick(DisplayWindow, Qt::Key_F3);
        QVERIFY(!Panel->isVisible());
        QCOMPARE(Panel->GetTestMode(), 2);
        QTest::keyClick(DisplayWindow, Qt::Key_F8);
        QVERIFY(Panel->isVisible());
        QCOMPARE(VisiblePage(Panel)->objectName(), QStringLiteral("GradientPage"));
        QTRY_COMPARE(Panel->frameGeometry().topLeft(), QPoint(0, Screen.height() - 379));
        QTest::keyClick(DisplayWindow, Qt::Key_F9);
        QTest::keyClick(DisplayWindow, Qt::Key_F7);
        QVERIFY(Panel->isVisible());
        QCOMPARE(VisiblePage(Panel)->objectName(), QStringLiteral("DisplayPage"));
    }

    void UpAndDownStepTheGrayBrightness_data()
    {
        QTest::addColumn<int>("Stored");
        QTest::addColumn<int>("PageKey");
        QTest::addColumn<int>("Key");
        QTest::addColumn<int>("Expected");
        QTest::newRow("down on gray") << 100 << int(Qt::Key_F2) << int(Qt::Key_Down) << 99;
        QTest::newRow("up on gray") << 100 << int(Qt::Key_F2) << int(Qt::Key_Up) << 101;
        QTest::newRow("up at 255") << 255 << int(Qt::Key_F2) << int(Qt::Key_Up) << 255;
        QTest::newRow("down at 0") << 0 << int(Qt::Key_F2) << int(Qt::Key_Down) << 0;
        QTest::newRow("up on grid") << 100 << int(Qt::Key_F4) << int(Qt::Key_Up) << 100;
        QTest::newRow("down on main") << 100 << int(Qt::Key_F1) << int(Qt::Key_Down) << 100;
    }

    void UpAndDownStepTheGrayBrightness()
    {
        QFETCH(int, Stored);
        QFETCH(int, PageKey);
        QFETCH(int, Key);
        QFETCH(int, Expected);
        WriteSettings(GraySettings(Stored));
        Open();
        QTest::keyClick(DisplayWindow, Qt::Key(PageKey));
        QTest::keyClick(DisplayWindow, Qt::Key(Key));
        QCOMPARE(DisplayWindow->GetSettingPanel()
                     ->findChild<QSpinBox*>(QStringLiteral("GrayBrightSpinBox"))
                     ->value(),
                 Expected);
        QCOMPARE(DisplayWindow->GetConfig()->GetInt(Sections::GrayTest, Keys::GrayBright, -1), Expected);
    }

    // The bits per colour chosen on the panel reach the picture shown now; on this 8-bit screen the
    // page says the levels are rounded while they are, and nothing at 8 bits.
    void BitsPerColourReachThePicture()
    {
        WriteSettings(GraySettings(43));
        Open();
        QTest::keyClick(DisplayWindow, Qt::Key_F2);
        SettingWindow* Panel = DisplayWindow->GetSettingPanel();
        auto* Bits = Panel->findChild<QComboBox*>(QStringLiteral("BitDepthCombo"));
        auto* Warning = Panel->findChild<QLabel*>(QStringLiteral("ScaleWarningLabel"));
        QVERIFY(Bits != nullptr && Warning != nullptr);
        const auto ShownFormat = [this] {
            const TestPicture* Shown = DisplayWindow->GetCurrentPicture();
            return Shown != nullptr ? Shown->CachedImage().format() : QImage::Format_Invalid;
        };
        QTRY_COMPARE(ShownFormat(), QImage::Format_RGB32);
        QCOMPARE(Warning->text(), QString());

        Bits->setCurrentIndex(1);
        QCOMPARE(DisplayWindow->GetConfig()->GetInt(Sections::DisplaySetting, Keys::BitDepth, -1), 10);
        QTRY_COMPARE(ShownFormat(), QImage::Format_RGB30);
        QTRY_VERIFY(Warning->text().endsWith(QStringLiteral("10-bit levels are rounded.")));
        // Rounded back to the 8-bit red (the gray page's first colour) it was widened from.
        QTRY_COMPARE(DisplayWindow->GetBackBuffer()->toImage().pixel(Screen.width() - 1, 0), qRgb(43, 0, 0));
        // The auto test's steps too.
        QTest::keyClick(DisplayWindow, Qt::Key_F4);
        QTRY_VERIFY(dynamic_cast<const GridTestPicture*>(DisplayWindow->GetCurrentPicture()) != nullptr);
        QCOMPARE(ShownFormat(), QImage::Format_RGB30);

        Bits->setCurrentIndex(0);
        QTRY_COMPARE(ShownFormat(), QImage::Format_RGB32);
        QTRY_COMPARE(Warning->text(), QString());
    }

    void EscEndsTheEventLoopWithZero()
    {
        Open();
        QTimer::singleShot(0, DisplayWindow, [this] { QTest::keyClick(DisplayWindow, Qt::Key_Escape); });
        QTimer Guard;
        Guard.setSingleShot(true);
        connect(&Guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        Guard.start(10000);
        QCOMPARE(QApplication::exec(), 0);
    }

    // The file holds exactly what the panel last wrote: all managed keys, unmanaged ones gone.
    void LeavingSavesWhatThePanelLastWrote()
    {
        WriteSettings(GraySettings(100));
        Open();
        QTest::keyClick(DisplayWindow, Qt::Key_F2);
        QTest::keyClick(DisplayWindow, Qt::Key_Down);
        QTest::qWait(120); // let the control consume the redraw request at least once
        cleanup();

        ConfigDocument Saved;
        QVERIFY(Saved.Load(QStringLiteral("SystemConfig.xml")));
        int KeyCount = 0;
        for (const auto& Section : Saved.Sections())
            KeyCount += Section.size();
        // The seed's 33 keys and the 36 of the later tests and the default aging program, the HDR
        // steps' 4, the wall layout's 6, the bits per colour, the remote control's 2 and the
        // measurement program's protocol and port (an empty host is not written), and the gray
        // test's 10-bit brightness.
        QCOMPARE(KeyCount, 33 + 36 + 4 + 6 + 1 + 2 + 2 + 1);
        QVERIFY(!Saved.SectionExists(QStringLiteral("Unmanaged")));
        QCOMPARE(Saved.GetInt(Sections::GrayTest, Keys::GrayBright, -1), 99);
        QCOMPARE(Saved.GetInt(Sections::GlobalSetting, Keys::TestMode, -1), 1);
        QCOMPARE(Saved.GetBool(Sections::GlobalSetting, Keys::IsAllFlash, false), true);
    }

    void LeavingWritesTheFileEvenWithoutChanges()
    {
        Open();
        cleanup();
        ConfigDocument Saved;
        QVERIFY(Saved.Load(QStringLiteral("SystemConfig.xml")));
        QCOMPARE(Saved.GetInt(Sections::DisplaySetting, Keys::TestAreaWidth, -1), Screen.width());
        QCOMPARE(Saved.GetInt(Sections::GrayTest, Keys::GrayBright, -1), 255);
    }

    // A settings path that cannot be written (here a directory) is neither read nor replaced,
    // and the program runs on its defaults.
    void UnwritableSettingsFileIsLeftAlone()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("SystemConfig.xml")));
        QFile Inside(QStringLiteral("SystemConfig.xml/keep"));
        QVERIFY(Inside.open(QIODevice::WriteOnly));
        Inside.write("untouched");
        Inside.close();
        Open();
        QSignalSpy Drawn(DisplayWindow->GetPictureControl(), &TestPictureControl::DrawTestPicture);
        QTRY_VERIFY_WITH_TIMEOUT(Drawn.count() > 0, 2000);
        cleanup();
        QVERIFY(QFileInfo(QStringLiteral("SystemConfig.xml")).isDir());
        QVERIFY(Inside.open(QIODevice::ReadOnly));
        QCOMPARE(Inside.readAll(), QByteArray("untouched"));
        Inside.close();
        QVERIFY(QDir(QStringLiteral("SystemConfig.xml")).removeRecursively());
    }

    // A save that fails while the program runs tells the operator in a message box that does
    // not stop the program; the path is left as it was.
    void SaveFailureWhileRunningShowsAMessage()
    {
        Open();
        // The start left an empty file there; a folder takes its place.
        QVERIFY(QFile::remove(QStringLiteral("SystemConfig.xml")));
        QVERIFY(QDir().mkdir(QStringLiteral("SystemConfig.xml")));
        QVERIFY(!DisplayWindow->SaveSettingsFile());
        auto* Box =
            DisplayWindow->GetSettingPanel()->findChild<QMessageBox*>(QStringLiteral("SaveFailureBox"));
        QVERIFY(Box != nullptr);
        QVERIFY(Box->isVisible());
        QVERIFY(!Box->isModal());
        QCOMPARE(Box->windowTitle(), QStringLiteral("Settings Not Saved"));
        QCOMPARE(Box->text(), QStringLiteral("The settings could not be saved to \"SystemConfig.xml\".\n"
                                             "It is not a regular file."));
        QVERIFY(QFileInfo(QStringLiteral("SystemConfig.xml")).isDir());
        const QPointer<QMessageBox> Closed(Box);
        Box->close();
        QTRY_VERIFY(Closed.isNull());
        QVERIFY(QDir().rmdir(QStringLiteral("SystemConfig.xml")));

        // Once the path takes a file again, the save succeeds without a word.
        QVERIFY(DisplayWindow->SaveSettingsFile());
        QVERIFY(DisplayWindow->GetSettingPanel()->findChild<QMessageBox*>(QStringLiteral("SaveFailureBox")) ==
                nullptr);
        ConfigDocument Saved;
        QVERIFY(Saved.Load(QStringLiteral("SystemConfig.xml")));
        QCOMPARE(Saved.GetInt(Sections::GrayTest, Keys::GrayBright, -1), 255);
    }
};

QTEST_MAIN(WiringTest)
#include "tst_wiring.moc"
