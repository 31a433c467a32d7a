#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/ExportSignals.h"
#include "app/StandardStreams.h"
#include "app/TerminationSignals.h"
#include "config/ConfigDocument.h"
#include "config/SettingsFile.h"
#include "config/SettingsHome.h"
#include "config/SettingsLock.h"
#include "export/ExportCancel.h"
#include "export/ExportJob.h"
#include "export/ExportPlatform.h"
#include "export/VideoFile.h"
#include "screens/PixelScaling.h"
#include "screens/ScreenList.h"
#include "screens/WallScreen.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QScreen>

#include <cstdio>
#include <optional>
#include <vector>

namespace
{
int Fail(const QString& pMessage, int pExitCode)
{
    std::fprintf(stderr, "lumicheck: %s\n", qPrintable(pMessage));
    return pExitCode;
}

// Applies the options that need to know the screens; anything but Run ends the program.
CommandLine::Result ApplyScreenOptions(const CommandLineOptions& pOptions)
{
    if (pOptions.IsListScreens)
        return CommandLine::Printed(ScreenList::Describe().join(QLatin1Char('\n')));
    if (!pOptions.Screen.isEmpty())
    {
        const QScreen* Chosen = ScreenList::Find(pOptions.Screen);
        if (Chosen == nullptr)
            return CommandLine::Rejected(QStringLiteral("--screen"), pOptions.Screen, ScreenList::Choices());
        WallScreen::SetOverrideName(Chosen->name());
    }
    return {};
}

// An export without --size is made at the size of the wall's screen. The screen is known only
// here, on the window system's platform; the export itself runs again on the offscreen one at
// that size, so that every export is drawn the same way, with or without a display.
int ExportAtSize(QSize pSize, ExportRequest::Kind pKind)
{
    // The screen's size meets the limits of --size, just as a given size does.
    const QString Problem = RunOptions::SizeProblem(pKind, pSize);
    if (!Problem.isEmpty())
        return Fail(QStringLiteral("--export: the screen's size %1x%2 is not %3; give --size WxH")
                        .arg(pSize.width())
                        .arg(pSize.height())
                        .arg(Problem),
                    CommandLine::UsageExitCode);
    QStringList Arguments = QApplication::arguments().mid(1);
    Arguments << QStringLiteral("--size") << QStringLiteral("%1x%2").arg(pSize.width()).arg(pSize.height());
    QProcess Export;
    Export.setProcessChannelMode(QProcess::ForwardedChannels);
    Export.setInputChannelMode(QProcess::ForwardedInputChannel);
    ExportSignals::EndWithThisProcess(&Export);
    Export.start(QApplication::applicationFilePath(), Arguments);
    if (!Export.waitForStarted(-1))
        return Fail(QStringLiteral("the export could not run: %1").arg(Export.errorString()), 1);
    // A stop meant for this process is passed on: the export removes what it has written and
    // says so itself.
    bool IsStopPassedOn = false;
    while (!Export.waitForFinished(100) && Export.state() != QProcess::NotRunning)
    {
        if (ExportCancel::IsRequested() && !IsStopPassedOn)
        {
            Export.terminate();
            IsStopPassedOn = true;
        }
    }
    if (Export.exitStatus() == QProcess::NormalExit)
        return Export.exitCode();
    return Fail(ExportCancel::IsRequested() ? QStringLiteral("export cancelled")
                                            : QStringLiteral("the export ended abnormally"),
                1);
}

// The picture or video of the settings file with this run's settings, and nothing else written.
int Export(const RunOptions& pOptions)
{
    const QString SettingsPath = SettingsFile::Path();
    ConfigDocument Config;
    // Loading creates a missing file; an export must not.
    if (QFileInfo::exists(SettingsPath))
        Config.Load(SettingsPath);
    pOptions.GetOverrides().ApplyTo(Config);
    QString Message;
    const int Result = ExportJob::Run(&Config, *pOptions.GetExport(), &Message);
    if (Result != 0)
        return Fail(Message, Result);
    std::fprintf(stdout, "lumicheck: %s\n", qPrintable(Message));
    return 0;
}
} // namespace

