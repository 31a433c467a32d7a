// A measurement session in the program as main() builds it: a Resolve sender on 127.0.0.1, the
// wall, the panel and its page, the keys and the settings file, all together.
#include "app/Application.h"
#include "app/MeasurementLink.h"
#include "app/TestWindow.h"
#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/TestPictureControl.h"
#include "control/TestStarter.h"
#include "measure/PatternSource.h"
#include "pictures/PatchTestPicture.h"
#include "remote/RemoteControl.h"
#include "settings/MeasurementPage.h"
#include "settings/SettingWindow.h"
#include "support/ErrorCapture.h"
#include "support/ResolveFlood.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace
{
QByteArray Settings(int pProtocol, const QString& pHost, int pPort)
{
    return "<!DOCTYPE SystemConfig>\n<SystemConfig>\n"
           "     <Section SectionName=\"GlobalSetting\">\n"
           "          <Key Name=\"TestMode\" Value=\"1\"/>\n"
           "     </Section>\n"
           "     <Section SectionName=\"PatternGenerator\">\n"
           "          <Key Name=\"Host\" Value=\"" +
           pHost.toUtf8() + "\"/>\n          <Key Name=\"Port\" Value=\"" + QByteArray::number(pPort) +
           "\"/>\n          <Key Name=\"Protocol\" Value=\"" + QByteArray::number(pProtocol) +
           "\"/>\n     </Section>\n</SystemConfig>\n";
}

QByteArray Message(const QByteArray& pXml)
{
    QByteArray Length(4, '\0');
    qToBigEndian<quint32>(quint32(pXml.size()), Length.data());
    return Length + pXml;
}

// A full field of one 10-bit colour over a background.
QByteArray Window(int pRed, int pGreen, int pBlue)
{
    return Message(QStringLiteral("<calibration><color red=\"%1\" green=\"%2\" blue=\"%3\" bits=\"10\"/>"
                                  "<background red=\"16\" green=\"16\" blue=\"16\" bits=\"8\"/>"
                                  "<geometry x=\"0.25\" y=\"0.25\" cx=\"0.5\" cy=\"0.5\"/></calibration>")
                       .arg(pRed)
                       .arg(pGreen)
                       .arg(pBlue)
                       .toUtf8());
}

// A patch of one colour of pBits bits at the given place, over black.
QByteArray PatchOf(int pRed, int pGreen, int pBlue, int pBits, const QByteArray& pGeometry = "0 0 1 1")
{
    const QList<QByteArray> At = pGeometry.split(' ');
    return Message(QStringLiteral("<calibration><color red=\"%1\" green=\"%2\" blue=\"%3\" bits=\"%4\"/>"
                                  "<background red=\"0\" green=\"0\" blue=\"0\" bits=\"8\"/>"
                                  "<geometry x=\"%5\" y=\"%6\" cx=\"%7\" cy=\"%8\"/></calibration>")
                       .arg(pRed)
                       .arg(pGreen)
                       .arg(pBlue)
                       .arg(pBits)
                       .arg(QString::fromLatin1(At.at(0)), QString::fromLatin1(At.at(1)),
                            QString::fromLatin1(At.at(2)), QString::fromLatin1(At.at(3)))
                       .toUtf8());
}

// A settings file with a Resolve session to 127.0.0.1:pPort and pMore in "DisplaySetting".
void StoreSession(quint16 pPort, const QByteArray& pDisplay = QByteArray())
{
    QByteArray Text = Settings(PatternProtocols::Resolve, QStringLiteral("127.0.0.1"), pPort);
    if (!pDisplay.isEmpty())
        Text.replace("</SystemConfig>", "     <Section SectionName=\"DisplaySetting\">\n" + pDisplay +
                                            "     </Section>\n</SystemConfig>");
    QFile File(QStringLiteral("SystemConfig.xml"));
    if (File.open(QIODevice::WriteOnly))
        File.write(Text);
}

QByteArray Key(const char* pName, int pValue)
{
    return QByteArray("          <Key Name=\"") + pName + "\" Value=\"" + QByteArray::number(pValue) +
           "\"/>\n";
}

QString StoredValue(const QString& pSection, const QString& pKey)
{
    ConfigDocument Stored;
    Stored.Load(QStringLiteral("SystemConfig.xml"));
    return Stored.GetString(pSection, pKey, u"(none)"_s);
}
} // namespace

