// The command line on a real X server: a run started with --pattern, --set and --area shows the
// asked picture first and leaves the settings file as it was unless the operator changes
// something, and --export writes exactly the picture the window shows, without the cross.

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
// A stored file with every page away from its defaults, so that a run's own values show.
Settings StoredSettings(QSize pScreen)
{
    // Built from the screen size alone, so two calls for the same screen give equal settings; the
    // tests lean on this to rebuild the bytes they expect in the file.
    Settings Stored;
    Stored[Sections::GlobalSetting][Keys::TestMode] = QStringLiteral("1");
    Stored[Sections::GlobalSetting][Keys::Language] = QStringLiteral("31");
    Stored[Sections::GlobalSetting][Keys::IsAllFlash] = QStringLiteral("true");
    Stored[Sections::DisplaySetting][Keys::OriginX] = QStringLiteral("0");
    Stored[Sections::DisplaySetting][Keys::OriginY] = QStringLiteral("0");
    // The stored area fills the screen from its corner, which is what a run without --area is
    // expected to show.
    Stored[Sections::DisplaySetting][Keys::TestAreaWidth] = QString::number(pScreen.width());
    Stored[Sections::DisplaySetting][Keys::TestAreaHeight] = QString::number(pScreen.height());
    // With GrayColor 3 the picture is a neutral gray of the stored brightness, here 40, 40, 40.
    Stored[Sections::GrayTest][Keys::GrayColor] = QStringLiteral("3");
    Stored[Sections::GrayTest][Keys::GrayBright] = QStringLiteral("40");
    Stored[Sections::GradientTest][Keys::GradientColor] = QStringLiteral("1");
    Stored[Sections::GridTest][Keys::GridMode] = QStringLiteral("0");
    Stored[Sections::GridTest][Keys::LineSpace] = QStringLiteral("10");
    Stored[Sections::GridTest][Keys::GridColor] = QStringLiteral("1");
    Stored[Sections::GridTest][Keys::Red1] = QStringLiteral("0");
    Stored[Sections::GridTest][Keys::Green1] = QStringLiteral("200");
    Stored[Sections::GridTest][Keys::Blue1] = QStringLiteral("100");
    Stored[Sections::ModuleTest][Keys::ModuleWidth] = QStringLiteral("64");
    Stored[Sections::ModuleTest][Keys::ModuleHeight] = QStringLiteral("48");
    Stored[Sections::ModuleTest][Keys::IsNumberDisplay] = QStringLiteral("true");
    return Stored;
}

// Runs the program to its end with pArguments in pFolder; false when it does not end in time.
bool RunToEnd(const QStringList& pArguments, const QString& pFolder, const QProcessEnvironment& pEnvironment,
              int* pExitCode, QByteArray* pErrors)
{
    QProcess Program;
    // Relative names such as shown.png land in this folder, where the test reads them back.
    Program.setWorkingDirectory(pFolder);
    Program.setProcessEnvironment(pEnvironment);
    Program.start(E2eHarness::ProgramPath(), pArguments);
    // A program that failed to start also ends up here. The outputs stay untouched on this path,
    // so only a true result makes them usable.
    if (!Program.waitForFinished(60000))
    {
        Program.kill();
        Program.waitForFinished(5000);
        return false;
    }
    *pExitCode = Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1;
    *pErrors = Program.readAllStandardError();
    // A crash is reported as true with -1 as the exit code, so callers have to check that code as
    // well.
    return true;
}

// Starts from the environment of the test run but fixes the platform to X11 and the locale to US
// English, so the program does not take over the machine's own locale. LC_ALL outranks LANG and
// the other LC_ variables.
QProcessEnvironment ProgramEnvironment()
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    Environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    return Environment;
}

QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment Environment = ProgramEnvironment();
    Environment.remove(QStringLiteral("DISPLAY"));
    Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // ProgramEnvironment has just set xcb, which needs an X server; with that value left in, the
    // program would be told to use a display it does not have.
    Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return Environment;
}

QByteArray FileBytes(const QString& pPath)
{
    QFile File(pPath);
    // The marker is no settings XML, so a file that cannot be opened fails the comparison and
    // shows up in its message.
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("(missing)");
}
} // namespace

