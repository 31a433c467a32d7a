#pragma once

#include <QObject>

class QSocketNotifier;

// A shutdown, Ctrl+C and a closed terminal (SIGTERM, SIGINT, SIGHUP; on Windows the console's
// events) end the program the way Esc does: the event loop returns 0 and the settings are saved on
// the way out. The handler only writes a byte into a pipe; the event loop reads it and quits, so
// nothing unsafe runs inside the handler. One instance at a time; the default handling comes back
// when it goes.
class TerminationSignals : public QObject
{
    Q_OBJECT

  public:
    explicit TerminationSignals(QObject* pParent = nullptr);
    ~TerminationSignals() override;

  private:
    void SignalArrived();

    QSocketNotifier* Notifier = nullptr;
};
