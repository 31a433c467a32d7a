/*
 * Turns the program's raw arguments into a Result that says whether to run, print or fail. Parse
 * declares the options, answers help and version, then fills the options struct, and returns at
 * the first problem it meets. Finish is the step that turns a Result into output and an exit code.
 * Arguments and WithoutToolkitOptions prepare the list for reading before an application object
 * exists: one fetches the words as Unicode, the other drops the options that belong to the
 * toolkit.
 */
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace
{
// These names are used both to declare an option and to look it up, so the two cannot drift apart;
// the parser treats a lookup under an undeclared name as not set.
const QString ScreenOption = QStringLiteral("screen");
const QString ListScreensOption = QStringLiteral("list-screens");
const QString RemoteOption = QStringLiteral("remote");

// Empty when the build defines no version; --version then prints the program's name alone.
QString ProgramVersion()
{
#ifdef LUMICHECK_VERSION
    return QStringLiteral(LUMICHECK_VERSION);
#else
    return QString();
#endif
}

// The toolkit's options, each with one or two dashes, as its application objects and the X11
// platform take them: those followed by a value, and those standing alone.
const char* const ToolkitOptionsWithValue[] = {"platform",
                                               "platformpluginpath",
                                               "platformtheme",
                                               "plugin",
                                               "qwindowgeometry",
                                               "geometry",
                                               "qwindowtitle",
                                               "title",
                                               "qwindowicon",
                                               "icon",
                                               "session",
                                               "style",
                                               "stylesheet",
                                               "display",
                                               "name",
                                               "visual"};
const char* const ToolkitFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};
// Options whose value the toolkit also takes after an equals sign.
const char* const ToolkitOptionsWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};

// The first argument is used as it was typed, folder included, so help and errors show the command
// the operator can repeat. An empty list gets a fixed name.
QString ProgramName(const QStringList& pArguments)
{
    return pArguments.isEmpty() ? QStringLiteral("lumicheck") : pArguments.first();
}

// Writes in the system's 8-bit encoding. A newline is added only where the text lacks one, so help
// text that already ends in one gets no blank line after it.
void Print(FILE* pStream, const QString& pText)
{
    if (pText.isEmpty())
        return;
    QByteArray Bytes = pText.toLocal8Bit();
    if (!Bytes.endsWith('\n'))
        Bytes.append('\n');
    std::fwrite(Bytes.constData(), 1, static_cast<size_t>(Bytes.size()), pStream);
    // Flushed here so that the text is out before anything that follows, even when the stream is a
    // buffered pipe.
    std::fflush(pStream);
}
} // namespace

CommandLine::Result CommandLine::Parse(const QStringList& pArguments)
{
    QCommandLineParser Parser;
    Parser.setApplicationDescription(tr("Pixel-exact test patterns for LED video walls."));
    // Long options with two dashes only; single-dash words stay Qt's own (-platform, -display).
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption HelpOption = Parser.addHelpOption();
    const QCommandLineOption VersionOption = Parser.addVersionOption();

    // Options: declare here, read below.
    Parser.addOption(QCommandLineOption(
        ScreenOption,
        tr("Show the test patterns on this screen for this run: its name or its number in the "
           "--list-screens order. The stored choice stays as it is."),
        tr("name|number")));
    Parser.addOption(QCommandLineOption(ListScreensOption, tr("Print every connected screen and exit.")));
    Parser.addOption(QCommandLineOption(
        RemoteOption, tr("Switch the remote control server on, as the panel's switch does; the address and "
                         "the pairing code are printed.")));
    RunOptions::AddTo(Parser);

    Result Parsed;
    // parse() only reports failure, where process() would print and exit by itself; that decision
    // stays with Finish.
    if (!Parser.parse(pArguments))
    {
        Parsed.Next = Action::Fail;
        Parsed.Error = Parser.errorText() + QLatin1Char('\n') +
                       tr("Run \"%1 --help\" for the accepted options.").arg(ProgramName(pArguments));
        return Parsed;
    }
    // --help-all (Qt's own options too) gets the same text: those options are Qt's to document.
    if (Parser.isSet(HelpOption) || Parser.isSet(QStringLiteral("help-all")))
    {
        // Before the application exists the parser cannot know the program's name.
        QString Help = Parser.helpText();
        Help.replace(QStringLiteral("<executable_name>"), ProgramName(pArguments));
        return Printed(Help);
    }
    if (Parser.isSet(VersionOption))
    {
        // Checked after help, so --help wins when both are given.
        return Printed(QStringLiteral("lumicheck %1").arg(ProgramVersion()));
    }
    // A stray word is refused rather than ignored: "lumicheck 2" fails and names "2" instead of
    // starting without the screen the operator meant. Only the first such word is named.
    if (!Parser.positionalArguments().isEmpty())
    {
        Parsed.Next = Action::Fail;
        Parsed.Error = tr("Unexpected argument \"%1\"; lumicheck takes options only (see --help).")
                           .arg(Parser.positionalArguments().first());
        return Parsed;
    }

    // A reference, so what is filled in below lands in the Result that is returned.
    CommandLineOptions& Options = Parsed.Options;
    Options.IsListScreens = Parser.isSet(ListScreensOption);
    Options.IsRemote = Parser.isSet(RemoteOption);
#ifndef LUMICHECK_HAVE_REMOTE
    if (Options.IsRemote)
    {
        Parsed.Next = Action::Fail;
        Parsed.Error = tr("--remote: this build of Lumicheck has no remote control.");
        return Parsed;
    }
#endif
    if (Parser.isSet(ScreenOption))
    {
        // Trimmed, so " 2 " is read as "2". An empty Screen means that the stored choice stays, so
        // a blank value has to be refused here or it would pass as if the option had not been
        // given.
        Options.Screen = Parser.value(ScreenOption).trimmed();
        if (Options.Screen.isEmpty())
            return Rejected(QStringLiteral("--screen"), Parser.value(ScreenOption), {});
    }
    // The reason for a refusal goes straight into Parsed.Error; Next has to change with it,
    // because Finish looks at Error only for Fail.
    if (!Options.Run.ReadEarly(Parser, &Parsed.Error))
        Parsed.Next = Action::Fail;
    return Parsed;
}

