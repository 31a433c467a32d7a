#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QImage>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class ConfigDocument;
class QTimer;
class RemoteServer;
class PanelCommands;

// Runs the remote control server while the stored switch is on. It watches the settings the way
// the picture control does, from the document the panel saves: it starts the server when the
// switch goes on, restarts it on another port, stops it when the switch goes off, and pushes the
// state to the phones whenever it changed, whoever changed it.
class RemoteControl : public QObject
{
    Q_OBJECT

  public:
    static constexpr int WatchInterval = 100; // ms; a change reaches the phones well within 0.5 s

    RemoteControl(const ConfigDocument* pConfig, PanelCommands* pCommands, QObject* pParent);
    ~RemoteControl() override;

    // Where to listen; all IPv4 interfaces unless a test asks for the loopback only.
    void SetListenAddress(const QHostAddress& pAddress) { ListenAddress = pAddress; }
    // Where "showing" comes from; without it, the stored test mode.
    void SetShownMode(std::function<int()> pShownMode) { ShownMode = std::move(pShownMode); }
    // Where "measurement" comes from: the state of the measurement session ("off", "connecting",
    // "connected", "lost"); without it, "off".
    void SetMeasurementState(std::function<QString()> pState) { MeasurementState = std::move(pState); }
    RemoteServer* GetServer() const { return Server; }
    quint16 GetPort() const { return Port; }
    // The page's addresses, one per non-loopback IPv4 interface (the loopback when there is none
    // or when only the loopback is listened on).
    QStringList Urls() const;

    // The non-loopback IPv4 addresses of this computer.
    static QStringList NetworkAddresses();

  Q_SIGNALS:
    // The server came up (pUrls and pCode set, pQrCode of the first address), went down (all
    // empty), or could not listen (pProblem says why).
    void ConnectionChanged(const QStringList& pUrls, const QString& pCode, const QImage& pQrCode,
                           const QString& pProblem);
    // A phone paired: the code has done its work.
    void PhonePaired();

  public Q_SLOTS:
    // Reads the switch and the port, and pushes a changed state. Runs on its own timer too.
    void WatchEvent();

  private:
    // The stored port, or the default when the stored one is no port (said once on stderr). The
    // panel reads the file first and says the same when it finds such a port there.
    int StoredPort();
    void StartServer(int pPort);
    void StopServer();

    const ConfigDocument* Config = nullptr;
    PanelCommands* Commands = nullptr;
    RemoteServer* Server = nullptr;
    QTimer* Timer = nullptr;
    QHostAddress ListenAddress = QHostAddress::AnyIPv4;
    bool IsWanted = false;
    int WantedPort = -1;
    // The last stored port that was no port, so that it is reported once.
    std::optional<int> ReportedPort;
    quint16 Port = 0;
    QByteArray LastState;
    std::function<int()> ShownMode;
    std::function<QString()> MeasurementState;
};
