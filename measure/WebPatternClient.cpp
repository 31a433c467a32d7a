#include "measure/WebPatternClient.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>

WebPatternClient::WebPatternClient(QObject* pParent) : QObject(pParent)
{
    Network = new QNetworkAccessManager(this);
    // The measurement program is on this computer or the local network; a proxy from the
    // environment would answer held questions in its own time.
    Network->setProxy(QNetworkProxy::NoProxy);
    AskTimer = new QTimer(this);
    AskTimer->setSingleShot(true);
    // Never sooner than the spacing the servers expect.
    AskTimer->setTimerType(Qt::PreciseTimer);
    connect(AskTimer, &QTimer::timeout, this, &WebPatternClient::Ask);
}

WebPatternClient::~WebPatternClient()
{
    blockSignals(true);
    Stop();
}

void WebPatternClient::Start(const QString& pHost, quint16 pPort)
{
    Stop();
    Host = pHost;
    Port = pPort;
    Current = QByteArrayLiteral("#000000");
    SetState(State::Connecting);
    Ask();
}

void WebPatternClient::Stop()
{
    AskTimer->stop();
    SetState(State::Off);
    if (Pending != nullptr)
    {
        QNetworkReply* Reply = Pending;
        Pending = nullptr;
        Reply->disconnect(this);
        Reply->abort();
        Reply->deleteLater();
    }
}

void WebPatternClient::Ask()
{
    if (Now == State::Off || Pending != nullptr)
        return;
    // Built from its encoded form, so that the last answer goes out exactly as encoded here.
    const QByteArray Target = QByteArrayLiteral("http://") + QUrl::toAce(Host) + ':' +
                              QByteArray::number(Port) + WebPattern::RequestPath(Current);
    QNetworkRequest Request(QUrl::fromEncoded(Target, QUrl::StrictMode));
    // The server holds the question for as long as the pattern stays; no time limit.
    Request.setTransferTimeout(0);
    Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    SinceAsked.start();
    Pending = Network->get(Request);
    connect(Pending, &QNetworkReply::finished, this, [this, Reply = Pending] { AnsweredEvent(Reply); });
    // A question the server holds counts as connected from the moment it went out.
    connect(Pending, &QNetworkReply::requestSent, this, [this] { SetState(State::Connected); });
}

void WebPatternClient::AnsweredEvent(QNetworkReply* pReply)
{
    if (pReply != Pending)
        return;
    Pending = nullptr;
    pReply->deleteLater();
    const int Status = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (pReply->error() != QNetworkReply::NoError || Status != 200)
    {
        if (Now != State::Lost)
        {
            std::fprintf(
                stderr,
                "lumicheck: measurement: the web display server at %s:%u does not answer (%s); asking "
                "again every second\n",
                qPrintable(Host), Port, qPrintable(pReply->errorString()));
            std::fflush(stderr);
        }
        SetState(State::Lost);
        AskLater(Timing.RetryMilliseconds);
        return;
    }
    SetState(State::Connected);
    // Answers are a few bytes; anything longer is no pattern.
    const QByteArray Answer = pReply->read(4096).trimmed();
    Patch Received;
    QString Error;
    if (WebPattern::Parse(Answer, Area, &Received, &Error))
    {
        Current = Answer;
        Last = Received;
        IsPatchKnown = true;
        Q_EMIT PatchReceived(Last);
    }
    else
    {
        std::fprintf(stderr, "lumicheck: measurement: the web display server sent no pattern: %s\n",
                     qPrintable(Error));
        std::fflush(stderr);
    }
    AskLater(static_cast<int>(std::max<qint64>(0, Timing.SpacingMilliseconds - SinceAsked.elapsed())));
}

void WebPatternClient::AskLater(int pMilliseconds)
{
    if (Now != State::Off)
        AskTimer->start(pMilliseconds);
}

void WebPatternClient::SetState(State pState)
{
    if (Now == pState)
        return;
    Now = pState;
    Q_EMIT StateChanged(Now);
}
