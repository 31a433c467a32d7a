// Measurement software as the patch source, on a real X server: DisplayCAL's own Resolve sender
// and web display server, ArgyllCMS's web display and raw Resolve senders of our own (the shapes
// form, pixel geometry, and one that misbehaves) drive the program started with
// --pattern-generator. Every patch is compared pixel by pixel with what the protocols' rules say
// the wall shows, computed here from those rules alone.

#include "config/SettingsCatalogue.h"
#include "tests/support/E2eHarness.h"
#include "tests/support/ExpectedScreens.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// ms for a sender to listen, be connected to or confirm a patch; generous for a loaded machine
constexpr int SenderTimeLimit = 20000;
// s after which a helper script ends by itself, whatever the test does
const QString ScriptTimeLimit = QStringLiteral("240");
// Debian's own Python, for which DisplayCAL's modules are installed.
const QString Python = QStringLiteral("/usr/bin/python3");

// One rectangle of an expected patch, in pixels of the test area.
struct ExpectedShape
{
    QRgb Colour;
    QRect Rect;
};

// A component of pBits bits on an 8-bit screen.
int To8Bit(int pValue, int pBits)
{
    return int(std::lround(pValue * 255.0 / double((1 << pBits) - 1)));
}

QRgb Colour(int pRed, int pGreen, int pBlue, int pBits = 8)
{
    return qRgb(To8Bit(pRed, pBits), To8Bit(pGreen, pBits), To8Bit(pBlue, pBits));
}

// Geometry as fractions of an area of pArea: columns round(x * W) to round((x + cx) * W) - 1,
// rows likewise.
QRect FractionRect(QSize pArea, double pX, double pY, double pWidth, double pHeight)
{
    const int Left = int(std::lround(pX * pArea.width()));
    const int Top = int(std::lround(pY * pArea.height()));
    const int Right = int(std::lround((pX + pWidth) * pArea.width()));
    const int Bottom = int(std::lround((pY + pHeight) * pArea.height()));
    return QRect(Left, Top, Right - Left, Bottom - Top);
}

void Fill(QImage& pImage, QRect pRect, QRgb pColour)
{
    const QRect Part = pRect.intersected(pImage.rect());
    for (int y = Part.top(); y <= Part.bottom(); ++y)
        for (int x = Part.left(); x <= Part.right(); ++x)
            pImage.setPixel(x, y, pColour);
}

// The screen for one patch: black outside the test area pArea, pBackground over the area and
// the shapes over it in order, cut to the area.
QImage PatchScreen(QSize pScreen, QRect pArea, QRgb pBackground, const QList<ExpectedShape>& pShapes)
{
    QImage Image = ExpectedScreens::Black(pScreen);
    Fill(Image, pArea, pBackground);
    for (const ExpectedShape& Shape : pShapes)
        Fill(Image, Shape.Rect.translated(pArea.topLeft()).intersected(pArea), Shape.Colour);
    return Image;
}

QString AreaArgument(QRect pArea)
{
    return QStringLiteral("%1,%2,%3,%4").arg(pArea.x()).arg(pArea.y()).arg(pArea.width()).arg(pArea.height());
}

// The program is ready once its display window covers the screen; the panel hides itself over
// the test area, so it is not waited for.
E2eHarness::WindowCheck DisplayWindowOnly(QSize pScreen)
{
    return [pScreen](const QList<ProgramWindow>& pWindows) {
        for (const ProgramWindow& Window : pWindows)
            if (Window.Geometry == QRect(QPoint(0, 0), pScreen))
                return QString();
        return QStringLiteral("no display window over the whole screen");
    };
}

// A port on 127.0.0.1 that nothing listens on right now, for a sender that cannot pick its own.
quint16 FreePort()
{
    QTcpServer Probe;
    return Probe.listen(QHostAddress::LocalHost, 0) ? Probe.serverPort() : 0;
}

QByteArray FileBytes(const QString& pPath)
{
    QFile File(pPath);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("(missing)");
}

// A helper script from tests/e2e/measure under Debian's Python, spoken to a line at a time: it
// says "port N" once it listens, "connected" once the program is there and "sent" after every
// patch. It ends when its input closes or after its own time limit.
class ScriptSender
{
  public:
    ~ScriptSender() { Stop(); }

