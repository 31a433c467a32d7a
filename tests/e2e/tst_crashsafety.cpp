// The settings file must survive the program being killed at any moment: while it runs, while it
// leaves and while it writes the file. This test kills the real program with SIGKILL many times
// at seeded random moments, and after each kill checks that "SystemConfig.xml" is either the file
// from before or the complete new one, that no temporary files pile up beside it, and that the
// program starts again on what is left and shows a picture.
//
// The new file is put in place with two system calls: its unnamed temporary file is first linked
// under a random name beside the settings, then renamed over them. A kill between the two leaves
// that name behind, holding the complete new settings; the old file is then still whole. The test
// accepts such a copy, checks it and removes it as a person would.
//
// LUMICHECK_CRASH_KILLS sets the number of kills (40 when unset), LUMICHECK_CRASH_SEED the seed.

#include "tests/support/E2eHarness.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace
{
const QString SettingsFileName = QStringLiteral("SystemConfig.xml");

// The files beside the settings file in the program's working directory. A killed program
// leaves its lock file, which the next start takes over: that one is expected.
QStringList OtherFiles(const QString& pDirectory)
{
    QStringList Files = QDir(pDirectory).entryList(QDir::Files | QDir::Hidden | QDir::System);
    Files.removeAll(SettingsFileName);
    Files.removeAll(SettingsFileName + QStringLiteral(".lock"));
    return Files;
}

// The name the toolkit's safe save links its temporary file under before the final rename.
bool IsSaveCopyName(const QString& pFileName)
{
    static const QRegularExpression Name(QStringLiteral("^") + QRegularExpression::escape(SettingsFileName) +
                                         QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    return Name.match(pFileName).hasMatch();
}

// What the program stores for the keys this test sends: the page keys choose the test mode, Up
// and Down step the gray brightness within 0 to 255 while the gray test is chosen.
struct OperatorState
{
    int TestMode = 0;
    int GrayBright = 255;

    void Apply(const QString& pKey)
    {
        static const QStringList Pages = {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"),
                                          QStringLiteral("F4"), QStringLiteral("F5"), QStringLiteral("F6")};
        const int Page = Pages.indexOf(pKey);
        if (Page >= 0)
            TestMode = Page;
        else if (pKey == QStringLiteral("Up") && TestMode == 1)
            GrayBright = std::min(GrayBright + 1, 255);
        else if (pKey == QStringLiteral("Down") && TestMode == 1)
            GrayBright = std::max(GrayBright - 1, 0);
    }

    // The settings the program writes at exit, from those it started with.
    E2eHarness::Settings Stored(E2eHarness::Settings pStarted) const
    {
        pStarted[QStringLiteral("GlobalSetting")][QStringLiteral("TestMode")] = QString::number(TestMode);
        pStarted[QStringLiteral("GlobalSetting")][QStringLiteral("IsAllFlash")] = QStringLiteral("TRUE");
        pStarted[QStringLiteral("GrayTest")][QStringLiteral("GrayBright")] = QString::number(GrayBright);
        return pStarted;
    }
};

// Sends Esc to the focused window without waiting for it, so that a kill can be timed from the
// moment the key leaves.
std::unique_ptr<QProcess> SendEscape()
{
    auto Tool = std::make_unique<QProcess>();
    Tool->setStandardInputFile(QProcess::nullDevice());
    Tool->start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    return Tool;
}

bool Finished(QProcess& pTool)
{
    return pTool.waitForFinished(10000) && pTool.exitStatus() == QProcess::NormalExit &&
           pTool.exitCode() == 0;
}

// Whether the display window shows anything but black above the panel.
QString ShowsPicture(const QImage& pScreen)
{
    const int Bottom = std::max(1, pScreen.height() / 2);
    for (int y = 0; y < Bottom; y += 3)
        for (int x = 0; x < pScreen.width(); x += 3)
            if ((pScreen.pixel(x, y) & 0xffffff) != 0)
                return QString();
    return QStringLiteral("the display window is black");
}
} // namespace

class CrashSafetyTest : public QObject
{
    Q_OBJECT

  public:
    CrashSafetyTest()
    {
        // Many starts of a sanitized program on a busy machine can take longer than the test
        // library's five-minute watchdog allows; the test's own time limit is set by its runner.
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(30 * 60 * 1000));
    }

  private Q_SLOTS:
    void KillsNeverLoseTheSettings();

  private:
    bool StartAndShow(int pTestMode);

    E2eHarness Harness;
    QString Failure;
};

