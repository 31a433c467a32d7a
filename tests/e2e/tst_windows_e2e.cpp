// The Windows build from outside, under Wine on an X server: LUMICHECK_BINARY starts lumicheck.exe
// (scripts/wine-program.sh), LUMICHECK_REFERENCE is the Linux build of the same sources. What the
// Windows program shows and writes must be what the Linux one exports and writes: the same pixels
// wherever no font draws them, the same bytes in the settings file.

#include "config/SettingsCatalogue.h"
#include "tests/support/E2eHarness.h"
#include "tests/support/ExpectedScreens.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using Settings = E2eHarness::Settings;

namespace
{
// Empty when the variable is not set; initTestCase then fails, as an empty path is not an
// executable file.
QString ReferencePath()
{
    return qEnvironmentVariable("LUMICHECK_REFERENCE");
}

// Starts from the test's own environment, so DISPLAY and the rest reach the program, and then
// fixes the Qt platform and the locale, so that what the caller has set for them cannot change the
// reference pictures.
QProcessEnvironment LinuxEnvironment()
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    Environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    return Environment;
}

QProcessEnvironment WindowsEnvironment()
{
    // The locale of the Linux runs is kept, so the two builds are compared under the same language
    // variables. Removing the platform also drops one that the caller had set.
    QProcessEnvironment Environment = LinuxEnvironment();
    // The Windows platform is the program's own choice there.
    Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return Environment;
}

// Wine draws the Windows frame of the panel, a tool window, into its X window: the panel is the
// program's window that is not the display window.
E2eHarness::WindowCheck WindowsReady(QSize pScreen)
{
    // The size is captured by value because the returned check is called after this function has
    // ended. An empty answer means ready, any other text says what is still absent.
    return [pScreen](const QList<ProgramWindow>& pWindows) {
        bool IsDisplayShown = false;
        bool IsPanelShown = false;
        for (const ProgramWindow& Window : pWindows)
        {
            // Position and size must both match exactly. The display window would also pass the
            // panel's minimum size, so the panel is looked for only in the else branch; otherwise
            // a lone display window would count as both.
            if (Window.Geometry == QRect(QPoint(0, 0), pScreen))
                IsDisplayShown = true;
            else if (Window.Geometry.width() >= 680 && Window.Geometry.height() >= 339)
                IsPanelShown = true;
        }
        if (!IsDisplayShown)
            return QStringLiteral("no display window over the whole screen");
        return IsPanelShown ? QString() : QStringLiteral("no panel window");
    };
}

// What a finished program left behind. RunToEnd fills it only when it returns true; until then the
// exit code of -1 matches none of the codes the tests expect.
struct Outcome
{
    int ExitCode = -1;
    QByteArray Output;
    QByteArray Errors;
};

// Runs pProgram with pArguments in pFolder to its end; false when it does not end in time.
bool RunToEnd(const QString& pProgram, const QStringList& pArguments, const QString& pFolder,
              const QProcessEnvironment& pEnvironment, Outcome* pOutcome)
{
    QProcess Program;
    Program.setWorkingDirectory(pFolder);
    Program.setProcessEnvironment(pEnvironment);
    Program.start(pProgram, pArguments);
    // Also false, and without the two minutes' wait, when the program could not be started at all.
    // The wait keeps reading both pipes into QProcess's buffers, so a program that writes much
    // does not block on a full pipe.
    if (!Program.waitForFinished(120000))
    {
        Program.kill();
        // Gives the killed process time to be gone before the QProcess object is destroyed.
        Program.waitForFinished(5000);
        return false;
    }
    // After a crash exitCode() has no meaning, so -1 stands in for it and a crash cannot pass for
    // one of the expected codes.
    pOutcome->ExitCode = Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1;
    pOutcome->Output = Program.readAllStandardOutput();
    pOutcome->Errors = Program.readAllStandardError();
    return true;
}

// The settings both builds start from: a test area that covers the whole of pScreen from its upper
// left corner. What is not stored here, such as GrayBright, is left to the program or to the
// arguments.
Settings StoredSettings(QSize pScreen)
{
    Settings Stored;
    Stored[Sections::GlobalSetting][Keys::Language] = QStringLiteral("31");
    Stored[Sections::DisplaySetting][Keys::OriginX] = QStringLiteral("0");
    Stored[Sections::DisplaySetting][Keys::OriginY] = QStringLiteral("0");
    Stored[Sections::DisplaySetting][Keys::TestAreaWidth] = QString::number(pScreen.width());
    Stored[Sections::DisplaySetting][Keys::TestAreaHeight] = QString::number(pScreen.height());
    return Stored;
}

