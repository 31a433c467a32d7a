/*
 * Finds out whether a display answers by opening real connections to its socket and closing them
 * at once. Find takes the platform list from the arguments, then the environment, then a default,
 * and tries the entries in order until one can be reached. Each failed try leaves a phrase, and
 * Message joins these into the sentence for the operator.
 */
#include "app/DisplayCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// Free functions have no class to give tr() its context, so it is named here.
QString Tr(const char* pText)
{
    return QCoreApplication::translate("DisplayCheck", pText);
}

// A forwarded display over ssh that nobody answers must not keep the operator waiting long.
constexpr int ConnectTimeoutMs = 3000;

bool ConnectLocal(const QByteArray& pPath, bool pIsAbstract)
{
    // The zeroed structure supplies the zero byte that begins an abstract name as well as the one
    // that ends a file path.
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    const int Offset = pIsAbstract ? 1 : 0;
    // A path that does not fit is refused rather than cut short, which would test a different
    // socket.
    if (pPath.size() + Offset >= static_cast<qsizetype>(sizeof(Address.sun_path)))
        return false;
    std::memcpy(Address.sun_path + Offset, pPath.constData(), static_cast<size_t>(pPath.size()));
    // In an abstract name each byte counts, so no closing zero may be included; a file path
    // includes it. For "/tmp/.X11-unix/X0", 17 characters long, either form adds 18 bytes to the
    // offset.
    const socklen_t Length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + Offset + pPath.size() +
                                                    (pIsAbstract ? 0 : 1));
    const int Socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Socket < 0)
        return false;
    const bool IsConnected = ::connect(Socket, reinterpret_cast<const sockaddr*>(&Address), Length) == 0;
    ::close(Socket);
    return IsConnected;
}

