// ScreenAwake against a screen saver service of the test's own on a private session bus: what the
// desktop sees of a hold (the Inhibit call with the program's name and reason, at either of the
// service's paths) and that every cookie it hands out comes back, also when the hold ends before
// the answer came and when the object goes while holding. The X11 and Wayland ways do nothing on
// the offscreen platform; the e2e test sees the X server's side.

#include "screens/ScreenAwake.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace
{
const QString ServiceName = QStringLiteral("org.freedesktop.ScreenSaver");
constexpr int TimeLimit = 10000; // ms
} // namespace

// The service's side, as desktops offer it: a cookie per Inhibit, given back by UnInhibit. With
// IsHoldingAnswers set, Inhibit answers only when AnswerHeld() is called.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

  public:
    explicit FakeScreenSaver(const QDBusConnection& pConnection) : Connection(pConnection) {}

    struct Call
    {
        QString Application;
        QString Reason;
        uint Cookie = 0;
    };
    QList<Call> Inhibits;
    QList<uint> UnInhibits;
    bool IsHoldingAnswers = false;

    void AnswerHeld()
    {
        for (const QDBusMessage& Message : HeldAnswers)
            Connection.send(Message);
        HeldAnswers.clear();
    }

  public Q_SLOTS:
    uint Inhibit(const QString& pApplication, const QString& pReason, const QDBusMessage& pMessage)
    {
        const uint Cookie = NextCookie++;
        Inhibits.append({pApplication, pReason, Cookie});
        if (IsHoldingAnswers)
        {
            pMessage.setDelayedReply(true);
            HeldAnswers.append(pMessage.createReply(Cookie));
        }
        return Cookie;
    }
    void UnInhibit(uint pCookie) { UnInhibits.append(pCookie); }

  private:
    QDBusConnection Connection;
    QList<QDBusMessage> HeldAnswers;
    uint NextCookie = 41;
};

class ScreenAwakeTest : public QObject
{
    Q_OBJECT

  private:
    QProcess Bus;
    std::unique_ptr<QDBusConnection> ServiceSide;
    std::unique_ptr<FakeScreenSaver> Service;

    void Offer(const QString& pPath)
    {
        Service = std::make_unique<FakeScreenSaver>(*ServiceSide);
        QVERIFY(ServiceSide->registerObject(pPath, Service.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(ServiceSide->registerService(ServiceName));
    }

  private Q_SLOTS:
    void initTestCase()
    {
        const QString Daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (Daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        Bus.start(Daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
        QVERIFY(Bus.waitForStarted(TimeLimit));
        QVERIFY(Bus.waitForReadyRead(TimeLimit));
        const QByteArray Address = Bus.readLine().trimmed();
        QVERIFY(!Address.isEmpty());
        // Before anything asks for the session bus, which the toolkit then keeps.
        qputenv("DBUS_SESSION_BUS_ADDRESS", Address);
        ServiceSide = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QString::fromLatin1(Address), QStringLiteral("service")));
        QVERIFY(ServiceSide->isConnected());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanup()
    {
        if (!ServiceSide)
            return;
        ServiceSide->unregisterService(ServiceName);
        ServiceSide->unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        ServiceSide->unregisterObject(QStringLiteral("/ScreenSaver"));
        Service.reset();
    }

    void cleanupTestCase()
    {
        if (ServiceSide)
            QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        ServiceSide.reset();
        if (Bus.state() != QProcess::NotRunning)
        {
            Bus.kill();
            Bus.waitForFinished(TimeLimit);
        }
    }

    void HoldAndRelease_data()
    {
        QTest::addColumn<QString>("Path");
        QTest::newRow("the freedesktop path") << QStringLiteral("/org/freedesktop/ScreenSaver");
        QTest::newRow("the older path") << QStringLiteral("/ScreenSaver");
    }
    // One Inhibit however often the hold is asked for, and its cookie back on release.
    void HoldAndRelease()
    {
        QFETCH(QString, Path);
        Offer(Path);
        ScreenAwake Awake;
        Awake.Hold(nullptr, QStringLiteral("Aging run"));
        Awake.Hold(nullptr, QStringLiteral("Aging run"));
        QVERIFY(Awake.IsHeld());
        QTRY_COMPARE_WITH_TIMEOUT(Service->Inhibits.size(), 1, TimeLimit);
        QCOMPARE(Service->Inhibits[0].Application, QCoreApplication::applicationName());
        QCOMPARE(Service->Inhibits[0].Reason, QStringLiteral("Aging run"));
        // Whatever might still come, comes in this time.
        QTest::qWait(200);
        QCOMPARE(Service->Inhibits.size(), 1);
        QVERIFY(Service->UnInhibits.isEmpty());

        Awake.Release();
        QVERIFY(!Awake.IsHeld());
        QTRY_COMPARE_WITH_TIMEOUT(Service->UnInhibits, QList<uint>{Service->Inhibits[0].Cookie}, TimeLimit);

        // Holding again asks again.
        Awake.Hold(nullptr, QStringLiteral("Aging run"));
        QTRY_COMPARE_WITH_TIMEOUT(Service->Inhibits.size(), 2, TimeLimit);
    }

    // A hold that ends before the service answered gives the cookie back when it comes; so does a
    // second hold's answer overtaking the first one.
    void ReleaseBeforeAnswer()
    {
        Offer(QStringLiteral("/org/freedesktop/ScreenSaver"));
        Service->IsHoldingAnswers = true;
        ScreenAwake Awake;
        Awake.Hold(nullptr, QStringLiteral("Aging run"));
        QTRY_COMPARE_WITH_TIMEOUT(Service->Inhibits.size(), 1, TimeLimit);
        Awake.Release();
        Awake.Hold(nullptr, QStringLiteral("Aging run"));
        QTRY_COMPARE_WITH_TIMEOUT(Service->Inhibits.size(), 2, TimeLimit);
        Service->AnswerHeld();
        // The first hold's cookie comes back; the second one is held.
        QTRY_COMPARE_WITH_TIMEOUT(Service->UnInhibits, QList<uint>{Service->Inhibits[0].Cookie}, TimeLimit);
        Awake.Release();
        QTRY_COMPARE_WITH_TIMEOUT(Service->UnInhibits,
                                  (QList<uint>{Service->Inhibits[0].Cookie, Service->Inhibits[1].Cookie}),
                                  TimeLimit);
    }

    // An object that goes while holding gives the cookie back.
    void GoingWhileHeld()
    {
        Offer(QStringLiteral("/org/freedesktop/ScreenSaver"));
        auto Awake = std::make_unique<ScreenAwake>();
        Awake->Hold(nullptr, QStringLiteral("Aging run"));
        QTRY_COMPARE_WITH_TIMEOUT(Service->Inhibits.size(), 1, TimeLimit);
        // A round trip on the holder's connection comes back after the answer to Inhibit, which
        // is then only waiting for the event loop.
        QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(ServiceName));
        QCoreApplication::processEvents();
        Awake.reset();
        QTRY_COMPARE_WITH_TIMEOUT(Service->UnInhibits, QList<uint>{Service->Inhibits[0].Cookie}, TimeLimit);
    }

    // Without the service there is nothing to ask: holding and releasing stay harmless.
    void WithoutService()
    {
        ScreenAwake Awake;
        Awake.Hold(nullptr, QStringLiteral("Aging run"));
        QVERIFY(Awake.IsHeld());
        QTest::qWait(200);
        Awake.Release();
        QVERIFY(!Awake.IsHeld());
    }
};

QTEST_MAIN(ScreenAwakeTest)
#include "tst_screenawake.moc"
