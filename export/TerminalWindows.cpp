/*
 * Asks the C runtime whether stderr's descriptor is a character device.
 */
#include "export/Terminal.h"

#include <cstdio>
#include <io.h>

bool Terminal::IsStandardError()
{
    return ::_isatty(::_fileno(stderr)) != 0;
}