// Walks the list once and copies what is not the toolkit's. From "lumicheck -platform offscreen
// --screen 2" it keeps "lumicheck --screen 2": -platform matches the table and takes "offscreen"
// with it, while --screen matches nothing and its value has no dash.
QStringList CommandLine::WithoutToolkitOptions(const QStringList& pArguments)
{
    QStringList Kept;
    for (int Index = 0; Index < pArguments.size(); ++Index)
    {
        const QString& Argument = pArguments[Index];
        // The program's name stays first whatever it looks like, since Parse expects it there.
        // Words without a dash are values or strays, which Parse judges.
        if (Index == 0 || !Argument.startsWith(QLatin1Char('-')))
        {
            Kept.append(Argument);
            continue;
        }
        // One or two dashes come off, so -platform and --platform both compare as "platform".
        const QString Name = Argument.mid(Argument.startsWith(QLatin1String("--")) ? 2 : 1);
        bool IsToolkit = false;
        for (const char* Option : ToolkitOptionsWithValue)
        {
            if (Name == QLatin1String(Option))
            {
                // The value is skipped even if it begins with a dash. When the option is the last
                // word, the index passes the end and the outer loop stops.
                IsToolkit = true;
                ++Index; // its value
            }
        }
        for (const char* Option : ToolkitFlags)
            IsToolkit = IsToolkit || Name == QLatin1String(Option);
        // In this form the value is part of the same word, as in -style=fusion, so the next
        // argument must not be skipped.
        for (const char* Option : ToolkitOptionsWithEquals)
            IsToolkit = IsToolkit || Name.startsWith(QLatin1String(Option) + QLatin1Char('='));
        if (!IsToolkit)
            Kept.append(Argument);
    }
    return Kept;
}

QStringList CommandLine::Arguments(int argc, char* argv[])
{
    QStringList Arguments;
#ifdef Q_OS_WIN
    // argv holds the arguments in the system's 8-bit code page, which cannot spell every folder's
    // name (C:\Users\张伟 on an English Windows); the command line itself is UTF-16.
    int Count = 0;
    // If Windows cannot split the command line, the result is null and the arguments are taken
    // from argv below.
    if (wchar_t** Words = ::CommandLineToArgvW(::GetCommandLineW(), &Count))
    {
        for (int Index = 0; Index < Count; ++Index)
            Arguments << QString::fromWCharArray(Words[Index]);
        ::LocalFree(Words);
        return Arguments;
    }
#endif
    for (int Index = 0; Index < argc; ++Index)
        Arguments << QString::fromLocal8Bit(argv[Index]);
    return Arguments;
}

CommandLine::Result CommandLine::Printed(const QString& pOutput)
{
    Result Printing;
    Printing.Next = Action::Print;
    Printing.Output = pOutput;
    return Printing;
}

CommandLine::Result CommandLine::Rejected(const QString& pOption, const QString& pValue,
                                          const QStringList& pAccepted)
{
    Result Failed;
    Failed.Next = Action::Fail;
    // Both values go in through one arg() call, so a value that itself contains "%2" is shown as
    // typed and not filled in.
    Failed.Error = tr("%1: \"%2\" is not accepted.").arg(pOption, pValue);
    // With "1" and "2" accepted, each follows on its own indented line under the heading; an empty
    // list leaves just the first sentence.
    if (!pAccepted.isEmpty())
        Failed.Error += QLatin1Char('\n') + tr("Accepted values:") + QStringLiteral("\n  ") +
                        pAccepted.join(QStringLiteral("\n  "));
    return Failed;
}

int CommandLine::Finish(const Result& pResult)
{
    switch (pResult.Next)
    {
    case Action::Fail:
        Print(stderr, pResult.Error);
        return UsageExitCode;
    // A Run result has an empty Output unless someone filled it, and Print writes nothing for
    // empty text, so both cases can share the path below.
    case Action::Print:
    case Action::Run:
        break;
    }
    Print(stdout, pResult.Output);
    return 0;
}
