// Technicians leave the program running for hours. This test runs the real program on a large
// screen and keeps an operator busy with it for a given time: every test in turn, the grid and
// gray auto tests, the brightness keys, the panel hidden and shown, the mouse over the picture.
// Throughout, the program must answer (the screen changes after each key), its resident memory
// must stop growing once it has warmed up, it must write nothing to its error output but the
// toolkit's known warnings, and at the end Esc must still save and exit with 0.
//
// The duration comes from LUMICHECK_SOAK_SECONDS (60 when unset); scripts/soak.sh runs it for
// an hour.

#include "tests/support/E2eHarness.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <unistd.h>

#include <algorithm>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMICHECK_SOAK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LUMICHECK_SOAK_SANITIZED 1
#endif

namespace
{
// Lines the toolkit itself may write during a normal run. Everything else on the program's error
// output is a fault. Out-of-range colours come only from a hand-edited settings file; the
// runtime directory warning only where the harness could not provide one.
const char* const ExpectedWarnings[] = {
    R"(^QColor::fromRgb: RGB parameters out of range$)",
    R"(^QColor::setRgb: RGB parameters out of range$)",
    R"(^QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '.*'$)",
    R"(^QStandardPaths: wrong permissions on runtime directory .*$)",
};

// The memory allowed to be added between the first window after warm-up and the last one.
constexpr qint64 AllowedGrowthKiB = 2048;

// Where the Gray page's "Start Auto Test" button sits in the panel's client area.
const QPoint StartAutoTestButton(262, 147);

// A place on the display window well away from the panel at the bottom-left corner.
QPoint AwayFromPanel(const QSize& pScreen, int pStep)
{
    const int X = pScreen.width() / 2 + (pStep * 97) % (pScreen.width() / 2 - 20);
    const int Y = 10 + (pStep * 61) % (pScreen.height() / 2);
    return QPoint(X, Y);
}

// The process id of our one child process, the program; -1 when there is none.
qint64 ChildProcessId()
{
    const QString Self = QString::number(::getpid());
    const QStringList Entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& Entry : Entries)
    {
        bool IsNumber = false;
        const qint64 Id = Entry.toLongLong(&IsNumber);
        if (!IsNumber)
            continue;
        QFile Stat(QStringLiteral("/proc/%1/stat").arg(Entry));
        if (!Stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after its parenthesis.
        const QByteArray Line = Stat.readAll();
        const QList<QByteArray> Fields = Line.mid(Line.lastIndexOf(')') + 2).split(' ');
        if (Fields.size() > 1 && QString::fromLatin1(Fields[1]) == Self)
        {
            QFile Command(QStringLiteral("/proc/%1/cmdline").arg(Entry));
            if (Command.open(QIODevice::ReadOnly) && Command.readAll().contains("lumicheck"))
                return Id;
        }
    }
    return -1;
}

// Resident memory of a process in KiB from /proc, or -1 when it is gone.
qint64 ResidentKiB(qint64 pProcessId)
{
    QFile Status(QStringLiteral("/proc/%1/status").arg(pProcessId));
    if (!Status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression Pattern(QStringLiteral(R"(VmRSS:\s+(\d+)\s+kB)"));
    const QRegularExpressionMatch Match = Pattern.match(QString::fromLatin1(Status.readAll()));
    return Match.hasMatch() ? Match.captured(1).toLongLong() : -1;
}

// Where the program's error output goes, while it runs: the harness sends it to a file.
QString ErrorOutputPath(qint64 pProcessId)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/2").arg(pProcessId));
}

// The lines of the error output that no known warning explains.
QStringList UnexpectedLines(const QString& pOutput)
{
    std::vector<QRegularExpression> Known;
    for (const char* Warning : ExpectedWarnings)
        Known.emplace_back(QString::fromLatin1(Warning));
    QStringList Result;
    for (const QString& Line : pOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    {
        const bool IsKnown =
            std::any_of(Known.cbegin(), Known.cend(),
                        [&Line](const QRegularExpression& pKnown) { return pKnown.match(Line).hasMatch(); });
        if (!IsKnown)
            Result.append(Line);
    }
    return Result;
}

// How long to keep the program busy, in seconds.
int SoakSeconds()
{
    return qEnvironmentVariableIsSet("LUMICHECK_SOAK_SECONDS")
               ? qEnvironmentVariableIntValue("LUMICHECK_SOAK_SECONDS")
               : 60;
}

struct Sample
{
    qint64 Time; // ms since the start
    qint64 Resident;
};

// The first end of a round at or after pTime, or -1.
qint64 RoundEndFrom(const std::vector<qint64>& pRoundEnds, qint64 pTime)
{
    const auto End = std::lower_bound(pRoundEnds.cbegin(), pRoundEnds.cend(), pTime);
    return End == pRoundEnds.cend() ? -1 : *End;
}

// The last end of a round at or before pTime, or -1.
qint64 RoundEndUntil(const std::vector<qint64>& pRoundEnds, qint64 pTime)
{
    const auto End = std::upper_bound(pRoundEnds.cbegin(), pRoundEnds.cend(), pTime);
    return End == pRoundEnds.cbegin() ? -1 : *(End - 1);
}

// Memory is compared between two stretches of whole rounds, each at least pWindow long: the
// first after a warm-up of pWindow (and of one round at least), and the last. A round frees and
// takes screen-sized images as it goes, so only whole rounds have comparable peaks.
struct Windows
{
    qint64 ReferenceFrom = -1;
    qint64 ReferenceTo = -1;
    qint64 FinalFrom = -1;
    qint64 FinalTo = -1;

    Windows(const std::vector<qint64>& pRoundEnds, qint64 pWindow)
    {
        if (pRoundEnds.empty())
            return;
        ReferenceFrom = RoundEndFrom(pRoundEnds, pWindow);
        ReferenceTo = ReferenceFrom < 0 ? -1 : RoundEndFrom(pRoundEnds, ReferenceFrom + pWindow);
        FinalTo = pRoundEnds.back();
        FinalFrom = RoundEndUntil(pRoundEnds, FinalTo - pWindow);
    }

    bool IsComplete() const { return ReferenceTo >= 0 && FinalFrom >= 0 && ReferenceTo <= FinalFrom; }
};

// The largest resident size seen in [pFrom, pTo) ms, or -1 when no sample falls there.
qint64 PeakBetween(const std::vector<Sample>& pSamples, qint64 pFrom, qint64 pTo)
{
    qint64 Peak = -1;
    for (const Sample& Sample : pSamples)
        if (Sample.Time >= pFrom && Sample.Time < pTo)
            Peak = std::max(Peak, Sample.Resident);
    return Peak;
}
} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