// The Linux build's export of pArguments over pStored at pSize.
QImage LinuxExport(const Settings& pStored, const QStringList& pArguments, QSize pSize)
{
    // A folder of its own for each export, so that no settings or pictures pass from one run to
    // the next. It is deleted on return.
    QTemporaryDir Folder;
    QFile File(QDir(Folder.path()).filePath(QStringLiteral("SystemConfig.xml")));
    if (!File.open(QIODevice::WriteOnly))
        return QImage();
    File.write(E2eHarness::SettingsXml(pStored));
    // Closing writes out what is still buffered; the program started below must find the complete
    // file in its working folder.
    File.close();
    Outcome Result;
    const QString Size = QStringLiteral("%1x%2").arg(pSize.width()).arg(pSize.height());
    // The caller's arguments come last, after the export's own. A run that does not end and one
    // that ends with another code than 0 both give a null image, which callers must check for.
    if (!RunToEnd(ReferencePath(), QStringList{"--export", "linux.png", "--size", Size} + pArguments,
                  Folder.path(), LinuxEnvironment(), &Result) ||
        Result.ExitCode != 0)
    {
        qWarning("the Linux export failed: %s", Result.Errors.constData());
        return QImage();
    }
    // The picture is decoded into memory here, before the temporary folder and the file in it go
    // away.
    return QImage(QDir(Folder.path()).filePath(QStringLiteral("linux.png")));
}

// The pixels where pA and pB differ, grown by pMargin: where a font drew.
QRegion DifferenceRegion(const QImage& pA, const QImage& pB, int pMargin)
{
    // Each row is cut into runs of differing pixels, and each run adds one rectangle. With a
    // margin of 3, a run over columns 10 to 12 in row 20 adds QRect(7, 17, 9, 7): columns 7 to 15,
    // rows 17 to 23. Both pictures must have the same size, as pA's width and height bound the
    // reading of both. Near an edge the region can reach outside the picture.
    QRegion Region;
    // Brings both pictures to 32 bits a pixel, so that the rows can be read as QRgb and compared
    // as plain numbers whatever formats came in.
    const QImage A = pA.convertToFormat(QImage::Format_RGB32);
    const QImage B = pB.convertToFormat(QImage::Format_RGB32);
    for (int Y = 0; Y < A.height(); ++Y)
    {
        const auto* RowA = reinterpret_cast<const QRgb*>(A.constScanLine(Y));
        const auto* RowB = reinterpret_cast<const QRgb*>(B.constScanLine(Y));
        int Start = -1;
        // Goes one column past the last, where nothing counts as different, so that a run touching
        // the right edge is closed and added too.
        for (int X = 0; X <= A.width(); ++X)
        {
            // The width test must stand first: it keeps the extra last step from reading beyond
            // the row.
            const bool IsDifferent = X < A.width() && RowA[X] != RowB[X];
            if (IsDifferent && Start < 0)
                Start = X;
            if (!IsDifferent && Start >= 0)
            {
                Region += QRect(Start - pMargin, Y - pMargin, X - Start + 2 * pMargin, 1 + 2 * pMargin);
                Start = -1;
            }
        }
    }
    return Region;
}

// Counts the pixels of pWithin where the pictures differ. The rectangles of a QRegion do not
// overlap, so no pixel counts twice. pB must be as large as pA, since only pA's bounds are
// checked.
int DifferentPixels(const QImage& pA, const QImage& pB, const QRegion& pWithin)
{
    int Count = 0;
    for (const QRect& Rect : pWithin)
        for (int Y = Rect.top(); Y <= Rect.bottom(); ++Y)
            for (int X = Rect.left(); X <= Rect.right(); ++X)
                if (pA.rect().contains(X, Y) && pA.pixel(X, Y) != pB.pixel(X, Y))
                    ++Count;
    return Count;
}
} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase first, which
// SessionEndSaves relies on to be last. The helpers above the slots are not tests themselves. A
// check that fails inside a helper leaves only the helper, so a test that goes on after one has to
// ask QTest::currentTestFailed().
class WindowsE2eTest : public QObject
{
    Q_OBJECT

