#pragma once

#include <QByteArray>
#include <QObject>

class QTcpSocket;
class QTimer;

// Watches the bytes of one HTTP connection before the HTTP server parses them. Qt 6.4's server
// keeps a whole request in memory before its handler sees it, without any limit, so a stranger
// could fill the memory with one endless body or header. The guard reads the head of the request
// itself and answers at once: 413 for a body over the limit, 431 for an endless head, 411 for a
// body of unknown length, and it closes a connection that sends no complete request in time.
// It lives as a child of its socket.
class RequestGuard : public QObject
{
    Q_OBJECT

  public:
    static constexpr qint64 MaximumBody = 64 * 1024;
    static constexpr qint64 MaximumHead = 16 * 1024;
    static constexpr int IdleMilliseconds = 10000;

    // Must be made before anything else connects to the socket's readyRead, so that it sees
    // every byte first.
    explicit RequestGuard(QTcpSocket* pSocket);

    // The server answered the request; anything more on this connection is ignored.
    void SetAnswered();
    bool IsAnswered() const { return IsDone; }
    // The connection became a WebSocket, which has limits of its own.
    void SetUpgraded();
    bool IsUpgraded() const { return IsWebSocket; }

    static RequestGuard* Of(QTcpSocket* pSocket);

  private:
    void ReadyReadEvent();
    void Refuse(const QByteArray& pStatus, const QByteArray& pMessage);

    QTcpSocket* Socket = nullptr;
    QTimer* IdleTimer = nullptr;
    QByteArray Head;
    bool IsHeadComplete = false;
    bool IsDone = false;
    bool IsWebSocket = false;
    bool IsRefused = false;
};