bool CrashSafetyTest::StartAndShow(int pTestMode)
{
    if (!Harness.Start())
    {
        Failure = QStringLiteral("start: ") + Harness.LastError();
        return false;
    }
    // The grid test runs only as an auto test, so a program that starts in it shows black until
    // a test is chosen; every other mode shows its picture at the first tick.
    if (pTestMode != 3 && !Harness.WaitForScreen(ShowsPicture))
    {
        Failure = QStringLiteral("picture after the start: ") + Harness.LastError();
        return false;
    }
    if (!Harness.FocusDisplayWindow())
    {
        Failure = Harness.LastError();
        return false;
    }
    return true;
}

void CrashSafetyTest::KillsNeverLoseTheSettings()
{
    const int Kills = qEnvironmentVariableIsSet("LUMICHECK_CRASH_KILLS")
                          ? qEnvironmentVariableIntValue("LUMICHECK_CRASH_KILLS")
                          : 40;
    const quint32 Seed = qEnvironmentVariableIsSet("LUMICHECK_CRASH_SEED")
                             ? quint32(qEnvironmentVariableIntValue("LUMICHECK_CRASH_SEED"))
                             : 20240611u;
    QRandomGenerator Random(Seed);
    qInfo("crash safety: %d kills, seed %u", Kills, Seed);
    const QString Settings = Harness.SettingsPath();

    // An orderly first run writes the complete file that the kills start from, and tells how
    // long leaving takes from the moment the Esc key is sent: the span the kills around the exit
    // are spread over, so that they land before, in and after the teardown and the save.
    QVERIFY2(StartAndShow(0), qPrintable(Failure));
    QElapsedTimer Leaving;
    Leaving.start();
    std::unique_ptr<QProcess> Escape = SendEscape();
    QVERIFY2(Harness.WaitForExit(), qPrintable(Harness.LastError()));
    const int ExitSpan = int(Leaving.nsecsElapsed() / 1000); // microseconds
    QVERIFY(Finished(*Escape));
    QCOMPARE(Harness.ExitCode(), 0);

    E2eHarness::Settings Current;
    QString Error;
    QVERIFY2(Harness.ReadSettingsFile(&Current, &Error), qPrintable(Error));
    OperatorState State;
    State.TestMode = Current.value(QStringLiteral("GlobalSetting")).value(QStringLiteral("TestMode")).toInt();
    State.GrayBright = Current.value(QStringLiteral("GrayTest")).value(QStringLiteral("GrayBright")).toInt();

    const QStringList KeyChoices = {QStringLiteral("F1"), QStringLiteral("F2"),  QStringLiteral("F3"),
                                    QStringLiteral("F4"), QStringLiteral("F5"),  QStringLiteral("F6"),
                                    QStringLiteral("F7"), QStringLiteral("Up"),  QStringLiteral("Down"),
                                    QStringLiteral("Up"), QStringLiteral("Down")};
    int KeptOld = 0;
    int GotNew = 0;
    int ExitedFirst = 0;
    int NewThenKilled = 0;
    int MostOtherFiles = 0;
    int CopiesLeft = 0;
    for (int Kill = 1; Kill <= Kills; ++Kill)
    {
        const QByteArray Before = E2eHarness::FileBytes(Settings);
        const E2eHarness::Settings Started = Current;
        QVERIFY2(StartAndShow(State.TestMode),
                 qPrintable(QStringLiteral("kill %1: %2").arg(Kill).arg(Failure)));

        // Some keys to change what would be saved: a gray page with a brightness step makes sure
        // most runs have something new to write.
        QStringList Keys;
        if (Random.bounded(2) == 0)
            Keys << QStringLiteral("F2") << QStringLiteral("Down");
        const int More = Random.bounded(4);
        for (int Index = 0; Index < More; ++Index)
            Keys << KeyChoices.at(Random.bounded(int(KeyChoices.size())));
        OperatorState After = State;
        for (const QString& Key : Keys)
            After.Apply(Key);
        if (!Keys.isEmpty())
            QVERIFY2(Harness.Keys(Keys), qPrintable(Harness.LastError()));

        // Three in four kills come around the exit, spread over the time that leaving takes; the
        // others while the program just runs.
        const bool IsAroundExit = Random.bounded(4) != 0;
        int Delay = 0; // microseconds
        if (IsAroundExit)
        {
            Delay = Random.bounded(ExitSpan + ExitSpan / 4);
            Escape = SendEscape();
            QThread::usleep(Delay);
            Harness.Kill();
            // xdotool itself may fail when the window it typed into vanishes under it; whether the
            // key got through shows in the exit status and the file, which are checked below.
            Escape->waitForFinished(10000);
        }
        else
        {
            Delay = Random.bounded(1000000);
            QThread::usleep(Delay);
            Harness.Kill();
        }
        const bool IsExitedFirst = Harness.ExitStatus() == QProcess::NormalExit;
        if (IsExitedFirst)
        {
            ++ExitedFirst;
            QCOMPARE(Harness.ExitCode(), 0);
        }

        // The file is the old one or the complete new one, nothing in between.
        const QByteArray Now = E2eHarness::FileBytes(Settings);
        const QString Where =
            QStringLiteral("kill %1 (%2 %3 ms after %4)")
                .arg(Kill)
                .arg(IsAroundExit ? QStringLiteral("around the exit,") : QStringLiteral("running,"))
                .arg(Delay / 1000.0, 0, 'f', 3)
                .arg(Keys.isEmpty() ? QStringLiteral("no keys") : Keys.join(QLatin1Char(' ')));
        if (Now == Before)
        {
            ++KeptOld;
            // Only an orderly exit writes the file.
            QVERIFY2(!IsExitedFirst || After.Stored(Started) == Started,
                     qPrintable(Where + QStringLiteral(": exited with 0 but left the old file")));
        }
        else
        {
            QVERIFY2(IsAroundExit, qPrintable(Where + QStringLiteral(": the file changed without an exit")));
            E2eHarness::Settings Written;
            QVERIFY2(Harness.ReadSettingsFile(&Written, &Error),
                     qPrintable(Where + QStringLiteral(": ") + Error));
            QVERIFY2(Written == After.Stored(Started),
                     qPrintable(Where + QStringLiteral(": the new file does not hold what was set")));
            ++GotNew;
            if (!IsExitedFirst)
                ++NewThenKilled;
            Current = Written;
            State = After;
        }

        QStringList Others = OtherFiles(Harness.WorkingDirectory());
        // Killed between linking the finished new file and renaming it: the old one is still in
        // place and the copy holds all of the new settings.
        if (Others.size() == 1 && IsSaveCopyName(Others.first()) && IsAroundExit && !IsExitedFirst &&
            Now == Before)
        {
            const QString Copy = QDir(Harness.WorkingDirectory()).filePath(Others.first());
            E2eHarness::Settings Saved;
            QVERIFY2(Harness.ReadSettingsFile(&Saved, &Error, Copy),
                     qPrintable(Where + QStringLiteral(": the copy left by the save: ") + Error));
            QVERIFY2(
                Saved == After.Stored(Started),
                qPrintable(Where + QStringLiteral(": the copy left by the save is not the new settings")));
            QVERIFY(QFile::remove(Copy));
            ++CopiesLeft;
            Others.clear();
        }
        MostOtherFiles = std::max(MostOtherFiles, int(Others.size()));
        QVERIFY2(Others.isEmpty(), qPrintable(Where + QStringLiteral(": files left beside the settings: ") +
                                              Others.join(QStringLiteral(", "))));
    }

    // After all that, the program still starts on what is left and leaves in order.
    QVERIFY2(StartAndShow(State.TestMode), qPrintable(QStringLiteral("last start: ") + Failure));
    QVERIFY2(Harness.Key(QStringLiteral("Escape")), qPrintable(Harness.LastError()));
    QVERIFY2(Harness.WaitForExit(), qPrintable(Harness.LastError()));
    QCOMPARE(Harness.ExitStatus(), QProcess::NormalExit);
    QCOMPARE(Harness.ExitCode(), 0);
    QVERIFY2(Harness.ReadSettingsFile(&Current, &Error), qPrintable(Error));
    QCOMPARE(Current, State.Stored(Current));

    qInfo("crash safety: %d kills, leaving takes about %d us; old file kept %d times, new file %d times "
          "(%d of them killed after the save), the program had already exited %d times; killed in the "
          "final rename %d times; at most %d other files beside the settings",
          Kills, ExitSpan, KeptOld, GotNew, NewThenKilled, ExitedFirst, CopiesLeft, MostOtherFiles);
}

QTEST_GUILESS_MAIN(CrashSafetyTest)
#include "tst_crashsafety.moc"
