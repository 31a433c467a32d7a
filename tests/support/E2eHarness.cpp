/*
 * Runs the program under test on an X server and lets a test act on it from outside, as a user
 * would. Start launches it in a temporary working directory and waits for its windows; after that,
 * input goes through xdotool, while window geometry comes from xwininfo and screen pictures from
 * ImageMagick's import, all by way of RunTool. The waiting methods poll a check that returns an
 * empty string when satisfied and otherwise a description of the mismatch. Methods that fail with
 * a reason leave it in Error, and LastScreen keeps the latest capture of WaitForScreen.
 */
#include "tests/support/E2eHarness.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QXmlStreamReader>

namespace
{
const QString SettingsFileName = QStringLiteral("SystemConfig.xml");
const QString ErrorFileName = QStringLiteral("lumicheck.stderr");
constexpr int PollInterval = 40; // ms between two looks at a condition
// The panel is recognised by this exact size alone, in StartOnce and in FindPanelWindow; if the
// program's panel changes size, both fail to find it until these numbers follow.
constexpr int PanelWidth = 680;
constexpr int PanelHeight = 339;

// A value of "xwininfo -id" output such as "  Absolute upper-left X:  389".
int WindowInfoValue(const QString& pInfo, const QString& pLabel, bool* pIsFound)
{
    // The minus sign is allowed because a window can start left of or above the screen. Matching
    // is case-sensitive, so the label "Width" does not pick up the line "Border width".
    const QRegularExpression Pattern(QRegularExpression::escape(pLabel) + QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch Match = Pattern.match(pInfo);
    // The flag is only ever cleared here, never set, so a caller can start it at true, ask for
    // several values in a row and test it once at the end.
    if (!Match.hasMatch())
    {
        *pIsFound = false;
        return 0;
    }
    return Match.captured(1).toInt();
}

QString AttributeEscaped(const QString& pText)
{
    // Besides the angle brackets and the ampersand this also replaces the double quote, which
    // would otherwise end the attribute early.
    return pText.toHtmlEscaped();
}
} // namespace

E2eHarness::E2eHarness()
    : Scratch(std::make_unique<QTemporaryDir>()), Runtime(std::make_unique<QTemporaryDir>())
{
    // Qt wants a private runtime directory; a fresh one keeps its warning out of the logs.
    QFile::setPermissions(Runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

E2eHarness::~E2eHarness()
{
    // Runs before the members are destroyed, so the program is stopped before its working and
    // runtime directories are deleted.
    Kill();
}

QString E2eHarness::ProgramPath()
{
    return qEnvironmentVariable("LUMICHECK_BINARY");
}

QSize E2eHarness::ScreenSize()
{
    // Kept for the whole test process, since the size is needed for each comparison of windows.
    // Only a usable answer ends the asking: after a failed call Size is still empty and the next
    // call tries again. Output such as "1920 1080" becomes 1920 x 1080.
    static QSize Size;
    if (Size.isEmpty())
    {
        QByteArray Output;
        if (RunTool(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}, &Output))
        {
            const QList<QByteArray> Parts = Output.simplified().split(' ');
            if (Parts.size() == 2)
                Size = QSize(Parts[0].toInt(), Parts[1].toInt());
        }
    }
    return Size;
}

QString E2eHarness::WorkingDirectory() const
{
    return Scratch->path();
}

QString E2eHarness::SettingsPath() const
{
    return QDir(Scratch->path()).filePath(SettingsFileName);
}

bool E2eHarness::WriteSettingsFile(const QByteArray& pContent) const
{
    QFile File(SettingsPath());
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as a failure too, not just a file that cannot be opened.
    return File.write(pContent) == pContent.size();
}

QByteArray E2eHarness::FileBytes(const QString& pPath)
{
    QFile File(pPath);
    // A file that cannot be opened and an empty one both give an empty array.
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool E2eHarness::WriteBytes(const QString& pPath, const QByteArray& pBytes)
{
    QFile File(pPath);
    return File.open(QIODevice::WriteOnly | QIODevice::Truncate) && File.write(pBytes) == pBytes.size();
}

QByteArray E2eHarness::SettingsXml(const Settings& pSettings)
{
    QString Text = QStringLiteral("<!DOCTYPE SystemConfig>\n<SystemConfig>\n");
    for (auto Section = pSettings.cbegin(); Section != pSettings.cend(); ++Section)
    {
        Text += QStringLiteral("     <Section SectionName=\"%1\">\n").arg(AttributeEscaped(Section.key()));
        // Both texts go into one arg call. With two chained calls, a "%2" inside the key would be
        // taken for the place of the value.
        for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
            Text += QStringLiteral("          <Key Name=\"%1\" Value=\"%2\"/>\n")
                        .arg(AttributeEscaped(Key.key()), AttributeEscaped(Key.value()));
        Text += QStringLiteral("     </Section>\n");
    }
    Text += QStringLiteral("</SystemConfig>\n");
    return Text.toUtf8();
}

bool E2eHarness::ReadSettingsFile(Settings* pSettings, QString* pError, const QString& pPath) const
{
    // Cleared before anything can fail, so no old entries survive. After a false return the map
    // may hold what was read up to the fault.
    pSettings->clear();
    QFile File(pPath.isEmpty() ? SettingsPath() : pPath);
    if (!File.open(QIODevice::ReadOnly))
    {
        *pError = QStringLiteral("cannot open %1: %2").arg(File.fileName(), File.errorString());
        return false;
    }
    // Root, then "Section" elements with "SectionName", then "Key" elements with "Name" and
    // "Value"; a section or key seen twice would mean the writer is broken.
    QXmlStreamReader Reader(&File);
    // The nesting level of the current element: 1 for the root, 2 for a section, 3 for a key.
    // Element names are not compared; the level alone decides how an element is read.
    int Depth = 0;
    QString Section;
    while (!Reader.atEnd())
    {
        const QXmlStreamReader::TokenType Token = Reader.readNext();
        if (Token == QXmlStreamReader::StartElement)
        {
            ++Depth;
            const QXmlStreamAttributes Attributes = Reader.attributes();
            if (Depth == 2)
            {
                // The bare index after the check below enters the section even when it has no
                // keys, so an empty section is still reported to the caller and noticed if it
                // comes a second time.
                Section = Attributes.value(QStringLiteral("SectionName")).toString();
                if (pSettings->contains(Section))
                {
                    *pError = QStringLiteral("section %1 written twice").arg(Section);
                    return false;
                }
                (*pSettings)[Section];
            }
            else if (Depth == 3)
            {
                const QString Key = Attributes.value(QStringLiteral("Name")).toString();
                if ((*pSettings)[Section].contains(Key))
                {
                    *pError = QStringLiteral("key %1/%2 written twice").arg(Section, Key);
                    return false;
                }
                (*pSettings)[Section][Key] = Attributes.value(QStringLiteral("Value")).toString();
            }
            else if (Depth > 3)
            {
                *pError = QStringLiteral("unexpected element %1 below a key").arg(Reader.name().toString());
                return false;
            }
        }
        else if (Token == QXmlStreamReader::EndElement)
        {
            --Depth;
        }
    }
    // The loop also ends at a syntax error, because atEnd is true then as well; only this test
    // tells a broken or cut-off file from a complete one.
    if (Reader.hasError())
    {
        *pError = QStringLiteral("not well-formed: %1 at line %2")
                      .arg(Reader.errorString())
                      .arg(Reader.lineNumber());
        return false;
    }
    return true;
}

bool E2eHarness::Start(const QProcessEnvironment& pEnvironment)
{
    // On a machine shared with other X servers a new client is now and then turned away for a
    // moment; such a start is repeated. Any other failure to start counts at once.
    // The waits double, about 6 s in all, which outlasts a server busy on a loaded machine.
    constexpr int Attempts = 6;
    for (int Attempt = 1;; ++Attempt)
    {
        if (StartOnce(pEnvironment))
            return true;
        // A program that is still running did connect and failed for another reason, such as a
        // missing window, so starting it again would only hide that. The same goes for one that
        // ended without the message about the display.
        if (Attempt == Attempts || IsRunning() ||
            !ProgramErrorOutput().contains(QStringLiteral("could not connect to display")))
            return false;
        qWarning("lumicheck could not connect to the X server (attempt %d); starting it again", Attempt);
        // The five waits are 200, 400, 800, 1600 and 3200 ms, 6200 ms together; none follows the
        // sixth attempt.
        QThread::msleep(200 << (Attempt - 1));
    }
}

bool E2eHarness::StartOnce(const QProcessEnvironment& pEnvironment)
{
    // One harness drives one program at a time: an earlier run must be gone before its QProcess is
    // replaced below and its settings file is used again.
    Kill();
    Error.clear();
    if (ProgramPath().isEmpty() || !QFile::exists(ProgramPath()))
    {
        Error = QStringLiteral("LUMICHECK_BINARY does not name the program: '%1'").arg(ProgramPath());
        return false;
    }

    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // xdotool, xwininfo and import see X windows only, so the platform plugin is fixed whatever
    // the surrounding environment says.
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Where dbus-x11 is installed, every start would otherwise autolaunch a session bus daemon that
    // outlives the program.
    Environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime->path());
    // The stored language falls back to the system's; a fixed locale keeps that repeatable.
    Environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    Environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    // Inserted last, so the caller's variables win over the defaults set above.
    Environment.insert(pEnvironment);

    Program = std::make_unique<QProcess>();
    Program->setProcessEnvironment(Environment);
    Program->setWorkingDirectory(Scratch->path());
    Program->setStandardInputFile(QProcess::nullDevice());
    // Standard output opens the file with truncation, the default, and standard error then appends
    // to it. The log so begins anew with each launch, and Start does not judge a retry by the
    // message of the attempt before.
    Program->setStandardOutputFile(QDir(Runtime->path()).filePath(ErrorFileName));
    Program->setStandardErrorFile(QDir(Runtime->path()).filePath(ErrorFileName), QIODevice::Append);
    Program->start(ProgramPath(), Arguments);
    // This shows only that the process exists; whether it is ready for input is decided by the
    // wait for its windows below.
    if (!Program->waitForStarted(DefaultTimeLimit))
    {
        Error = QStringLiteral("the program did not start: %1").arg(Program->errorString());
        return false;
    }

    // A check set by the test replaces the default condition entirely, for runs that are not
    // expected to show both windows.
    if (ReadyCheck)
        return WaitForWindows(ReadyCheck);
    // Fetched once and captured by value, so the check compares each round with the same size.
    const QSize Screen = ScreenSize();
    return WaitForWindows([Screen](const QList<ProgramWindow>& pWindows) {
        bool IsDisplayShown = false;
        bool IsPanelShown = false;
        for (const ProgramWindow& Window : pWindows)
        {
            // The display window must cover the screen exactly, for instance 1920 x 1080 at (0,0),
            // while the panel may stand anywhere. The flags gather over all windows because the
            // order of the list is not fixed.
            IsDisplayShown = IsDisplayShown || Window.Geometry == QRect(QPoint(0, 0), Screen);
            IsPanelShown = IsPanelShown || Window.Geometry.size() == QSize(PanelWidth, PanelHeight);
        }
        if (!IsDisplayShown)
            return QStringLiteral("no display window over the whole screen");
        if (!IsPanelShown)
            return QStringLiteral("no panel window");
        return QString();
    });
}

bool E2eHarness::IsRunning() const
{
    if (Program == nullptr)
        return false;
    // QProcess learns of the end of its child only when asked; ask without waiting.
    if (Program->state() != QProcess::NotRunning)
        Program->waitForFinished(0);
    // Asked again, because the call above may just have noticed the end.
    return Program->state() != QProcess::NotRunning;
}

bool E2eHarness::WaitForExit(int pTimeLimit)
{
    if (Program == nullptr)
    {
        Error = QStringLiteral("the program was never started");
        return false;
    }
    // waitForFinished returns false for a process that has already ended, so the state is tested
    // first; otherwise an early exit would be reported as a timeout.
    if (Program->state() != QProcess::NotRunning && !Program->waitForFinished(pTimeLimit))
    {
        Error = QStringLiteral("the program is still running after %1 ms").arg(pTimeLimit);
        return false;
    }
    return true;
}

int E2eHarness::ExitCode() const
{
    return Program != nullptr ? Program->exitCode() : -1;
}

QProcess::ExitStatus E2eHarness::ExitStatus() const
{
    // CrashExit stands in for a program never started, so that it cannot pass for a normal exit.
    return Program != nullptr ? Program->exitStatus() : QProcess::CrashExit;
}

qint64 E2eHarness::ProcessId() const
{
    return Program != nullptr ? Program->processId() : 0;
}

void E2eHarness::Kill()
{
    // Does nothing when no program runs, so it may be called at any time. The QProcess object
    // stays, and the exit code and status can still be read afterwards.
    if (IsRunning())
    {
        Program->kill();
        Program->waitForFinished(DefaultTimeLimit);
    }
}

QString E2eHarness::ProgramErrorOutput() const
{
    QFile File(QDir(Runtime->path()).filePath(ErrorFileName));
    if (!File.open(QIODevice::ReadOnly))
        return QString();
    // Only the last 4000 bytes, which keeps failure messages readable. As the output goes to a
    // file, it can be read while the program runs and after it has ended.
    return QString::fromLocal8Bit(File.readAll().right(4000));
}

QList<ProgramWindow> E2eHarness::Windows() const
{
    QList<ProgramWindow> Result;
    if (!IsRunning())
        return Result;
    QByteArray Ids;
    // xdotool exits non-zero when nothing matches, which is a plain empty answer here.
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
             QString::number(Program->processId())},
            &Ids);
    for (const QByteArray& Id : Ids.simplified().split(' '))
    {
        // Splitting empty output still gives one empty element, which would otherwise be passed to
        // xwininfo as a window id.
        if (Id.isEmpty())
            continue;
        QByteArray Info;
        if (!RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::fromLatin1(Id)}, &Info))
            continue; // the window went away between the two questions
        const QString Text = QString::fromLocal8Bit(Info);
        // IsViewable means that the window and all its ancestors are mapped; a window that was
        // hidden since the search is dropped here.
        if (!Text.contains(QStringLiteral("IsViewable")))
            continue;
        // Starts anew at true for each window. One missing value drops the window, since a 0 put
        // in its place would look like a real coordinate or size.
        bool IsFound = true;
        const int X = WindowInfoValue(Text, QStringLiteral("Absolute upper-left X"), &IsFound);
        const int Y = WindowInfoValue(Text, QStringLiteral("Absolute upper-left Y"), &IsFound);
        const int Width = WindowInfoValue(Text, QStringLiteral("Width"), &IsFound);
        const int Height = WindowInfoValue(Text, QStringLiteral("Height"), &IsFound);
        if (IsFound)
            Result.append({QString::fromLatin1(Id), QRect(X, Y, Width, Height)});
    }
    return Result;
}

