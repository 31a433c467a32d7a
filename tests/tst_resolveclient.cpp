#include "measure/ResolveClient.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

// The Resolve client against a raw sender on 127.0.0.1: patches in any cut of the stream, and
// senders that misbehave, after which the client keeps its last patch and connects again.
class ResolveClientTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void patchesInAnyCut();
    void badSenders_data();
    void badSenders();
    void waitsForTheProgram();
    void senderDisappears();
};

namespace
{
const QByteArray Red = R"(<calibration><color red="255" green="0" blue="0"/></calibration>)"_ba;
const QByteArray Blue = R"(<calibration><color red="0" green="0" blue="1023" bits="10"/></calibration>)"_ba;

QByteArray Frame(const QByteArray& pXml)
{
    QByteArray Length(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(pXml.size()), Length.data());
    return Length + pXml;
}

QByteArray Length(quint32 pLength)
{
    QByteArray Bytes(4, '\0');
    qToBigEndian<quint32>(pLength, Bytes.data());
    return Bytes;
}

// A sender that listens and hands out the connections the client makes.
struct Sender
{
    QTcpServer Server;
    Sender() { QVERIFY(Server.listen(QHostAddress::LocalHost)); }
    // The client connects from its own timers, so the events go on while the sender waits.
    QTcpSocket* Next()
    {
        QDeadlineTimer Deadline(5000);
        while (!Server.hasPendingConnections() && !Deadline.hasExpired())
            QTest::qWait(5);
        return Server.nextPendingConnection();
    }
};

ResolveClient::Limits Quick()
{
    ResolveClient::Limits Limits;
    Limits.RetryMilliseconds = 50;
    Limits.MessageMilliseconds = 300;
    return Limits;
}
} // namespace

void ResolveClientTest::patchesInAnyCut()
{
    Sender Program;
    ResolveClient Client;
    Client.SetArea(QSize(100, 50));
    QSignalSpy Patches(&Client, &ResolveClient::PatchReceived);
    Client.Start(u"127.0.0.1"_s, Program.Server.serverPort());
    QTcpSocket* Connection = Program.Next();
    QVERIFY(Connection != nullptr);
    QTRY_COMPARE(Client.GetState(), ResolveClient::State::Connected);

    // Two messages in one write, then one a byte at a time.
    Connection->write(Frame(Red) + Frame(Blue));
    QTRY_COMPARE(Patches.count(), 2);
    const QByteArray Slow = Frame(Red);
    for (const char Byte : Slow)
    {
        Connection->write(&Byte, 1);
        Connection->flush();
        QTest::qWait(1);
    }
    QTRY_COMPARE(Patches.count(), 3);
    QCOMPARE(Client.LastPatch().Shapes.value(0).Color, (PatchColor{255, 0, 0, 8}));
    QCOMPARE(Client.LastPatch().Shapes.value(0).Area, QRect(0, 0, 100, 50));
    QCOMPARE(Patches.at(1).at(0).value<Patch>().Shapes.value(0).Color, (PatchColor{0, 0, 1023, 10}));
}

void ResolveClientTest::badSenders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("byteMilliseconds");
    QTest::newRow("length 0") << Length(0) << 0;
    QTest::newRow("length 4 GiB") << Length(0xFFFFFFFFu) << 0;
    QTest::newRow("one byte over 1 MiB") << Length(1024 * 1024 + 1) << 0;
    QTest::newRow("truncated XML") << Frame(R"(<calibration><color red="1")"_ba) << 0;
    QTest::newRow("value over range")
        << Frame(R"(<calibration><color red="300" green="0" blue="0"/></calibration>)"_ba) << 0;
    QTest::newRow("huge attribute") << Frame("<calibration><color red=\"" + QByteArray(200000, '9') +
                                             "\" green=\"0\" blue=\"0\"/></calibration>")
                                    << 0;
    QTest::newRow("length promised, never sent") << Length(100) + "<calibration>"_ba << 0;
    QTest::newRow("a byte every 40 ms") << Frame(Red) << 40;
}

void ResolveClientTest::badSenders()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, byteMilliseconds);
    Sender Program;
    ResolveClient Client;
    Client.SetLimits(Quick());
    Client.SetArea(QSize(100, 50));
    Client.Start(u"127.0.0.1"_s, Program.Server.serverPort());
    QTcpSocket* First = Program.Next();
    QVERIFY(First != nullptr);
    QTRY_COMPARE(Client.GetState(), ResolveClient::State::Connected);
    First->write(Frame(Blue));
    QTRY_VERIFY(Client.HasPatch());

    if (byteMilliseconds == 0)
        First->write(bytes);
    else
    {
        // Bounded: the client gives up after 300 ms, long before the message's end.
        for (int Index = 0; Index < bytes.size() && First->state() == QAbstractSocket::ConnectedState;
             ++Index)
        {
            First->write(bytes.constData() + Index, 1);
            First->flush();
            QTest::qWait(byteMilliseconds);
        }
    }
    // The client closes this connection and makes a new one; the last good patch stays.
    QTcpSocket* Second = Program.Next();
    QVERIFY(Second != nullptr);
    QTRY_COMPARE(Client.GetState(), ResolveClient::State::Connected);
    QCOMPARE(Client.LastPatch().Shapes.value(0).Color, (PatchColor{0, 0, 1023, 10}));
    Second->write(Frame(Red));
    QTRY_COMPARE(Client.LastPatch().Shapes.value(0).Color, (PatchColor{255, 0, 0, 8}));
}

void ResolveClientTest::waitsForTheProgram()
{
    // A port nobody listens on yet: the client tries every retry until the program is there.
    quint16 Port = 0;
    {
        QTcpServer Probe;
        QVERIFY(Probe.listen(QHostAddress::LocalHost));
        Port = Probe.serverPort();
    }
    ResolveClient Client;
    Client.SetLimits(Quick());
    Client.Start(u"127.0.0.1"_s, Port);
    QTest::qWait(200);
    QCOMPARE(Client.GetState(), ResolveClient::State::Connecting);

    QTcpServer Late;
    QVERIFY(Late.listen(QHostAddress::LocalHost, Port));
    QTRY_COMPARE(Client.GetState(), ResolveClient::State::Connected);
    Client.Stop();
    QCOMPARE(Client.GetState(), ResolveClient::State::Off);
}

void ResolveClientTest::senderDisappears()
{
    Sender Program;
    ResolveClient Client;
    Client.SetLimits(Quick());
    QSignalSpy States(&Client, &ResolveClient::StateChanged);
    Client.Start(u"127.0.0.1"_s, Program.Server.serverPort());
    QTcpSocket* First = Program.Next();
    QVERIFY(First != nullptr);
    QTRY_COMPARE(Client.GetState(), ResolveClient::State::Connected);
    First->abort();
    QTRY_COMPARE(Client.GetState(), ResolveClient::State::Lost);
    QVERIFY(Program.Next() != nullptr);
    QTRY_COMPARE(Client.GetState(), ResolveClient::State::Connected);
}

QTEST_MAIN(ResolveClientTest)
#include "tst_resolveclient.moc"