class CommandLineE2eTest : public QObject
{
    Q_OBJECT

  private:
    QSize Screen;

    // The exit code means something only after a normal end, so the status is asked first. Once
    // the checks have passed the program is gone, and the tests can read the settings file without
    // racing its writer.
    void ExitWithEscape(E2eHarness& pProgram)
    {
        E2E_VERIFY(pProgram.Key(QStringLiteral("Escape")), pProgram);
        E2E_VERIFY(pProgram.WaitForExit(), pProgram);
        QCOMPARE(pProgram.ExitStatus(), QProcess::NormalExit);
        QCOMPARE(pProgram.ExitCode(), 0);
    }

    // Starts the program with pArguments over the stored settings and waits for the first
    // picture to equal pExpected with the panel hidden (F9, which changes no setting).
    void StartAndExpect(E2eHarness& pProgram, const QStringList& pArguments, const QImage& pExpected)
    {
        // A failing check returns from this helper only, not from the test, which is why the
        // callers ask QTest::currentTestFailed next. The file and the arguments have to be in
        // place before Start.
        QVERIFY(pProgram.WriteSettingsFile(E2eHarness::SettingsXml(StoredSettings(Screen))));
        pProgram.SetArguments(pArguments);
        E2E_VERIFY(pProgram.Start(), pProgram);
        E2E_VERIFY(pProgram.FocusDisplayWindow(), pProgram);
        E2E_VERIFY(pProgram.Key(QStringLiteral("F9")), pProgram);
        const auto ShowsExpected = [&](const QImage& pScreen) {
            return ExpectedScreens::Difference(pScreen, pExpected);
        };
        E2E_VERIFY(pProgram.WaitForScreen(ShowsExpected), pProgram);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        Screen = E2eHarness::ScreenSize();
        // A failure here makes QTest skip the tests, so a missing tool or display is named once
        // and not by each test.
        QVERIFY2(!Screen.isEmpty(), "xdotool cannot reach the X server named by DISPLAY");
        QVERIFY2(!E2eHarness::Capture().isNull(), "ImageMagick's import cannot capture the screen");
    }

