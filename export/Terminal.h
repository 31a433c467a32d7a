#pragma once

// Whether a person is likely watching the program's messages: a line rewritten in place is for a
// terminal, and would only clutter a log or a pipe that a script reads.
class Terminal
{
  public:
    static bool IsStandardError();
};
