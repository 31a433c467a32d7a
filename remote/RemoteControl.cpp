#include "remote/RemoteControl.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/SettingsRules.h"
#include "remote/QrCode.h"
#include "remote/RemoteServer.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QTimer>

#include <cstdio>

namespace
{
constexpr int PanelModuleSize = 3;

QLoggingCategory::CategoryFilter PreviousFilter = nullptr;
QtMessageHandler PreviousHandler = nullptr;

// Qt's HTTP server can write whole requests, headers and all, to its debug channel; a token
// must never reach a log, so those messages stay off whatever the environment asks. Its
// warnings are about what strangers sent (a WebSocket handshake that was turned away), which
// the server has answered already: they would only fill the operator's terminal.
void QuietHttpServer(QLoggingCategory* pCategory)
{
    if (PreviousFilter != nullptr)
        PreviousFilter(pCategory);
    if (qstrcmp(pCategory->categoryName(), "qt.httpserver") == 0)
    {
        pCategory->setEnabled(QtDebugMsg, false);
        pCategory->setEnabled(QtInfoMsg, false);
        pCategory->setEnabled(QtWarningMsg, false);
    }
}

// Qt's WebSocket server reads a handshake it was handed on a later turn of the event loop; when
// the peer has hung up by then, it peeks into the closed connection and says so. That one
// message, and only it, is left out.
void QuietClosedHandshake(QtMsgType pType, const QMessageLogContext& pContext, const QString& pMessage)
{
    if (pType == QtWarningMsg && pMessage == QLatin1String("QIODevice::peek (QTcpSocket): device not open"))
        return;
    if (PreviousHandler != nullptr)
        PreviousHandler(pType, pContext, pMessage);
}
} // namespace

RemoteControl::RemoteControl(const ConfigDocument* pConfig, PanelCommands* pCommands, QObject* pParent)
    : QObject(pParent), Config(pConfig), Commands(pCommands)
{
    static const bool IsFilterInstalled = [] {
        PreviousFilter = QLoggingCategory::installFilter(&QuietHttpServer);
        PreviousHandler = qInstallMessageHandler(&QuietClosedHandshake);
        return true;
    }();
    Q_UNUSED(IsFilterInstalled);
    Timer = new QTimer(this);
    Timer->setInterval(WatchInterval);
    connect(Timer, &QTimer::timeout, this, &RemoteControl::WatchEvent);
    Timer->start();
}

RemoteControl::~RemoteControl()
{
    delete Server;
    Server = nullptr;
}

QStringList RemoteControl::NetworkAddresses()
{
    QStringList Addresses;
    for (const QNetworkInterface& Interface : QNetworkInterface::allInterfaces())
    {
        const auto Flags = Interface.flags();
        if (!Flags.testFlag(QNetworkInterface::IsUp) || !Flags.testFlag(QNetworkInterface::IsRunning) ||
            Flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& Entry : Interface.addressEntries())
        {
            const QHostAddress Address = Entry.ip();
            if (Address.protocol() == QAbstractSocket::IPv4Protocol && !Address.isLoopback())
                Addresses.append(Address.toString());
        }
    }
    return Addresses;
}

QStringList RemoteControl::Urls() const
{
    if (Server == nullptr)
        return {};
    QStringList Addresses;
    if (!ListenAddress.isLoopback())
        Addresses = NetworkAddresses();
    if (Addresses.isEmpty())
        Addresses.append(QStringLiteral("127.0.0.1"));
    QStringList Result;
    for (const QString& Address : Addresses)
        Result.append(QStringLiteral("http://%1:%2").arg(Address).arg(Port));
    return Result;
}

void RemoteControl::WatchEvent()
{
    if (Config == nullptr)
        return;
    const bool IsOn =
        Config->GetBool(Sections::RemoteControl, Keys::IsEnabled, PanelDefaults::IsRemoteEnabled);
    const int WantPort = StoredPort();
    if (IsOn != IsWanted || (IsOn && WantPort != WantedPort))
    {
        IsWanted = IsOn;
        WantedPort = WantPort;
        StopServer();
        if (IsOn)
            StartServer(WantPort);
    }
    if (Server == nullptr)
        return;
    const QByteArray State = QJsonDocument(Server->State()).toJson(QJsonDocument::Compact);
    if (State != LastState)
    {
        LastState = State;
        Server->Push(State);
    }
}

int RemoteControl::StoredPort()
{
    int BadPort = -1;
    const int Port = SettingsRules::RemotePort(Config, &BadPort);
    if (BadPort != -1 && ReportedPort != BadPort)
    {
        ReportedPort = BadPort;
        SettingsRules::ReportBadPort(BadPort);
    }
    return Port;
}

void RemoteControl::StartServer(int pPort)
{
    QString Problem;
    if (pPort < 0 || pPort > 65535)
        Problem = QStringLiteral("not a port");
    else
    {
        Server = new RemoteServer(Config, Commands, this);
        Server->SetShownMode(ShownMode);
        Server->SetMeasurementState(MeasurementState);
        connect(Server, &RemoteServer::Paired, this, &RemoteControl::PhonePaired);
        Port = Server->Start(ListenAddress, quint16(pPort), &Problem);
        if (Port == 0)
        {
            delete Server;
            Server = nullptr;
        }
    }
    if (Server == nullptr)
    {
        std::fprintf(stderr, "Remote control: cannot listen on port %d: %s\n", pPort, qPrintable(Problem));
        Q_EMIT ConnectionChanged({}, QString(), QImage(), Problem);
        return;
    }
    LastState = QJsonDocument(Server->State()).toJson(QJsonDocument::Compact);
    const QStringList Addresses = Urls();
    // The one line an operator without the panel in view needs; the code is meant to be read.
    std::printf("Remote control: %s  code %s\n", qPrintable(Addresses.first()),
                qPrintable(Server->GetCode()));
    std::fflush(stdout);
    Q_EMIT ConnectionChanged(Addresses, Server->GetCode(), QrCode::Image(Addresses.first(), PanelModuleSize),
                             QString());
}

void RemoteControl::StopServer()
{
    if (Server == nullptr)
        return;
    delete Server;
    Server = nullptr;
    Port = 0;
    LastState.clear();
    Q_EMIT ConnectionChanged({}, QString(), QImage(), QString());
}