    // The first picture is the asked one with this run's values, and Esc leaves the file byte
    // for byte as it was.
    void FirstPictureAndFileUnchanged_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<QImage>("Expected");
        const QSize S = E2eHarness::ScreenSize();
        // --area is x, y, width, height. GrayColor 6 shows the run's three colour values 12, 34,
        // 56, so the stored brightness of 40 must not appear.
        QTest::newRow("gray with a run colour and area")
            << QStringList{"--pattern", "gray",
                           "--set",     "GrayTest/GrayColor=6",
                           "--set",     "GrayTest/Red=12",
                           "--set",     "GrayTest/Green=34",
                           "--set",     "GrayTest/Blue=56",
                           "--area",    "100,50,300,200"}
            << ExpectedScreens::Gray(S, QRect(100, 50, 300, 200), qRgb(12, 34, 56));
        // Options joined to their value by an equals sign must work like the separated form. The
        // colour 5 replaces the stored 1.
        QTest::newRow("gradient, stored area")
            << QStringList{"--pattern=gradient", "--set=GradientTest/GradientColor=5"}
            << ExpectedScreens::Gradient(S, QRect(QPoint(0, 0), S), 5);
        // Mode 5 and spacing 8 replace the stored 0 and 10, while the line colour 0, 200, 100
        // still comes from the file.
        QTest::newRow("grid starts its auto test")
            << QStringList{"--pattern", "grid",
                           "--set",     "GridTest/GridMode=5",
                           "--set",     "GridTest/LineSpace=8",
                           "--area",    "20,10,600,400"}
            << ExpectedScreens::Grid(S, QRect(20, 10, 600, 400), 5, 8, qRgb(0, 200, 100));
        // PQ 1000 nits is code 769, 192 at 8 bits; the window of a tenth of 300 x 200 is 95 x 63,
        // (300 - 95) / 2 and (200 - 63) / 2 rounded down from the area's corner.
        QTest::newRow("HDR steps at 1000 nits")
            << QStringList{"--pattern", "hdr", "--set", "HdrTest/Nits=1000", "--area", "100,50,300,200"}
            << ExpectedScreens::Gray(S, QRect(202, 118, 95, 63), qRgb(192, 192, 192));
        // Without --pattern the stored TestMode 1, the gray picture, opens with its stored
        // brightness of 40; only the area is the run's.
        QTest::newRow("the stored test mode with a run area")
            << QStringList{"--area", "7,5,300,200"}
            << ExpectedScreens::Gray(S, QRect(7, 5, 300, 200), qRgb(40, 40, 40));
        // The default aging program opens with red.
        QTest::newRow("aging starts the stored program")
            << QStringList{"--aging", "--area", "30,20,400,300"}
            << ExpectedScreens::Gray(S, QRect(30, 20, 400, 300), qRgb(255, 0, 0));
    }

    void FirstPictureAndFileUnchanged()
    {
        QFETCH(QStringList, Arguments);
        QFETCH(QImage, Expected);
        E2eHarness Program;
        StartAndExpect(Program, Arguments, Expected);
        if (QTest::currentTestFailed())
            return;
        const QByteArray Before = E2eHarness::SettingsXml(StoredSettings(Screen));
        ExitWithEscape(Program);
        QCOMPARE(FileBytes(Program.SettingsPath()), Before);
    }

    // Once the operator changes something, the run's values are his and reach the file.
    void OperatorChangeWritesTheRunSettings()
    {
        E2eHarness Program;
        StartAndExpect(Program, {"--pattern", "gray", "--set", "GrayTest/GrayBright=100"},
                       ExpectedScreens::Gray(Screen, QRect(QPoint(0, 0), Screen), qRgb(100, 100, 100)));
        if (QTest::currentTestFailed())
            return;
        // F3 is the operator's change: it moves the test mode from the stored 1 to 2, and with
        // that the settings reach the file.
        E2E_VERIFY(Program.Key(QStringLiteral("F3")), Program);
        ExitWithEscape(Program);
        Settings Saved;
        QString Error;
        QVERIFY2(Program.ReadSettingsFile(&Saved, &Error), qPrintable(Error));
        // The three values have three origins: the mode comes from the key, the brightness 100
        // from the run in place of the stored 40, and the gradient colour 1 from the file as it
        // was.
        QCOMPARE(Saved[Sections::GlobalSetting][Keys::TestMode], QStringLiteral("2"));
        QCOMPARE(Saved[Sections::GrayTest][Keys::GrayBright], QStringLiteral("100"));
        QCOMPARE(Saved[Sections::GradientTest][Keys::GradientColor], QStringLiteral("1"));
    }

    // --config names the file that is read and, after an operator change, written; the default
    // file stays as it was.
    void ConfigFileIsReadAndWritten()
    {
        E2eHarness Program;
        // This copy differs from the default file in brightness alone, 77 against 40, so the first
        // picture tells which of the two was read.
        Settings Other = StoredSettings(Screen);
        Other[Sections::GrayTest][Keys::GrayBright] = QStringLiteral("77");
        const QString OtherPath = QDir(Program.WorkingDirectory()).filePath(QStringLiteral("wall.xml"));
        QFile OtherFile(OtherPath);
        QVERIFY(OtherFile.open(QIODevice::WriteOnly));
        OtherFile.write(E2eHarness::SettingsXml(Other));
        OtherFile.close();
        // The default file holds another brightness, which must not show.
        StartAndExpect(Program, {"--config", "wall.xml"},
                       ExpectedScreens::Gray(Screen, QRect(QPoint(0, 0), Screen), qRgb(77, 77, 77)));
        if (QTest::currentTestFailed())
            return;
        E2E_VERIFY(Program.Key(QStringLiteral("F3")), Program);
        ExitWithEscape(Program);
        // StartAndExpect wrote the default file, and it must still match after the change made by
        // F3.
        QCOMPARE(FileBytes(Program.SettingsPath()), E2eHarness::SettingsXml(StoredSettings(Screen)));
        const QByteArray Written = FileBytes(OtherPath);
        // The named file is searched as plain text, so these checks depend on the writer's exact
        // spelling and attribute order.
        QVERIFY2(Written.contains("<Key Name=\"TestMode\" Value=\"2\"/>"), Written.constData());
        QVERIFY2(Written.contains("<Key Name=\"GrayBright\" Value=\"77\"/>"), Written.constData());
    }

    // The exported PNG equals the capture of the window started with the same options: once
    // exported on the display's screen, once with --size and no display at all.
    void ExportEqualsWindow_data()
    {
        // No expected picture is listed, because the exported one serves as the expectation for
        // the window.
        QTest::addColumn<QStringList>("Arguments");
        // Blue is neither stored nor set, so export and window have to fall back on the same value
        // for it.
        QTest::newRow("gray custom colour in an area") << QStringList{"--pattern", "gray",
                                                                      "--set",     "GrayTest/GrayColor=6",
                                                                      "--set",     "GrayTest/Red=200",
                                                                      "--set",     "GrayTest/Green=10",
                                                                      "--area",    "33,44,500,300"};
        QTest::newRow("gradient red, green and blue")
            << QStringList{"--pattern", "gradient", "--set", "GradientTest/GradientColor=5"};
        QTest::newRow("slanting grid in an area") << QStringList{
            "--pattern", "grid",         "--set", "GridTest/GridMode=3", "--set", "GridTest/LineSpace=12",
            "--area",    "40,30,700,500"};
        QTest::newRow("points") << QStringList{"--pattern", "point", "--area", "3,5,640,480"};
        // The stored settings already switch the numbers on and give modules of 64 x 48; the run
        // adds only the vertical direction and the area.
        QTest::newRow("modules with numbers") << QStringList{
            "--pattern", "module", "--set", "ModuleTest/IsVerticalAscent=false", "--area", "10,20,900,700"};
        QTest::newRow("main picture") << QStringList{"--pattern", "main"};
        QTest::newRow("HDR steps, HLG narrow range") << QStringList{
            "--pattern", "hdr", "--set", "HdrTest/Transfer=1", "--set", "HdrTest/IsNarrowRange=true"};
    }

    void ExportEqualsWindow()
    {
        QFETCH(QStringList, Arguments);
        E2eHarness Program;
        // The exports below run before StartAndExpect, so the settings file has to be written here
        // first; StartAndExpect later writes the same one again.
        QVERIFY(Program.WriteSettingsFile(E2eHarness::SettingsXml(StoredSettings(Screen))));
        const QString Folder = Program.WorkingDirectory();
        int ExitCode = -1;
        QByteArray Errors;
        QVERIFY(RunToEnd(QStringList{"--export", "shown.png"} + Arguments, Folder, ProgramEnvironment(),
                         &ExitCode, &Errors));
        QVERIFY2(ExitCode == 0, Errors.constData());
        const QString Size = QStringLiteral("%1x%2").arg(Screen.width()).arg(Screen.height());
        QVERIFY(RunToEnd(QStringList{"--export", "nodisplay.png", "--size", Size} + Arguments, Folder,
                         WithoutDisplay(), &ExitCode, &Errors));
        QVERIFY2(ExitCode == 0, Errors.constData());
        // Both PNGs are converted to RGB32, so that a different stored pixel format does not count
        // as a difference between the pictures.
        const QImage Exported =
            QImage(QDir(Folder).filePath("shown.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(Exported.size(), Screen);
        const QImage WithoutDisplayImage =
            QImage(QDir(Folder).filePath("nodisplay.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(ExpectedScreens::Difference(WithoutDisplayImage, Exported), QString());

        // Two equal exports could still be wrong together; this step compares them with what the
        // window shows.
        StartAndExpect(Program, Arguments, Exported);
        if (QTest::currentTestFailed())
            return;
        ExitWithEscape(Program);
    }
};

// The test needs no GUI application of its own, as the program runs in a separate process and
// QImage works without one. The moc include below is required because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(CommandLineE2eTest)
#include "tst_commandline_e2e.moc"
