#include "measure/WebPatternClient.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The web display client against a raw HTTP server on 127.0.0.1 that answers each question when
// the test says so, as a measurement program holds it until the next patch.
class WebPatternClientTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void asksWithTheLastAnswer();
    void errorsAndRefusals();
};

namespace
{
struct Question
{
    QPointer<QTcpSocket> Socket;
    QByteArray Target;
    qint64 At = 0;
};

// Takes questions on any connection; the test answers them.
class Server : public QObject
{
  public:
    Server()
    {
        Clock.start();
        connect(&Listener, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* Socket = Listener.nextPendingConnection())
                connect(Socket, &QTcpSocket::readyRead, this, [this, Socket] { Read(Socket); });
        });
    }
    bool Listen(quint16 pPort = 0) { return Listener.listen(QHostAddress::LocalHost, pPort); }
    quint16 Port() const { return Listener.serverPort(); }
    // Answers the oldest open question.
    void Answer(const QByteArray& pResponse)
    {
        const Question Asked = Open.takeFirst();
        if (Asked.Socket != nullptr)
            Asked.Socket->write(pResponse);
    }
    static QByteArray Ok(const QByteArray& pBody)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "_ba +
               QByteArray::number(pBody.size()) + "\r\n\r\n" + pBody;
    }

    QTcpServer Listener;
    QList<Question> Open;
    QList<Question> All;
    QElapsedTimer Clock;

  private:
    void Read(QTcpSocket* pSocket)
    {
        Buffers[pSocket] += pSocket->readAll();
        QByteArray& Buffer = Buffers[pSocket];
        for (qsizetype End = Buffer.indexOf("\r\n\r\n"); End >= 0; End = Buffer.indexOf("\r\n\r\n"))
        {
            const QList<QByteArray> Line = Buffer.left(Buffer.indexOf("\r\n")).split(' ');
            Question Asked{pSocket, Line.value(1), Clock.elapsed()};
            Open.append(Asked);
            All.append(Asked);
            Buffer.remove(0, End + 4);
        }
    }
    QHash<QTcpSocket*, QByteArray> Buffers;
};
} // namespace

void WebPatternClientTest::asksWithTheLastAnswer()
{
    Server Program;
    QVERIFY(Program.Listen());
    WebPatternClient Client;
    Client.SetArea(QSize(100, 50));
    Client.Start(u"127.0.0.1"_s, Program.Port());

    QTRY_COMPARE(Program.Open.size(), 1);
    QCOMPARE(Program.Open.at(0).Target, "/ajax/messages?%23000000"_ba);
    // Held: connected while the server keeps the question.
    QTRY_COMPARE(Client.GetState(), WebPatternClient::State::Connected);
    QTest::qWait(100);
    QCOMPARE(Program.All.size(), 1);

    Program.Answer(Server::Ok("#FF0000\n"));
    QTRY_COMPARE(Program.Open.size(), 1);
    QCOMPARE(Program.Open.at(0).Target, "/ajax/messages?%23FF0000"_ba);
    QCOMPARE(Client.LastPatch().Background, (PatchColor{255, 0, 0, 8}));

    Program.Answer(Server::Ok("#FFFFFF|#202020|0.4|0.4|0.2|0.2"));
    QTRY_COMPARE(Program.Open.size(), 1);
    QCOMPARE(Program.Open.at(0).Target, "/ajax/messages?%23FFFFFF%7C%23202020%7C0.4%7C0.4%7C0.2%7C0.2"_ba);
    QCOMPARE(Client.LastPatch().Shapes.value(0).Area, QRect(40, 20, 20, 10));
    // Not at once but 50 ms after the question before. The server sees both a little after they
    // leave, by a little more or less each time, so it checks with room to spare.
    QVERIFY(Program.All.at(2).At - Program.All.at(1).At >= 40);

    // An answer that is no pattern leaves the patch, and the same question goes out again.
    Program.Answer(Server::Ok("nothing"));
    QTRY_COMPARE(Program.Open.size(), 1);
    QCOMPARE(Program.Open.at(0).Target, Program.All.at(2).Target);
    QCOMPARE(Client.LastPatch().Background, (PatchColor{32, 32, 32, 8}));
}

void WebPatternClientTest::errorsAndRefusals()
{
    quint16 Port = 0;
    {
        QTcpServer Probe;
        QVERIFY(Probe.listen(QHostAddress::LocalHost));
        Port = Probe.serverPort();
    }
    WebPatternClient Client;
    WebPatternClient::Limits Limits;
    Limits.RetryMilliseconds = 50;
    Client.SetLimits(Limits);
    Client.Start(u"127.0.0.1"_s, Port);
    QTRY_COMPARE(Client.GetState(), WebPatternClient::State::Lost);

    // The server comes up: the client is back without being told.
    Server Program;
    QVERIFY(Program.Listen(Port));
    QTRY_COMPARE(Program.Open.size(), 1);
    QTRY_COMPARE(Client.GetState(), WebPatternClient::State::Connected);

    // An error status is lost too; the answer after it counts again.
    Program.Answer("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n"_ba);
    QTRY_COMPARE(Client.GetState(), WebPatternClient::State::Lost);
    QTRY_COMPARE(Program.Open.size(), 1);
    // An answer ended by closing the connection, as a plain HTTP/1.0 server sends it.
    const Question Asked = Program.Open.takeFirst();
    Asked.Socket->write("HTTP/1.0 200 OK\r\n\r\n#00FF00");
    Asked.Socket->disconnectFromHost();
    QTRY_COMPARE(Client.LastPatch().Background, (PatchColor{0, 255, 0, 8}));
    QTRY_COMPARE(Client.GetState(), WebPatternClient::State::Connected);
    QTRY_COMPARE(Program.Open.size(), 1);
    QCOMPARE(Program.Open.at(0).Target, "/ajax/messages?%2300FF00"_ba);

    Client.Stop();
    QCOMPARE(Client.GetState(), WebPatternClient::State::Off);
}

QTEST_MAIN(WebPatternClientTest)
#include "tst_webpatternclient.moc"