  public:
    SoakTest()
    {
        // The test function runs as long as it is told to, longer than the test library's
        // five-minute watchdog allows: give it the run and ten minutes for start and finish.
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number((qint64(SoakSeconds()) + 600) * 1000));
    }

  private Q_SLOTS:
    void LongRun();

  private:
    // Presses a key on the display window and waits until the screen differs from pBefore.
    bool KeyChangesScreen(const QString& pKey, const QImage& pBefore);
    bool ScreenChangesFrom(const QImage& pBefore, const QString& pWhat);
    void TakeSample();

    E2eHarness Harness;
    QElapsedTimer Clock;
    qint64 ProcessId = -1;
    std::vector<Sample> Samples;
    QString Failure;
};

void SoakTest::TakeSample()
{
    const qint64 Resident = ResidentKiB(ProcessId);
    if (Resident > 0)
        Samples.push_back({Clock.elapsed(), Resident});
}

bool SoakTest::ScreenChangesFrom(const QImage& pBefore, const QString& pWhat)
{
    TakeSample();
    const bool IsChanged = Harness.WaitForScreen([&pBefore](const QImage& pScreen) {
        return pScreen == pBefore ? QStringLiteral("the screen did not change") : QString();
    });
    TakeSample();
    if (!IsChanged)
        Failure =
            QStringLiteral("%1 at %2 s: %3").arg(pWhat).arg(Clock.elapsed() / 1000).arg(Harness.LastError());
    return IsChanged;
}

bool SoakTest::KeyChangesScreen(const QString& pKey, const QImage& pBefore)
{
    if (!Harness.Key(pKey))
    {
        Failure = Harness.LastError();
        return false;
    }
    return ScreenChangesFrom(pBefore, QStringLiteral("after %1").arg(pKey));
}

