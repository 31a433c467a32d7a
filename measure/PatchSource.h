#pragma once

#include "measure/PatchMessage.h"

#include <QObject>
#include <QSize>
#include <QString>

// A measurement program that sends the patches the wall shows, whatever its protocol: where it
// is, how the connection to it stands, and the last patch it sent. Each client reaches its
// program in its own way and reports through this.
class PatchSource : public QObject
{
    Q_OBJECT

  public:
    enum class State
    {
        Off,
        Connecting,
        Connected,
        // Trying again every RetryMilliseconds after something went wrong.
        Lost
    };
    // Only tests shorten these.
    struct Limits
    {
        int RetryMilliseconds = 1000;
    };

    // The size of the test area that the patches' geometry refers to.
    void SetArea(QSize pArea) { Area = pArea; }

    State GetState() const { return Now; }
    bool HasPatch() const { return IsPatchKnown; }
    const Patch& LastPatch() const { return Last; }

  Q_SIGNALS:
    void StateChanged(PatchSource::State pState);
    void PatchReceived(const Patch& pPatch);

  protected:
    explicit PatchSource(QObject* pParent = nullptr);

    void SetState(State pState);
    // Keeps pPatch as the last patch and hands it on.
    void Deliver(const Patch& pPatch);

    QString Host;
    quint16 Port = 0;
    QSize Area;
    State Now = State::Off;

  private:
    Patch Last;
    bool IsPatchKnown = false;
};
