#include "screens/ScreenAwakeDBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifdef LUMICHECK_HAVE_QT_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace
{
#ifdef LUMICHECK_HAVE_QT_DBUS
const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Interface = QStringLiteral("org.freedesktop.ScreenSaver");
// The path the freedesktop paper names, then the one older desktops used.
const QString Paths[] = {QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")};
constexpr int PathCount = 2;
// An answer later than this is no longer waited for; the screen saver service answers at once.
constexpr int AnswerTimeLimit = 2000; // ms

// Whether a session bus can be reached without starting one: with no address given, the bus
// library would start a bus of its own for the X display (autolaunch), which outlives the program.
bool IsBusThere()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return QDBusConnection::sessionBus().isConnected();
    const QString RuntimeDirectory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (RuntimeDirectory.isEmpty() ||
        !QFileInfo::exists(QDir(RuntimeDirectory).filePath(QStringLiteral("bus"))))
        return false;
    return QDBusConnection::sessionBus().isConnected();
}
#endif
} // namespace

ScreenAwakeDBus::ScreenAwakeDBus(QObject* pParent) : QObject(pParent) {}

ScreenAwakeDBus::~ScreenAwakeDBus()
{
    Release();
}

void ScreenAwakeDBus::Hold(const QString& pReason)
{
    if (IsHolding)
        return;
    IsHolding = true;
    Reason = pReason;
    ++HoldCount;
#ifdef LUMICHECK_HAVE_QT_DBUS
    if (IsBusThere())
        Inhibit(0, HoldCount);
#endif
}

void ScreenAwakeDBus::Release()
{
    if (!IsHolding)
        return;
    IsHolding = false;
    if (HasCookie)
        UnInhibit(CookiePath, Cookie);
    HasCookie = false;
}

void ScreenAwakeDBus::Inhibit(int pPathIndex, quint64 pHold)
{
#ifdef LUMICHECK_HAVE_QT_DBUS
    QDBusMessage Call =
        QDBusMessage::createMethodCall(Service, Paths[pPathIndex], Interface, QStringLiteral("Inhibit"));
    const QString Name = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("lumicheck")
                                                                       : QCoreApplication::applicationName();
    Call << Name << Reason;
    auto* Watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(Call, AnswerTimeLimit), this);
    connect(Watcher, &QDBusPendingCallWatcher::finished, this, [this, Watcher, pPathIndex, pHold] {
        Watcher->deleteLater();
        const QDBusPendingReply<uint> Reply = *Watcher;
        if (Reply.isError())
        {
            // No such object at this path: the older one may have it. No service, no bus: nothing
            // to ask.
            if (Reply.error().type() == QDBusError::UnknownObject ||
                Reply.error().type() == QDBusError::UnknownMethod)
            {
                if (pPathIndex + 1 < PathCount && pHold == HoldCount && IsHolding)
                    Inhibit(pPathIndex + 1, pHold);
            }
            return;
        }
        if (pHold != HoldCount || !IsHolding || HasCookie)
        {
            UnInhibit(pPathIndex, Reply.value());
            return;
        }
        HasCookie = true;
        Cookie = Reply.value();
        CookiePath = pPathIndex;
    });
#else
    Q_UNUSED(pPathIndex)
    Q_UNUSED(pHold)
#endif
}

void ScreenAwakeDBus::UnInhibit(int pPathIndex, uint pCookie)
{
#ifdef LUMICHECK_HAVE_QT_DBUS
    QDBusMessage Call =
        QDBusMessage::createMethodCall(Service, Paths[pPathIndex], Interface, QStringLiteral("UnInhibit"));
    Call << pCookie;
    // Sent without waiting for the answer, which says nothing worth knowing.
    Call.setAutoStartService(false);
    QDBusConnection::sessionBus().send(Call);
#else
    Q_UNUSED(pPathIndex)
    Q_UNUSED(pCookie)
#endif
}