static int Run(int argc, char* argv[])
{
    // Checking a video export's needs starts GStreamer; whatever way main() ends, it goes last.
    struct VideoLibrary
    {
        ~VideoLibrary() { VideoFile::ReleaseLibrary(); }
    } const Library;

    // Every option is read and checked before anything needs a display, so that a bad one gets
    // its message and exit code 2 at an ssh prompt too; the toolkit's own options are its business.
    const QStringList RawArguments = CommandLine::Arguments(argc, argv);
    const QStringList OwnArguments = CommandLine::WithoutToolkitOptions(RawArguments);
    const CommandLine::Result Early = CommandLine::Parse(OwnArguments);
    if (Early.Next != CommandLine::Action::Run)
        return CommandLine::Finish(Early);
    const RunOptions& EarlyRun = Early.Options.Run;
    QString Error;
    // From here on a stop cancels an export in order; anything written is removed.
    std::optional<ExportSignals> StopsExport;
    if (EarlyRun.GetExport())
        StopsExport.emplace();
    const DisplayCheck::Finding Display = DisplayCheck::Find(RawArguments);
    // An export needs no window system: on a screen of the export's size in memory, every picture
    // lays itself out as on the wall. Decided before the application picks its platform.
    ExportPlatform Platform;
    const QSize ExportSize = EarlyRun.GetExport() ? EarlyRun.GetExport()->Size : QSize();
    bool IsOffscreen = false;
    if (EarlyRun.GetExport() && (ExportSize.isValid() || !Display.IsReachable))
    {
        if (!Platform.UseOffscreenScreen(ExportSize.isValid() ? ExportSize : QSize(640, 480), &Error))
            return Fail(Error, 1);
        IsOffscreen = true;
    }
    // Without a display the application still starts, in memory only and without the toolkit's
    // options for a display, to check the --set values; then the program says what it looked at
    // and ends before anything reads or writes the settings file.
    const bool IsWithoutDisplay = !IsOffscreen && !Display.IsReachable;
    std::vector<QByteArray> CheckArguments;
    std::vector<char*> CheckArgv;
    if (IsWithoutDisplay)
    {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        for (const QString& Argument : OwnArguments)
            CheckArguments.push_back(Argument.toLocal8Bit());
        for (QByteArray& Argument : CheckArguments)
            CheckArgv.push_back(Argument.data());
        CheckArgv.push_back(nullptr);
        argc = static_cast<int>(CheckArguments.size());
        argv = CheckArgv.data();
    }

    ChoosePlatform();
    DisablePixelScaling();
    const QString Folder = QDir::currentPath();
    const bool IsMoved = !Platform.StartFolder().isEmpty() && QDir::setCurrent(Platform.StartFolder());
    QApplication Toolkit(argc, argv);
    if (IsMoved)
        QDir::setCurrent(Folder);
    const CommandLine::Result Parsed = CommandLine::Parse(QApplication::arguments());
    if (Parsed.Next != CommandLine::Action::Run)
        return CommandLine::Finish(Parsed);
    RunOptions Run = Parsed.Options.Run;
    if (!Run.ReadSettings(&Error))
        return Fail(Error, CommandLine::UsageExitCode);
    if (IsWithoutDisplay)
        return Fail(DisplayCheck::Message(Display), 1);
    SettingsFile::SetPath(Run.GetConfigFile());
    // The offscreen screen stands for the wall already; a screen's name means nothing there.
    if (!IsOffscreen)
    {
        const CommandLine::Result Applied = ApplyScreenOptions(Parsed.Options);
        if (Applied.Next != CommandLine::Action::Run)
            return CommandLine::Finish(Applied);
    }

    if (Run.GetExport())
    {
        if (!IsOffscreen)
            return ExportAtSize(QSize(WallScreen::Width(), WallScreen::Height()), Run.GetExport()->Type);
        if (!ExportSize.isValid())
            return Fail(QStringLiteral(
                            "--export: there is no display to take the screen's size from; give --size WxH"),
                        CommandLine::UsageExitCode);
        const QSize Screen = QGuiApplication::primaryScreen()->geometry().size();
        if (Screen != ExportSize)
            return Fail(
                QStringLiteral("--export: the toolkit gave a screen of %1x%2 instead of the export's size")
                    .arg(Screen.width())
                    .arg(Screen.height()),
                1);
        // The export reads the settings a window would show, and makes no folder and no copy; it
        // takes no settings from a folder that others may change either.
        if (Run.IsSettingsHome())
        {
            const QString Refusal = SettingsHome::Refusal();
            if (!Refusal.isEmpty())
                return Fail(Refusal, 1);
            SettingsFile::SetPath(SettingsHome::ReadOnlyPath());
        }
        return Export(Run);
    }

    QIcon Icon;
    for (const int Size : {16, 24, 32, 48, 64, 72, 96, 128})
        Icon.addFile(QStringLiteral(":/icons/lumicheck-%1.png").arg(Size), QSize(Size, Size));
    QApplication::setWindowIcon(Icon);

    if (Run.IsSettingsHome())
    {
        QStringList Notes;
        QString Refusal;
        const QString Path = SettingsHome::Prepare(&Notes, &Refusal);
        for (const QString& Note : Notes)
            std::fprintf(stderr, "lumicheck: %s\n", qPrintable(Note));
        if (Path.isEmpty())
            return Fail(Refusal, 1);
        SettingsFile::SetPath(Path);
    }
    // Taken once the settings file's path is known, before anything reads the file.
    SettingsLock Lock(SettingsFile::LockPath(), SettingsFile::Path());
    if (!Lock.Acquire())
        return 1;
    TerminationSignals Signals;

    const int Height = WallScreen::Height();
    const int Width = WallScreen::Width();
    int Result = 0;
    {
        Application Program(Width, Height, &Run.GetOverrides());
        if (Parsed.Options.IsRemote)
            Program.SwitchRemoteOn();
        if (Run.GetPatternSource())
            Program.StartMeasurement(*Run.GetPatternSource());
        Program.Show();
        Result = QApplication::exec();
    }
    return Result;
}

int main(int argc, char* argv[])
{
    StandardStreams Streams;
    return Streams.Finish(Run(argc, argv));
}