    bool Start(const QString& pScript)
    {
        Process.start(
            Python, {QStringLiteral(LUMICHECK_SOURCE_DIR "/tests/e2e/measure/") + pScript, ScriptTimeLimit});
        if (!Process.waitForStarted(SenderTimeLimit))
        {
            Error = QStringLiteral("%1 did not start: %2").arg(pScript, Process.errorString());
            return false;
        }
        QString Line;
        if (!WaitForLine(QStringLiteral("port "), &Line))
            return false;
        Port = Line.mid(5).toInt();
        return Port > 0;
    }

    // Waits for a line that begins with pPrefix, skipping any other (DisplayCAL talks too).
    bool WaitForLine(const QString& pPrefix, QString* pLine = nullptr)
    {
        const QDeadlineTimer Deadline(SenderTimeLimit);
        for (;;)
        {
            while (Process.canReadLine())
            {
                const QString Line = QString::fromUtf8(Process.readLine()).trimmed();
                if (!Line.startsWith(pPrefix))
                    continue;
                if (pLine != nullptr)
                    *pLine = Line;
                return true;
            }
            if (Process.state() == QProcess::NotRunning || Deadline.hasExpired())
            {
                Error = QStringLiteral("no '%1' from the sender (%2): %3")
                            .arg(pPrefix,
                                 Process.state() == QProcess::NotRunning ? QStringLiteral("it ended")
                                                                         : QStringLiteral("time is up"),
                                 QString::fromUtf8(Process.readAllStandardError()));
                return false;
            }
            Process.waitForReadyRead(int(qBound(qint64(1), Deadline.remainingTime(), qint64(500))));
        }
    }

    bool Send(const QString& pLine)
    {
        Process.write(pLine.toUtf8() + '\n');
        return WaitForLine(QStringLiteral("sent"));
    }

    void Stop()
    {
        if (Process.state() == QProcess::NotRunning)
            return;
        Process.closeWriteChannel();
        if (!Process.waitForFinished(5000))
        {
            Process.kill();
            Process.waitForFinished(5000);
        }
    }

    int Port = 0;
    QString Error;

  private:
    QProcess Process;
};

// A Resolve sender of our own on 127.0.0.1, for the forms DisplayCAL's class does not send and
// for the faults: it writes whatever bytes it is given.
class RawResolveSender
{
  public:
    bool Listen(quint16 pPort = 0) { return Server.listen(QHostAddress::LocalHost, pPort); }
    quint16 Port() const { return Server.serverPort(); }

    bool Accept()
    {
        Connection.reset();
        if (!Server.hasPendingConnections() && !Server.waitForNewConnection(SenderTimeLimit))
            return false;
        Connection.reset(Server.nextPendingConnection());
        return Connection != nullptr;
    }

    bool SendBytes(const QByteArray& pBytes)
    {
        if (Connection == nullptr || Connection->write(pBytes) != pBytes.size())
            return false;
        const QDeadlineTimer Deadline(SenderTimeLimit);
        while (Connection->bytesToWrite() > 0)
            if (Deadline.hasExpired() || !Connection->waitForBytesWritten(int(Deadline.remainingTime())))
                return false;
        return true;
    }

    bool SendMessage(const QByteArray& pXml) { return SendBytes(Length(quint32(pXml.size())) + pXml); }

    static QByteArray Length(quint32 pLength)
    {
        QByteArray Bytes(4, '\0');
        qToBigEndian(pLength, Bytes.data());
        return Bytes;
    }

    // True once the program has closed the connection.
    bool WaitForClose()
    {
        if (Connection == nullptr)
            return false;
        const QDeadlineTimer Deadline(SenderTimeLimit);
        while (Connection->state() != QAbstractSocket::UnconnectedState && !Deadline.hasExpired())
        {
            // Whatever the program might send is read and dropped, so that its end shows.
            Connection->waitForReadyRead(int(qBound(qint64(1), Deadline.remainingTime(), qint64(200))));
            Connection->readAll();
        }
        return Connection->state() == QAbstractSocket::UnconnectedState;
    }

    // The sender goes away altogether: its connection and its port.
    void Disappear()
    {
        if (Connection != nullptr)
            Connection->abort();
        Connection.reset();
        Server.close();
    }

