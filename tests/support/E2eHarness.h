#pragma once

#include <QImage>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A step of the harness that must succeed; the test fails with the harness's own account of why.
#define E2E_VERIFY(Condition, Harness) QVERIFY2((Condition), qPrintable((Harness).LastError()))

// One visible top-level X window of the program under test.
struct ProgramWindow
{
    QString Id;     // X window id as xdotool prints it
    QRect Geometry; // client area in root coordinates
};

// Drives the built lumicheck program from outside, the way an operator would: it starts the
// program in a scratch working directory on the X server named by $DISPLAY, types keys and
// moves the mouse with xdotool, captures the screen with ImageMagick and reads the settings
// file the program leaves behind. Nothing here links the program's own code, so what the tests
// see is what the operator sees.
//
// Every wait polls a condition against a time limit; nothing sleeps for a fixed time.
class E2eHarness
{
  public:
    // section name -> key name -> value text, as in "SystemConfig.xml"
    using Settings = QMap<QString, QMap<QString, QString>>;
    // Empty when the condition holds, otherwise what is still wrong.
    using ScreenCheck = std::function<QString(const QImage&)>;
    using WindowCheck = std::function<QString(const QList<ProgramWindow>&)>;

    static constexpr int DefaultTimeLimit = 20000; // ms; generous for a loaded 2-core machine

    E2eHarness();
    ~E2eHarness();
    E2eHarness(const E2eHarness&) = delete;
    E2eHarness& operator=(const E2eHarness&) = delete;

    // The program's path, from $LUMICHECK_BINARY.
    static QString ProgramPath();
    // The size of the X screen, asked from the server once.
    static QSize ScreenSize();

    QString WorkingDirectory() const;
    QString SettingsPath() const;

    // The settings file in the scratch directory.
    bool WriteSettingsFile(const QByteArray& pContent) const;
    static QByteArray SettingsXml(const Settings& pSettings);
    // A file's bytes, or a null array when it cannot be read.
    static QByteArray FileBytes(const QString& pPath);
    // Writes pBytes as the whole file; false when any of it did not reach the file.
    static bool WriteBytes(const QString& pPath, const QByteArray& pBytes);
    // Parses the settings file, or pPath when given, independently of the program's reader; false
    // with pError on a fault.
    bool ReadSettingsFile(Settings* pSettings, QString* pError, const QString& pPath = QString()) const;

    // Starts the program and waits until the display window and the panel are mapped.
    // pEnvironment adds to (or overrides) the inherited environment.
    bool Start(const QProcessEnvironment& pEnvironment = QProcessEnvironment());
    // What the next Start() passes to the program, and which windows it waits for instead of a
    // display window over the whole X screen and the panel (for several screens).
    void SetArguments(const QStringList& pArguments) { Arguments = pArguments; }
    void SetReadyCheck(const WindowCheck& pCheck) { ReadyCheck = pCheck; }
    bool IsRunning() const;
    // Waits for the program to end by itself; false when it is still running at the limit.
    bool WaitForExit(int pTimeLimit = DefaultTimeLimit);
    int ExitCode() const;
    QProcess::ExitStatus ExitStatus() const;
    // Ends a program that is still running (the harness does this on destruction too).
    void Kill();
    // What went wrong last, including the program's error output.
    QString LastError() const { return Error; }
    // What the program wrote to stderr and stdout so far (the last 4000 characters).
    QString ErrorOutput() const { return ProgramErrorOutput(); }
    // The running program's process id, 0 when none runs.
    qint64 ProcessId() const;

    // The program's visible windows, and the two it always has.
    QList<ProgramWindow> Windows() const;
    bool FindDisplayWindow(ProgramWindow* pWindow) const;
    bool FindPanelWindow(ProgramWindow* pWindow) const;
    bool WaitForWindows(const WindowCheck& pCheck, int pTimeLimit = DefaultTimeLimit);
    // Gives the display window the X input focus, so that its shortcuts reach the program.
    bool FocusDisplayWindow();
    // The same through the window manager's activation, when one runs.
    bool ActivateDisplayWindow();

    // Keyboard and mouse, through the XTEST extension.
    bool Keys(const QStringList& pKeys);
    bool Key(const QString& pKey) { return Keys({pKey}); }
    bool MoveMouse(QPoint pPosition);
    bool Click(int pButton);
    static QPoint MousePosition();

    // The whole screen as the X server shows it (Format_RGB32), or a null image on failure.
    static QImage Capture();
    // Captures until pCheck accepts a capture. On failure LastError() names the last mismatch
    // and the last capture is kept in the test's working directory.
    bool WaitForScreen(const ScreenCheck& pCheck, int pTimeLimit = DefaultTimeLimit);
    // The capture that the last WaitForScreen accepted or gave up on.
    QImage LastCapture() const { return LastScreen; }

    // Runs a helper tool; false when it cannot start, times out or exits non-zero.
    static bool RunTool(const QString& pProgram, const QStringList& pArguments, QByteArray* pOutput = nullptr,
                        int pTimeLimit = 10000);

  private:
    bool StartOnce(const QProcessEnvironment& pEnvironment);
    // The program's error output so far (kept in a file, so that a chatty program never blocks
    // on a full pipe while nobody reads it).
    QString ProgramErrorOutput() const;

    std::unique_ptr<QTemporaryDir> Scratch;
    std::unique_ptr<QTemporaryDir> Runtime;
    std::unique_ptr<QProcess> Program;
    QString Error;
    QImage LastScreen;
    QStringList Arguments;
    WindowCheck ReadyCheck;
};
