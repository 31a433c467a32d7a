#include "measure/ResolveClient.h"
#include "support/ResolveFlood.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <algorithm>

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
    void floodKeepsTheLoopOnTime();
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

    // Two messages in one write: the first would be painted over at once, so only the newer
    // shows. Then one a byte at a time.
    Connection->write(Frame(Red) + Frame(Blue));
    QTRY_COMPARE(Patches.count(), 1);
    QCOMPARE(Patches.at(0).at(0).value<Patch>().Shapes.value(0).Color, (PatchColor{0, 0, 1023, 10}));
    const QByteArray Slow = Frame(Red);
    for (const char Byte : Slow)
    {
        Connection->write(&Byte, 1);
        Connection->flush();
        QTest::qWait(1);
    }
    QTRY_COMPARE(Patches.count(), 2);
    QCOMPARE(Client.LastPatch().Shapes.value(0).Color, (PatchColor{255, 0, 0, 8}));
    QCOMPARE(Client.LastPatch().Shapes.value(0).Area, QRect(0, 0, 100, 50));
    // A whole message and the start of the next: the whole one shows, the rest waits.
    Connection->write(Frame(Blue) + Frame(Red).left(10));
    QTRY_COMPARE(Patches.count(), 3);
    QCOMPARE(Client.LastPatch().Shapes.value(0).Color, (PatchColor{0, 0, 1023, 10}));
    Connection->write(Frame(Red).mid(10));
    QTRY_COMPARE(Patches.count(), 4);
    QCOMPARE(Client.LastPatch().Shapes.value(0).Color, (PatchColor{255, 0, 0, 8}));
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
    // Numbers of elements and attributes that no measurement program sends, refused before the
    // XML reader would spend seconds on them.
    {
        QByteArray Many = R"(<calibration><color red="1" green="2" blue="3")";
        for (int Index = 0; Index < 70000; ++Index)
            Many += " a" + QByteArray::number(Index) + "=\"1\"";
        QTest::newRow("70,000 attributes") << Frame(Many + "/></calibration>") << 0;
        const QByteArray Rectangle =
            R"(<rectangle><color red="255" green="255" blue="255"/><geometry x="0" y="0" cx="1" cy="1"/></rectangle>)";
        QTest::newRow("10,000 full-area rectangles")
            << Frame("<calibration><shapes>" + Rectangle.repeated(10000) + "</shapes></calibration>") << 0;
    }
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

void ResolveClientTest::floodKeepsTheLoopOnTime()
{
    // A sender writes small patches as fast as the link takes them for three seconds, then one
    // last patch of a colour it never sent before. Every patch handed on costs the loop 2 ms, as
    // painting the wall would. The loop must keep its 50 ms tick, with room for a loaded machine,
    // and the last patch must be the one that stays, soon after the flood.
    ResolveFlood Sender(R"(<calibration><color red="1" green="2" blue="3" bits="10"/></calibration>)"_ba,
                        3000);
    QTRY_VERIFY(Sender.Port() != 0);
    ResolveClient Client;
    Client.SetArea(QSize(100, 50));
    int Shown = 0;
    qint64 LastShownAt = -1;
    connect(&Client, &ResolveClient::PatchReceived, this, [&](const Patch& pPatch) {
        ++Shown;
        QElapsedTimer Painting;
        Painting.start();
        while (Painting.nsecsElapsed() < 2'000'000)
        {
        }
        if (LastShownAt < 0 && pPatch.Shapes.value(0).Color == (PatchColor{1, 2, 3, 10}))
            LastShownAt = Sender.Now();
    });
    QTimer Tick;
    Tick.setTimerType(Qt::PreciseTimer);
    qint64 TickAt = Sender.Now();
    qint64 WorstGap = 0;
    connect(&Tick, &QTimer::timeout, this, [&] {
        // Every pause that began before the last patch showed, the one a blocked loop ends with
        // included.
        const qint64 Now = Sender.Now();
        if (LastShownAt < 0 || TickAt < LastShownAt)
            WorstGap = std::max(WorstGap, Now - TickAt);
        TickAt = Now;
    });
    Tick.start(50);
    const qint64 Started = Sender.Now();
    Client.Start(u"127.0.0.1"_s, Sender.Port());
    QTRY_VERIFY_WITH_TIMEOUT(LastShownAt >= 0 && Sender.EndedAt() != 0, 120000);
    const qint64 Latency = std::max<qint64>(0, LastShownAt - Sender.EndedAt());
    // Nothing older comes after it.
    QTest::qWait(200);
    QCOMPARE(Client.LastPatch().Shapes.value(0).Color, (PatchColor{1, 2, 3, 10}));
    qInfo("%lld patches sent in %lld ms, %d handed on; the tick came at most %lld ms late; the last "
          "patch showed %lld ms after the flood",
          Sender.Sent(), (Sender.EndedAt() - Started) / 1'000'000, Shown, (WorstGap - 50'000'000) / 1'000'000,
          Latency / 1'000'000);
    QVERIFY2(WorstGap < 1'000'000'000, qPrintable(u"the tick waited %1 ms"_s.arg(WorstGap / 1'000'000)));
    QVERIFY2(Latency < 2'000'000'000, qPrintable(u"the last patch took %1 ms"_s.arg(Latency / 1'000'000)));
    // At most one patch every 20 ms is handed on, however many arrive.
    QVERIFY(Shown <= (LastShownAt - Started) / 20'000'000 + 2);
    QVERIFY(Sender.Sent() > 10 * Shown);
}

QTEST_MAIN(ResolveClientTest)
#include "tst_resolveclient.moc"