  private:
    QTcpServer Server;
    std::unique_ptr<QTcpSocket> Connection;
};

QByteArray SingleMessage(QRgb pColour, const QString& pGeometry)
{
    return QStringLiteral(
               "<calibration><color red=\"%1\" green=\"%2\" blue=\"%3\"/><geometry %4/></calibration>")
        .arg(qRed(pColour))
        .arg(qGreen(pColour))
        .arg(qBlue(pColour))
        .arg(pGeometry)
        .toUtf8();
}
} // namespace

class MeasurementE2eTest : public QObject
{
    Q_OBJECT

  private:
    QSize Screen;

    // A test area away from the screen's edges, so that the black wall around it shows.
    QRect InnerArea() const
    {
        return QRect(Screen.width() / 10, Screen.height() / 12, Screen.width() * 7 / 10,
                     Screen.height() * 3 / 4);
    }

    void StartProgram(E2eHarness& pProgram, const QStringList& pArguments)
    {
        pProgram.SetArguments(pArguments);
        pProgram.SetReadyCheck(DisplayWindowOnly(Screen));
        E2E_VERIFY(pProgram.Start(), pProgram);
    }

    void ExpectScreen(E2eHarness& pProgram, const QImage& pExpected, const QString& pCase)
    {
        const auto ShowsExpected = [&](const QImage& pScreen) {
            return ExpectedScreens::Difference(pScreen, pExpected);
        };
        QVERIFY2(pProgram.WaitForScreen(ShowsExpected),
                 qPrintable(pCase + QStringLiteral(": ") + pProgram.LastError()));
    }

    // Before the first patch: black, but for the line in the area's top-left corner that says the
    // wall waits for it.
    void ExpectWaiting(E2eHarness& pProgram, const QRect& pArea, const QString& pCase)
    {
        const QRect Line(pArea.x(), pArea.y(), std::min(pArea.width(), 420), 28);
        const QImage Black = ExpectedScreens::Black(Screen);
        const auto ShowsExpected = [&](const QImage& pScreen) {
            const QString Outside = ExpectedScreens::Difference(pScreen, Black, QRegion(Line));
            if (!Outside.isEmpty())
                return Outside;
            if (ExpectedScreens::Difference(pScreen.copy(Line), Black.copy(Line)).isEmpty())
                return QStringLiteral("no waiting line in the area's corner");
            return QString();
        };
        QVERIFY2(pProgram.WaitForScreen(ShowsExpected),
                 qPrintable(pCase + QStringLiteral(": ") + pProgram.LastError()));
    }

    void ExitWithEscape(E2eHarness& pProgram)
    {
        E2E_VERIFY(pProgram.IsRunning(), pProgram);
        E2E_VERIFY(pProgram.FocusDisplayWindow(), pProgram);
        E2E_VERIFY(pProgram.Key(QStringLiteral("Escape")), pProgram);
        E2E_VERIFY(pProgram.WaitForExit(), pProgram);
        QCOMPARE(pProgram.ExitStatus(), QProcess::NormalExit);
        QCOMPARE(pProgram.ExitCode(), 0);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        Screen = E2eHarness::ScreenSize();
        QVERIFY2(!Screen.isEmpty(), "xdotool cannot reach the X server named by DISPLAY");
        QVERIFY2(!E2eHarness::Capture().isNull(), "ImageMagick's import cannot capture the screen");
        QVERIFY2(QFile::exists(Python), "Debian's /usr/bin/python3 is missing");
    }