void SoakTest::LongRun()
{
    const int Seconds = SoakSeconds();
    QVERIFY2(Seconds >= 20, "LUMICHECK_SOAK_SECONDS must be at least 20");
    const QSize Screen = E2eHarness::ScreenSize();
    QVERIFY2(!Screen.isEmpty(), "no X screen");

    QVERIFY2(Harness.Start(), qPrintable(Harness.LastError()));
    Clock.start();
    ProcessId = ChildProcessId();
    QVERIFY2(ProcessId > 0, "the program's process was not found");
    const QString ErrorPath = ErrorOutputPath(ProcessId);
    QVERIFY2(QFile::exists(ErrorPath),
             qPrintable(QStringLiteral("no error output file: '%1'").arg(ErrorPath)));
    QVERIFY2(Harness.FocusDisplayWindow(), qPrintable(Harness.LastError()));
    TakeSample();
    const qint64 StartResident = Samples.empty() ? -1 : Samples.front().Resident;

    // One round: each page, the brightness keys on the gray page, the gray ramps started from
    // the panel's button, the grid's alternating colours, the panel hidden and shown, and the
    // pointer cross following the mouse.
    const qint64 Duration = qint64(Seconds) * 1000;
    int Rounds = 0;
    int Steps = 0;
    qint64 NextReport = 300000;
    QImage Screen0 = E2eHarness::Capture();
    QVERIFY(!Screen0.isNull());
    auto Current = [this]() { return Harness.LastCapture(); };
    // The run goes on past its time until the two stretches of memory samples are there.
    const qint64 Window = std::min<qint64>(60000, Duration / 4);
    std::vector<qint64> RoundEnds;
    while (Clock.elapsed() < Duration || !Windows(RoundEnds, Window).IsComplete())
    {
        ++Rounds;
        QImage Before = Rounds == 1 ? Screen0 : Current();
        const QStringList Pages = {QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"),
                                   QStringLiteral("F5"), QStringLiteral("F6"), QStringLiteral("F1")};
        for (const QString& Page : Pages)
        {
            QVERIFY2(KeyChangesScreen(Page, Before), qPrintable(Failure));
            Before = Current();
            ++Steps;
            if (Page == QStringLiteral("F2"))
            {
                // Brightness one down, one up: each changes the gray level on the screen.
                for (const char* Key : {"Down", "Up"})
                {
                    QVERIFY2(KeyChangesScreen(QString::fromLatin1(Key), Before), qPrintable(Failure));
                    Before = Current();
                    ++Steps;
                }
                // The gray ramps run from the panel's button; the picture then changes by itself.
                ProgramWindow Panel;
                QVERIFY2(Harness.FindPanelWindow(&Panel), "the panel is not shown");
                QVERIFY2(Harness.MoveMouse(Panel.Geometry.topLeft() + StartAutoTestButton),
                         qPrintable(Harness.LastError()));
                QVERIFY2(Harness.Click(1), qPrintable(Harness.LastError()));
                QVERIFY2(ScreenChangesFrom(Before, QStringLiteral("the gray auto test after its start")),
                         qPrintable(Failure));
                Before = Current();
                QVERIFY2(ScreenChangesFrom(Before, QStringLiteral("the gray auto test running")),
                         qPrintable(Failure));
                Before = Current();
                // The click made the panel the active window; the keys belong to the display.
                QVERIFY2(Harness.FocusDisplayWindow(), qPrintable(Harness.LastError()));
                Steps += 2;
            }
        }
        // The panel goes and comes back; the picture under it shows and is covered again.
        QVERIFY2(KeyChangesScreen(QStringLiteral("F9"), Before), qPrintable(Failure));
        Before = Current();
        QVERIFY2(KeyChangesScreen(QStringLiteral("F8"), Before), qPrintable(Failure));
        Before = Current();
        // The pointer cross follows the mouse over the picture.
        for (int Move = 0; Move < 3; ++Move)
        {
            QVERIFY2(Harness.MoveMouse(AwayFromPanel(Screen, Steps + Move)), qPrintable(Harness.LastError()));
            QVERIFY2(ScreenChangesFrom(Before, QStringLiteral("after a mouse move")), qPrintable(Failure));
            Before = Current();
        }
        // F7 shows the display settings page: the panel changes, the test goes on.
        QVERIFY2(KeyChangesScreen(QStringLiteral("F7"), Before), qPrintable(Failure));
        Steps += 6;

        // A line now and then, so that a long run shows how it goes.
        if (Clock.elapsed() >= NextReport)
        {
            qInfo("soak: %lld s, %d rounds, resident %lld KiB", Clock.elapsed() / 1000, Rounds,
                  Samples.back().Resident);
            NextReport += 300000;
        }

        ProgramWindow Display;
        QVERIFY2(Harness.IsRunning(), "the program ended during the run");
        QVERIFY2(Harness.FindDisplayWindow(&Display), "the display window is no longer shown");
        TakeSample();
        RoundEnds.push_back(Clock.elapsed());
    }

    // Leaving with Esc still saves a complete file and exits with 0.
    const qint64 Elapsed = Clock.elapsed();
    TakeSample();
    const qint64 EndResident = Samples.back().Resident;
    QVERIFY2(Harness.FocusDisplayWindow(), qPrintable(Harness.LastError()));
    QVERIFY2(Harness.Key(QStringLiteral("Escape")), qPrintable(Harness.LastError()));
    QVERIFY2(Harness.WaitForExit(60000), qPrintable(Harness.LastError()));
    QCOMPARE(Harness.ExitStatus(), QProcess::NormalExit);
    QCOMPARE(Harness.ExitCode(), 0);
    E2eHarness::Settings Stored;
    QString Error;
    QVERIFY2(Harness.ReadSettingsFile(&Stored, &Error), qPrintable(Error));
    int KeyCount = 0;
    for (const auto& Keys : Stored)
        KeyCount += Keys.size();
    // The seed's 33 keys and the 36 of the later tests and the default aging program, the HDR
    // steps' 4, the wall layout's 6, the bits per colour, the remote control's 2 and the
    // measurement program's protocol and port (an empty host is not written), and the gray test's
    // 10-bit brightness.
    QCOMPARE(KeyCount, 33 + 36 + 4 + 6 + 1 + 2 + 2 + 1);
    // The last page chosen was the main picture.
    QCOMPARE(Stored.value(QStringLiteral("GlobalSetting")).value(QStringLiteral("TestMode")),
             QStringLiteral("0"));

    // Memory: a window at the start once the program has warmed up, against the last window.
    const Windows Compared(RoundEnds, Window);
    const qint64 Reference = PeakBetween(Samples, Compared.ReferenceFrom, Compared.ReferenceTo + 1);
    const qint64 Final = PeakBetween(Samples, Compared.FinalFrom, Compared.FinalTo + 1);
    QFile ErrorFile(ErrorPath);
    QVERIFY2(ErrorFile.open(QIODevice::ReadOnly), qPrintable(ErrorPath));
    const QString ErrorOutput = QString::fromLocal8Bit(ErrorFile.readAll());
    const QStringList Unexpected = UnexpectedLines(ErrorOutput);

    qInfo("soak: %lld s, %d rounds, %d steps, %zu memory samples", Elapsed / 1000, Rounds, Steps,
          Samples.size());
    qInfo("soak: resident KiB at start %lld; peak after warm-up (%lld-%lld s) %lld; peak at the end "
          "(%lld-%lld s) "
          "%lld; last sample %lld",
          StartResident, Compared.ReferenceFrom / 1000, Compared.ReferenceTo / 1000, Reference,
          Compared.FinalFrom / 1000, Compared.FinalTo / 1000, Final, EndResident);
    qInfo("soak: growth %lld KiB (allowed %lld)", Final - Reference, AllowedGrowthKiB);
    qInfo("soak: error output %lld lines, %lld unexpected", qint64(ErrorOutput.count(QLatin1Char('\n'))),
          qint64(Unexpected.size()));
    for (const QString& Line : Unexpected)
        qInfo("soak: unexpected: %s", qPrintable(Line));

    QVERIFY2(Unexpected.isEmpty(),
             qPrintable(QStringLiteral("unexpected error output:\n") + Unexpected.join(QLatin1Char('\n'))));
    QVERIFY2(Reference > 0 && Final > 0, "too few memory samples");
#ifdef LUMICHECK_SOAK_SANITIZED
    // AddressSanitizer holds freed memory in quarantine, so its resident size says nothing here;
    // LeakSanitizer checks the program at exit instead.
    qInfo("soak: memory growth not judged in a sanitizer build");
#else
    QVERIFY2(
        Final - Reference < AllowedGrowthKiB,
        qPrintable(QStringLiteral("resident memory grew by %1 KiB after warm-up").arg(Final - Reference)));
#endif
}

QTEST_GUILESS_MAIN(SoakTest)
#include "tst_soak.moc"
