#pragma once

#include <QString>

// Where the program's messages go. On Linux, stdout and stderr are where the shell put them. A
// Windows program built for the desktop has no console of its own: what it prints reaches a pipe
// or a file it was given, else the console of the command prompt that started it; started from
// Explorer or the Start menu nobody reads a stream, and a start that fails says why in a message
// box. Made first thing in main(), before anything prints.
class StandardStreams
{
  public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    // The program's exit code, passed through; a failure that nobody could read is shown.
    int Finish(int pExitCode);

  private:
    // What was written to stderr where no one reads it (Windows, without a console).
    QString HeldFile;
};
