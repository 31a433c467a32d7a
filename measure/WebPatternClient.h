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
// An answer is a few bytes; one that grows past ResolveMessage::MaximumLength is cut off as it
// arrives, so no server can make the program hold more than that. A failure is said once on
// stderr, and again only after a pattern came or the failure changed its kind, since a broken
// server would otherwise fill the terminal twenty lines a second.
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
        // From the arrival of one answer to the next question, so that the server never sees two
        // questions closer than this, however long it held the first.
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
    void ArrivedEvent(QNetworkReply* pReply);
    void AnsweredEvent(QNetworkReply* pReply);
    // Reads what pReply holds into Body, up to one byte past the longest answer.
    void Collect(QNetworkReply* pReply);
    void Forget(QNetworkReply* pReply);
    void AskLater(int pMilliseconds);
    void SetState(State pState);
    // Says pText on stderr unless the last failure said was of the same pKind.
    void Fail(const QString& pKind, const QString& pText);

    QNetworkAccessManager* Network = nullptr;
    QNetworkReply* Pending = nullptr;
    QTimer* AskTimer = nullptr;
    // Since the last answer arrived; invalid before the first.
    QElapsedTimer SinceAnswered;
    // The answer so far.
    QByteArray Body;
    // The kind of the failure said last; empty after a pattern came.
    QString LastFailure;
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
