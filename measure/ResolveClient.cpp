/*
 * Bytes from Socket collect in Buffer, where ReadyReadEvent cuts them at their length prefixes and
 * moves the newest whole message to Waiting. ShowTimer then calls ShowEvent, which parses Waiting
 * and delivers the patch, so reading and showing run at separate paces. The inherited state Now
 * gates the event handlers, and it has to be set before the socket is aborted because the abort
 * can call back into ClosedEvent. A connection that fails or ends leads to RetryTimer, which calls
 * ConnectNow again with the stored Host and Port.
 */
#include "measure/ResolveClient.h"

#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <utility>

ResolveClient::ResolveClient(QObject* pParent) : PatchSource(pParent)
{
    Socket = new QTcpSocket(this);
    RetryTimer = new QTimer(this);
    RetryTimer->setSingleShot(true);
    MessageTimer = new QTimer(this);
    MessageTimer->setSingleShot(true);
    ShowTimer = new QTimer(this);
    ShowTimer->setSingleShot(true);
    connect(ShowTimer, &QTimer::timeout, this, &ResolveClient::ShowEvent);
    // What one event takes in is bounded, so a sender at full link speed cannot hold the loop.
    Socket->setReadBufferSize(ResolveMessage::MaximumLength + 4);
    connect(RetryTimer, &QTimer::timeout, this, &ResolveClient::ConnectNow);
    connect(MessageTimer, &QTimer::timeout, this,
            [this] { Drop(QStringLiteral("a message did not arrive whole in time")); });
    connect(Socket, &QTcpSocket::connected, this, &ResolveClient::ConnectedEvent);
    connect(Socket, &QTcpSocket::readyRead, this, &ResolveClient::ReadyReadEvent);
    // One lost connection can raise both this signal and errorOccurred; ClosedEvent takes the
    // first and ignores the second because RetryTimer is then running.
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
    ShowTimer->stop();
    Buffer.clear();
    Waiting.clear();
    // Off first, so that the socket's closing is not taken for a lost connection.
    SetState(State::Off);
    Socket->abort();
}

void ResolveClient::ConnectNow()
{
    if (Now == State::Off)
        return;
    Buffer.clear();
    Waiting.clear();
    ShowTimer->stop();
    Socket->abort();
    // Returns at once; the outcome arrives later as connected or errorOccurred.
    Socket->connectToHost(Host, Port);
}

void ResolveClient::ConnectedEvent()
{
    // MessageTimer is not started here, so a connected program may stay silent for as long as it
    // likes.
    SetState(State::Connected);
}

void ResolveClient::ClosedEvent()
{
    if (Now == State::Off || RetryTimer->isActive())
        return;
    MessageTimer->stop();
    // A failed attempt while Connecting or Lost is not reported, so waiting for a program that is
    // not listening does not print a line every second.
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
    // A running timer is left alone, so a sender that trickles bytes cannot extend the time its
    // message has.
    if (!Buffer.isEmpty() && !MessageTimer->isActive())
        MessageTimer->start(Timing.MessageMilliseconds);
    // Only the lengths are read here; of all whole messages, the newest is kept.
    qsizetype Offset = 0;
    qsizetype NewestAt = -1;
    quint32 NewestLength = 0;
    while (Buffer.size() - Offset >= 4)
    {
        const quint32 Length = qFromBigEndian<quint32>(Buffer.constData() + Offset);
        // Checked as soon as the four length bytes are there, so a refused message is never
        // gathered first.
        if (Length == 0 || Length > ResolveMessage::MaximumLength)
        {
            Drop(QStringLiteral("a message of %1 bytes is refused (1 to %2)")
                     .arg(Length)
                     .arg(ResolveMessage::MaximumLength));
            return;
        }
        // With 4 length bytes announcing 5 and only 7 bytes present, 7 < 9 ends the loop and the
        // part stays in Buffer for the next event.
        if (static_cast<quint64>(Buffer.size() - Offset) < 4 + static_cast<quint64>(Length))
            break;
        NewestAt = Offset + 4;
        NewestLength = Length;
        Offset += 4 + static_cast<qsizetype>(Length);
        // The next message's time starts with its first byte.
        MessageTimer->stop();
    }
    // Replaces a message still waiting. If Buffer holds a 5-byte message and 2 bytes more,
    // NewestAt is 4 and Offset 9, so the 2 bytes remain and start the timer anew.
    if (NewestAt >= 0)
        Waiting = Buffer.mid(NewestAt, NewestLength);
    Buffer.remove(0, Offset);
    if (!Buffer.isEmpty() && !MessageTimer->isActive())
        MessageTimer->start(Timing.MessageMilliseconds);
    if (!Waiting.isEmpty() && !ShowTimer->isActive())
    {
        // With 20 ms between patches and 5 ms gone, the wait is 15 ms; after 300 ms, or before the
        // first patch, it is 0 and ShowEvent runs on a later turn of the event loop.
        const qint64 Since = SinceShown.isValid() ? SinceShown.elapsed() : Timing.ShowMilliseconds;
        ShowTimer->start(static_cast<int>(std::max<qint64>(0, Timing.ShowMilliseconds - Since)));
    }
}

void ResolveClient::ShowEvent()
{
    // Also after the sender closed: the message it sent before closing still counts.
    if (Now == State::Off || Waiting.isEmpty())
        return;
    const QByteArray Xml = std::exchange(Waiting, QByteArray());
    Patch Received;
    QString Error;
    if (!ResolveMessage::Parse(Xml, Area, &Received, &Error))
    {
        Drop(QStringLiteral("a bad message: %1").arg(Error));
        return;
    }
    // A rejected message does not reach this line, so it does not delay the next patch.
    SinceShown.start();
    Deliver(Received);
}

void ResolveClient::Drop(const QString& pReason)
{
    Report(pReason + QStringLiteral("; the connection is closed and made again"));
    MessageTimer->stop();
    ShowTimer->stop();
    Buffer.clear();
    Waiting.clear();
    // State and timer are set before abort(), whose disconnected signal would otherwise bring
    // ClosedEvent to act on the same closing.
    SetState(State::Lost);
    RetryTimer->start(Timing.RetryMilliseconds);
    Socket->abort();
}

void ResolveClient::Report(const QString& pText) const
{
    std::fprintf(stderr, "lumicheck: measurement: %s\n", qPrintable(pText));
    std::fflush(stderr);
}
