#include "measure/ResolveClient.h"

#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <cstdio>

ResolveClient::ResolveClient(QObject* pParent) : QObject(pParent)
{
    Socket = new QTcpSocket(this);
    RetryTimer = new QTimer(this);
    RetryTimer->setSingleShot(true);
    MessageTimer = new QTimer(this);
    MessageTimer->setSingleShot(true);
    connect(RetryTimer, &QTimer::timeout, this, &ResolveClient::ConnectNow);
    connect(MessageTimer, &QTimer::timeout, this,
            [this] { Drop(QStringLiteral("a message did not arrive whole in time")); });
    connect(Socket, &QTcpSocket::connected, this, &ResolveClient::ConnectedEvent);
    connect(Socket, &QTcpSocket::readyRead, this, &ResolveClient::ReadyReadEvent);
    connect(Socket, &QTcpSocket::disconnected, this, &ResolveClient::ClosedEvent);
    connect(Socket, &QTcpSocket::errorOccurred, this, &ResolveClient::ClosedEvent);
}

ResolveClient::~ResolveClient()
{
    // No state change reaches anyone while the client goes.
    blockSignals(true);
    Stop();
}

void ResolveClient::Start(const QString& pHost, quint16 pPort)
{
    Stop();
    Host = pHost;
    Port = pPort;
    SetState(State::Connecting);
    ConnectNow();
}

void ResolveClient::Stop()
{
    RetryTimer->stop();
    MessageTimer->stop();
    Buffer.clear();
    // Off first, so that the socket's closing is not taken for a lost connection.
    SetState(State::Off);
    Socket->abort();
}

void ResolveClient::ConnectNow()
{
    if (Now == State::Off)
        return;
    Buffer.clear();
    Socket->abort();
    Socket->connectToHost(Host, Port);
}

void ResolveClient::ConnectedEvent()
{
    SetState(State::Connected);
}

void ResolveClient::ClosedEvent()
{
    if (Now == State::Off || RetryTimer->isActive())
        return;
    MessageTimer->stop();
    if (Now == State::Connected)
    {
        Report(QStringLiteral("the connection to %1:%2 is lost (%3); trying again every second")
                   .arg(Host)
                   .arg(Port)
                   .arg(Socket->errorString()));
        SetState(State::Lost);
    }
    RetryTimer->start(Timing.RetryMilliseconds);
}

void ResolveClient::ReadyReadEvent()
{
    if (Now != State::Connected)
        return;
    Buffer += Socket->readAll();
    if (!Buffer.isEmpty() && !MessageTimer->isActive())
        MessageTimer->start(Timing.MessageMilliseconds);
    while (Buffer.size() >= 4)
    {
        const quint32 Length = qFromBigEndian<quint32>(Buffer.constData());
        if (Length == 0 || Length > ResolveMessage::MaximumLength)
        {
            Drop(QStringLiteral("a message of %1 bytes is refused (1 to %2)")
                     .arg(Length)
                     .arg(ResolveMessage::MaximumLength));
            return;
        }
        if (static_cast<quint64>(Buffer.size()) < 4 + static_cast<quint64>(Length))
            return;
        Patch Received;
        QString Error;
        if (!ResolveMessage::Parse(Buffer.mid(4, Length), Area, &Received, &Error))
        {
            Drop(QStringLiteral("a bad message: %1").arg(Error));
            return;
        }
        Buffer.remove(0, 4 + Length);
        // The next message's time starts with its first byte.
        MessageTimer->stop();
        if (!Buffer.isEmpty())
            MessageTimer->start(Timing.MessageMilliseconds);
        Last = Received;
        IsPatchKnown = true;
        Q_EMIT PatchReceived(Last);
        if (Now != State::Connected)
            return;
    }
}

void ResolveClient::Drop(const QString& pReason)
{
    Report(pReason + QStringLiteral("; the connection is closed and made again"));
    MessageTimer->stop();
    Buffer.clear();
    SetState(State::Lost);
    RetryTimer->start(Timing.RetryMilliseconds);
    Socket->abort();
}

void ResolveClient::SetState(State pState)
{
    if (Now == pState)
        return;
    Now = pState;
    Q_EMIT StateChanged(Now);
}

void ResolveClient::Report(const QString& pText) const
{
    std::fprintf(stderr, "lumicheck: measurement: %s\n", qPrintable(pText));
    std::fflush(stderr);
}
