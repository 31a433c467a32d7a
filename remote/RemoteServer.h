#pragma once

#include "remote/PairingGate.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QPointer>

#include <functional>
#include <utility>

class ConfigDocument;
class ConnectionListener;
class QWebSocket;
class PanelCommands;

// The remote control's HTTP interface and push channel for one run of the server: the page, the
// pairing, the state, settings and commands, and a WebSocket per phone that is told every change.
// It reads the settings from the document and changes them only through the settings path.
// Deleting it closes every connection and forgets the code and every token.
class RemoteServer : public QAbstractHttpServer
{
    Q_OBJECT

  public:
    static constexpr int MaximumPushClients = 16;
    static constexpr int AuthorisationMilliseconds = 5000;
    // A socket that stops reading is dropped rather than letting its pushes, or the answers to its
    // own pings, pile up.
    static constexpr qint64 MaximumPushBacklog = 1024 * 1024;

    RemoteServer(const ConfigDocument* pConfig, PanelCommands* pCommands, QObject* pParent);
    ~RemoteServer() override;

    // The port listened on, 0 when listening failed (pError says why).
    quint16 Start(const QHostAddress& pAddress, quint16 pPort, QString* pError);
    QString GetCode() const { return Gate.GetCode(); }
    PairingGate& GetGate() { return Gate; }
    int PushClients() const { return int(Authorised.size()); }

    // Where "showing" comes from; without it, the stored test mode.
    void SetShownMode(std::function<int()> pShownMode) { ShownMode = std::move(pShownMode); }
    // Where "measurement" comes from: the state of the measurement session ("off", "connecting",
    // "connected", "lost"); without it, "off".
    void SetMeasurementState(std::function<QString()> pState) { MeasurementState = std::move(pState); }
    // Every catalogued setting as "Section/Key", plus "showing" and "measurement".
    QJsonObject State() const;
    // Sends the state to every authorised phone.
    void Push(const QByteArray& pState);

  Q_SIGNALS:
    // A phone gave the right code.
    void Paired();

  protected:
    bool handleRequest(const QHttpServerRequest& pRequest, QTcpSocket* pSocket) override;
    void missingHandler(const QHttpServerRequest& pRequest, QTcpSocket* pSocket) override;

  private:
    void Answer(const QHttpServerRequest& pRequest, QTcpSocket* pSocket, int pStatus, const QByteArray& pBody,
                const QByteArray& pType = QByteArrayLiteral("application/json"));
    void AnswerError(const QHttpServerRequest& pRequest, QTcpSocket* pSocket, int pStatus,
                     const QString& pMessage);
    bool IsAuthorised(const QHttpServerRequest& pRequest) const;
    // The port the server listens on, -1 before it does.
    int ListenPort() const;
    void PairRequest(const QHttpServerRequest& pRequest, QTcpSocket* pSocket);
    void SettingsRequest(const QHttpServerRequest& pRequest, QTcpSocket* pSocket);
    void CommandRequest(const QHttpServerRequest& pRequest, QTcpSocket* pSocket);
    QByteArray Page() const;
    void NewWebSocketEvent();
    void Release(QWebSocket* pSocket);
    // Aborts a socket whose peer has stopped reading what is written to it.
    static void LimitBacklog(QWebSocket* pSocket);

    const ConfigDocument* Config = nullptr;
    PanelCommands* Commands = nullptr;
    ConnectionListener* Listener = nullptr;
    PairingGate Gate;
    QList<QWebSocket*> PushSockets;
    QList<QWebSocket*> Authorised;
    // The TCP connection under each WebSocket: the WebSocket does not own it, so it is released
    // here after its WebSocket.
    QList<QPointer<QTcpSocket>> Upgrades;
    QHash<QWebSocket*, QPointer<QTcpSocket>> TcpOf;
    std::function<int()> ShownMode;
    std::function<QString()> MeasurementState;
};
