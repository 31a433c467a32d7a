#pragma once

// Windows' own way to keep the display and the system awake: a thread tells the power manager that
// it needs both until it says otherwise. Elsewhere there is nothing to ask and nothing is held.
// The calls go through here so that a test can see what was asked even where the system only
// stores the flags.
namespace ExecutionState
{
// Asks for the display and the system to stay on (true) or lets them go (false); true where the
// system took the request.
bool KeepAwake(bool pIsAwake);
// What the last request that the system took asked for.
bool IsKeptAwake();
} // namespace ExecutionState
