#pragma once

#include "measure/PatchSource.h"

#include <QElapsedTimer>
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
//
// Connected is the last question answered or being held; Lost is a question refused, broken or
// answered with an error status, after which the client asks again every second.
class WebPatternClient : public PatchSource
{
    Q_OBJECT

  public:
    struct Limits : PatchSource::Limits
    {
        // From the arrival of one answer to the next question, so that the server never sees two
        // questions closer than this, however long it held the first.
        int SpacingMilliseconds = 50;
    };

    explicit WebPatternClient(QObject* pParent = nullptr);
    ~WebPatternClient() override;

    void SetLimits(const Limits& pLimits) { Timing = pLimits; }
    void Start(const QString& pHost, quint16 pPort);
    void Stop();

  private:
    void Ask();
    void ArrivedEvent(QNetworkReply* pReply);
    void AnsweredEvent(QNetworkReply* pReply);
    // Reads what pReply holds into Body, up to one byte past the longest answer.
    void Collect(QNetworkReply* pReply);
    void Forget(QNetworkReply* pReply);
    void AskLater(int pMilliseconds);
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
    Limits Timing;
    // The last answer as received, without the white space around it.
    QByteArray Current = QByteArrayLiteral("#000000");
};
