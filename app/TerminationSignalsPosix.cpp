/*
 * Carries a signal from OnSignal through the file-wide Pipe to the notifier, whose SignalArrived
 * quits the event loop. Handler and object share Pipe, so it is opened before the handlers are
 * installed.
 */
#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
int Pipe[2] = {-1, -1};

extern "C" void OnSignal(int)
{
    // Only async-signal-safe calls here; a full pipe already holds a wake-up.
    const int Saved = errno;
    const char Byte = 1;
    [[maybe_unused]] const ssize_t Written = ::write(Pipe[1], &Byte, 1);
    errno = Saved;
}
} // namespace

TerminationSignals::TerminationSignals(QObject* pParent) : QObject(pParent)
{
    // Non-blocking, so a full pipe cannot stall the handler and the drain loop ends; on failure no
    // handler is installed.
    if (::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    Notifier = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TerminationSignals::SignalArrived);
    struct sigaction Action = {};
    Action.sa_handler = OnSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    for (const int Signal : Signals)
        ::sigaction(Signal, &Action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (Notifier == nullptr)
        return;
    // Handlers go before the pipe closes, or a late signal would write to a closed descriptor.
    for (const int Signal : Signals)
        ::signal(Signal, SIG_DFL);
    delete Notifier;
    Notifier = nullptr;
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    Pipe[0] = Pipe[1] = -1;
}

void TerminationSignals::SignalArrived()
{
    char Bytes[64];
    // Three pending signals leave three bytes: one read takes them, the next returns -1.
    while (::read(Pipe[0], Bytes, sizeof Bytes) > 0)
    {
    }
    QCoreApplication::quit();
}