    // The patch picture has nothing to show without a source, and says so.
    void PatchNeedsGenerator()
    {
        QProcess Program;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        Environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        Program.setProcessEnvironment(Environment);
        const QTemporaryDir Folder;
        Program.setWorkingDirectory(Folder.path());
        Program.start(E2eHarness::ProgramPath(), {QStringLiteral("--pattern"), QStringLiteral("patch")});
        QVERIFY(Program.waitForStarted(SenderTimeLimit));
        if (!Program.waitForFinished(60000))
        {
            Program.kill();
            Program.waitForFinished(5000);
            QFAIL("lumicheck --pattern patch kept running");
        }
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.exitCode(), 2);
        const QByteArray Errors = Program.readAllStandardError();
        QVERIFY2(Errors.contains("--pattern-generator"), Errors.constData());
    }

    // DisplayCAL's own Resolve sender: a full field, a 10 % window, 10-bit values and a
    // background, each landing exactly where the fractions of the test area put it.
    void DisplayCalResolve()
    {
        ScriptSender Sender;
        QVERIFY2(Sender.Start(QStringLiteral("displaycal_resolve.py")), qPrintable(Sender.Error));
        const QRect Area = InnerArea();
        E2eHarness Program;
        StartProgram(Program, {QStringLiteral("--pattern-generator"),
                               QStringLiteral("resolve://127.0.0.1:%1").arg(Sender.Port),
                               QStringLiteral("--area"), AreaArgument(Area)});
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(Sender.WaitForLine(QStringLiteral("connected")), qPrintable(Sender.Error));
        ExpectWaiting(Program, Area, QStringLiteral("before the first patch"));
        if (QTest::currentTestFailed())
            return;

        struct Case
        {
            const char* Name;
            const char* Line; // BITS R G B BR BG BB X Y W H, as the script takes it
            QRgb Background;
            ExpectedShape Shape;
        };
        const QSize A = Area.size();
        const Case Cases[] = {
            {"full field",
             "8 255 255 255 0 0 0 0 0 1 1",
             qRgb(0, 0, 0),
             {qRgb(255, 255, 255), QRect(QPoint(), A)}},
            {"10 % window",
             "8 200 100 50 0 0 0 0.3419 0.3419 0.3162 0.3162",
             qRgb(0, 0, 0),
             {qRgb(200, 100, 50), FractionRect(A, 0.3419, 0.3419, 0.3162, 0.3162)}},
            {"10-bit window over a 10-bit grey",
             "10 1023 512 0 64 64 64 0.45 0.45 0.1 0.1",
             Colour(64, 64, 64, 10),
             {qRgb(255, 128, 0), FractionRect(A, 0.45, 0.45, 0.1, 0.1)}},
            {"10-bit background",
             "10 100 200 300 400 500 600 0.25 0.5 0.5 0.25",
             Colour(400, 500, 600, 10),
             {Colour(100, 200, 300, 10), FractionRect(A, 0.25, 0.5, 0.5, 0.25)}},
            {"full field black after a window",
             "10 0 0 0 1023 1023 1023 0 0 1 1",
             qRgb(255, 255, 255),
             {qRgb(0, 0, 0), QRect(QPoint(), A)}},
        };
        for (const Case& C : Cases)
        {
            QVERIFY2(Sender.Send(QString::fromLatin1(C.Line)), qPrintable(Sender.Error));
            ExpectScreen(Program, PatchScreen(Screen, Area, C.Background, {C.Shape}),
                         QString::fromLatin1(C.Name));
            if (QTest::currentTestFailed())
                return;
        }
        ExitWithEscape(Program);
    }

    // The shapes form, pixel geometry, 16 bits and shapes beyond the area, from a raw sender; the
    // area is black before the first patch, without panel or cross-hair over it.
    void RawResolveForms()
    {
        RawResolveSender Sender;
        QVERIFY(Sender.Listen());
        const QRect Area = InnerArea();
        E2eHarness Program;
        StartProgram(Program, {QStringLiteral("--pattern"), QStringLiteral("patch"),
                               QStringLiteral("--pattern-generator"),
                               QStringLiteral("resolve://127.0.0.1:%1").arg(Sender.Port()),
                               QStringLiteral("--area"), AreaArgument(Area)});
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(Sender.Accept(), "the program did not connect");
        ExpectWaiting(Program, Area, QStringLiteral("before the first patch"));
        if (QTest::currentTestFailed())
            return;

        struct Case
        {
            const char* Name;
            QByteArray Xml;
            QRgb Background;
            QList<ExpectedShape> Shapes;
        };
        const QSize A = Area.size();
        const QList<Case> Cases{
            {"shapes in order, with a declaration",
             "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><calibration><shapes>"
             "<rectangle><color red=\"255\" green=\"0\" blue=\"0\" />"
             "<geometry x=\"0.1000\" y=\"0.1000\" cx=\"0.5000\" cy=\"0.5000\" /></rectangle>"
             "<rectangle><color red=\"0\" green=\"0\" blue=\"255\" />"
             "<geometry x=\"0.4\" y=\"0.4\" cx=\"0.5\" cy=\"0.5\" /></rectangle>"
             "</shapes></calibration>",
             qRgb(0, 0, 0),
             {{qRgb(255, 0, 0), FractionRect(A, 0.1, 0.1, 0.5, 0.5)},
              {qRgb(0, 0, 255), FractionRect(A, 0.4, 0.4, 0.5, 0.5)}}},
            {"pixels over a background",
             "<calibration><color red=\"10\" green=\"20\" blue=\"30\"/><background red=\"50\" green=\"60\" "
             "blue=\"70\"/>"
             "<geometry x=\"10\" y=\"20\" cx=\"100\" cy=\"50\"/></calibration>",
             qRgb(50, 60, 70),
             {{qRgb(10, 20, 30), QRect(10, 20, 100, 50)}}},
            // One value above 1 makes all four pixels; a shape past the area's edge is cut there.
            {"16-bit shapes in pixels, one past the edge",
             QStringLiteral(
                 "<calibration><background red=\"0\" green=\"0\" blue=\"32768\" bits=\"16\"/><shapes>"
                 "<rectangle><color red=\"65535\" green=\"32768\" blue=\"0\" bits=\"16\"/>"
                 "<geometry x=\"%1\" y=\"%2\" cx=\"300\" cy=\"300\"/></rectangle>"
                 "<rectangle><color red=\"65535\" green=\"65535\" blue=\"65535\" bits=\"16\"/>"
                 "<geometry x=\"0\" y=\"0\" cx=\"2\" cy=\"1\"/></rectangle>"
                 "</shapes></calibration>")
                 .arg(A.width() - 100)
                 .arg(A.height() - 100)
                 .toUtf8(),
             Colour(0, 0, 32768, 16),
             {{Colour(65535, 32768, 0, 16), QRect(A.width() - 100, A.height() - 100, 300, 300)},
              {qRgb(255, 255, 255), QRect(0, 0, 2, 1)}}},
        };
        for (const Case& C : Cases)
        {
            QVERIFY2(Sender.SendMessage(C.Xml), C.Name);
            ExpectScreen(Program, PatchScreen(Screen, Area, C.Background, C.Shapes),
                         QString::fromLatin1(C.Name));
            if (QTest::currentTestFailed())
                return;
        }
        ExitWithEscape(Program);
    }

    // ArgyllCMS's own web display: dispwin shows its list of colours, each for a few seconds, once
    // the program has asked for the first.
    void ArgyllWebDisplay()
    {
        const quint16 Port = FreePort();
        QVERIFY(Port != 0);
        const QRect Area = InnerArea();
        E2eHarness Program;
        StartProgram(Program,
                     {QStringLiteral("--pattern-generator"), QStringLiteral("web://127.0.0.1:%1").arg(Port),
                      QStringLiteral("--area"), AreaArgument(Area)});
        if (QTest::currentTestFailed())
            return;
        ExpectWaiting(Program, Area, QStringLiteral("before dispwin listens"));
        if (QTest::currentTestFailed())
            return;

        // dispwin shows each colour for about three seconds from the program's first request, so
        // it starts only now that the program waits for it.
        QProcess Dispwin;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.remove(QStringLiteral("DISPLAY")); // the web display needs no X server
        Dispwin.setProcessEnvironment(Environment);
        Dispwin.setProcessChannelMode(QProcess::MergedChannels);
        Dispwin.start(QStringLiteral("dispwin"),
                      {QStringLiteral("-dweb:%1").arg(Port), QStringLiteral("-C"), QStringLiteral("1,0.5,0"),
                       QStringLiteral("-C"), QStringLiteral("0,0.25,1"), QStringLiteral("-C"),
                       QStringLiteral("0.2,0.6,0.4")});
        QVERIFY2(Dispwin.waitForStarted(SenderTimeLimit), qPrintable(Dispwin.errorString()));
        const auto StopDispwin = qScopeGuard([&Dispwin] {
            if (Dispwin.state() != QProcess::NotRunning && !Dispwin.waitForFinished(15000))
            {
                Dispwin.kill();
                Dispwin.waitForFinished(5000);
            }
        });
        const QRgb Colours[] = {qRgb(255, 128, 0), qRgb(0, 64, 255), qRgb(51, 153, 102)};
        for (const QRgb C : Colours)
        {
            ExpectScreen(Program, PatchScreen(Screen, Area, C, {}),
                         QStringLiteral("full field %1 (dispwin: %2)")
                             .arg(ExpectedScreens::ColourName(C), QString::fromLocal8Bit(Dispwin.readAll())));
            if (QTest::currentTestFailed())
                return;
        }
        ExitWithEscape(Program);
    }

    // DisplayCAL's own web display server: the six-field answer, a patch over a background with
    // fractions of the area, starting with DisplayCAL's grey.
    void DisplayCalWebDisplay()
    {
        ScriptSender Sender;
        QVERIFY2(Sender.Start(QStringLiteral("displaycal_webwin.py")), qPrintable(Sender.Error));
        const QRect Area = InnerArea();
        E2eHarness Program;
        StartProgram(Program, {QStringLiteral("--pattern-generator"),
                               QStringLiteral("web://127.0.0.1:%1").arg(Sender.Port),
                               QStringLiteral("--area"), AreaArgument(Area)});
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(Sender.WaitForLine(QStringLiteral("connected")), qPrintable(Sender.Error));
        const QSize A = Area.size();
        ExpectScreen(
            Program,
            PatchScreen(Screen, Area, qRgb(128, 128, 128), {{qRgb(128, 128, 128), QRect(QPoint(), A)}}),
            QStringLiteral("DisplayCAL's first grey"));
        if (QTest::currentTestFailed())
            return;

        struct Case
        {
            const char* Name;
            const char* Line; // R G B BR BG BB X Y W H, as the script takes it
            QRgb Background;
            ExpectedShape Shape;
        };
        const Case Cases[] = {
            {"patch over a background",
             "255 128 0 10 20 30 0.1 0.2 0.3 0.4",
             qRgb(10, 20, 30),
             {qRgb(255, 128, 0), FractionRect(A, 0.1, 0.2, 0.3, 0.4)}},
            {"10 % window",
             "0 0 255 0 0 0 0.3419 0.3419 0.3162 0.3162",
             qRgb(0, 0, 0),
             {qRgb(0, 0, 255), FractionRect(A, 0.3419, 0.3419, 0.3162, 0.3162)}},
            {"full field over another background",
             "12 34 56 200 100 50 0 0 1 1",
             qRgb(200, 100, 50),
             {qRgb(12, 34, 56), QRect(QPoint(), A)}},
        };
        for (const Case& C : Cases)
        {
            QVERIFY2(Sender.Send(QString::fromLatin1(C.Line)), qPrintable(Sender.Error));
            ExpectScreen(Program, PatchScreen(Screen, Area, C.Background, {C.Shape}),
                         QString::fromLatin1(C.Name));
            if (QTest::currentTestFailed())
                return;
        }
        ExitWithEscape(Program);
    }

    // A sender that misbehaves in every way and then goes away: each fault costs the connection
    // and nothing else; the last patch stays, the program connects again, a good patch afterwards
    // lands exactly, and the settings file is untouched.
    void HostileSender()
    {
        RawResolveSender Sender;
        QVERIFY(Sender.Listen());
        const quint16 Port = Sender.Port();
        E2eHarness Program;
        E2eHarness::Settings Stored;
        Stored[Sections::GlobalSetting][Keys::TestMode] = QStringLiteral("2");
        Stored[Sections::GrayTest][Keys::GrayBright] = QStringLiteral("40");
        Stored[Sections::DisplaySetting][Keys::OriginX] = QStringLiteral("0");
        Stored[Sections::DisplaySetting][Keys::OriginY] = QStringLiteral("0");
        Stored[Sections::DisplaySetting][Keys::TestAreaWidth] = QString::number(Screen.width());
        Stored[Sections::DisplaySetting][Keys::TestAreaHeight] = QString::number(Screen.height());
        // A run with a session and no settings of its own saves at its end as a plain run does,
        // filling in every default; the file the session starts from is one that a plain run has
        // written already, so that any byte that changes is the session's doing.
        QByteArray StoredBytes;
        {
            E2eHarness Plain;
            QVERIFY(Plain.WriteSettingsFile(E2eHarness::SettingsXml(Stored)));
            E2E_VERIFY(Plain.Start(), Plain);
            ExitWithEscape(Plain);
            if (QTest::currentTestFailed())
                return;
            StoredBytes = FileBytes(Plain.SettingsPath());
        }
        QVERIFY(Program.WriteSettingsFile(StoredBytes));
        StartProgram(Program, {QStringLiteral("--pattern-generator"),
                               QStringLiteral("resolve://127.0.0.1:%1").arg(Port)});
        if (QTest::currentTestFailed())
            return;
        const QRect Area(QPoint(0, 0), Screen);

        QVERIFY2(Sender.Accept(), "the program did not connect");
        const QRgb Green = qRgb(0, 200, 0);
        QVERIFY(Sender.SendMessage(
            SingleMessage(Green, QStringLiteral("x=\"0.25\" y=\"0.25\" cx=\"0.5\" cy=\"0.5\""))));
        const QImage Window =
            PatchScreen(Screen, Area, qRgb(0, 0, 0), {{Green, FractionRect(Screen, 0.25, 0.25, 0.5, 0.5)}});
        ExpectScreen(Program, Window, QStringLiteral("the first good patch"));
        if (QTest::currentTestFailed())
            return;

        const QByteArray Truncated =
            "<calibration><color red=\"1\" green=\"2\" blue=\"3\"/><geometry x=\"0\" y=";
        const QByteArray OverRange = "<calibration><color red=\"1024\" green=\"0\" blue=\"0\" bits=\"10\"/>"
                                     "<geometry x=\"0\" y=\"0\" cx=\"1\" cy=\"1\"/></calibration>";
        const QList<QPair<QString, QByteArray>> Faults{
            {QStringLiteral("length 0"), RawResolveSender::Length(0)},
            {QStringLiteral("length 4 GiB"), RawResolveSender::Length(0xFFFFFFFFu)},
            {QStringLiteral("truncated XML"),
             RawResolveSender::Length(quint32(Truncated.size())) + Truncated},
            {QStringLiteral("a value over its range"),
             RawResolveSender::Length(quint32(OverRange.size())) + OverRange},
        };
        for (int Index = 0; Index < Faults.size(); ++Index)
        {
            const QString& Name = Faults[Index].first;
            const QByteArray& Bytes = Faults[Index].second;
            if (Index > 0)
                QVERIFY2(Sender.Accept(),
                         qPrintable(QStringLiteral("no new connection before %1").arg(Name)));
            QVERIFY2(Sender.SendBytes(Bytes), qPrintable(Name));
            QVERIFY2(Sender.WaitForClose(),
                     qPrintable(QStringLiteral("the connection stayed open after %1").arg(Name)));
            ExpectScreen(Program, Window, QStringLiteral("the last patch after %1").arg(Name));
            if (QTest::currentTestFailed())
                return;
        }

        // The sender goes away for a while; the program keeps asking and comes back with it.
        QVERIFY(Sender.Accept());
        Sender.Disappear();
        QThread::msleep(2500); // long enough for the program's retries to be refused
        E2E_VERIFY(Program.IsRunning(), Program);
        QVERIFY(Sender.Listen(Port));
        QVERIFY2(Sender.Accept(), "the program did not connect again");
        const QRgb Magenta = qRgb(200, 0, 200);
        QVERIFY(
            Sender.SendMessage(SingleMessage(Magenta, QStringLiteral("x=\"0\" y=\"0\" cx=\"1\" cy=\"1\""))));
        ExpectScreen(Program, PatchScreen(Screen, Area, Magenta, {}),
                     QStringLiteral("a good patch afterwards"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(Program.ErrorOutput().contains(QStringLiteral("lumicheck: measurement: ")),
                 qPrintable(Program.ErrorOutput()));
        ExitWithEscape(Program);
        QCOMPARE(FileBytes(Program.SettingsPath()), StoredBytes);
    }
};

QTEST_GUILESS_MAIN(MeasurementE2eTest)
#include "tst_measurement_e2e.moc"
