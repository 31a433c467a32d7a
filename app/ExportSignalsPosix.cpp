#include "app/ExportSignals.h"

#include "export/ExportCancel.h"

#include <QProcess>

#include <csignal>
#include <unistd.h>

#if __has_include(<sys/prctl.h>)
#include <sys/prctl.h>
#endif

namespace
{
constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnExportSignal(int)
{
    ExportCancel::Request();
}
} // namespace

ExportSignals::ExportSignals()
{
    struct sigaction Action = {};
    Action.sa_handler = OnExportSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    for (const int Signal : Signals)
        ::sigaction(Signal, &Action, nullptr);
}

ExportSignals::~ExportSignals()
{
    for (const int Signal : Signals)
        ::signal(Signal, SIG_DFL);
}

void ExportSignals::EndWithThisProcess(QProcess* pChild)
{
#if __has_include(<sys/prctl.h>)
    // Runs in the child between fork and exec. The death signal outlives exec and comes as a
    // SIGTERM, which the child's export takes as a stop. Had this process ended before the
    // request, the signal would never come: the child then does not start at all.
    const pid_t Parent = ::getpid();
    pChild->setChildProcessModifier([Parent] {
        if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != Parent)
            ::_exit(1);
    });
#else
    // Without a death signal a killed parent leaves its export running to its end; a parent
    // that is asked to stop passes the stop on.
    Q_UNUSED(pChild);
#endif
}