  private:
    // Set once in initTestCase; the stored settings, the exports and the ready check take their
    // size from it, so that the pictures fit the screen pixel for pixel.
    QSize Screen;

    // The focus comes first because the key has to reach the display window. Ending is not enough:
    // a crash or an exit code other than 0 fails the test as well.
    void ExitWithEscape(E2eHarness& pProgram)
    {
        E2E_VERIFY(pProgram.FocusDisplayWindow(), pProgram);
        E2E_VERIFY(pProgram.Key(QStringLiteral("Escape")), pProgram);
        E2E_VERIFY(pProgram.WaitForExit(60000), pProgram);
        QCOMPARE(pProgram.ExitStatus(), QProcess::NormalExit);
        QCOMPARE(pProgram.ExitCode(), 0);
    }

    // The settings file, the arguments and the ready check must be in place before Start. The
    // caller has to return when QTest::currentTestFailed() is true afterwards, or it would go on
    // with a program that is not running.
    void StartWindows(E2eHarness& pProgram, const Settings& pStored, const QStringList& pArguments)
    {
        QVERIFY(pProgram.WriteSettingsFile(E2eHarness::SettingsXml(pStored)));
        pProgram.SetArguments(pArguments);
        pProgram.SetReadyCheck(WindowsReady(Screen));
        E2E_VERIFY(pProgram.Start(WindowsEnvironment()), pProgram);
        E2E_VERIFY(pProgram.FocusDisplayWindow(), pProgram);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        // A failure in this function makes Qt Test leave out the other tests, so they can count on
        // a valid size and on two programs that can be started.
        Screen = E2eHarness::ScreenSize();
        QVERIFY2(!Screen.isEmpty(), "xdotool cannot reach the X server named by DISPLAY");
        QVERIFY2(QFileInfo(E2eHarness::ProgramPath()).isExecutable(),
                 "LUMICHECK_BINARY must start the Windows program");
        QVERIFY2(QFileInfo(ReferencePath()).isExecutable(),
                 "LUMICHECK_REFERENCE must name the Linux program");
    }

