#include "config/SettingsCatalogue.h"
#include "tests/support/E2eHarness.h"
#include "tests/support/ExpectedScreens.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

// The wall on a screen of its own. Runs on an X server with two screens, with or without a window
// manager: RandR monitors "DP-A", the primary, and "DP-B" on Xvfb (scripts/with-xvfb-2screens.sh),
// or the real outputs DUMMY0, the primary, and DUMMY1 of Xorg's dummy driver
// (scripts/with-xorg-dummy.sh). The test reads the screens' names and geometry from the server, so
// the same functions run at every geometry the test list gives the server.
namespace
{
constexpr int PanelBottomOffset = 379;
constexpr int EnglishLanguage = 31;

struct Monitor
{
    QRect Geometry;
    bool IsPrimary = false;
    // The output the monitor shows; none for a monitor of its own (xrandr --setmonitor).
    QString Output;
};

// name -> every RandR monitor, as the server reports it now.
QMap<QString, Monitor> MonitorList()
{
    QMap<QString, Monitor> Result;
    QByteArray Output;
    if (!E2eHarness::RunTool(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")}, &Output))
        return Result;
    // " 0: *DP-A 1920/508x1080/285+0+0  screen", " 1: DP-B 1280/338x1024/270+1920+0 ",
    // " 0: +*DUMMY0 1920/508x1080/286+0+0  DUMMY0"
    static const QRegularExpression Line(
        QStringLiteral(R"(\d+: \+?(\*?)(\S+) (\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+) *(\S*))"));
    auto Matches = Line.globalMatch(QString::fromLocal8Bit(Output));
    while (Matches.hasNext())
    {
        const auto Match = Matches.next();
        Result.insert(Match.captured(2), {QRect(Match.captured(5).toInt(), Match.captured(6).toInt(),
                                                Match.captured(3).toInt(), Match.captured(4).toInt()),
                                          !Match.captured(1).isEmpty(), Match.captured(7)});
    }
    return Result;
}

// name -> geometry of every RandR monitor.
QMap<QString, QRect> Monitors()
{
    QMap<QString, QRect> Result;
    const QMap<QString, Monitor> List = MonitorList();
    for (auto It = List.cbegin(); It != List.cend(); ++It)
        Result.insert(It.key(), It->Geometry);
    return Result;
}

// The mode an output shows now, by name, from xrandr's listing:
// "DUMMY1 connected 1280x1024+1920+0 ..." followed by "   1280x1024_60  59.89*+".
QString CurrentMode(const QString& pOutput)
{
    QByteArray Listing;
    if (!E2eHarness::RunTool(QStringLiteral("xrandr"), {QStringLiteral("--query")}, &Listing))
        return QString();
    bool IsInOutput = false;
    for (const QString& Line : QString::fromLocal8Bit(Listing).split(QLatin1Char('\n')))
    {
        if (!Line.startsWith(QLatin1Char(' ')))
            IsInOutput = Line.startsWith(pOutput + QLatin1Char(' '));
        else if (IsInOutput && Line.contains(QLatin1Char('*')))
            return Line.trimmed().section(QLatin1Char(' '), 0, 0);
    }
    return QString();
}

// WxH+X+Y at 96 dpi, as xrandr --setmonitor wants it.
QString MonitorGeometry(QRect pRect)
{
    return QStringLiteral("%1/%2x%3/%4+%5+%6")
        .arg(pRect.width())
        .arg(pRect.width() * 254 / 960)
        .arg(pRect.height())
        .arg(pRect.height() * 254 / 960)
        .arg(pRect.x())
        .arg(pRect.y());
}

bool IsWindowManagerRunning()
{
    QByteArray Check;
    E2eHarness::RunTool(QStringLiteral("xprop"),
                        {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &Check);
    return Check.contains("window id");
}

// The panel's frame extents (left, top) under a window manager; none without one.
QPoint FrameOffset(const QString& pWindowId)
{
    QByteArray Extents;
    if (!E2eHarness::RunTool(QStringLiteral("xprop"),
                             {QStringLiteral("-id"), pWindowId, QStringLiteral("_NET_FRAME_EXTENTS")},
                             &Extents) ||
        !Extents.contains('='))
        return QPoint();
    const QList<QByteArray> Parts = Extents.mid(Extents.indexOf('=') + 1).split(',');
    return Parts.size() == 4 ? QPoint(Parts[0].trimmed().toInt(), Parts[2].trimmed().toInt()) : QPoint();
}

QByteArray SettingsWith(const E2eHarness::Settings& pExtra)
{
    E2eHarness::Settings Stored = pExtra;
    Stored[Sections::GlobalSetting][Keys::Language] = QString::number(EnglishLanguage);
    return E2eHarness::SettingsXml(Stored);
}

E2eHarness::Settings GrayOn(const QString& pScreen, QRect pArea, int pBright)
{
    E2eHarness::Settings Stored;
    Stored[Sections::GlobalSetting][Keys::TestMode] = QStringLiteral("1");
    Stored[Sections::GrayTest][Keys::GrayColor] = QStringLiteral("3");
    Stored[Sections::GrayTest][Keys::GrayBright] = QString::number(pBright);
    Stored[Sections::DisplaySetting][Keys::OriginX] = QString::number(pArea.x());
    Stored[Sections::DisplaySetting][Keys::OriginY] = QString::number(pArea.y());
    Stored[Sections::DisplaySetting][Keys::TestAreaWidth] = QString::number(pArea.width());
    Stored[Sections::DisplaySetting][Keys::TestAreaHeight] = QString::number(pArea.height());
    Stored[Sections::DisplaySetting][Keys::Screen] = pScreen;
    return Stored;
}

// Both windows are up: one exactly over pWall, the panel's 680 x 339 inside pOperator.
E2eHarness::WindowCheck WindowsOn(QRect pWall, QRect pOperator)
{
    return [pWall, pOperator](const QList<ProgramWindow>& pWindows) {
        bool IsWall = false;
        bool IsPanel = false;
        QStringList Seen;
        for (const ProgramWindow& Window : pWindows)
        {
            IsWall = IsWall || Window.Geometry == pWall;
            IsPanel =
                IsPanel || (Window.Geometry.size() == QSize(680, 339) && pOperator.contains(Window.Geometry));
            Seen << QStringLiteral("%1,%2 %3x%4")
                        .arg(Window.Geometry.x())
                        .arg(Window.Geometry.y())
                        .arg(Window.Geometry.width())
                        .arg(Window.Geometry.height());
        }
        if (IsWall && IsPanel)
            return QString();
        return QStringLiteral(
                   "wanted the display window at %1,%2 %3x%4 and the panel inside %5,%6 %7x%8; seen: %9")
            .arg(pWall.x())
            .arg(pWall.y())
            .arg(pWall.width())
            .arg(pWall.height())
            .arg(pOperator.x())
            .arg(pOperator.y())
            .arg(pOperator.width())
            .arg(pOperator.height())
            .arg(Seen.join(QStringLiteral("; ")));
    };
}

// The capture shows pExpected exactly inside pScreen, the panel's region (with its frame) left out.
E2eHarness::ScreenCheck PatternOn(QRect pScreen, const QImage& pExpected, QRegion pIgnore = QRegion())
{
    return [pScreen, pExpected, pIgnore](const QImage& pCapture) {
        const QImage Part = pCapture.copy(pScreen);
        return ExpectedScreens::Difference(Part, pExpected, pIgnore.translated(-pScreen.topLeft()));
    };
}
} // namespace

class ScreensTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void init();
    void ListScreens();
    void UnknownScreen_data();
    void UnknownScreen();
    void ScreenFromCommandLine_data();
    void ScreenFromCommandLine();
    void PatternOnWallPanelOnOperator();
    void UnplugReplugAndResize();
    void ModeChange();
    // Not part of the suite: take-screenshots.sh runs this for the README's two-screen picture.
    void TakeScreenshot();

  private:
    // Runs the program to its end with pArguments; false if it does not end in time.
    bool RunToEnd(const QStringList& pArguments, const QString& pDirectory, QByteArray* pOutput,
                  QByteArray* pErrors, int* pExitCode);
    QProcessEnvironment Environment() const;
    bool PanelFrame(E2eHarness& pProgram, QRect* pFrame);
    // pExpected on pScreen, apart from where the panel and its frame are at the time of each capture.
    E2eHarness::ScreenCheck PatternBesidePanel(E2eHarness& pProgram, QRect pScreen, const QImage& pExpected);
    void ExitWithEscape(E2eHarness& pProgram);
    void ReadScreenKey(E2eHarness& pProgram, QString* pValue);

    QString OperatorName;
    QString WallName;
    QRect Operator;
    QRect Wall;
    // The wall's screen is a real output whose mode can change, not a monitor of its own.
    bool IsWallOutput = false;
    bool IsManaged = false;
    QTemporaryDir Runtime;
};

void ScreensTest::initTestCase()
{
    const QMap<QString, Monitor> Screens = MonitorList();
    for (auto It = Screens.cbegin(); It != Screens.cend(); ++It)
    {
        if (It->IsPrimary)
            OperatorName = It.key();
        else if (WallName.isEmpty())
            WallName = It.key();
    }
    QVERIFY2(
        Screens.size() == 2 && !OperatorName.isEmpty() && !WallName.isEmpty(),
        "the X server does not have two screens, one of them primary (run under with-xvfb-2screens.sh or "
        "with-xorg-dummy.sh)");
    Operator = Screens.value(OperatorName).Geometry;
    Wall = Screens.value(WallName).Geometry;
    IsWallOutput = Screens.value(WallName).Output == WallName;
    IsManaged = IsWindowManagerRunning();
    qInfo("operator %s %dx%d+%d+%d, wall %s %dx%d+%d+%d, %s", qPrintable(OperatorName), Operator.width(),
          Operator.height(), Operator.x(), Operator.y(), qPrintable(WallName), Wall.width(), Wall.height(),
          Wall.x(), Wall.y(), IsManaged ? "under a window manager" : "no window manager");
}

void ScreensTest::init()
{
    // A test that failed half-way may have left the wall's screen unplugged; plug it back in.
    if (!IsWallOutput && Monitors().value(WallName) != Wall)
    {
        E2eHarness::RunTool(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), WallName});
        QVERIFY(
            E2eHarness::RunTool(QStringLiteral("xrandr"), {QStringLiteral("--setmonitor"), WallName,
                                                           MonitorGeometry(Wall), QStringLiteral("none")}));
    }
}

