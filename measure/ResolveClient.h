#pragma once

#include "measure/PatchSource.h"

#include <QElapsedTimer>
#include <QString>

class QTcpSocket;
class QTimer;

// Lumicheck as the patch source of a measurement program that speaks the Resolve protocol: it
// connects to the program (which listens) and shows each patch the program sends. Messages flow
// one way, each a four-byte big-endian length and that much XML. A bad message or one that does
// not arrive whole in time closes the connection; whatever ends a connection, the client tries
// again every second, and the last patch stays.
//
// A sender may send far faster than a wall can show, and every patch shown costs a full picture.
// So only the newest whole message of what has arrived is read as XML, at most one every
// ShowMilliseconds and never inside the socket's own event: the messages before it would be
// painted over before a meter could read them. The event loop, and with it the tick and the phone,
// keeps its turn however fast the sender is, and the last patch of a flood is the one shown.
//
// Connecting is waiting for the program to listen; Lost is a connection that broke.
class ResolveClient : public PatchSource
{
    Q_OBJECT

  public:
    struct Limits : PatchSource::Limits
    {
        // A message must arrive whole within this time of its first byte.
        int MessageMilliseconds = 10000;
        // The shortest time between two patches handed on; a newer message waits, an older one is
        // passed over.
        int ShowMilliseconds = 20;
    };

    explicit ResolveClient(QObject* pParent = nullptr);
    ~ResolveClient() override;

    void SetLimits(const Limits& pLimits) { Timing = pLimits; }
    void Start(const QString& pHost, quint16 pPort);
    void Stop();

  private:
    void ConnectNow();
    void ConnectedEvent();
    void ClosedEvent();
    void ReadyReadEvent();
    // Reads the newest whole message and hands its patch on.
    void ShowEvent();
    // Closes the connection for pReason and tries again.
    void Drop(const QString& pReason);
    void Report(const QString& pText) const;

    QTcpSocket* Socket = nullptr;
    QTimer* RetryTimer = nullptr;
    QTimer* MessageTimer = nullptr;
    QTimer* ShowTimer = nullptr;
    // Since a patch was last handed on; invalid before the first.
    QElapsedTimer SinceShown;
    Limits Timing;
    // Bytes after the last whole message.
    QByteArray Buffer;
    // The newest whole message's XML, not read yet.
    QByteArray Waiting;
};