bool E2eHarness::FindDisplayWindow(ProgramWindow* pWindow) const
{
    // The first match wins, and pWindow is left untouched when there is none. The same holds for
    // FindPanelWindow.
    for (const ProgramWindow& Window : Windows())
        if (Window.Geometry == QRect(QPoint(0, 0), ScreenSize()))
        {
            *pWindow = Window;
            return true;
        }
    return false;
}

bool E2eHarness::FindPanelWindow(ProgramWindow* pWindow) const
{
    for (const ProgramWindow& Window : Windows())
        if (Window.Geometry.size() == QSize(PanelWidth, PanelHeight))
        {
            *pWindow = Window;
            return true;
        }
    return false;
}

bool E2eHarness::WaitForWindows(const WindowCheck& pCheck, int pTimeLimit)
{
    const QDeadlineTimer Deadline(pTimeLimit);
    QString Mismatch;
    for (;;)
    {
        // Tested before the windows are listed: after an exit Windows returns an empty list, and
        // the check would report a missing window until the time limit instead of the real cause.
        // Mismatch here is still the one from the round before, or empty in the first.
        if (!IsRunning())
        {
            Error = QStringLiteral("the program ended (exit code %1) while waiting for its windows: %2\n%3")
                        .arg(ExitCode())
                        .arg(Mismatch, ProgramErrorOutput());
            return false;
        }
        Mismatch = pCheck(Windows());
        if (Mismatch.isEmpty())
            return true;
        // Tested only after a look, so even a limit of 0 gives the check one chance.
        if (Deadline.hasExpired())
            break;
        QThread::msleep(PollInterval);
    }
    Error = QStringLiteral("windows after %1 ms: %2\n%3").arg(pTimeLimit).arg(Mismatch, ProgramErrorOutput());
    return false;
}

