#include "export/RunningProcess.h"

#include <cerrno>
#include <csignal>
#include <sys/types.h>

bool RunningProcess::Exists(qint64 pId)
{
    if (pId <= 0 || pId != static_cast<pid_t>(pId))
        return false;
    // Signal 0 asks only whether the process is there; one of another user's is there as well.
    return ::kill(static_cast<pid_t>(pId), 0) == 0 || errno == EPERM;
}
