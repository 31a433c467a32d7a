#pragma once

#include "measure/PatchMessage.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Lumicheck as the display of a measurement program's web display server: it asks the server for
// the next pattern, and the server holds the question until it has one. Each question names the
// last answer exactly as received, which is how the server tells a new pattern from the one shown.
class WebPatternClient : public QObject
{
    Q_OBJECT

  public:
    enum class State
    {
        Off,
        Connecting,
        // The last question was answered or is being held.
        Connected,
        // Refused, broken or answered with an error status; asking again every second.
        Lost
    };
    // Only tests shorten these.
    struct Limits
    {
        int RetryMilliseconds = 1000;
        // Between the start of one question and the next.
        int SpacingMilliseconds = 50;
    };

    explicit WebPatternClient(QObject* pParent = nullptr);
    ~WebPatternClient() override;

    void SetLimits(const Limits& pLimits) { Timing = pLimits; }
    void SetArea(QSize pArea) { Area = pArea; }
    void Start(const QString& pHost, quint16 pPort);
    void Stop();

    State GetState() const { return Now; }
    bool HasPatch() const { return IsPatchKnown; }
    const Patch& LastPatch() const { return Last; }

  Q_SIGNALS:
    void StateChanged(WebPatternClient::State pState);
    void PatchReceived(const Patch& pPatch);

  private:
    void Ask();
    void AnsweredEvent(QNetworkReply* pReply);
    void AskLater(int pMilliseconds);
    void SetState(State pState);

    QNetworkAccessManager* Network = nullptr;
    QNetworkReply* Pending = nullptr;
    QTimer* AskTimer = nullptr;
    QElapsedTimer SinceAsked;
    QString Host;
    quint16 Port = 0;
    Limits Timing;
    QSize Area;
    State Now = State::Off;
    // The last answer as received, without the white space around it.
    QByteArray Current = QByteArrayLiteral("#000000");
    Patch Last;
    bool IsPatchKnown = false;
};
