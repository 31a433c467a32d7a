#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <windows.h>

namespace
{
// Set once the program has saved and is on its way out; the console's handler waits for it.
HANDLE Finished = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD pEvent)
{
    switch (pEvent)
    {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        break;
    default:
        return FALSE;
    }
    // The event comes on a thread of its own, and Windows ends the process once a closing
    // console's handler returns: the GUI thread is asked to end as Esc does, and the handler
    // returns only when it has saved (or after the few seconds Windows grants anyway).
    if (QCoreApplication* Application = QCoreApplication::instance())
        QMetaObject::invokeMethod(Application, &QCoreApplication::quit, Qt::QueuedConnection);
    if (Finished != nullptr)
        ::WaitForSingleObject(Finished, 10000);
    return TRUE;
}
} // namespace

// Windows ends a GUI program with window messages, which the toolkit turns into a closed window or
// a session's end; a console it was started from sends console events: Ctrl+C and Ctrl+Break, the
// console window closed, the user logging off and the system shutting down.
TerminationSignals::TerminationSignals(QObject* pParent) : QObject(pParent)
{
    Finished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

// Runs once the program's window has gone and saved the settings.
TerminationSignals::~TerminationSignals()
{
    if (Finished != nullptr)
        ::SetEvent(Finished);
    ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

void TerminationSignals::SignalArrived() {}
