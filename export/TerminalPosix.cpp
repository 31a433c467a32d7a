/*
 * Asks the system whether standard error's descriptor is a terminal.
 */
#include "export/Terminal.h"

#include <unistd.h>

bool Terminal::IsStandardError()
{
    return ::isatty(STDERR_FILENO) == 1;
}