QProcessEnvironment ScreensTest::Environment() const
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
    return Environment;
}

bool ScreensTest::RunToEnd(const QStringList& pArguments, const QString& pDirectory, QByteArray* pOutput,
                           QByteArray* pErrors, int* pExitCode)
{
    QProcess Program;
    Program.setProcessEnvironment(Environment());
    Program.setWorkingDirectory(pDirectory);
    Program.start(E2eHarness::ProgramPath(), pArguments);
    if (!Program.waitForFinished(E2eHarness::DefaultTimeLimit))
    {
        Program.kill();
        Program.waitForFinished();
        return false;
    }
    *pOutput = Program.readAllStandardOutput();
    *pErrors = Program.readAllStandardError();
    *pExitCode = Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1;
    return true;
}

void ScreensTest::ListScreens()
{
    QTemporaryDir Scratch;
    QByteArray Output;
    QByteArray Errors;
    int ExitCode = -1;
    QVERIFY(RunToEnd({QStringLiteral("--list-screens")}, Scratch.path(), &Output, &Errors, &ExitCode));
    QCOMPARE(ExitCode, 0);
    const QStringList Lines = QString::fromLocal8Bit(Output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(Lines.size(), 2);
    // Number, name, size, position, primary or not, refresh rate, device pixel ratio; primary first.
    const auto Expected = [](int pNumber, const QString& pName, QRect pRect, bool pIsPrimary) {
        return QStringLiteral("%1  %2  %3x%4  at %5,%6  %7  ")
            .arg(pNumber)
            .arg(pName)
            .arg(pRect.width())
            .arg(pRect.height())
            .arg(pRect.x())
            .arg(pRect.y())
            .arg(pIsPrimary ? QStringLiteral("primary") : QStringLiteral("secondary"));
    };
    QVERIFY2(Lines[0].startsWith(Expected(1, OperatorName, Operator, true)), qPrintable(Lines[0]));
    QVERIFY2(Lines[1].startsWith(Expected(2, WallName, Wall, false)), qPrintable(Lines[1]));
    for (const QString& Line : Lines)
        QVERIFY2(Line.contains(QStringLiteral(" Hz  dpr 1.00")), qPrintable(Line));
    // Listing starts nothing and writes nothing.
    QCOMPARE(QDir(Scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void ScreensTest::UnknownScreen_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("number past the end") << QStringLiteral("3");
    QTest::newRow("number zero") << QStringLiteral("0");
    QTest::newRow("unknown name") << QStringLiteral("HDMI-9");
    QTest::newRow("name in other case") << WallName.toLower();
}

void ScreensTest::UnknownScreen()
{
    QFETCH(QString, value);
    QTemporaryDir Scratch;
    QByteArray Output;
    QByteArray Errors;
    int ExitCode = -1;
    QVERIFY(RunToEnd({QStringLiteral("--screen"), value}, Scratch.path(), &Output, &Errors, &ExitCode));
    QCOMPARE(ExitCode, 2);
    const QString Message = QString::fromLocal8Bit(Errors);
    for (const QString& Part : {QStringLiteral("\"%1\"").arg(value), OperatorName, WallName})
        QVERIFY2(Message.contains(Part), qPrintable(Message));
    QVERIFY(Output.isEmpty());
    QCOMPARE(QDir(Scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void ScreensTest::ScreenFromCommandLine_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("by name") << WallName;
    QTest::newRow("by number") << QStringLiteral("2");
}

void ScreensTest::ScreenFromCommandLine()
{
    QFETCH(QString, value);
    E2eHarness Program;
    // The stored choice is the operator's screen; the command line overrides it for this run only.
    const QRect Area(0, 0, Wall.width(), Wall.height());
    QVERIFY(Program.WriteSettingsFile(SettingsWith(GrayOn(OperatorName, Area, 90))));
    Program.SetArguments({QStringLiteral("--screen"), value});
    Program.SetReadyCheck(WindowsOn(Wall, Operator));
    E2E_VERIFY(Program.Start(), Program);
    // The pointer rests on the operator's screen, where it draws no cross into the pattern.
    E2E_VERIFY(Program.MoveMouse(Operator.topLeft() + QPoint(5, 5)), Program);
    E2E_VERIFY(
        Program.WaitForScreen(PatternOn(Wall, ExpectedScreens::Gray(Wall.size(), Area, qRgb(90, 90, 90)))),
        Program);
    ExitWithEscape(Program);
    QString Stored;
    ReadScreenKey(Program, &Stored);
    QCOMPARE(Stored, OperatorName);
}

void ScreensTest::PatternOnWallPanelOnOperator()
{
    E2eHarness Program;
    const QRect Area(Wall.width() / 8, Wall.height() / 8 + 1, Wall.width() / 2, Wall.height() / 3);
    QVERIFY(Program.WriteSettingsFile(SettingsWith(GrayOn(WallName, Area, 100))));
    Program.SetReadyCheck(WindowsOn(Wall, Operator));
    E2E_VERIFY(Program.Start(), Program);
    // The pointer rests on the operator's screen, where it draws no cross into the pattern.
    E2E_VERIFY(Program.MoveMouse(Operator.topLeft() + QPoint(5, 5)), Program);

    // The panel keeps its place, now relative to the operator's screen: bottom-left, 379 px up.
    QRect Frame;
    QVERIFY(PanelFrame(Program, &Frame));
    QCOMPARE(Frame.topLeft(), QPoint(Operator.x(), Operator.y() + Operator.height() - PanelBottomOffset));

    // The pattern is exact on the wall's screen, and the pattern covers nothing of the operator's.
    E2E_VERIFY(
        Program.WaitForScreen(PatternOn(Wall, ExpectedScreens::Gray(Wall.size(), Area, qRgb(100, 100, 100)))),
        Program);
    const QImage OperatorPart = Program.LastCapture().copy(Operator);
    const QString OutsidePanel =
        ExpectedScreens::Difference(OperatorPart, ExpectedScreens::Black(Operator.size()),
                                    QRegion(Frame.translated(-Operator.topLeft()).adjusted(0, 0, 20, 40)));
    QVERIFY2(OutsidePanel.isEmpty(), qPrintable(OutsidePanel));

    // The keys work while the panel has the keyboard.
    ProgramWindow Panel;
    QVERIFY(Program.FindPanelWindow(&Panel));
    QVERIFY(E2eHarness::RunTool(QStringLiteral("xdotool"),
                                {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Panel.Id}) ||
            E2eHarness::RunTool(QStringLiteral("xdotool"),
                                {QStringLiteral("windowfocus"), QStringLiteral("--sync"), Panel.Id}));
    E2E_VERIFY(Program.Key(QStringLiteral("F5")), Program);
    E2E_VERIFY(Program.WaitForScreen(PatternOn(Wall, ExpectedScreens::Points(Wall.size(), Area))), Program);
    E2E_VERIFY(Program.Keys({QStringLiteral("F2"), QStringLiteral("Up"), QStringLiteral("Up")}), Program);
    E2E_VERIFY(
        Program.WaitForScreen(PatternOn(Wall, ExpectedScreens::Gray(Wall.size(), Area, qRgb(102, 102, 102)))),
        Program);
    ExitWithEscape(Program);
    QString Stored;
    ReadScreenKey(Program, &Stored);
    QCOMPARE(Stored, WallName);
}

void ScreensTest::UnplugReplugAndResize()
{
    E2eHarness Program;
    const QRect Whole(0, 0, Wall.width(), Wall.height());
    QVERIFY(Program.WriteSettingsFile(SettingsWith(GrayOn(WallName, Whole, 80))));
    Program.SetReadyCheck(WindowsOn(Wall, Operator));
    E2E_VERIFY(Program.Start(), Program);
    // The pointer rests on the operator's screen, where it draws no cross into the pattern.
    E2E_VERIFY(Program.MoveMouse(Operator.topLeft() + QPoint(5, 5)), Program);
    const QRgb Level = qRgb(80, 80, 80);
    E2E_VERIFY(Program.WaitForScreen(PatternOn(Wall, ExpectedScreens::Gray(Wall.size(), Whole, Level))),
               Program);

    // Unplugged: the pattern moves to the primary screen at that screen's size, and the panel
    // stays where it was, above it.
    QVERIFY(E2eHarness::RunTool(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), WallName}));
    E2E_VERIFY(Program.WaitForWindows(WindowsOn(Operator, Operator)), Program);
    const QRect OnOperator(0, 0, qMin(Whole.width(), Operator.width()),
                           qMin(Whole.height(), Operator.height()));
    E2E_VERIFY(Program.WaitForScreen(PatternBesidePanel(
                   Program, Operator, ExpectedScreens::Gray(Operator.size(), OnOperator, Level))),
               Program);

    // Back, at another mode: the pattern returns to it at its new size.
    const QRect Smaller(Wall.x(), Wall.y(), 1024, 768);
    QVERIFY(
        E2eHarness::RunTool(QStringLiteral("xrandr"), {QStringLiteral("--setmonitor"), WallName,
                                                       MonitorGeometry(Smaller), QStringLiteral("none")}));
    E2E_VERIFY(Program.WaitForWindows(WindowsOn(Smaller, Operator)), Program);
    E2E_VERIFY(
        Program.WaitForScreen(PatternOn(
            Smaller, ExpectedScreens::Gray(Smaller.size(), QRect(QPoint(0, 0), Smaller.size()), Level))),
        Program);

    // Unplugged at that mode and back at the first one. (Qt 6.4 on xcb reports the geometry of a
    // RandR monitor that is replaced in place only to itself, not to the program; ModeChange changes
    // a real output's mode in place.)
    QVERIFY(E2eHarness::RunTool(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), WallName}));
    E2E_VERIFY(Program.WaitForWindows(WindowsOn(Operator, Operator)), Program);
    QVERIFY(E2eHarness::RunTool(QStringLiteral("xrandr"), {QStringLiteral("--setmonitor"), WallName,
                                                           MonitorGeometry(Wall), QStringLiteral("none")}));
    E2E_VERIFY(Program.WaitForWindows(WindowsOn(Wall, Operator)), Program);
    E2E_VERIFY(Program.WaitForScreen(PatternOn(Wall, ExpectedScreens::Gray(Wall.size(), Whole, Level))),
               Program);
    ExitWithEscape(Program);
    // Nothing of the choice was lost while its screen was away.
    QString Stored;
    ReadScreenKey(Program, &Stored);
    QCOMPARE(Stored, WallName);
}

void ScreensTest::ModeChange()
{
    if (!IsWallOutput)
        QSKIP("the wall's screen is no real output whose mode can change (run under with-xorg-dummy.sh)");
    const QString FirstMode = CurrentMode(WallName);
    QVERIFY2(!FirstMode.isEmpty(), qPrintable(WallName));
    E2eHarness Program;
    // An area larger than every mode below, a little off the corner: the pattern reaches the right
    // and bottom edges of each mode, so a picture or window kept at an earlier size shows as a
    // black band or a cut, and one shifted or stretched shows at the top and left.
    const QRect Area(16, 8, 1920, 1080);
    const QRgb Level = qRgb(70, 70, 70);
    QVERIFY(Program.WriteSettingsFile(SettingsWith(GrayOn(WallName, Area, 70))));
    Program.SetReadyCheck(WindowsOn(Wall, Operator));
    E2E_VERIFY(Program.Start(), Program);
    // The pointer rests on the operator's screen, where it draws no cross into the pattern.
    E2E_VERIFY(Program.MoveMouse(Operator.topLeft() + QPoint(5, 5)), Program);
    E2E_VERIFY(Program.WaitForScreen(PatternOn(Wall, ExpectedScreens::Gray(Wall.size(), Area, Level))),
               Program);

    // Smaller, larger than at the start, and back; the modes are those of
    // scripts/xorg-dummy-2out.conf. The output keeps its place and its name throughout.
    QRect Shown = Wall;
    for (const QString& Mode : {QStringLiteral("1024x768_60"), QStringLiteral("1920x1080_60"), FirstMode})
    {
        QVERIFY2(E2eHarness::RunTool(QStringLiteral("xrandr"),
                                     {QStringLiteral("--output"), WallName, QStringLiteral("--mode"), Mode}),
                 qPrintable(Mode));
        const QRect Now = Monitors().value(WallName);
        QVERIFY2(Now != Shown && Now.topLeft() == Wall.topLeft(), qPrintable(Mode));
        QCOMPARE(Monitors().value(OperatorName), Operator);
        Shown = Now;
        E2E_VERIFY(Program.WaitForWindows(WindowsOn(Shown, Operator)), Program);
        E2E_VERIFY(Program.WaitForScreen(PatternOn(Shown, ExpectedScreens::Gray(Shown.size(), Area, Level))),
                   Program);
        QRect Frame;
        QVERIFY(PanelFrame(Program, &Frame));
        QCOMPARE(Frame.topLeft(), QPoint(Operator.x(), Operator.y() + Operator.height() - PanelBottomOffset));
    }
    QCOMPARE(Shown, Wall);
    ExitWithEscape(Program);
    QString Stored;
    ReadScreenKey(Program, &Stored);
    QCOMPARE(Stored, WallName);
}

void ScreensTest::TakeScreenshot()
{
    const QString Target = qEnvironmentVariable("LUMICHECK_SCREENSHOT_DIR");
    if (Target.isEmpty())
        QSKIP("LUMICHECK_SCREENSHOT_DIR is not set");
    // A desktop colour on the operator's screen, so that the two screens tell apart.
    QVERIFY(E2eHarness::RunTool(QStringLiteral("xsetroot"),
                                {QStringLiteral("-solid"), QStringLiteral("#3b4252")}));
    E2eHarness Program;
    E2eHarness::Settings Stored;
    Stored[Sections::GlobalSetting][Keys::TestMode] = QStringLiteral("5");
    Stored[Sections::ModuleTest][Keys::ModuleWidth] = QStringLiteral("100");
    Stored[Sections::ModuleTest][Keys::ModuleHeight] = QStringLiteral("100");
    Stored[Sections::DisplaySetting][Keys::Screen] = WallName;
    QVERIFY(Program.WriteSettingsFile(SettingsWith(Stored)));
    Program.SetReadyCheck(WindowsOn(Wall, Operator));
    E2E_VERIFY(Program.Start(), Program);
    E2E_VERIFY(Program.MoveMouse(Operator.topLeft() + QPoint(5, 5)), Program);
    E2E_VERIFY(Program.Key(QStringLiteral("F7")), Program);
    QThread::msleep(1500);
    const QImage Shot = E2eHarness::Capture();
    QVERIFY(!Shot.isNull());
    QVERIFY(Shot.save(QDir(Target).filePath(QStringLiteral("two-screens.png"))));
    ExitWithEscape(Program);
}

bool ScreensTest::PanelFrame(E2eHarness& pProgram, QRect* pFrame)
{
    // The panel is taken down and shown again when it changes its stacking; wait for it.
    ProgramWindow Panel;
    const QDeadlineTimer Deadline(E2eHarness::DefaultTimeLimit);
    while (!pProgram.FindPanelWindow(&Panel))
    {
        if (Deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    const QPoint Offset = IsManaged ? FrameOffset(Panel.Id) : QPoint();
    *pFrame = QRect(Panel.Geometry.topLeft() - Offset, Panel.Geometry.size());
    return true;
}

E2eHarness::ScreenCheck ScreensTest::PatternBesidePanel(E2eHarness& pProgram, QRect pScreen,
                                                        const QImage& pExpected)
{
    // The window manager frames the panel again after a screen goes away; a frame read once may be
    // from before that, so it is read again with every capture.
    return [this, &pProgram, pScreen, pExpected](const QImage& pCapture) {
        QRect Frame;
        if (!PanelFrame(pProgram, &Frame))
            return QStringLiteral("the panel is not shown");
        return PatternOn(pScreen, pExpected, QRegion(Frame.adjusted(0, 0, 20, 40)))(pCapture);
    };
}

void ScreensTest::ExitWithEscape(E2eHarness& pProgram)
{
    E2E_VERIFY(pProgram.Key(QStringLiteral("Escape")), pProgram);
    E2E_VERIFY(pProgram.WaitForExit(), pProgram);
    QCOMPARE(pProgram.ExitStatus(), QProcess::NormalExit);
    QCOMPARE(pProgram.ExitCode(), 0);
}

void ScreensTest::ReadScreenKey(E2eHarness& pProgram, QString* pValue)
{
    E2eHarness::Settings Saved;
    QString Error;
    QVERIFY2(pProgram.ReadSettingsFile(&Saved, &Error), qPrintable(Error));
    QVERIFY(Saved[Sections::DisplaySetting].contains(Keys::Screen));
    *pValue = Saved[Sections::DisplaySetting][Keys::Screen];
}

QTEST_GUILESS_MAIN(ScreensTest)
#include "tst_screens.moc"
