#include "remote/RemoteServer.h"

#include "config/ConfigDocument.h"
#include "config/PanelCommands.h"
#include "config/SettingsCatalogue.h"
#include "config/SettingsTable.h"
#include "control/PatternNames.h"
#include "remote/ConnectionListener.h"
#include "remote/RemoteSettings.h"
#include "remote/RequestGuard.h"
#include "remote/RequestOrigin.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>

namespace
{
using Status = QHttpServerResponder::StatusCode;

const QString PushPath = QStringLiteral("/api/push");

QJsonObject ErrorObject(const QString& pMessage)
{
    return QJsonObject{{QStringLiteral("error"), pMessage}};
}

QByteArray Compact(const QJsonObject& pObject)
{
    return QJsonDocument(pObject).toJson(QJsonDocument::Compact);
}

// A JSON object body, or an empty document with pError set.
bool ParseObject(const QByteArray& pBody, QJsonObject* pObject, QString* pError)
{
    QJsonParseError Error{};
    const QJsonDocument Document = QJsonDocument::fromJson(pBody, &Error);
    if (Error.error != QJsonParseError::NoError || !Document.isObject())
    {
        *pError = QStringLiteral("The body must be a JSON object.");
        return false;
    }
    *pObject = Document.object();
    return true;
}

// Qt's HTTP server hands a request to the WebSocket server exactly when this holds; any other
// request, whatever its Upgrade header says, is an ordinary one and is answered as such.
bool IsUpgradeHandshake(const QHttpServerRequest& pRequest)
{
    return pRequest.value(QByteArrayLiteral("upgrade"))
                   .compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) == 0 &&
           pRequest.value(QByteArrayLiteral("connection")).toLower().contains("upgrade");
}

} // namespace

RemoteServer::RemoteServer(const ConfigDocument* pConfig, PanelCommands* pCommands, QObject* pParent)
    : QAbstractHttpServer(pParent), Config(pConfig), Commands(pCommands)
{
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &RemoteServer::NewWebSocketEvent);
}

RemoteServer::~RemoteServer()
{
    // Every phone learns at once that the server is gone; the HTTP connections go with the
    // listener, a child of the server.
    for (QWebSocket* Socket : PushSockets)
    {
        Socket->disconnect(this);
        Socket->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("Remote control switched off"));
        Socket->abort();
        const QPointer<QTcpSocket> Tcp = TcpOf.value(Socket);
        delete Socket;
        delete Tcp.data();
    }
    PushSockets.clear();
    TcpOf.clear();
    Authorised.clear();
    if (Listener != nullptr)
    {
        Listener->close();
        Listener->AbortAll();
    }
}

quint16 RemoteServer::Start(const QHostAddress& pAddress, quint16 pPort, QString* pError)
{
    Listener = new ConnectionListener(this);
    if (!Listener->listen(pAddress, pPort))
    {
        if (pError != nullptr)
            *pError = Listener->errorString();
        delete Listener;
        Listener = nullptr;
        return 0;
    }
    bind(Listener);
    return Listener->serverPort();
}

QJsonObject RemoteServer::State() const
{
    QJsonObject Object = RemoteSettings::Values(*Config);
    // Without a source, the stored test mode: the picture control shows it from its next tick on.
    const int Mode =
        ShownMode ? ShownMode()
                  : Config->GetInt(Sections::GlobalSetting, Keys::TestMode, PictureControlDefaults::TestMode);
    const QString Name = PatternNames::NameOf(Mode);
    Object.insert(QStringLiteral("showing"), Name.isEmpty() ? QJsonValue(Mode) : QJsonValue(Name));
    Object.insert(QStringLiteral("measurement"),
                  MeasurementState ? MeasurementState() : QStringLiteral("off"));
    return Object;
}

