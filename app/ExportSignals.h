#pragma once

class QProcess;

// While it exists, a shutdown, Ctrl+C or a closed terminal (SIGTERM, SIGINT, SIGHUP) cancels the
// export (ExportCancel) instead of ending the process on the spot, so that the export removes
// what it has written before it ends. An export runs without an event loop, so the handler sets
// only the flag the export looks at between its steps. The default handling comes back when it
// goes.
class ExportSignals
{
  public:
    ExportSignals();
    ~ExportSignals();
    ExportSignals(const ExportSignals&) = delete;
    ExportSignals& operator=(const ExportSignals&) = delete;

    // Makes the process pChild is about to start end with this one, however this one ends; where
    // the system offers no such thing, the export's own cancelling stops it.
    static void EndWithThisProcess(QProcess* pChild);
};
