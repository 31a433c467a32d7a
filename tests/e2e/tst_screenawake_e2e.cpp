// The wall's screen stays awake during an aging run, seen from the X server: with a screen saver
// that starts after two seconds without input, the server's screen saver extension reports the
// saver on after a few idle seconds while the program shows a test, and off for as long as an
// aging program runs; once the run stops, or the program ends, the saver comes again.

#include "tests/support/E2eHarness.h"

#include <QElapsedTimer>
#include <QTest>

// Xlib's macros (None, Bool, Status, ...) clash with the toolkit's names, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace
{
// The saver's timeout for these tests; the server starts it within about twice that.
constexpr int SaverTimeout = 2; // s
// Long enough for the saver to have come twice over without the program's hold.
constexpr int AwakeSpan = 3 * SaverTimeout * 1000 + 1000; // ms
// How long the saver may take to come once nothing holds it off (slow machine included).
constexpr int SaverTimeLimit = 15000; // ms
constexpr int PollInterval = 200;     // ms

QString StateName(int pState)
{
    switch (pState)
    {
    case ScreenSaverOff:
        return QStringLiteral("off");
    case ScreenSaverOn:
        return QStringLiteral("on");
    case ScreenSaverDisabled:
        return QStringLiteral("disabled");
    default:
        return QStringLiteral("unknown (%1)").arg(pState);
    }
}
} // namespace

class ScreenAwakeE2eTest : public QObject
{
    Q_OBJECT

  private:
    Display* Connection = nullptr;
    int OldTimeout = 0;
    int OldInterval = 0;
    int OldBlanking = 0;
    int OldExposures = 0;
    // Alternates, so that every move is a real motion that the server counts as input.
    bool IsMouseLeft = false;

    // The saver's state as the server's screen saver extension reports it.
    int SaverState() const
    {
        XScreenSaverInfo* Info = XScreenSaverAllocInfo();
        int State = -1;
        if (Info != nullptr && XScreenSaverQueryInfo(Connection, DefaultRootWindow(Connection), Info) != 0)
            State = Info->state;
        XFree(Info);
        return State;
    }

    // Input, the way an operator's would come: the saver's idle time starts again from here.
    void Touch(E2eHarness& pProgram)
    {
        IsMouseLeft = !IsMouseLeft;
        E2E_VERIFY(pProgram.MoveMouse(IsMouseLeft ? QPoint(3, 3) : QPoint(9, 9)), pProgram);
    }

    void WaitForSaver(const char* pWhen)
    {
        QElapsedTimer Clock;
        Clock.start();
        int State = SaverState();
        while (State != ScreenSaverOn && Clock.elapsed() < SaverTimeLimit)
        {
            QTest::qWait(PollInterval);
            State = SaverState();
        }
        QVERIFY2(State == ScreenSaverOn, qPrintable(QStringLiteral("%1: the saver is %2 after %3 ms idle")
                                                        .arg(QLatin1String(pWhen), StateName(State))
                                                        .arg(Clock.elapsed())));
    }

    // The saver stays off for the whole span; fails at the first moment it is on.
    void ExpectAwake(const char* pWhen)
    {
        QElapsedTimer Clock;
        Clock.start();
        while (Clock.elapsed() < AwakeSpan)
        {
            const int State = SaverState();
            QVERIFY2(State != ScreenSaverOn,
                     qPrintable(QStringLiteral("%1: the saver came on after %2 ms idle")
                                    .arg(QLatin1String(pWhen))
                                    .arg(Clock.elapsed())));
            QTest::qWait(PollInterval);
        }
    }

    void StartProgram(E2eHarness& pProgram, const QStringList& pArguments)
    {
        pProgram.SetArguments(pArguments);
        E2E_VERIFY(pProgram.Start(), pProgram);
        E2E_VERIFY(pProgram.FocusDisplayWindow(), pProgram);
    }

