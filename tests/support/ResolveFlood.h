#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <memory>

// A Resolve sender in a thread of its own: once the client connects, it writes small full-field
// patches of ever new colours as fast as the link takes them for the given time, then one last
// message, and keeps the connection open until it goes. Times are in nanoseconds on Clock, which
// the test reads too.
class ResolveFlood
{
  public:
    ResolveFlood(const QByteArray& pLastXml, int pMilliseconds) : Last(pLastXml), Duration(pMilliseconds)
    {
        Clock.start();
        Sender.reset(QThread::create([this] { Run(); }));
        Sender->start();
    }
    ~ResolveFlood()
    {
        IsDone = true;
        Sender->wait();
    }
    ResolveFlood(const ResolveFlood&) = delete;
    ResolveFlood& operator=(const ResolveFlood&) = delete;

    static QByteArray Frame(const QByteArray& pXml)
    {
        QByteArray Length(4, '\0');
        qToBigEndian<quint32>(static_cast<quint32>(pXml.size()), Length.data());
        return Length + pXml;
    }

    // 0 until the sender listens.
    quint16 Port() const { return static_cast<quint16>(ListenPort.load()); }
    // When the last message was handed to the system, or 0 while the flood goes on.
    qint64 EndedAt() const { return Ended.load(); }
    qint64 Sent() const { return Messages.load(); }
    qint64 Now() const { return Clock.nsecsElapsed(); }

  private:
    void Run()
    {
        QTcpServer Server;
        if (!Server.listen(QHostAddress::LocalHost))
            return;
        ListenPort = Server.serverPort();
        while (!IsDone && !Server.waitForNewConnection(100))
        {
        }
        QTcpSocket* Socket = Server.nextPendingConnection();
        if (Socket == nullptr)
            return;
        QByteArray Block;
        int Count = 0;
        for (; Block.size() < 256 * 1024; ++Count)
            Block += Frame(QByteArray(R"(<calibration><color red=")") + QByteArray::number(Count % 256) +
                           R"(" green=")" + QByteArray::number(Count / 256 % 256) +
                           R"(" blue="0"/></calibration>)");
        const auto IsOpen = [Socket] { return Socket->state() == QAbstractSocket::ConnectedState; };
        const qint64 Until = Clock.nsecsElapsed() + qint64(Duration) * 1'000'000;
        while (!IsDone && Clock.nsecsElapsed() < Until && IsOpen())
        {
            while (Socket->bytesToWrite() > 1024 * 1024 && IsOpen())
                Socket->waitForBytesWritten(100);
            Socket->write(Block);
            Messages += Count;
        }
        Socket->write(Frame(Last));
        while (Socket->bytesToWrite() > 0 && IsOpen())
            Socket->waitForBytesWritten(100);
        Ended = Clock.nsecsElapsed();
        while (!IsDone)
            QThread::msleep(10);
    }

    QElapsedTimer Clock;
    QByteArray Last;
    int Duration = 0;
    std::unique_ptr<QThread> Sender;
    std::atomic<int> ListenPort{0};
    std::atomic<qint64> Ended{0};
    std::atomic<qint64> Messages{0};
    std::atomic<bool> IsDone{false};
};
