/*
 * Takes in connections for the HTTP server up to a fixed limit. Each new descriptor is wrapped in
 * a socket and weighed against the connections still awaiting an answer, then either refused with
 * a 503 or guarded, remembered and queued as pending. Finished entries leave the list when it is
 * next counted, so in between it may hold dead ones.
 */
#include "remote/ConnectionListener.h"

#include "remote/RequestGuard.h"

#include <QTcpSocket>

ConnectionListener::ConnectionListener(QObject* pParent) : QTcpServer(pParent) {}

int ConnectionListener::OpenConnections()
{
    Sockets.removeIf([](const QPointer<QTcpSocket>& pSocket) {
        if (pSocket.isNull() || pSocket->state() == QAbstractSocket::UnconnectedState)
            return true;
        // An answered connection is only closing; a phone's next request must not wait for it.
        const RequestGuard* Guard = RequestGuard::Of(pSocket.data());
        return Guard != nullptr && (Guard->IsUpgraded() || Guard->IsAnswered());
    });
    return int(Sockets.size());
}

void ConnectionListener::AbortAll()
{
    for (const QPointer<QTcpSocket>& Socket : Sockets)
    {
        // The pointer turns null once its socket has been deleted elsewhere.
        if (!Socket.isNull())
            Socket->abort();
    }
    Sockets.clear();
}

void ConnectionListener::incomingConnection(qintptr pDescriptor)
{
    auto* Socket = new QTcpSocket(this);
    if (!Socket->setSocketDescriptor(pDescriptor))
    {
        delete Socket;
        return;
    }
    // The new socket is not in the list yet: with 31 counted it is let in as the 32nd, with 32 it
    // is refused.
    if (OpenConnections() >= MaximumConnections)
    {
        static const QByteArray Body = "{\"error\":\"Too many connections.\"}";
        Socket->write(
            "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: " +
            QByteArray::number(Body.size()) + "\r\nConnection: close\r\n\r\n" + Body);
        connect(Socket, &QAbstractSocket::disconnected, Socket, &QObject::deleteLater);
        Socket->disconnectFromHost();
        return;
    }
    // The guard connects to readyRead before the HTTP server does, so it sees every byte first.
    new RequestGuard(Socket);
    Sockets.append(Socket);
    addPendingConnection(Socket);
}