void RemoteServer::Push(const QByteArray& pState)
{
    // A copy: dropping a phone takes it out of the list at once.
    const QList<QWebSocket*> Phones = Authorised;
    for (QWebSocket* Socket : Phones)
    {
        if (Socket->bytesToWrite() > MaximumPushBacklog)
        {
            Socket->abort();
            continue;
        }
        Socket->sendTextMessage(QString::fromUtf8(pState));
        LimitBacklog(Socket);
    }
}

void RemoteServer::Answer(const QHttpServerRequest& pRequest, QTcpSocket* pSocket, int pStatus,
                          const QByteArray& pBody, const QByteArray& pType)
{
    if (RequestGuard* Guard = RequestGuard::Of(pSocket))
        Guard->SetAnswered();
    QHttpServerResponder Responder = makeResponder(pRequest, pSocket);
    Responder.writeStatusLine(Status(pStatus));
    // No Access-Control headers on purpose: a page from elsewhere gets nothing from here.
    Responder.writeHeaders({{"Content-Type", pType},
                            {"Cache-Control", "no-store"},
                            {"X-Content-Type-Options", "nosniff"},
                            {"Referrer-Policy", "no-referrer"},
                            {"Connection", "close"}});
    if (pStatus == 429)
        Responder.writeHeader("Retry-After", QByteArray::number((Gate.RemainingLockout() + 999) / 1000));
    if (pStatus == 405)
        Responder.writeHeader("Allow", pRequest.url().path() == QLatin1String("/") ? "GET" : "GET, POST");
    Responder.writeHeader("Content-Length", QByteArray::number(pBody.size()));
    Responder.writeBody(pBody);
    pSocket->disconnectFromHost();
}

void RemoteServer::AnswerError(const QHttpServerRequest& pRequest, QTcpSocket* pSocket, int pStatus,
                               const QString& pMessage)
{
    Answer(pRequest, pSocket, pStatus, Compact(ErrorObject(pMessage)));
}

bool RemoteServer::IsAuthorised(const QHttpServerRequest& pRequest) const
{
    const QByteArray Header = pRequest.value(QByteArrayLiteral("authorization")).trimmed();
    static const QByteArray Scheme = QByteArrayLiteral("bearer ");
    if (Header.size() <= Scheme.size() || Header.left(Scheme.size()).toLower() != Scheme)
        return false;
    return Gate.IsValidToken(QString::fromLatin1(Header.mid(Scheme.size()).trimmed()));
}

int RemoteServer::ListenPort() const
{
    return Listener == nullptr ? -1 : Listener->serverPort();
}

