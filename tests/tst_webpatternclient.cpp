#include "measure/WebPatternClient.h"
#include "support/ErrorCapture.h"
#include "support/ProcessMemory.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

// The web display client against a raw HTTP server on 127.0.0.1 that answers each question when
// the test says so, as a measurement program holds it until the next patch.
class WebPatternClientTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void asksWithTheLastAnswer();
    void errorsAndRefusals();
    void spacedFromTheAnswer_data();
    void spacedFromTheAnswer();
    void failuresSaidOnce_data();
    void failuresSaidOnce();
    void endlessAnswers_data();
    void endlessAnswers();
};

namespace
{
struct Question
{
    QPointer<QTcpSocket> Socket;
    QByteArray Target;
    qint64 At = 0;
    qint64 AtNanoseconds = 0;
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

    // Answers every question with pResponse, pHoldMilliseconds after it came, as a server does
    // that has its patterns ready or nearly so; an empty one holds them again.
    void AnswerAlways(const QByteArray& pResponse, int pHoldMilliseconds = 0)
    {
        Always = pResponse;
        Hold = pHoldMilliseconds;
        for (qsizetype Index = 0; !Always.isEmpty() && Index < Open.size(); ++Index)
            AnswerLater();
    }
    // When each answer went out, by the server's clock, in nanoseconds.
    QList<qint64> AnsweredAt;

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
            Question Asked{pSocket, Line.value(1), Clock.elapsed(), Clock.nsecsElapsed()};
            Open.append(Asked);
            All.append(Asked);
            Buffer.remove(0, End + 4);
            if (!Always.isEmpty())
                AnswerLater();
        }
    }
    void AnswerLater()
    {
        QTimer::singleShot(Hold, Qt::PreciseTimer, this, [this] {
            if (Always.isEmpty() || Open.isEmpty())
                return;
            AnsweredAt.append(Clock.nsecsElapsed());
            Answer(Always);
        });
    }
    QHash<QTcpSocket*, QByteArray> Buffers;
    QByteArray Always;
    int Hold = 0;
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

namespace
{
// Runs the event loop until pDone holds or pMilliseconds passed. Unlike QTRY, which sleeps 10 ms
// between its looks, the loop never sleeps, so each event is handled as the program would.
template <typename Condition> bool RunUntil(Condition pDone, int pMilliseconds)
{
    QEventLoop Loop;
    QTimer Look;
    QObject::connect(&Look, &QTimer::timeout, &Loop, [&] {
        if (pDone())
            Loop.quit();
    });
    Look.start(5);
    QTimer::singleShot(pMilliseconds, &Loop, &QEventLoop::quit);
    Loop.exec();
    return pDone();
}
} // namespace

void WebPatternClientTest::spacedFromTheAnswer_data()
{
    QTest::addColumn<int>("hold");
    QTest::newRow("answered at once") << 0;
    QTest::newRow("held 20 ms") << 20;
    QTest::newRow("held 45 ms") << 45;
    QTest::newRow("held 70 ms") << 70;
}

void WebPatternClientTest::spacedFromTheAnswer()
{
    // Answered soon after they arrive, the questions follow each other as fast as the client lets
    // them: each must reach the server at least 50 ms after the answer before it left, however
    // long the server held the question. A loaded machine only makes the pauses longer.
    QFETCH(int, hold);
    Server Program;
    QVERIFY(Program.Listen());
    WebPatternClient Client;
    Client.Start(u"127.0.0.1"_s, Program.Port());
    Program.AnswerAlways(Server::Ok("#102030"), hold);
    QVERIFY(RunUntil([&Program] { return Program.All.size() >= 21; }, 20000));
    Program.AnswerAlways(QByteArray());
    qint64 Shortest = std::numeric_limits<qint64>::max();
    for (int Index = 1; Index < 21; ++Index)
    {
        const qint64 Pause = Program.All.at(Index).AtNanoseconds - Program.AnsweredAt.at(Index - 1);
        Shortest = std::min(Shortest, Pause);
        QVERIFY2(Pause >= 50'000'000,
                 qPrintable(u"question %1 came %2 ns after the answer"_s.arg(Index).arg(Pause)));
    }
    QCOMPARE(Client.LastPatch().Background, (PatchColor{16, 32, 48, 8}));
    qInfo("the shortest pause between an answer and the next question was %.2f ms", Shortest / 1e6);
}