bool ConnectTcp(const QByteArray& pHost, int pPort)
{
    addrinfo Hints{};
    // The address family stays open, so the lookup may return both IPv4 and IPv6 addresses.
    Hints.ai_socktype = SOCK_STREAM;
    addrinfo* Found = nullptr;
    if (::getaddrinfo(pHost.constData(), QByteArray::number(pPort).constData(), &Hints, &Found) != 0)
        return false;
    bool IsConnected = false;
    // A name can have several addresses and the first that answers is enough. The time limit
    // applies to each address, so two silent ones take twice as long.
    for (addrinfo* Each = Found; Each != nullptr && !IsConnected; Each = Each->ai_next)
    {
        // Non-blocking, so that connect() returns at once and poll() can limit the wait.
        const int Socket = ::socket(Each->ai_family, Each->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (Socket < 0)
            continue;
        if (::connect(Socket, Each->ai_addr, Each->ai_addrlen) == 0)
            IsConnected = true;
        else if (errno == EINPROGRESS)
        {
            pollfd Wait{Socket, POLLOUT, 0};
            int Error = 0;
            socklen_t Size = sizeof(Error);
            // A socket also becomes writable when the attempt has failed, so SO_ERROR has to
            // confirm that it succeeded.
            IsConnected = ::poll(&Wait, 1, ConnectTimeoutMs) == 1 &&
                          ::getsockopt(Socket, SOL_SOCKET, SO_ERROR, &Error, &Size) == 0 && Error == 0;
        }
        ::close(Socket);
    }
    ::freeaddrinfo(Found);
    return IsConnected;
}

// An X display name: [host]:number[.screen], where no host (or "unix") means this machine.
bool CanReachX(const QString& pDisplay)
{
    // The host part takes as much as it can, so the last colon that fits separates the number:
    // "localhost:10.0" gives host "localhost" and display 10. The screen number plays no part in
    // the connection.
    static const QRegularExpression Form(QStringLiteral("^(.*):(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch Match = Form.match(pDisplay);
    if (!Match.hasMatch())
        return false;
    const QString Host = Match.captured(1);
    const int Number = Match.captured(2).toInt();
    if (Host.isEmpty() || Host == QLatin1String("unix"))
    {
        // A local server may listen on the abstract name, on the socket file or on both, so either
        // one answering is enough.
        const QByteArray Path = QByteArrayLiteral("/tmp/.X11-unix/X") + QByteArray::number(Number);
        return ConnectLocal(Path, true) || ConnectLocal(Path, false);
    }
    // A display name that begins with a path is a socket of its own (as launchd gives them).
    if (Host.startsWith(QLatin1Char('/')))
        return ConnectLocal(QFile::encodeName(Host + QLatin1Char(':') + Match.captured(2)), false);
    // X servers listen on TCP port 6000 plus the display number, so display 10 is tried on port
    // 6010.
    return ConnectTcp(Host.toLocal8Bit(), 6000 + Number);
}

bool CanReachWayland(const QString& pName)
{
    // This variable hands over a connection that is already open, so there is no socket name to
    // try.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    if (QDir::isAbsolutePath(pName))
        return ConnectLocal(QFile::encodeName(pName), false);
    // A name that is not an absolute path is relative to the session's runtime folder; without
    // that folder there is nowhere to look.
    const QString Runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (Runtime.isEmpty())
        return false;
    return ConnectLocal(QFile::encodeName(Runtime + QLatin1Char('/') + pName), false);
}

// The value that follows a toolkit option such as -platform, in either of its spellings.
QString ToolkitValue(const QStringList& pArguments, const QString& pName)
{
    // The last occurrence wins. The loop stops one short of the end, so an option without a value
    // is passed over instead of reading beyond the list.
    QString Value;
    for (int Index = 1; Index + 1 < pArguments.size(); ++Index)
    {
        if (pArguments[Index] == QLatin1Char('-') + pName ||
            pArguments[Index] == QStringLiteral("--") + pName)
            Value = pArguments[Index + 1];
    }
    return Value;
}
} // namespace

namespace DisplayCheck
{
Finding Find(const QStringList& pArguments)
{
    Finding Found;
    // Finding starts out as reachable; here that has to be proved by one of the entries.
    Found.IsReachable = false;

    QString Platforms = ToolkitValue(pArguments, QStringLiteral("platform"));
    if (!Platforms.isEmpty())
        Found.Looked.append(Tr("-platform is %1").arg(Platforms));
    else if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        Platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
        Found.Looked.append(Tr("QT_QPA_PLATFORM is %1").arg(Platforms));
    }
    else
    {
        // As the program chooses when nothing is set: Wayland first, then X11.
        Platforms = QStringLiteral("wayland;xcb");
    }

    // Several entries can mean the same display: in "wayland;wayland-egl" the second is skipped,
    // so it is neither tried nor reported twice.
    bool IsXLooked = false;
    bool IsWaylandLooked = false;
    for (const QString& Entry : Platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    {
        // An entry may carry parameters after a colon, and only the part before it names the
        // platform: "xcb:name=value" is looked at as "xcb".
        const QString Name = Entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (Name == QLatin1String("xcb"))
        {
            if (IsXLooked)
                continue;
            IsXLooked = true;
            // The option goes before the environment variable, and Source remembers which of them
            // was used so that the message names the right one.
            const QString FromOption = ToolkitValue(pArguments, QStringLiteral("display"));
            const QString Display = FromOption.isEmpty() ? qEnvironmentVariable("DISPLAY") : FromOption;
            const QString Source =
                FromOption.isEmpty() ? QStringLiteral("DISPLAY") : QStringLiteral("-display");
            if (Display.isEmpty())
                Found.Looked.append(Tr("%1 is not set").arg(Source));
            else if (CanReachX(Display))
                Found.IsReachable = true;
            else
                Found.Looked.append(Tr("%1 is %2, which cannot be reached").arg(Source, Display));
        }
        else if (Name.startsWith(QLatin1String("wayland")))
        {
            if (IsWaylandLooked)
                continue;
            IsWaylandLooked = true;
            const QString Socket = qEnvironmentVariable("WAYLAND_DISPLAY");
            // Only a platform asked for by name tries the compositor's default socket.
            if (Socket.isEmpty() && Platforms == QLatin1String("wayland;xcb"))
                Found.Looked.append(Tr("WAYLAND_DISPLAY is not set"));
            else if (CanReachWayland(Socket.isEmpty() ? QStringLiteral("wayland-0") : Socket))
                Found.IsReachable = true;
            else
                Found.Looked.append(Socket.isEmpty()
                                        ? Tr("WAYLAND_DISPLAY is not set and wayland-0 cannot be reached")
                                        : Tr("WAYLAND_DISPLAY is %1, which cannot be reached").arg(Socket));
        }
        else
        {
            // Platforms that draw into memory, a frame buffer or a remote viewer need no display
            // of ours, and an unknown one is the toolkit's to report.
            Found.IsReachable = true;
        }
        if (Found.IsReachable)
            break;
    }
    // Phrases may have been gathered before an entry succeeded, such as the choice of platform or
    // an earlier failure; they only explain a failure, so success drops them.
    if (Found.IsReachable)
        Found.Looked.clear();
    return Found;
}

QString Message(const Finding& pFinding)
{
    // With nothing set at all, the brackets hold "WAYLAND_DISPLAY is not set; DISPLAY is not set",
    // in the order tried.
    return Tr("there is no display to show the test patterns on (%1). Start Lumicheck in a desktop "
              "session, or write the pictures to a file: --export FILE --size WxH needs no display.")
        .arg(pFinding.Looked.join(QStringLiteral("; ")));
}
} // namespace DisplayCheck