bool E2eHarness::FocusDisplayWindow()
{
    ProgramWindow Display;
    if (!FindDisplayWindow(&Display))
    {
        Error = QStringLiteral("no display window to focus");
        return false;
    }
    // windowfocus sets the X input focus directly and needs no window manager;
    // ActivateDisplayWindow asks the window manager instead. With --sync the tool returns only
    // once the change has happened, so keys sent next reach the window.
    if (!RunTool(QStringLiteral("xdotool"),
                 {QStringLiteral("windowfocus"), QStringLiteral("--sync"), Display.Id}))
    {
        Error = QStringLiteral("xdotool could not focus the display window");
        return false;
    }
    return true;
}

bool E2eHarness::ActivateDisplayWindow()
{
    ProgramWindow Display;
    if (!FindDisplayWindow(&Display))
    {
        Error = QStringLiteral("no display window to activate");
        return false;
    }
    if (!RunTool(QStringLiteral("xdotool"),
                 {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Display.Id}))
    {
        Error = QStringLiteral("xdotool could not activate the display window");
        return false;
    }
    return true;
}

bool E2eHarness::Keys(const QStringList& pKeys)
{
    // The keys go to whichever window has the focus, so the display window has to be focused or
    // activated beforehand. Success means that the keys were sent, not that the program has acted
    // on them; that needs a wait for the screen or the windows.
    if (!RunTool(QStringLiteral("xdotool"),
                 QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + pKeys))
    {
        Error = QStringLiteral("xdotool could not type %1").arg(pKeys.join(QLatin1Char(' ')));
        return false;
    }
    return true;
}