void WebPatternClientTest::failuresSaidOnce_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("isLost");
    QTest::newRow("not a colour") << Server::Ok("nothing") << "sent no pattern"_ba << false;
    QTest::newRow("signs in the pairs") << Server::Ok("#-f-f-f") << "sent no pattern"_ba << false;
    QTest::newRow("spaces in the pairs") << Server::Ok("# f f f") << "sent no pattern"_ba << false;
    QTest::newRow("redirection")
        << "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n"_ba
        << "answered 302;"_ba << true;
    QTest::newRow("no content") << "HTTP/1.1 204 No Content\r\n\r\n"_ba
                                << "answered 204;"_ba << true;
    QTest::newRow("server error") << "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\noops"_ba
                                  << "answered 500;"_ba << true;
}

void WebPatternClientTest::failuresSaidOnce()
{
    QFETCH(QByteArray, response);
    QFETCH(QByteArray, line);
    QFETCH(bool, isLost);
    ErrorCapture Errors;
    Server Program;
    QVERIFY(Program.Listen());
    WebPatternClient Client;
    WebPatternClient::Limits Limits;
    Limits.RetryMilliseconds = 50;
    Client.SetLimits(Limits);
    QSignalSpy States(&Client, &WebPatternClient::StateChanged);
    Client.Start(u"127.0.0.1"_s, Program.Port());

    // The same failure again and again is one line, whatever the number of questions.
    Program.AnswerAlways(response);
    QTRY_VERIFY_WITH_TIMEOUT(Program.All.size() >= 8, 20000);
    Program.AnswerAlways(QByteArray());
    // Each question that is held counts as connected again, so the state is read from its changes.
    bool IsLostOnce = false;
    for (const QList<QVariant>& Change : States)
        IsLostOnce =
            IsLostOnce || Change.at(0).value<WebPatternClient::State>() == WebPatternClient::State::Lost;
    QCOMPARE(IsLostOnce, isLost);
    const QByteArray Address = "127.0.0.1:"_ba + QByteArray::number(Program.Port());
    QCOMPARE(Errors.Lines(line).size(), 1);
    QVERIFY(Errors.Lines(line).value(0).contains(Address));
    QCOMPARE(Errors.Lines("lumicheck: measurement:").size(), 1);

    // A pattern in between, or another kind of failure, and it is worth a line again.
    QTRY_COMPARE(Program.Open.size(), 1);
    Program.Answer(Server::Ok("#00FF00"));
    QTRY_COMPARE(Client.LastPatch().Background, (PatchColor{0, 255, 0, 8}));
    QTRY_COMPARE(Program.Open.size(), 1);
    Program.Answer(response);
    QTRY_COMPARE(Errors.Lines(line).size(), 2);
    QTRY_COMPARE(Program.Open.size(), 1);
    Program.Answer("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"_ba);
    QTRY_COMPARE(Errors.Lines("answered 404;").size(), 1);
    QTRY_COMPARE(Program.Open.size(), 1);
    Program.Answer(response);
    QTRY_COMPARE(Errors.Lines(line).size(), 3);
    QCOMPARE(Errors.Lines("lumicheck: measurement:").size(), 4);
    // A failure leaves the last pattern, which the next question names.
    QTRY_COMPARE(Program.Open.size(), 1);
    QCOMPARE(Program.Open.at(0).Target, "/ajax/messages?%2300FF00"_ba);
    QCOMPARE(Client.LastPatch().Background, (PatchColor{0, 255, 0, 8}));
}

