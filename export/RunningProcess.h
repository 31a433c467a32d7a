#pragma once

#include <QtGlobal>

// Whether a process of this computer still runs, asked of the system by its number. A number the
// system has given to a new process since counts as running: the caller then keeps what it found,
// which is the safe side.
class RunningProcess
{
  public:
    static bool Exists(qint64 pId);
};
