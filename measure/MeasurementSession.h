#pragma once

#include "measure/PatchMessage.h"
#include "measure/PatchSource.h"
#include "measure/PatternSource.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

class ResolveClient;
class WebPatternClient;

// One measurement program as the source of the wall's patches, over whichever protocol it
// speaks. Open from Start until Stop, whatever happens to the connection in between: the
// clients reconnect by themselves and keep the last patch.
class MeasurementSession : public QObject
{
    Q_OBJECT

  public:
    // The clients' states; a session reports a connection that never worked as still connecting.
    using State = PatchSource::State;

    explicit MeasurementSession(QObject* pParent = nullptr);
    ~MeasurementSession() override;

    // Opens a session with pSource, or keeps the open one when it has that source already. False,
    // and the session closed, for a source that names nothing to connect to.
    bool Start(const PatternSource& pSource);
    void Stop();
    bool IsOpen() const { return Current.IsOn(); }
    const PatternSource& Source() const { return Current; }
    State GetState() const { return Now; }
    // The size of the test area that the patches' geometry refers to.
    void SetArea(QSize pArea);
    bool HasPatch() const { return IsPatchKnown; }
    const Patch& LastPatch() const { return Last; }

    // "off", "connecting", "connected" or "lost": the phone's words.
    static QString StateName(State pState);
    // The patch as the panel lists it: its colour with its bits, its place, and the background.
    static QString Describe(const Patch& pPatch);

  Q_SIGNALS:
    void StateChanged(PatchSource::State pState);
    void PatchReceived(const Patch& pPatch);
    // Opened or closed.
    void SessionChanged(bool pIsOpen);

  private:
    void SetState(State pState);
    void Receive(const Patch& pPatch);

    std::unique_ptr<ResolveClient> Resolve;
    std::unique_ptr<WebPatternClient> Web;
    PatternSource Current;
    QSize Area;
    State Now = State::Off;
    Patch Last;
    bool IsPatchKnown = false;
    // A connection of the current source worked once; only then can it be lost.
    bool HasConnected = false;
};