bool RemoteServer::handleRequest(const QHttpServerRequest& pRequest, QTcpSocket* pSocket)
{
    RequestGuard* Guard = RequestGuard::Of(pSocket);
    // A second request on a connection that is closing after its answer is not read.
    if (Guard == nullptr || Guard->IsAnswered())
        return true;

    const QString RequestPath = pRequest.url().path();
    const auto Method = pRequest.method();
    using Method_t = QHttpServerRequest::Method;

    const QString Refused = RequestOrigin::Refusal(pRequest, ListenPort(), pSocket);
    if (IsUpgradeHandshake(pRequest))
    {
        // The token comes as the first message: a browser cannot put it in the handshake's
        // headers. Anything else is answered by missingHandler. The connection keeps counting,
        // and its time keeps running, until its WebSocket exists.
        if (!Refused.isEmpty() || RequestPath != PushPath || Method != Method_t::Get ||
            PushSockets.size() >= MaximumPushClients)
            return false;
        Upgrades.removeIf([](const QPointer<QTcpSocket>& pTcp) { return pTcp.isNull(); });
        Upgrades.append(pSocket);
        return true;
    }
    if (!Refused.isEmpty())
    {
        AnswerError(pRequest, pSocket, 403, Refused);
        return true;
    }

    if (Method == Method_t::Options)
    {
        AnswerError(pRequest, pSocket, 405, QStringLiteral("Cross-site requests are not allowed."));
        return true;
    }
    if (RequestPath == QLatin1String("/"))
    {
        if (Method != Method_t::Get)
            AnswerError(pRequest, pSocket, 405, QStringLiteral("Only GET."));
        else
            Answer(pRequest, pSocket, 200, Page(), QByteArrayLiteral("text/html; charset=utf-8"));
        return true;
    }
    if (RequestPath == QLatin1String("/api/pair"))
    {
        if (Method != Method_t::Post)
            AnswerError(pRequest, pSocket, 405, QStringLiteral("Only POST."));
        else
            PairRequest(pRequest, pSocket);
        return true;
    }
    if (!RequestPath.startsWith(QLatin1String("/api/")))
    {
        AnswerError(pRequest, pSocket, 404, QStringLiteral("Not found."));
        return true;
    }
    // Everything else under /api/ needs a token, known path or not, so that nothing about the
    // interface is learnt without pairing.
    if (!IsAuthorised(pRequest))
    {
        AnswerError(pRequest, pSocket, 401, QStringLiteral("Pair first: the token is missing or wrong."));
        return true;
    }
    if (RequestPath == QLatin1String("/api/state"))
    {
        if (Method != Method_t::Get)
            AnswerError(pRequest, pSocket, 405, QStringLiteral("Only GET."));
        else
            Answer(pRequest, pSocket, 200, Compact(State()));
    }
    else if (RequestPath == QLatin1String("/api/settings"))
    {
        if (Method != Method_t::Post)
            AnswerError(pRequest, pSocket, 405, QStringLiteral("Only POST."));
        else
            SettingsRequest(pRequest, pSocket);
    }
    else if (RequestPath == QLatin1String("/api/command"))
    {
        if (Method != Method_t::Post)
            AnswerError(pRequest, pSocket, 405, QStringLiteral("Only POST."));
        else
            CommandRequest(pRequest, pSocket);
    }
    else if (RequestPath == PushPath)
        AnswerError(pRequest, pSocket, 426, QStringLiteral("Open a WebSocket here."));
    else
        AnswerError(pRequest, pSocket, 404, QStringLiteral("Not found."));
    return true;
}

void RemoteServer::missingHandler(const QHttpServerRequest& pRequest, QTcpSocket* pSocket)
{
    // Only refused WebSocket handshakes end here.
    if (const QString Refused = RequestOrigin::Refusal(pRequest, ListenPort(), pSocket); !Refused.isEmpty())
        AnswerError(pRequest, pSocket, 403, Refused);
    else if (pRequest.url().path() == PushPath && PushSockets.size() >= MaximumPushClients)
        AnswerError(pRequest, pSocket, 503, QStringLiteral("Too many phones are connected."));
    else
        AnswerError(pRequest, pSocket, 404, QStringLiteral("Not found."));
}

void RemoteServer::PairRequest(const QHttpServerRequest& pRequest, QTcpSocket* pSocket)
{
    QJsonObject Object;
    QString Error;
    if (!ParseObject(pRequest.body(), &Object, &Error))
    {
        AnswerError(pRequest, pSocket, 400, Error);
        return;
    }
    QString Token;
    switch (Gate.Pair(Object.value(QStringLiteral("code")).toString(), &Token))
    {
    case PairingGate::Outcome::Paired:
        Answer(pRequest, pSocket, 200, Compact(QJsonObject{{QStringLiteral("token"), Token}}));
        Q_EMIT Paired();
        break;
    case PairingGate::Outcome::WrongCode:
        AnswerError(pRequest, pSocket, 403, QStringLiteral("Wrong code."));
        break;
    case PairingGate::Outcome::LockedOut:
        AnswerError(pRequest, pSocket, 429,
                    QStringLiteral("Too many wrong codes: pairing is locked for %1 s.")
                        .arg((Gate.RemainingLockout() + 999) / 1000));
        break;
    }
}

