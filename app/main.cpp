#include "app/CommandLine.h"
#include "app/PixelScaling.h"
#include "app/TerminationSignals.h"
#include "app/TestWindow.h"
#include "app/screens/ScreenList.h"
#include "app/screens/WallScreen.h"
#include "config/SettingsFile.h"
#include "config/SettingsLock.h"
#include "settings/SettingWindow.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

namespace
{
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
} // namespace

int main(int argc, char* argv[])
{
    // --help and --version answer without a display; the rest is checked once the screens are known.
    const CommandLine::Result Early = CommandLine::Parse(CommandLine::Arguments(argc, argv));
    if (Early.Next == CommandLine::Action::Print)
        return CommandLine::Finish(Early);

    DisablePixelScaling();
    QApplication Application(argc, argv);
    const CommandLine::Result Parsed = CommandLine::Parse(QApplication::arguments());
    if (Parsed.Next != CommandLine::Action::Run)
        return CommandLine::Finish(Parsed);
    const CommandLine::Result Applied = ApplyScreenOptions(Parsed.Options);
    if (Applied.Next != CommandLine::Action::Run)
        return CommandLine::Finish(Applied);

    QIcon Icon;
    for (const int Size : {16, 24, 32, 48, 64, 72, 96, 128})
        Icon.addFile(QStringLiteral(":/icons/lumicheck-%1.png").arg(Size), QSize(Size, Size));
    QApplication::setWindowIcon(Icon);

    // Taken once the settings file's path is known, before anything reads the file.
    SettingsLock Lock(SettingsFile::LockPath(), SettingsFile::Path());
    if (!Lock.Acquire())
        return 1;
    TerminationSignals Signals;

    const int Height = WallScreen::Height();
    const int Width = WallScreen::Width();
    int Result = 0;
    {
        TestWindow Window(nullptr, Width, Height);
        // Through the panel, like the operator's tick: stored, and the server starts at its next watch.
        if (Parsed.Options.IsRemote)
            Window.GetSettingPanel()->ApplySettings(
                {{QStringLiteral("RemoteControl/IsEnabled"), QStringLiteral("true")}}, nullptr);
        Window.show();
        Result = QApplication::exec();
    }
    return Result;
}
