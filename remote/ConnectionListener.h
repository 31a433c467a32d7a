#pragma once

#include <QList>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;

// The listening socket of the remote control server. It puts a RequestGuard on every connection
// before the HTTP server sees it, and it turns away a connection beyond the limit with 503
// instead of keeping it waiting. A WebSocket's handshake counts here until it is upgraded.
class ConnectionListener : public QTcpServer
{
    Q_OBJECT

  public:
    // Sixteen phones, each with its push socket being opened and one request at a time.
    static constexpr int MaximumConnections = 32;

    explicit ConnectionListener(QObject* pParent);

    // HTTP connections waiting for their answer; WebSockets are counted by the server.
    int OpenConnections();
    // Closes every connection at once (deleting the listener does too: they are its children).
    void AbortAll();

  protected:
    void incomingConnection(qintptr pDescriptor) override;

  private:
    QList<QPointer<QTcpSocket>> Sockets;
};
