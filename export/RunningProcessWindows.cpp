/*
 * Opens the process by its number and reads its exit code, which stays STILL_ACTIVE while it runs;
 * numbers outside 1 to 0xFFFFFFFF are turned down unasked.
 */
#include "export/RunningProcess.h"

#include <windows.h>

bool RunningProcess::Exists(qint64 pId)
{
    if (pId <= 0 || pId > 0xFFFFFFFFll)
        return false;
    HANDLE Process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pId));
    if (Process == nullptr)
        // Refused access still means that it runs.
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD Code = 0;
    const bool IsRunning = ::GetExitCodeProcess(Process, &Code) != 0 && Code == STILL_ACTIVE;
    ::CloseHandle(Process);
    return IsRunning;
}