namespace
{
// A server that answers every question with a body that never ends, as fast as the client takes
// it, or with one small packed body that unpacks to far more than any pattern.
class EndlessServer : public QObject
{
  public:
    enum class Body
    {
        Plain,
        Chunked,
        Packed
    };
    explicit EndlessServer(Body pBody) : Kind(pBody)
    {
        connect(&Listener, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* Socket = Listener.nextPendingConnection())
            {
                connect(Socket, &QTcpSocket::readyRead, this, [this, Socket] { Start(Socket); });
                connect(Socket, &QTcpSocket::bytesWritten, this, [this, Socket] { Feed(Socket); });
            }
        });
    }
    bool Listen() { return Listener.listen(QHostAddress::LocalHost); }
    quint16 Port() const { return Listener.serverPort(); }

    QTcpServer Listener;
    qint64 Sent = 0;
    int Questions = 0;

  private:
    void Start(QTcpSocket* pSocket)
    {
        // A packed answer ends, and the client may ask its next question on the same connection.
        const int Asked = int(pSocket->readAll().count("\r\n\r\n"));
        for (int Index = 0; Index < Asked; ++Index)
            Answer(pSocket);
    }
    void Answer(QTcpSocket* pSocket)
    {
        if (pSocket->property("started").toBool())
            return;
        if (Kind != Body::Packed)
            pSocket->setProperty("started", true);
        ++Questions;
        switch (Kind)
        {
        case Body::Plain:
            pSocket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1099511627776\r\n\r\n");
            break;
        case Body::Chunked:
            pSocket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n");
            break;
        case Body::Packed: {
            // 8 MiB of one byte packs into a few kilobytes; Qt unpacks it for the client.
            const QByteArray Packed = qCompress(QByteArray(8 * 1024 * 1024, '0'), 9).mid(4);
            pSocket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: deflate\r\n"
                           "Content-Length: " +
                           QByteArray::number(Packed.size()) + "\r\n\r\n" + Packed);
            Sent += Packed.size();
            return;
        }
        }
        Feed(pSocket);
    }
    // Keeps a little queued, so that the server sends exactly as fast as the client reads.
    void Feed(QTcpSocket* pSocket)
    {
        if (!pSocket->property("started").toBool())
            return;
        static const QByteArray Piece(64 * 1024, '#');
        while (pSocket->bytesToWrite() < 256 * 1024 && pSocket->state() == QAbstractSocket::ConnectedState)
        {
            if (Kind == Body::Chunked)
                pSocket->write("10000\r\n" + Piece + "\r\n");
            else
                pSocket->write(Piece);
            Sent += Piece.size();
        }
    }
    Body Kind;
};
} // namespace

void WebPatternClientTest::endlessAnswers_data()
{
    QTest::addColumn<int>("body");
    QTest::addColumn<qint64>("sent");
    // Far more than the client may hold in all, over many questions.
    QTest::newRow("plain") << int(EndlessServer::Body::Plain) << qint64(96) * 1024 * 1024;
    QTest::newRow("chunked") << int(EndlessServer::Body::Chunked) << qint64(96) * 1024 * 1024;
    QTest::newRow("packed") << int(EndlessServer::Body::Packed) << qint64(0);
}

void WebPatternClientTest::endlessAnswers()
{
    QFETCH(int, body);
    QFETCH(qint64, sent);
    ErrorCapture Errors;
    EndlessServer Program(static_cast<EndlessServer::Body>(body));
    QVERIFY(Program.Listen());
    WebPatternClient Client;
    WebPatternClient::Limits Limits;
    Limits.RetryMilliseconds = 20;
    Client.SetLimits(Limits);
    const qint64 Before = ResidentBytes();
    qint64 Peak = Before;
    QTimer Sampler;
    connect(&Sampler, &QTimer::timeout, this, [&Peak] { Peak = std::max(Peak, ResidentBytes()); });
    Sampler.start(10);
    Client.Start(u"127.0.0.1"_s, Program.Port());

    // Every question is cut off and asked again; the client never holds the endless answer.
    QTRY_VERIFY_WITH_TIMEOUT(Program.Questions >= 6 && Program.Sent >= sent, 120000);
    Sampler.stop();
    Client.Stop();
    const QByteArray Line = "sent an answer longer than 1048576 bytes"_ba;
    QCOMPARE(Errors.Lines(Line).size(), 1);
    QCOMPARE(Errors.Lines("lumicheck: measurement:").size(), 1);
    QVERIFY(!Client.HasPatch());
    qInfo("server sent %lld bytes in %d answers; resident memory grew by %lld KiB at most", Program.Sent,
          Program.Questions, (Peak - Before) / 1024);
    if (Before > 0)
        QVERIFY2(Peak - Before < 48 * 1024 * 1024,
                 qPrintable(u"resident memory grew by %1 KiB"_s.arg((Peak - Before) / 1024)));
}

QTEST_MAIN(WebPatternClientTest)
#include "tst_webpatternclient.moc"
