#include "screens/ExecutionState.h"

#include <windows.h>

namespace
{
bool IsRequested = false;
} // namespace

namespace ExecutionState
{
bool KeepAwake(bool pIsAwake)
{
    // ES_CONTINUOUS makes the request last until the next call rather than reset the idle timers
    // once; without the other two flags the same call gives everything back.
    const EXECUTION_STATE Flags =
        pIsAwake ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED : ES_CONTINUOUS;
    if (::SetThreadExecutionState(Flags) == 0)
        return false;
    IsRequested = pIsAwake;
    return true;
}

bool IsKeptAwake()
{
    return IsRequested;
}
} // namespace ExecutionState