class MeasurementSessionTest : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir WorkDir;
    QString StartDir;
    QSize Screen;
    std::unique_ptr<Application> Program;
    TestWindow* DisplayWindow = nullptr;
    SettingWindow* Panel = nullptr;
    TestPictureControl* Control = nullptr;
    std::unique_ptr<QTcpServer> Sender;
    QTcpSocket* Connection = nullptr;

    void Open()
    {
        Program = std::make_unique<Application>(Screen.width(), Screen.height());
        DisplayWindow = Program->GetDisplayWindow();
        Panel = DisplayWindow->GetSettingPanel();
        Control = DisplayWindow->GetPictureControl();
        Program->Show();
        QVERIFY(QTest::qWaitForWindowExposed(DisplayWindow));
    }

    void WaitForConnection()
    {
        // The program connects from this thread's event loop.
        QTRY_VERIFY_WITH_TIMEOUT(Sender->hasPendingConnections(), 10000);
        Connection = Sender->nextPendingConnection();
        QVERIFY(Connection != nullptr);
    }

    void Send(const QByteArray& pMessage)
    {
        Connection->write(pMessage);
        QVERIFY(Connection->waitForBytesWritten(5000));
    }

    QRgb WallPixel(QPoint pAt) const { return DisplayWindow->GetBackBuffer()->toImage().pixel(pAt); }

    QString StateText() const { return Panel->findChild<QLabel*>(u"StateTextLabel"_s)->text(); }

    // Whether any pixel of pRect on the wall is other than black.
    bool HasLight(const QRect& pRect) const
    {
        const QImage Shown = DisplayWindow->GetBackBuffer()->toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = pRect.top(); y <= pRect.bottom(); ++y)
            for (int x = pRect.left(); x <= pRect.right(); ++x)
                if ((Shown.pixel(x, y) & 0xFFFFFF) != 0)
                    return true;
        return false;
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

    void init()
    {
        QFile::remove(u"SystemConfig.xml"_s);
        Sender = std::make_unique<QTcpServer>();
        QVERIFY(Sender->listen(QHostAddress::LocalHost, 0));
    }

    void cleanup()
    {
        DisplayWindow = nullptr;
        Panel = nullptr;
        Control = nullptr;
        Program.reset();
        Connection = nullptr;
        Sender.reset();
    }

    // The stored session connects at the start, shows each patch at once and exactly, keeps the
    // panel out of the meter's way, gives way to a key until the next patch, and ends with
    // Disconnect, after which the stored test and the panel come back.
    void StoredSessionDrivesTheWall()
    {
        QFile File(u"SystemConfig.xml"_s);
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write(Settings(PatternProtocols::Resolve, u"127.0.0.1"_s, Sender->serverPort()));
        File.close();
        Open();
        WaitForConnection();
        QTRY_VERIFY(StateText().startsWith(u"Connected to resolve://127.0.0.1:"_s));
        QCOMPARE(Control->ShownTestMode(), TestModes::Patch);

        const QPoint Centre(Screen.width() / 2, Screen.height() / 2);
        const QPoint Corner(2, 2);
        Send(Window(1023, 512, 0));
        QTRY_COMPARE(WallPixel(Centre), qRgb(255, 128, 0));
        QCOMPARE(WallPixel(Corner), qRgb(16, 16, 16));
        // The panel stood over the test area, which is the whole screen.
        QTRY_VERIFY(!Panel->isVisible());
        QVERIFY(
            Panel->findChild<QLabel*>(u"PatchTextLabel"_s)->text().startsWith(u"(1023, 512, 0)/10 bit"_s));

        // A key switches to its test; the next patch switches back.
        Panel->GrayTestButtonEvent();
        QCOMPARE(Control->ShownTestMode(), TestModes::Gray);
        // The stored gray test: red at full brightness.
        QTRY_COMPARE(WallPixel(Centre), qRgb(255, 0, 0));
        Send(Window(0, 1023, 0));
        QTRY_COMPARE(WallPixel(Centre), qRgb(0, 255, 0));
        // The phone's pattern command asks for the patch by name.
        Panel->GrayTestButtonEvent();
        QVERIFY(Panel->GetTestStarter()->Start(TestModes::Patch));
        QCOMPARE(Control->ShownTestMode(), TestModes::Patch);
        QTRY_COMPARE(WallPixel(Centre), qRgb(0, 255, 0));

        Panel->findChild<QPushButton*>(u"DisconnectButton"_s)->click();
        QCOMPARE(Control->ShownTestMode(), TestModes::Gray);
        QTRY_VERIFY(Panel->isVisible());
        QCOMPARE(StateText(), u"Off"_s);
        QVERIFY(!Panel->GetTestStarter()->Start(TestModes::Patch));
        QTRY_COMPARE(WallPixel(Centre), qRgb(255, 0, 0));

        cleanup();
        // Disconnect is stored; the patch never is.
        QCOMPARE(StoredValue(Sections::PatternGenerator, Keys::Protocol), u"0"_s);
        QCOMPARE(StoredValue(Sections::PatternGenerator, Keys::Host), u"127.0.0.1"_s);
        QCOMPARE(StoredValue(Sections::GlobalSetting, Keys::TestMode), u"1"_s);
    }

    // The command line's session is for the run: the file keeps no trace of it, and the test
    // stored before it.
    void RunSessionLeavesTheFileAlone()
    {
        Open();
        PatternSource Source;
        QVERIFY(
            PatternSource::Parse(u"resolve://127.0.0.1:%1"_s.arg(Sender->serverPort()), &Source, nullptr));
        Program->StartMeasurement(Source);
        // The page shows the run's source, read-only.
        auto* Host = Panel->findChild<QLineEdit*>(u"HostEdit"_s);
        QCOMPARE(Host->text(), u"127.0.0.1"_s);
        QVERIFY(!Host->isEnabled());
        QCOMPARE(Panel->findChild<QWidget*>(u"PatternPortSpinBox"_s)->property("value").toInt(),
                 int(Sender->serverPort()));
        QVERIFY(!Panel->findChild<QPushButton*>(u"ConnectButton"_s)->isEnabled());
        WaitForConnection();
        Send(Window(512, 512, 512));
        QTRY_COMPARE(WallPixel(QPoint(Screen.width() / 2, Screen.height() / 2)), qRgb(128, 128, 128));
        QCOMPARE(Control->ShownTestMode(), TestModes::Patch);
        // A sender that goes away leaves the last patch on the wall.
        Connection->abort();
        QTRY_VERIFY(StateText().startsWith(u"Lost resolve://127.0.0.1:"_s));
        QCOMPARE(WallPixel(QPoint(Screen.width() / 2, Screen.height() / 2)), qRgb(128, 128, 128));
        // Disconnect ends it: the page shows what the file holds, and takes input again.
        Panel->findChild<QPushButton*>(u"DisconnectButton"_s)->click();
        QCOMPARE(Host->text(), QString());
        QVERIFY(Host->isEnabled());
        cleanup();
        QCOMPARE(StoredValue(Sections::PatternGenerator, Keys::Protocol), u"0"_s);
        QVERIFY(StoredValue(Sections::PatternGenerator, Keys::Host) != u"127.0.0.1"_s);
        QCOMPARE(StoredValue(Sections::GlobalSetting, Keys::TestMode), u"0"_s);
    }

    // A stored area larger than the screen is shown cut to the screen, and a centred patch lands
    // in the middle of what the wall shows, not of the stored rectangle.
    void PatchInTheAreaAsShown()
    {
        StoreSession(Sender->serverPort(), Key("OriginX", 0) + Key("OriginY", 0) +
                                               Key("TestAreaWidth", 2 * Screen.width()) +
                                               Key("TestAreaHeight", 2 * Screen.height()));
        Open();
        WaitForConnection();
        Send(PatchOf(255, 255, 255, 8, "0.4 0.4 0.2 0.2"));
        const QPoint Centre(Screen.width() / 2, Screen.height() / 2);
        QTRY_COMPARE(WallPixel(Centre), qRgb(255, 255, 255));
        QCOMPARE(WallPixel(QPoint(Screen.width() * 9 / 10, Screen.height() * 9 / 10)), qRgb(0, 0, 0));
        // The panel, in the screen's bottom-left corner, stands over the area as shown.
        QTRY_VERIFY(!Panel->isVisible());
    }

    // A value of N bits is rounded once to the 8 bits of this screen, at either bit depth.
    void RoundedOnce_data()
    {
        QTest::addColumn<int>("BitDepth");
        QTest::addColumn<QList<int>>("Sent");
        QTest::addColumn<int>("Bits");
        QTest::addColumn<QRgb>("Shown");
        for (const int Depth : {8, 10})
        {
            const QByteArray Tag = " at " + QByteArray::number(Depth);
            QTest::newRow("16-bit 129" + Tag) << Depth << QList<int>{129, 129, 129} << 16 << qRgb(1, 1, 1);
            QTest::newRow("12-bit steps" + Tag)
                << Depth << QList<int>{2192, 2208, 2224} << 12 << qRgb(136, 137, 138);
            QTest::newRow("10-bit" + Tag) << Depth << QList<int>{1023, 512, 2} << 10 << qRgb(255, 128, 0);
        }
    }

    void RoundedOnce()
    {
        QFETCH(int, BitDepth);
        QFETCH(QList<int>, Sent);
        QFETCH(int, Bits);
        QFETCH(QRgb, Shown);
        StoreSession(Sender->serverPort(), Key("BitDepth", BitDepth));
        Open();
        WaitForConnection();
        Send(PatchOf(Sent[0], Sent[1], Sent[2], Bits));
        QTRY_COMPARE(WallPixel(QPoint(Screen.width() / 2, Screen.height() / 2)), Shown);
    }

    // Until a connection has worked the page says it is connecting, never that it was lost; the
    // wall says it waits for the first patch, until that comes.
    void ConnectingUntilItWorks()
    {
        const quint16 Closed = Sender->serverPort();
        Sender->close();
        StoreSession(Closed);
        Open();
        const QString Connecting = u"Connecting to resolve://127.0.0.1:%1 ..."_s.arg(Closed);
        QTRY_COMPARE(StateText(), Connecting);
        // The client tries again every second: three tries, each refused.
        QElapsedTimer Clock;
        Clock.start();
        while (Clock.elapsed() < 3500)
        {
            QCOMPARE(StateText(), Connecting);
            QTest::qWait(50);
        }
        const auto* Picture = static_cast<const PatchTestPicture*>(Control->GetPicture(TestModes::Patch));
        QCOMPARE(Picture->GetWaitingText(), u"Measuring: waiting for the first patch"_s);
        // The line stands in the area's top-left corner, on black.
        QTRY_VERIFY(HasLight(QRect(0, 0, Screen.width() / 2, 40)));
        QVERIFY(!HasLight(QRect(0, Screen.height() / 2, Screen.width(), Screen.height() / 2)));

        QVERIFY(Sender->listen(QHostAddress::LocalHost, Closed));
        WaitForConnection();
        QTRY_VERIFY(StateText().startsWith(u"Connected to"_s));
        Send(PatchOf(0, 0, 0, 8));
        QTRY_VERIFY(Picture->GetWaitingText().isEmpty());
        QTRY_VERIFY(!HasLight(QRect(QPoint(0, 0), Screen)));
        Connection->abort();
        QTRY_VERIFY(StateText().startsWith(u"Lost resolve://127.0.0.1:"_s));
    }

    // The command line's session replaces the stored one for the run: the stored program is never
    // asked, and the file keeps it.
    void RunSessionReplacesTheStored()
    {
        QFile File(u"SystemConfig.xml"_s);
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write(Settings(PatternProtocols::Resolve, u"127.0.0.1"_s, Sender->serverPort()));
        File.close();
        QTcpServer RunSender;
        QVERIFY(RunSender.listen(QHostAddress::LocalHost, 0));
        ErrorCapture Errors;
        // As main() does it: the run's session is named before the event loop runs.
        Program = std::make_unique<Application>(Screen.width(), Screen.height());
        DisplayWindow = Program->GetDisplayWindow();
        Panel = DisplayWindow->GetSettingPanel();
        Control = DisplayWindow->GetPictureControl();
        PatternSource Source;
        QVERIFY(
            PatternSource::Parse(u"resolve://127.0.0.1:%1"_s.arg(RunSender.serverPort()), &Source, nullptr));
        Program->StartMeasurement(Source);
        Program->Show();
        QVERIFY(QTest::qWaitForWindowExposed(DisplayWindow));
        QTRY_VERIFY_WITH_TIMEOUT(RunSender.hasPendingConnections(), 10000);
        QTest::qWait(300);
        QVERIFY(!Sender->hasPendingConnections());
        QCOMPARE(Errors.Lines("lumicheck: measurement: connecting to").size(), 1);
        QCOMPARE(Program->GetMeasurement()->GetSession()->Source(), Source);
        cleanup();
        QCOMPARE(StoredValue(Sections::PatternGenerator, Keys::Protocol), u"1"_s);
    }

    // A stored host or port that the settings do not take is said once and read as unset.
    void StoredValuesRefused_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("isOpen");
        QTest::newRow("host with a port") << u"127.0.0.1:42051"_s << 0
                                          << "lumicheck: PatternGenerator/Host '127.0.0.1:42051' is not a "
                                             "host name or an IP address; it is "
                                             "taken as unset."_ba
                                          << false;
        // Written as a character reference, which the settings reader turns into a line break.
        QTest::newRow("host with a line break")
            << u"wall&#10;lumicheck: forged"_s << 0
            << "lumicheck: PatternGenerator/Host 'wall\\u000alumicheck: forged' is not a host name"_ba
            << false;
        QTest::newRow("port beyond the ports")
            << u"127.0.0.1"_s << 99999
            << "lumicheck: PatternGenerator/Port 99999 is not a port; the protocol's own is used."_ba << true;
    }

    void StoredValuesRefused()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QByteArray, line);
        QFETCH(bool, isOpen);
        QFile File(u"SystemConfig.xml"_s);
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write(Settings(PatternProtocols::Resolve, host, port));
        File.close();
        ErrorCapture Errors;
        Open();
        QTest::qWait(200);
        MeasurementSession* Session = Program->GetMeasurement()->GetSession();
        QCOMPARE(Session->IsOpen(), isOpen);
        if (isOpen)
            QCOMPARE(Session->Source().ActualPort(), PatternProtocols::ResolvePort);
        QCOMPARE(Errors.Lines(line).size(), 1);
        QCOMPARE(Errors.Lines("PatternGenerator/").size(), 1);
        // Nothing of the refused value starts a line of its own.
        QCOMPARE(Errors.Lines("forged").size(), host.contains(u"forged"_s) ? 1 : 0);
        QCOMPARE(Panel->findChild<QLineEdit*>(u"HostEdit"_s)->text(), isOpen ? host : QString());
    }

    // A sender at full link speed through the whole program: the loop that runs the wall's tick
    // and the phone's server keeps its turn, and the flood's last patch is on the wall moments
    // after it ends. The limits leave room for a loaded machine.
    void FloodKeepsTheWallOnTime()
    {
        ResolveFlood Flood(
            R"(<calibration><color red="1023" green="0" blue="1023" bits="10"/></calibration>)"_ba, 3000);
        QTRY_VERIFY(Flood.Port() != 0);
        // The phone's server on a port the system chooses.
        QFile File(u"SystemConfig.xml"_s);
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write("<!DOCTYPE SystemConfig>\n<SystemConfig>\n"
                   "     <Section SectionName=\"RemoteControl\">\n"
                   "          <Key Name=\"IsEnabled\" Value=\"TRUE\"/>\n"
                   "          <Key Name=\"Port\" Value=\"0\"/>\n"
                   "     </Section>\n</SystemConfig>\n");
        File.close();
        Open();
        QTRY_VERIFY_WITH_TIMEOUT(Program->GetRemoteControl()->GetPort() != 0, 10000);
        // A phone in a thread of its own asks the server again and again while the flood goes on.
        const quint16 RemotePort = Program->GetRemoteControl()->GetPort();
        std::atomic<bool> IsPhoneDone{false};
        std::atomic<qint64> SlowestAnswer{0};
        std::atomic<int> Answers{0};
        std::unique_ptr<QThread> Phone(QThread::create([&] {
            while (!IsPhoneDone)
            {
                QTcpSocket Socket;
                Socket.connectToHost(QHostAddress::LocalHost, RemotePort);
                if (!Socket.waitForConnected(30000))
                    continue;
                QElapsedTimer Asked;
                Asked.start();
                Socket.write("GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
                QByteArray Answer;
                while (!Answer.contains("\r\n\r\n") && Asked.elapsed() < 30000 &&
                       Socket.waitForReadyRead(30000))
                    Answer += Socket.readAll();
                SlowestAnswer = std::max(SlowestAnswer.load(), Asked.elapsed());
                ++Answers;
                QThread::msleep(100);
            }
        }));
        const auto PhoneGone = qScopeGuard([&] {
            IsPhoneDone = true;
            Phone->wait();
        });
        qint64 LastShownAt = -1;
        int Shown = 0;
        connect(Program->GetMeasurement()->GetSession(), &MeasurementSession::PatchReceived, this,
                [&](const Patch& pPatch) {
                    ++Shown;
                    if (LastShownAt < 0 && pPatch.Shapes.value(0).Color == (PatchColor{1023, 0, 1023, 10}))
                        LastShownAt = Flood.Now();
                });
        QTimer Tick;
        Tick.setTimerType(Qt::PreciseTimer);
        qint64 TickAt = Flood.Now();
        qint64 WorstGap = 0;
        connect(&Tick, &QTimer::timeout, this, [&] {
            const qint64 Now = Flood.Now();
            if (LastShownAt < 0 || TickAt < LastShownAt)
                WorstGap = std::max(WorstGap, Now - TickAt);
            TickAt = Now;
        });
        Tick.start(50);
        PatternSource Source;
        QVERIFY(PatternSource::Parse(u"resolve://127.0.0.1:%1"_s.arg(Flood.Port()), &Source, nullptr));
        Program->StartMeasurement(Source);
        Phone->start();
        QTRY_VERIFY_WITH_TIMEOUT(LastShownAt >= 0 && Flood.EndedAt() != 0, 120000);
        IsPhoneDone = true;
        const qint64 Latency = std::max<qint64>(0, LastShownAt - Flood.EndedAt());
        QTRY_COMPARE(WallPixel(QPoint(Screen.width() / 2, Screen.height() / 2)), qRgb(255, 0, 255));
        QTest::qWait(200);
        QCOMPARE(WallPixel(QPoint(Screen.width() / 2, Screen.height() / 2)), qRgb(255, 0, 255));
        Phone->wait();
        qInfo("%lld patches sent, %d shown; the tick came at most %lld ms late; the last patch showed "
              "%lld ms after the flood; the phone's server answered %d questions, the slowest in %lld ms",
              Flood.Sent(), Shown, (WorstGap - 50'000'000) / 1'000'000, Latency / 1'000'000, Answers.load(),
              SlowestAnswer.load());
        QVERIFY(Answers > 0);
        QVERIFY2(SlowestAnswer < 2000, qPrintable(u"the phone waited %1 ms"_s.arg(SlowestAnswer.load())));
        QVERIFY2(WorstGap < 1'000'000'000, qPrintable(u"the tick waited %1 ms"_s.arg(WorstGap / 1'000'000)));
        QVERIFY2(Latency < 2'000'000'000,
                 qPrintable(u"the last patch took %1 ms"_s.arg(Latency / 1'000'000)));
    }

    // Connect stores the chosen protocol and connects; without a host it says what is missing.
    void ConnectOnThePage()
    {
        Open();
        auto* Host = Panel->findChild<QLineEdit*>(u"HostEdit"_s);
        auto* Connect = Panel->findChild<QPushButton*>(u"ConnectButton"_s);
        Connect->click();
        QCOMPARE(StateText(), u"Give the host of the measurement program"_s);
        QVERIFY(!Program->GetMeasurement()->GetSession()->IsOpen());

        Host->setText(u"127.0.0.1"_s);
        Panel->findChild<QWidget*>(u"PatternPortSpinBox"_s)->setProperty("value", Sender->serverPort());
        Connect->click();
        WaitForConnection();
        QCOMPARE(DisplayWindow->GetConfig()->GetInt(Sections::PatternGenerator, Keys::Protocol, -1),
                 PatternProtocols::Resolve);
        QTRY_VERIFY(StateText().startsWith(u"Connected"_s));
        const QString Port = QString::number(Sender->serverPort());
        cleanup();
        QCOMPARE(StoredValue(Sections::PatternGenerator, Keys::Protocol), u"1"_s);
        QCOMPARE(StoredValue(Sections::PatternGenerator, Keys::Port), Port);
    }
};

QTEST_MAIN(MeasurementSessionTest)
#include "tst_measurementsession.moc"
