/*
 * Runs one measurement client at a time and passes its patches and connection state on as its own
 * signals. Start drops the client of another source, gives the new one the area and then the
 * address; from there on the client's signals arrive in Receive and SetState, which store a value
 * before emitting it. Whether the session is open depends on Current alone, so a lost connection
 * leaves it open until Stop clears Current.
 */
#include "measure/MeasurementSession.h"

#include "config/SettingsCatalogue.h"
#include "measure/ResolveClient.h"
#include "measure/WebPatternClient.h"

#include <cstdio>

namespace
{
QString ColorText(const PatchColor& pColor)
{
    return QStringLiteral("(%1, %2, %3)/%4 bit")
        .arg(pColor.Red)
        .arg(pColor.Green)
        .arg(pColor.Blue)
        .arg(pColor.Bits);
}
} // namespace

MeasurementSession::MeasurementSession(QObject* pParent) : QObject(pParent) {}

MeasurementSession::~MeasurementSession() = default;

bool MeasurementSession::Start(const PatternSource& pSource)
{
    if (!pSource.IsOn())
    {
        Stop();
        return false;
    }
    // The comparison takes Port as stored, so 0 and the protocol's own port written out count as
    // different sources and reconnect.
    if (pSource == Current)
        return true;
    const bool WasOpen = IsOpen();
    // The old client goes first, and its signal connections with it, before the values it reported
    // into are cleared for the new source.
    Resolve.reset();
    Web.reset();
    Current = pSource;
    IsPatchKnown = false;
    // Until the new source connects once, SetState turns its Lost into Connecting.
    HasConnected = false;
    Last = Patch();
    std::fprintf(stderr, "lumicheck: measurement: connecting to %s\n", qPrintable(Current.Url()));
    std::fflush(stderr);
    const quint16 Port = static_cast<quint16>(Current.ActualPort());
    if (Current.Protocol == PatternProtocols::Web)
    {
        Web = std::make_unique<WebPatternClient>();
        Web->SetArea(Area);
        connect(Web.get(), &WebPatternClient::StateChanged, this,
                [this](PatchSource::State pState) { SetState(pState); });
        connect(Web.get(), &WebPatternClient::PatchReceived, this, &MeasurementSession::Receive);
        Web->Start(Current.Host, Port);
    }
    else
    {
        Resolve = std::make_unique<ResolveClient>();
        Resolve->SetArea(Area);
        connect(Resolve.get(), &ResolveClient::StateChanged, this,
                [this](PatchSource::State pState) { SetState(pState); });
        connect(Resolve.get(), &ResolveClient::PatchReceived, this, &MeasurementSession::Receive);
        Resolve->Start(Current.Host, Port);
    }
    // On a change of source Now is left to the new client's reports; only a session still at Off
    // is moved on here.
    if (Now == State::Off)
        SetState(State::Connecting);
    if (!WasOpen)
        Q_EMIT SessionChanged(true);
    return true;
}

void MeasurementSession::Stop()
{
    if (!IsOpen())
        return;
    Resolve.reset();
    Web.reset();
    std::fprintf(stderr, "lumicheck: measurement: disconnected from %s\n", qPrintable(Current.Url()));
    std::fflush(stderr);
    // IsOpen must be false before the signals below go out, while the log line above still needs
    // the old source.
    Current = PatternSource();
    SetState(State::Off);
    Q_EMIT SessionChanged(false);
}

void MeasurementSession::SetArea(QSize pArea)
{
    // Stored as well as passed on, since Start gives it to a client created later.
    Area = pArea;
    if (Resolve)
        Resolve->SetArea(pArea);
    if (Web)
        Web->SetArea(pArea);
}

void MeasurementSession::SetState(State pState)
{
    // A connection that never worked was not lost: the program is still being looked for.
    if (pState == State::Connected)
        HasConnected = true;
    else if (pState == State::Lost && !HasConnected)
        pState = State::Connecting;
    if (pState == Now)
        return;
    Now = pState;
    Q_EMIT StateChanged(pState);
}

void MeasurementSession::Receive(const Patch& pPatch)
{
    Last = pPatch;
    IsPatchKnown = true;
    Q_EMIT PatchReceived(pPatch);
}

QString MeasurementSession::StateName(State pState)
{
    switch (pState)
    {
    case State::Connecting:
        return QStringLiteral("connecting");
    case State::Connected:
        return QStringLiteral("connected");
    case State::Lost:
        return QStringLiteral("lost");
    case State::Off:
        break;
    }
    return QStringLiteral("off");
}

QString MeasurementSession::Describe(const Patch& pPatch)
{
    // For example "(1023, 0, 0)/10 bit at 0,0 960x540; background (0, 0, 0)/8 bit"; without shapes
    // the background stands alone.
    QStringList Parts;
    for (const PatchShape& Shape : pPatch.Shapes)
        Parts.append(QStringLiteral("%1 at %2,%3 %4x%5")
                         .arg(ColorText(Shape.Color))
                         .arg(Shape.Area.x())
                         .arg(Shape.Area.y())
                         .arg(Shape.Area.width())
                         .arg(Shape.Area.height()));
    Parts.append(QStringLiteral("background %1").arg(ColorText(pPatch.Background)));
    return Parts.join(QStringLiteral("; "));
}
