#include "screens/ExecutionState.h"

// The Linux window systems are asked by ScreenAwake's other parts.
namespace ExecutionState
{
bool KeepAwake(bool)
{
    return false;
}

bool IsKeptAwake()
{
    return false;
}
} // namespace ExecutionState