void RemoteServer::SettingsRequest(const QHttpServerRequest& pRequest, QTcpSocket* pSocket)
{
    QJsonObject Object;
    QString Error;
    if (!ParseObject(pRequest.body(), &Object, &Error))
    {
        AnswerError(pRequest, pSocket, 400, Error);
        return;
    }
    // Every value is checked before the first one is applied.
    QList<std::pair<QString, QString>> Values;
    if (!RemoteSettings::ReadChanges(Object, *Config, &Values, &Error))
    {
        AnswerError(pRequest, pSocket, 400, Error);
        return;
    }
    if (!Commands->ApplySettings(Values, &Error))
    {
        AnswerError(pRequest, pSocket, 400, Error);
        return;
    }
    Answer(pRequest, pSocket, 200, Compact(State()));
}

void RemoteServer::CommandRequest(const QHttpServerRequest& pRequest, QTcpSocket* pSocket)
{
    QJsonObject Object;
    QString Error;
    if (!ParseObject(pRequest.body(), &Object, &Error))
    {
        AnswerError(pRequest, pSocket, 400, Error);
        return;
    }
    const QJsonValue Command = Object.value(QStringLiteral("command"));
    const QJsonValue Name = Object.value(QStringLiteral("name"));
    if (!Command.isString() || (!Name.isUndefined() && !Name.isString()))
    {
        AnswerError(pRequest, pSocket, 400, QStringLiteral("Give \"command\" (and \"name\") as text."));
        return;
    }
    if (!Commands->RunCommand(Command.toString(), Name.toString(), &Error))
    {
        AnswerError(pRequest, pSocket, 400, Error);
        return;
    }
    Answer(pRequest, pSocket, 200, Compact(State()));
}

QByteArray RemoteServer::Page() const
{
    QFile File(QStringLiteral(":/remote/index.html"));
    if (!File.open(QIODevice::ReadOnly))
        return QByteArray();
    // The page builds its controls from the table, so a new setting or picture appears on the
    // phone without touching the page.
    QJsonArray Settings;
    for (const SettingEntry& Entry : SettingsTable::Entries())
    {
        // The steps of the aging program come and go with its length; they are edited at the
        // computer, where the program is laid out, and only started and stopped from the phone.
        if (RemoteSettings::IsReadOnly(Entry.Path()) || Entry.IsPerStep())
            continue;
        QJsonObject Setting{{QStringLiteral("path"), Entry.Path()}};
        if (Entry.Type == SettingEntry::Kind::Int)
        {
            Setting.insert(QStringLiteral("type"), QStringLiteral("int"));
            Setting.insert(QStringLiteral("min"), Entry.Minimum);
            Setting.insert(QStringLiteral("max"), Entry.Maximum);
            if (!Entry.Values.isEmpty())
            {
                QJsonArray Values;
                for (const int Value : Entry.Values)
                    Values.append(Value);
                Setting.insert(QStringLiteral("values"), Values);
            }
        }
        else
            Setting.insert(QStringLiteral("type"), Entry.Type == SettingEntry::Kind::Bool
                                                       ? QStringLiteral("bool")
                                                       : QStringLiteral("text"));
        Settings.append(Setting);
    }
    const QJsonObject Table{{QStringLiteral("patterns"), QJsonArray::fromStringList(PatternNames::All())},
                            {QStringLiteral("settings"), Settings}};
    QByteArray Page = File.readAll();
    Page.replace("/*LUMICHECK_TABLE*/null", QJsonDocument(Table).toJson(QJsonDocument::Compact));
    return Page;
}