bool E2eHarness::MoveMouse(QPoint pPosition)
{
    // A pointer that is already there would send no motion at all; step off and back.
    QList<QPoint> Path{pPosition};
    // The detour stays on the screen at the left edge: for (0,5) the path is (1,5), (0,5), and for
    // (300,200) it is (299,200), (300,200).
    if (MousePosition() == pPosition)
        Path.prepend(pPosition + (pPosition.x() > 0 ? QPoint(-1, 0) : QPoint(1, 0)));
    for (const QPoint& Point : Path)
    {
        const QDeadlineTimer Deadline(DefaultTimeLimit);
        bool IsThere =
            RunTool(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(Point.x()), QString::number(Point.y())});
        // Polls until the server reports the pointer at the point, so a click that follows lands
        // there. A failed query gives (-1,-1), which counts as not there yet. A point outside the
        // screen is never reached and ends in the error below once the limit has passed.
        while (IsThere && MousePosition() != Point)
        {
            IsThere = !Deadline.hasExpired();
            QThread::msleep(PollInterval);
        }
        if (!IsThere)
        {
            Error =
                QStringLiteral("xdotool could not move the mouse to (%1,%2)").arg(Point.x()).arg(Point.y());
            return false;
        }
    }
    return true;
}

bool E2eHarness::Click(int pButton)
{
    // Clicks wherever the pointer is, so MoveMouse comes first.
    if (!RunTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QString::number(pButton)}))
    {
        Error = QStringLiteral("xdotool could not click button %1").arg(pButton);
        return false;
    }
    return true;
}

