#include "app/ExportSignals.h"

#include "export/ExportCancel.h"

#include <csignal>

namespace
{
// Ctrl+C and Ctrl+Break of a console; Windows knows no hang-up and no SIGTERM from outside.
constexpr int Signals[] = {SIGINT, SIGTERM};

extern "C" void OnExportSignal(int pSignal)
{
    ExportCancel::Request();
    // Windows resets the handler at every signal.
    std::signal(pSignal, OnExportSignal);
}
} // namespace

ExportSignals::ExportSignals()
{
    for (const int Signal : Signals)
        std::signal(Signal, OnExportSignal);
}

ExportSignals::~ExportSignals()
{
    for (const int Signal : Signals)
        std::signal(Signal, SIG_DFL);
}

void ExportSignals::EndWithThisProcess(QProcess*)
{
    // A job object would tie the child's life to this one; until then a parent that is asked to
    // stop passes the stop on, and a killed one leaves its export to run to its end.
}