void RemoteServer::NewWebSocketEvent()
{
    while (hasPendingWebSocketConnections())
    {
        QWebSocket* Socket = nextPendingWebSocketConnection().release();
        Socket->setParent(this);
        for (const QPointer<QTcpSocket>& Tcp : std::as_const(Upgrades))
        {
            if (!Tcp.isNull() && Tcp->peerPort() == Socket->peerPort() &&
                Tcp->peerAddress() == Socket->peerAddress())
                TcpOf.insert(Socket, Tcp);
        }
        Upgrades.removeIf([this](const QPointer<QTcpSocket>& pTcp) {
            return pTcp.isNull() || std::find(TcpOf.cbegin(), TcpOf.cend(), pTcp) != TcpOf.cend();
        });
        const QPointer<QTcpSocket> Tcp = TcpOf.value(Socket);
        // Every WebSocket comes from a handshake that handleRequest let through; one that cannot be
        // told apart could not be watched.
        if (Tcp.isNull())
        {
            Socket->abort();
            Release(Socket);
            continue;
        }
        // From here on the WebSocket's own limits apply, not those of an HTTP request.
        if (RequestGuard* Guard = RequestGuard::Of(Tcp.data()))
            Guard->SetUpgraded();
        if (PushSockets.size() >= MaximumPushClients)
        {
            Socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Too many phones"));
            Release(Socket);
            continue;
        }
        Socket->setMaxAllowedIncomingFrameSize(RequestGuard::MaximumBody);
        Socket->setMaxAllowedIncomingMessageSize(RequestGuard::MaximumBody);
        PushSockets.append(Socket);
        // Qt answers every ping with a pong as it reads it: a peer that pings and never reads would
        // pile those up without end. The check runs after the WebSocket has read, as it connected
        // first.
        connect(Tcp.data(), &QIODevice::readyRead, Socket, [Socket] { LimitBacklog(Socket); });
        LimitBacklog(Socket);

        // The first message must carry a valid token, and soon; until then nothing is pushed. A
        // close frame would wait behind whatever the peer has not read, so the deadline aborts.
        auto* Deadline = new QTimer(Socket);
        Deadline->setSingleShot(true);
        connect(Deadline, &QTimer::timeout, Socket, [this, Socket] {
            if (!Authorised.contains(Socket))
                Socket->abort();
        });
        Deadline->start(AuthorisationMilliseconds);
        // A refusal says why in a close frame, and the connection goes soon whether or not the peer
        // reads it.
        auto Refuse = [Socket](QWebSocketProtocol::CloseCode pCode, const QString& pReason) {
            Socket->close(pCode, pReason);
            QTimer::singleShot(1000, Socket, &QWebSocket::abort);
        };
        connect(Socket, &QWebSocket::textMessageReceived, this,
                [this, Socket, Refuse](const QString& pMessage) {
                    if (Authorised.contains(Socket))
                        return;
                    const QJsonObject Object = QJsonDocument::fromJson(pMessage.toUtf8()).object();
                    if (!Gate.IsValidToken(Object.value(QStringLiteral("token")).toString()))
                    {
                        Refuse(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Not paired"));
                        return;
                    }
                    Authorised.append(Socket);
                    Socket->sendTextMessage(QString::fromUtf8(Compact(State())));
                });
        connect(Socket, &QWebSocket::binaryMessageReceived, Socket, [Refuse] {
            Refuse(QWebSocketProtocol::CloseCodeDatatypeNotSupported, QStringLiteral("Text only"));
        });
        connect(Socket, &QWebSocket::disconnected, this, [this, Socket] {
            PushSockets.removeOne(Socket);
            Authorised.removeOne(Socket);
            Release(Socket);
        });
    }
}

void RemoteServer::LimitBacklog(QWebSocket* pSocket)
{
    if (pSocket->bytesToWrite() > MaximumPushBacklog)
        pSocket->abort();
}

void RemoteServer::Release(QWebSocket* pSocket)
{
    // Deferred deletions run in the order they were asked for: the WebSocket, which still uses
    // its connection as it goes, before the connection.
    pSocket->deleteLater();
    const QPointer<QTcpSocket> Tcp = TcpOf.take(pSocket);
    if (!Tcp.isNull())
        Tcp->deleteLater();
}