QPoint E2eHarness::MousePosition()
{
    QByteArray Output;
    if (!RunTool(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation"), QStringLiteral("--shell")},
                 &Output))
        return QPoint(-1, -1);
    const QString Text = QString::fromLatin1(Output);
    // The pattern takes no minus sign, so a position that was read can never equal the (-1,-1)
    // that stands for failure.
    const QRegularExpressionMatch X = QRegularExpression(QStringLiteral("X=(\\d+)")).match(Text);
    const QRegularExpressionMatch Y = QRegularExpression(QStringLiteral("Y=(\\d+)")).match(Text);
    if (!X.hasMatch() || !Y.hasMatch())
        return QPoint(-1, -1);
    return QPoint(X.captured(1).toInt(), Y.captured(1).toInt());
}

QImage E2eHarness::Capture()
{
    QByteArray Data;
    // A binary PPM with 8 bits per channel is the plainest exact copy of the screen.
    if (!RunTool(QStringLiteral("import"),
                 {QStringLiteral("-silent"), QStringLiteral("-window"), QStringLiteral("root"),
                  QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("ppm:-")},
                 &Data, 30000))
        return QImage();
    // One fixed format lets the checks compare pixels without regard to how the file was decoded.
    // Data that is no valid PPM gives a null image, just as a failed tool does.
    return QImage::fromData(Data, "PPM").convertToFormat(QImage::Format_RGB32);
}

