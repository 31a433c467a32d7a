#pragma once

#include "app/CommandLineOptions.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Reads the program's arguments into CommandLineOptions. Parsing never prints and never exits:
// it returns what to do, so that main() alone decides about output and exit codes, and an option
// is added in one place (its declaration and its reading in CommandLine.cpp, its field in
// CommandLineOptions).
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

  public:
    // The exit code for arguments the program cannot run with.
    static constexpr int UsageExitCode = 2;

    enum class Action
    {
        Run,   // start (or list the screens) with Options
        Print, // print Output on stdout, exit 0 (--help, --version, listings)
        Fail,  // print Error on stderr, exit UsageExitCode
    };

    struct Result
    {
        Action Next = Action::Run;
        CommandLineOptions Options;
        QString Output;
        QString Error;
    };

    // The raw arguments before the application exists, for the answers that need no display.
    static QStringList Arguments(int argc, char* argv[]);

    // The arguments without the toolkit's own options (-platform NAME, -display NAME, -style NAME,
    // -reverse, ...), which the application object takes out once it exists. Reading the
    // program's options before that, without a display, must neither refuse nor misread these.
    static QStringList WithoutToolkitOptions(const QStringList& pArguments);

    // pArguments includes the program name first, as QCoreApplication::arguments() gives it.
    static Result Parse(const QStringList& pArguments);

    // The error result for an option value that is checked after parsing (for example a screen
    // that is not connected); names the option, the value and what would have been accepted.
    static Result Rejected(const QString& pOption, const QString& pValue, const QStringList& pAccepted);

    // A result that prints pOutput on stdout and ends with exit code 0.
    static Result Printed(const QString& pOutput);

    // main()'s single exit point for any result that does not start the program: prints what the
    // result carries to stdout or stderr and returns the process exit code.
    static int Finish(const Result& pResult);
};