    void ExitWithEscape(E2eHarness& pProgram)
    {
        E2E_VERIFY(pProgram.Key(QStringLiteral("Escape")), pProgram);
        E2E_VERIFY(pProgram.WaitForExit(), pProgram);
        QCOMPARE(pProgram.ExitStatus(), QProcess::NormalExit);
        QCOMPARE(pProgram.ExitCode(), 0);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        Connection = XOpenDisplay(nullptr);
        QVERIFY2(Connection != nullptr, "cannot open the X display");
        int EventBase = 0;
        int ErrorBase = 0;
        QVERIFY2(XScreenSaverQueryExtension(Connection, &EventBase, &ErrorBase),
                 "the X server has no screen saver extension");
        XGetScreenSaver(Connection, &OldTimeout, &OldInterval, &OldBlanking, &OldExposures);
        // As "xset s 2 0".
        XSetScreenSaver(Connection, SaverTimeout, 0, OldBlanking, OldExposures);
        XSync(Connection, False);
    }

    void cleanupTestCase()
    {
        if (Connection == nullptr)
            return;
        XSetScreenSaver(Connection, OldTimeout, OldInterval, OldBlanking, OldExposures);
        XCloseDisplay(Connection);
        Connection = nullptr;
    }

    // The control: a test picture on the wall keeps nothing off, so the saver comes.
    void SaverComesWithoutRun()
    {
        E2eHarness Program;
        StartProgram(Program, {});
        if (QTest::currentTestFailed())
            return;
        Touch(Program);
        WaitForSaver("a test picture, no aging run");
        if (QTest::currentTestFailed())
            return;
        ExitWithEscape(Program);
    }

    // An aging run holds the saver off; a test started by its key ends the run, and the saver
    // comes again while the program still runs.
    void AgingRunKeepsScreenAwake()
    {
        E2eHarness Program;
        StartProgram(Program,
                     {QStringLiteral("--aging"), QStringLiteral("--area"), QStringLiteral("0,0,100,100")});
        if (QTest::currentTestFailed())
            return;
        Touch(Program);
        ExpectAwake("aging run");
        if (QTest::currentTestFailed())
            return;
        E2E_VERIFY(Program.Key(QStringLiteral("F3")), Program);
        WaitForSaver("aging run stopped by F3");
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(Program.IsRunning(), "the program ended with the aging run");
        ExitWithEscape(Program);
    }

    // A measurement session holds the saver off from its start, also while the measurement program
    // does not listen yet (nothing does on port 9 here), and gives it back when the program ends.
    // The test area stays clear of the panel, which therefore stays for the harness to find.
    void MeasurementSessionKeepsScreenAwake()
    {
        E2eHarness Program;
        StartProgram(Program, {QStringLiteral("--pattern-generator"), QStringLiteral("resolve://127.0.0.1:9"),
                               QStringLiteral("--area"), QStringLiteral("0,0,100,100")});
        if (QTest::currentTestFailed())
            return;
        Touch(Program);
        ExpectAwake("measurement session");
        if (QTest::currentTestFailed())
            return;
        ExitWithEscape(Program);
        if (QTest::currentTestFailed())
            return;
        WaitForSaver("after the program ended its session");
    }

    // A program that ends during an aging run leaves nothing held.
    void ExitDuringAgingRun()
    {
        E2eHarness Program;
        StartProgram(Program,
                     {QStringLiteral("--aging"), QStringLiteral("--area"), QStringLiteral("0,0,100,100")});
        if (QTest::currentTestFailed())
            return;
        Touch(Program);
        ExpectAwake("aging run");
        if (QTest::currentTestFailed())
            return;
        ExitWithEscape(Program);
        if (QTest::currentTestFailed())
            return;
        WaitForSaver("after the program ended");
    }
};

QTEST_GUILESS_MAIN(ScreenAwakeE2eTest)
#include "tst_screenawake_e2e.moc"
