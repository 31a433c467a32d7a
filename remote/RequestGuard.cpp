#include "remote/RequestGuard.h"

#include <QTcpSocket>
#include <QTimer>

RequestGuard::RequestGuard(QTcpSocket* pSocket) : QObject(pSocket), Socket(pSocket)
{
    IdleTimer = new QTimer(this);
    IdleTimer->setSingleShot(true);
    IdleTimer->setInterval(IdleMilliseconds);
    connect(IdleTimer, &QTimer::timeout, Socket, &QAbstractSocket::abort);
    IdleTimer->start();
    connect(Socket, &QIODevice::readyRead, this, &RequestGuard::ReadyReadEvent);
}

RequestGuard* RequestGuard::Of(QTcpSocket* pSocket)
{
    return pSocket == nullptr ? nullptr
                              : pSocket->findChild<RequestGuard*>(QString(), Qt::FindDirectChildrenOnly);
}

void RequestGuard::SetAnswered()
{
    IsDone = true;
}

void RequestGuard::SetUpgraded()
{
    IsWebSocket = true;
    IdleTimer->stop();
}

void RequestGuard::ReadyReadEvent()
{
    if (IsRefused)
    {
        // Swallows what the client still sends, so that it can read the refusal before the close.
        Socket->readAll();
        return;
    }
    if (IsHeadComplete || IsDone || IsWebSocket)
        return;
    // The server has consumed everything before this signal, so what is available is new.
    Head.append(Socket->peek(qMin<qint64>(Socket->bytesAvailable(), MaximumHead + 4 - Head.size())));
    qsizetype End = Head.indexOf("\r\n\r\n");
    qsizetype EndLength = 4;
    if (End < 0)
    {
        End = Head.indexOf("\n\n");
        EndLength = 2;
    }
    if (End < 0)
    {
        if (Head.size() > MaximumHead)
            Refuse("431 Request Header Fields Too Large", "The request head is too large.");
        return;
    }
    IsHeadComplete = true;
    const QByteArray Fields = Head.left(End + EndLength).toLower();
    Head.clear();
    Head.squeeze();
    qint64 Length = 0;
    for (const QByteArray& Line : Fields.split('\n'))
    {
        const qsizetype Colon = Line.indexOf(':');
        if (Colon < 0)
            continue;
        const QByteArray Name = Line.left(Colon).trimmed();
        const QByteArray Value = Line.mid(Colon + 1).trimmed();
        if (Name == "transfer-encoding")
        {
            Refuse("411 Length Required", "A request body needs a Content-Length.");
            return;
        }
        if (Name == "content-length")
        {
            bool IsNumber = false;
            Length = Value.toLongLong(&IsNumber);
            if (!IsNumber || Length < 0)
            {
                Refuse("400 Bad Request", "The Content-Length is not a number.");
                return;
            }
            if (Length > MaximumBody)
            {
                Refuse("413 Payload Too Large", "The request body is over 64 KiB.");
                return;
            }
        }
    }
}

void RequestGuard::Refuse(const QByteArray& pStatus, const QByteArray& pMessage)
{
    IsRefused = true;
    IsDone = true;
    // The HTTP server must never see this request: it would keep reading it into memory.
    QObject::disconnect(Socket, &QIODevice::readyRead, nullptr, nullptr);
    connect(Socket, &QIODevice::readyRead, this, &RequestGuard::ReadyReadEvent);
    const QByteArray Body = "{\"error\":\"" + pMessage + "\"}";
    Socket->write("HTTP/1.1 " + pStatus + "\r\nContent-Type: application/json\r\nContent-Length: " +
                  QByteArray::number(Body.size()) + "\r\nConnection: close\r\n\r\n" + Body);
    // A transaction the server began on an earlier part of the head would keep every byte.
    if (Socket->isTransactionStarted())
        Socket->commitTransaction();
    Socket->readAll();
    // Time for the refusal to reach the client, then the connection goes whatever it does.
    IdleTimer->start(1000);
    connect(Socket, &QIODevice::bytesWritten, this, [this] {
        if (Socket->bytesToWrite() == 0)
            Socket->disconnectFromHost();
    });
}