    // Every test mode's picture on the Windows program's screen, with the panel hidden (F9),
    // against the Linux program's export of the same settings. Fonts differ between the two
    // systems: where a picture has text, the pixels a font drew are left out of the comparison,
    // and they must be there.
    void WindowEqualsLinuxExport_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        // The same picture without its text, for pictures with text; empty for those without.
        QTest::addColumn<QStringList>("WithoutText");
        // Where a text stands that no setting takes away, as parts of the screen's width and
        // height; empty for none.
        QTest::addColumn<QRectF>("TextBox");
        const QStringList None;
        QTest::newRow("main") << QStringList{"--pattern", "main"} << None << QRectF();
        QTest::newRow("gray white 40") << QStringList{"--pattern", "gray",
                                                      "--set",     "GrayTest/GrayColor=3",
                                                      "--set",     "GrayTest/GrayBright=40"}
                                       << None << QRectF();
        // The whole screen is compared, so what the program shows around this smaller area counts
        // as much as the gray inside it.
        QTest::newRow("gray custom in an area") << QStringList{"--pattern", "gray",
                                                               "--set",     "GrayTest/GrayColor=6",
                                                               "--set",     "GrayTest/Red=200",
                                                               "--set",     "GrayTest/Green=10",
                                                               "--area",    "33,44,500,300"}
                                                << None << QRectF();
        QTest::newRow("gradient rgb")
            << QStringList{"--pattern", "gradient", "--set", "GradientTest/GradientColor=5"} << None
            << QRectF();
        QTest::newRow("grid slanting") << QStringList{"--pattern",           "grid",  "--set",
                                                      "GridTest/GridMode=3", "--set", "GridTest/LineSpace=12"}
                                       << None << QRectF();
        QTest::newRow("point") << QStringList{"--pattern", "point"} << None << QRectF();
        QTest::newRow("checker") << QStringList{"--pattern", "checker"} << None << QRectF();
        QTest::newRow("bars") << QStringList{"--pattern", "bars"} << None << QRectF();
        QTest::newRow("low gray") << QStringList{"--pattern", "low-gray"} << None << QRectF();
        QTest::newRow("hdr") << QStringList{"--pattern", "hdr"} << None << QRectF();
        // The two argument lists must be the same but for the number setting. Every pixel in which
        // their exports differ is taken for text and left out of the comparison, so another
        // difference would hide a part of the picture.
        QTest::newRow("module numbers") << QStringList{"--pattern", "module",
                                                       "--set",     "ModuleTest/ModuleWidth=128",
                                                       "--set",     "ModuleTest/ModuleHeight=96"}
                                        << QStringList{"--pattern", "module",
                                                       "--set",     "ModuleTest/ModuleWidth=128",
                                                       "--set",     "ModuleTest/ModuleHeight=96",
                                                       "--set",     "ModuleTest/IsNumberDisplay=false"}
                                        << QRectF();
        // The area's size, written in its middle.
        QTest::newRow("border") << QStringList{"--pattern", "border"} << None << QRectF(0.04, 0.3, 0.92, 0.4);
    }

    void WindowEqualsLinuxExport()
    {
        QFETCH(QStringList, Arguments);
        QFETCH(QStringList, WithoutText);
        QFETCH(QRectF, TextBox);
        // Texts are sized in points, as on Linux, and so follow the DPI that Windows tells the
        // program; the Linux export is drawn at 96.
        if ((!WithoutText.isEmpty() || !TextBox.isEmpty()) &&
            qEnvironmentVariableIntValue("LUMICHECK_DPI") > 96)
            QSKIP("a text's size follows the DPI; compared at 96 dpi");
        const Settings Stored = StoredSettings(Screen);
        const QImage Expected = LinuxExport(Stored, Arguments, Screen);
        QVERIFY(!Expected.isNull());
        QRegion Text;
        QImage Bare;
        if (!WithoutText.isEmpty())
        {
            Bare = LinuxExport(Stored, WithoutText, Screen);
            QVERIFY(!Bare.isNull());
            // The margin of 3 pixels leaves room for Windows glyphs that reach a little beyond the
            // Linux ones.
            Text = DifferenceRegion(Expected, Bare, 3);
            QVERIFY2(!Text.isEmpty(), "the Linux export shows no text either");
        }
        // Turns the parts of the screen into pixels: the border row's (0.04, 0.3, 0.92, 0.4) on a
        // screen of 1920x1080 gives a box at (77, 324) of 1766x432. An empty TextBox gives an
        // empty box, which adds nothing to the region.
        const QRect Box(qRound(TextBox.x() * Screen.width()), qRound(TextBox.y() * Screen.height()),
                        qRound(TextBox.width() * Screen.width()), qRound(TextBox.height() * Screen.height()));
        Text += Box;
        E2eHarness Program;
        StartWindows(Program, Stored, Arguments);
        if (QTest::currentTestFailed())
            return;
        E2E_VERIFY(Program.Key(QStringLiteral("F9")), Program);
        const auto ShowsExpected = [&](const QImage& pScreen) {
            return ExpectedScreens::Difference(pScreen, Expected, Text);
        };
        E2E_VERIFY(Program.WaitForScreen(ShowsExpected, 60000), Program);
        // The wait above ignores the text region, so a program that draws no text at all would get
        // this far. Counting against the picture without text finds that out.
        if (!Bare.isNull())
        {
            // The Windows fonts drew something where the text belongs: at least a tenth as many
            // pixels as Linux's did.
            const QImage Shown = Program.LastCapture().convertToFormat(QImage::Format_RGB32);
            const int Drawn = DifferentPixels(Shown, Bare.convertToFormat(QImage::Format_RGB32), Text);
            const int LinuxDrawn = DifferentPixels(Expected.convertToFormat(QImage::Format_RGB32),
                                                   Bare.convertToFormat(QImage::Format_RGB32), Text);
            // Multiplied out to stay in whole numbers: for 5000 Linux pixels 500 are enough and
            // 499 are not. LinuxDrawn is above 0, since Text was found from these same
            // differences, so at least one pixel must have been drawn.
            QVERIFY2(
                Drawn * 10 >= LinuxDrawn,
                qPrintable(
                    QStringLiteral("%1 text pixels on Windows, %2 on Linux").arg(Drawn).arg(LinuxDrawn)));
        }
        ExitWithEscape(Program);
    }

    // The F-keys choose pages and their pictures; the context menu opens and closes.
    void KeysAndContextMenu()
    {
        const Settings Stored = StoredSettings(Screen);
        E2eHarness Program;
        StartWindows(Program, Stored, {});
        if (QTest::currentTestFailed())
            return;
        E2E_VERIFY(Program.Key(QStringLiteral("F9")), Program);
        const QList<std::pair<QString, QString>> Keys{
            {"F2", "gray"}, {"F3", "gradient"}, {"F5", "point"}, {"F1", "main"}};
        for (const auto& [Key, Pattern] : Keys)
        {
            // Exported before the key is pressed, so the time limit below covers the Windows
            // program alone.
            const QImage Expected = LinuxExport(Stored, {"--pattern", Pattern}, Screen);
            QVERIFY(!Expected.isNull());
            E2E_VERIFY(Program.Key(Key), Program);
            const auto ShowsExpected = [&](const QImage& pScreen) {
                return ExpectedScreens::Difference(pScreen, Expected);
            };
            QVERIFY2(Program.WaitForScreen(ShowsExpected, 30000),
                     qPrintable(Key + ": " + Program.LastError()));
        }
        // Counted after F9 has hidden the panel, so the menu is the only change the two waits
        // below look for.
        const int Before = Program.Windows().size();
        E2E_VERIFY(Program.MoveMouse(QPoint(Screen.width() / 2, Screen.height() / 2)), Program);
        // Button 3 is the right mouse button in X.
        E2E_VERIFY(Program.Click(3), Program);
        E2E_VERIFY(Program.WaitForWindows(
                       [&](const QList<ProgramWindow>& pWindows) {
                           return pWindows.size() > Before
                                      ? QString()
                                      : QStringLiteral("%1 windows").arg(pWindows.size());
                       },
                       30000),
                   Program);
        // This Escape is for the menu and the one in ExitWithEscape is for the program. The wait
        // for the old number of windows keeps them apart: sent too early, the second could still
        // go to the menu.
        E2E_VERIFY(Program.Key(QStringLiteral("Escape")), Program);
        E2E_VERIFY(Program.WaitForWindows(
                       [&](const QList<ProgramWindow>& pWindows) {
                           return pWindows.size() == Before
                                      ? QString()
                                      : QStringLiteral("%1 windows").arg(pWindows.size());
                       },
                       30000),
                   Program);
        ExitWithEscape(Program);
    }

    // The same actions leave the same bytes in the settings file on both systems.
    void SettingsFileAsOnLinux()
    {
        // Kept because the loop below changes the variable for this whole process.
        const QByteArray WindowsProgram = qgetenv("LUMICHECK_BINARY");
        const Settings Stored = StoredSettings(Screen);
        const QImage Gradient = LinuxExport(Stored, {"--pattern", "gradient"}, Screen);
        QVERIFY(!Gradient.isNull());
        // Index 0 is the Linux program's file, index 1 the Windows program's.
        QByteArray Written[2];
        for (int System = 0; System < 2; ++System)
        {
            const bool IsLinux = System == 0;
            qputenv("LUMICHECK_BINARY", IsLinux ? ReferencePath().toLocal8Bit() : WindowsProgram);
            E2eHarness Run;
            QVERIFY(Run.WriteSettingsFile(E2eHarness::SettingsXml(Stored)));
            // The Linux program keeps the harness's own ready check; only under Wine does the
            // panel's window include a frame.
            if (!IsLinux)
                Run.SetReadyCheck(WindowsReady(Screen));
            // The steps are joined into one result instead of being verified singly: a failing
            // check would return at once and leave LUMICHECK_BINARY naming the Linux program for
            // the tests that follow.
            const bool IsStarted = Run.Start(IsLinux ? LinuxEnvironment() : WindowsEnvironment()) &&
                                   Run.FocusDisplayWindow() && Run.Keys({"F9", "F2", "Up", "Up", "F3"});
            qputenv("LUMICHECK_BINARY", WindowsProgram);
            E2E_VERIFY(IsStarted, Run);
            // The last key's picture on the screen: every key before it was handled.
            const auto ShowsGradient = [&](const QImage& pScreen) {
                return ExpectedScreens::Difference(pScreen, Gradient);
            };
            E2E_VERIFY(Run.WaitForScreen(ShowsGradient, 30000), Run);
            ExitWithEscape(Run);
            if (QTest::currentTestFailed())
                return;
            // Read only after the program has ended, so that what it writes on its way out is
            // included.
            QFile File(Run.SettingsPath());
            QVERIFY(File.open(QIODevice::ReadOnly));
            Written[System] = File.readAll();
        }
        // StoredSettings does not write GrayBright, so its presence shows that the program saved
        // the file. Without this check two files left untouched would compare as equal.
        QVERIFY(Written[0].contains("GrayBright"));
        QCOMPARE(Written[1], Written[0]);
    }

    // One program per settings file: a second one is told so and ends.
    void SecondInstanceRefused()
    {
        E2eHarness First;
        StartWindows(First, StoredSettings(Screen), {});
        if (QTest::currentTestFailed())
            return;
        Outcome Second;
        // The second program runs in the first one's working folder, which makes both use the same
        // settings file.
        QVERIFY(
            RunToEnd(E2eHarness::ProgramPath(), {}, First.WorkingDirectory(), WindowsEnvironment(), &Second));
        QCOMPARE(Second.ExitCode, 1);
        QVERIFY2(Second.Errors.contains("another Lumicheck"), Second.Errors.constData());
        // Refusing the second must leave the first unharmed: it is still running and then ends
        // normally.
        QVERIFY(First.IsRunning());
        ExitWithEscape(First);
    }

    // Messages reach a pipe: help, version, and a bad option's complaint with exit code 2.
    void MessagesThroughPipes()
    {
        QTemporaryDir Folder;
        Outcome Help;
        QVERIFY(RunToEnd(E2eHarness::ProgramPath(), {"--help"}, Folder.path(), WindowsEnvironment(), &Help));
        QCOMPARE(Help.ExitCode, 0);
        QVERIFY2(Help.Output.contains("--list-screens"), Help.Output.constData());
        Outcome Version;
        QVERIFY(RunToEnd(E2eHarness::ProgramPath(), {"--version"}, Folder.path(), WindowsEnvironment(),
                         &Version));
        QCOMPARE(Version.ExitCode, 0);
        QVERIFY2(Version.Output.startsWith("lumicheck 1."), Version.Output.constData());
        Outcome Screens;
        QVERIFY(RunToEnd(E2eHarness::ProgramPath(), {"--list-screens"}, Folder.path(), WindowsEnvironment(),
                         &Screens));
        QCOMPARE(Screens.ExitCode, 0);
        // In the form 1920x1080, as the list of screens is expected to write it.
        const QByteArray Size =
            QByteArray::number(Screen.width()) + 'x' + QByteArray::number(Screen.height());
        QVERIFY2(Screens.Output.contains(Size), Screens.Output.constData());
        Outcome Bad;
        QVERIFY(RunToEnd(E2eHarness::ProgramPath(), {"--bogus"}, Folder.path(), WindowsEnvironment(), &Bad));
        QCOMPARE(Bad.ExitCode, 2);
        QVERIFY2(Bad.Errors.contains("bogus"), Bad.Errors.constData());
        // What this build does not have, it says, with exit code 2.
        Outcome Remote;
        QVERIFY(
            RunToEnd(E2eHarness::ProgramPath(), {"--remote"}, Folder.path(), WindowsEnvironment(), &Remote));
        QCOMPARE(Remote.ExitCode, 2);
        QVERIFY2(Remote.Errors.contains("no remote control"), Remote.Errors.constData());
        Outcome Video;
        QVERIFY(RunToEnd(E2eHarness::ProgramPath(), {"--export", "wall.mkv", "--size", "64x64"},
                         Folder.path(), WindowsEnvironment(), &Video));
        QCOMPARE(Video.ExitCode, 2);
        QVERIFY2(Video.Errors.contains("PNG"), Video.Errors.constData());
        // The refusal has to come before the output file is created.
        QVERIFY(!QFileInfo::exists(QDir(Folder.path()).filePath("wall.mkv")));
    }

    // A 10-bit picture reaches the Windows screen rounded to 8 bits, and the program says so.
    void TenBitRoundedWithWarning()
    {
        E2eHarness Program;
        StartWindows(Program, StoredSettings(Screen),
                     {"--pattern", "gradient", "--set", "DisplaySetting/BitDepth=10"});
        if (QTest::currentTestFailed())
            return;
        // StartWindows returns once the windows are up, and the message may arrive through the
        // pipe later, so the output is asked for again and again until it is there or 30 seconds
        // are over.
        QTRY_VERIFY2_WITH_TIMEOUT(Program.ErrorOutput().contains("shows 8 bits per colour"),
                                  qPrintable(Program.ErrorOutput()), 30000);
        ExitWithEscape(Program);
    }

    // The Windows export's PNGs hold the Linux export's pixels, 8 and 16 bits a channel.
    void ExportAsOnLinux_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        QTest::newRow("gray") << QStringList{"--pattern", "gray", "--set", "GrayTest/GrayBright=77"};
        QTest::newRow("gradient") << QStringList{"--pattern", "gradient"};
        QTest::newRow("grid") << QStringList{"--pattern", "grid", "--set", "GridTest/GridMode=2"};
        QTest::newRow("point") << QStringList{"--pattern", "point"};
        QTest::newRow("checker") << QStringList{"--pattern", "checker"};
        QTest::newRow("bars") << QStringList{"--pattern", "bars"};
        QTest::newRow("low gray") << QStringList{"--pattern", "low-gray"};
        QTest::newRow("main") << QStringList{"--pattern", "main"};
        QTest::newRow("moving line") << QStringList{"--pattern", "moving-line"};
        QTest::newRow("hdr 10 bits") << QStringList{"--pattern", "hdr"};
        QTest::newRow("gradient 10 bits")
            << QStringList{"--pattern", "gradient", "--set", "DisplaySetting/BitDepth=10"};
    }

    void ExportAsOnLinux()
    {
        QFETCH(QStringList, Arguments);
        // Must agree with the "333x217" given to the Windows program below; LinuxExport builds its
        // own option from this value.
        const QSize Size(333, 217);
        const Settings Stored = StoredSettings(Size);
        const QImage Linux = LinuxExport(Stored, Arguments, Size);
        QVERIFY(!Linux.isNull());
        QTemporaryDir Folder;
        QFile File(QDir(Folder.path()).filePath(QStringLiteral("SystemConfig.xml")));
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write(E2eHarness::SettingsXml(Stored));
        File.close();
        Outcome Result;
        QVERIFY(RunToEnd(E2eHarness::ProgramPath(),
                         QStringList{"--export", "windows.png", "--size", "333x217"} + Arguments,
                         Folder.path(), WindowsEnvironment(), &Result));
        QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
        const QImage Windows(QDir(Folder.path()).filePath(QStringLiteral("windows.png")));
        // The format is compared first, so that a PNG with another number of bits a channel is
        // reported as such and not only as different pixels.
        QCOMPARE(Windows.format(), Linux.format());
        QCOMPARE(Windows.size(), Linux.size());
        // Nothing is left out of this comparison. A row whose picture has text drawn by a font
        // would fail here, as the fonts differ between the two systems.
        QVERIFY2(Windows == Linux, "the PNGs differ in their pixels");
    }

    // Logging off or shutting down: Windows asks every program whether the session may end and
    // then ends them; the operator's changes are in the file by then. Last, as it ends every
    // program of the Wine session.
    void SessionEndSaves()
    {
        E2eHarness Program;
        StartWindows(Program, StoredSettings(Screen), {"--pattern", "gray"});
        if (QTest::currentTestFailed())
            return;
        E2E_VERIFY(Program.Keys({"F2", "Down", "Down", "Down"}), Program);
        // Nothing on the screen is waited for after the keys, so this pause gives the program time
        // to handle them before the session ends.
        QTest::qWait(1000);
        // execute() gives a negative number when the command crashes or cannot be started, so
        // those cases fail here too.
        QCOMPARE(QProcess::execute(QStringLiteral("/usr/lib/wine/wine64"), {"wineboot", "--end-session"}), 0);
        // No key is sent: the program has to end because the session does. Its settings are read
        // only after that.
        E2E_VERIFY(Program.WaitForExit(60000), Program);
        Settings Saved;
        QString Error;
        QVERIFY2(Program.ReadSettingsFile(&Saved, &Error), qPrintable(Error));
        // The three presses of Down must show in the file. StoredSettings holds no GrayBright, so
        // the value is the program's own starting level lowered by them.
        QCOMPARE(Saved[Sections::GrayTest][Keys::GrayBright], QStringLiteral("252"));
    }
};

// The test process opens no window itself and uses QImage alone, which needs no QGuiApplication;
// the X server is reached through the harness and the programs it starts.
QTEST_GUILESS_MAIN(WindowsE2eTest)
#include "tst_windows_e2e.moc"