bool E2eHarness::WaitForScreen(const ScreenCheck& pCheck, int pTimeLimit)
{
    const QDeadlineTimer Deadline(pTimeLimit);
    QString Mismatch;
    for (;;)
    {
        // Stored in the member rather than a local, so a test can go on examining the very picture
        // that passed or failed the check.
        LastScreen = Capture();
        Mismatch =
            LastScreen.isNull() ? QStringLiteral("the screen could not be captured") : pCheck(LastScreen);
        if (Mismatch.isEmpty())
            return true;
        if (Deadline.hasExpired())
            break;
        QThread::msleep(PollInterval);
    }
    // Keep the evidence next to the test for whoever reads the failure.
    static int FailureCount = 0;
    // The process id and the counter keep the names apart, between test programs sharing a folder
    // and between failures within one: process 4711 writes e2e-failure-4711-1.png, then
    // e2e-failure-4711-2.png.
    const QString Evidence = QDir::current().absoluteFilePath(
        QStringLiteral("e2e-failure-%1-%2.png").arg(QCoreApplication::applicationPid()).arg(++FailureCount));
    if (!LastScreen.isNull())
        LastScreen.save(Evidence);
    Error = QStringLiteral("screen after %1 ms: %2 (capture kept in %3)%4")
                .arg(pTimeLimit)
                .arg(Mismatch, Evidence,
                     IsRunning() ? QString()
                                 : QStringLiteral("; the program has ended:\n") + ProgramErrorOutput());
    return false;
}

bool E2eHarness::RunTool(const QString& pProgram, const QStringList& pArguments, QByteArray* pOutput,
                         int pTimeLimit)
{
    // The X server now and then turns a new client away for a moment (seen while ImageMagick
    // captures); a tool that could not even open the display did nothing, so it may run again.
    const QRegularExpression Refused(QStringLiteral("open (display|X server)"),
                                     QRegularExpression::CaseInsensitiveOption);
    for (int Attempt = 1;; ++Attempt)
    {
        QProcess Tool;
        Tool.setStandardInputFile(QProcess::nullDevice());
        Tool.start(pProgram, pArguments);
        // The limit applies separately to starting and to finishing, and afresh to each attempt,
        // so a call can take longer than pTimeLimit in all.
        if (!Tool.waitForStarted(pTimeLimit))
            return false;
        if (!Tool.waitForFinished(pTimeLimit))
        {
            Tool.kill();
            Tool.waitForFinished();
            return false;
        }
        // Handed over before the exit code is tested, so a caller can use what a tool printed even
        // when this returns false. A tool that did not start or ran out of time leaves pOutput as
        // it was.
        if (pOutput != nullptr)
            *pOutput = Tool.readAllStandardOutput();
        if (Tool.exitStatus() == QProcess::NormalExit && Tool.exitCode() == 0)
            return true;
        // Only a refused connection is tried again, at most twice. Repeating after another error
        // could do an action twice, such as a click or a key press that had already gone out.
        if (Attempt == 3 || !Refused.match(QString::fromLocal8Bit(Tool.readAllStandardError())).hasMatch())
            return false;
        QThread::msleep(100);
    }
}
