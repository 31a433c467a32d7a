#include "measure/WebPatternClient.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <cstdio>

WebPatternClient::WebPatternClient(QObject* pParent) : PatchSource(pParent)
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
    SinceAnswered.invalidate();
    LastFailure.clear();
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
        Forget(Reply);
        Reply->abort();
    }
}

void WebPatternClient::Ask()
{
    if (Now == State::Off || Pending != nullptr)
        return;
    // A timer may be called a little early by the system's rounding; the server must not see it.
    if (SinceAnswered.isValid() && SinceAnswered.elapsed() < Timing.SpacingMilliseconds)
    {
        AskLater(static_cast<int>(Timing.SpacingMilliseconds - SinceAnswered.elapsed()));
        return;
    }
    // Built from its encoded form, so that the last answer goes out exactly as encoded here.
    const QByteArray Target = QByteArrayLiteral("http://") + QUrl::toAce(Host) + ':' +
                              QByteArray::number(Port) + WebPattern::RequestPath(Current);
    QNetworkRequest Request(QUrl::fromEncoded(Target, QUrl::StrictMode));
    // The server holds the question for as long as the pattern stays; no time limit.
    Request.setTransferTimeout(0);
    Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    Body.clear();
    Pending = Network->get(Request);
    // Qt keeps no more of the answer than this before it stops reading the connection, and we
    // take it all at every arrival: what the program holds stays small whatever the server sends.
    Pending->setReadBufferSize(64 * 1024);
    connect(Pending, &QNetworkReply::readyRead, this, [this, Reply = Pending] { ArrivedEvent(Reply); });
    connect(Pending, &QNetworkReply::finished, this, [this, Reply = Pending] { AnsweredEvent(Reply); });
    // A question the server holds counts as connected from the moment it went out.
    connect(Pending, &QNetworkReply::requestSent, this, [this] { SetState(State::Connected); });
}

void WebPatternClient::Collect(QNetworkReply* pReply)
{
    // Counted after Qt has unpacked a compressed answer, since that is what would be kept.
    Body += pReply->read(ResolveMessage::MaximumLength + 1 - Body.size());
}

void WebPatternClient::Forget(QNetworkReply* pReply)
{
    if (pReply == Pending)
        Pending = nullptr;
    Body.clear();
    Body.squeeze();
    pReply->disconnect(this);
    pReply->deleteLater();
}

void WebPatternClient::ArrivedEvent(QNetworkReply* pReply)
{
    if (pReply != Pending)
        return;
    Collect(pReply);
    if (Body.size() <= static_cast<qsizetype>(ResolveMessage::MaximumLength))
        return;
    Forget(pReply);
    pReply->abort();
    SinceAnswered.start();
    Fail(QStringLiteral("long"),
         QStringLiteral("the web display server at %1:%2 sent an answer longer than %3 bytes; the "
                        "request is aborted and made again every second")
             .arg(Host)
             .arg(Port)
             .arg(ResolveMessage::MaximumLength));
    SetState(State::Lost);
    AskLater(Timing.RetryMilliseconds);
}

void WebPatternClient::AnsweredEvent(QNetworkReply* pReply)
{
    if (pReply != Pending)
        return;
    SinceAnswered.start();
    const int Status = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError Error = pReply->error();
    const QString ErrorText = pReply->errorString();
    Collect(pReply);
    const QByteArray Answer = Body.trimmed();
    const bool IsTooLong = Body.size() > static_cast<qsizetype>(ResolveMessage::MaximumLength);
    Forget(pReply);
    if (Status != 200 || Error != QNetworkReply::NoError || IsTooLong)
    {
        if (IsTooLong)
            Fail(QStringLiteral("long"),
                 QStringLiteral("the web display server at %1:%2 sent an answer longer than %3 bytes; "
                                "asking again every second")
                     .arg(Host)
                     .arg(Port)
                     .arg(ResolveMessage::MaximumLength));
        else if (Status != 0 && Status != 200)
            // Any other status, a redirection or "no content" included, brings no pattern.
            Fail(QStringLiteral("status %1").arg(Status),
                 QStringLiteral("the web display server at %1:%2 answered %3; asking again every second")
                     .arg(Host)
                     .arg(Port)
                     .arg(Status));
        else
            Fail(QStringLiteral("error %1").arg(static_cast<int>(Error)),
                 QStringLiteral("the web display server at %1:%2 does not answer (%3); asking again every "
                                "second")
                     .arg(Host)
                     .arg(Port)
                     .arg(ErrorText));
        SetState(State::Lost);
        AskLater(Timing.RetryMilliseconds);
        return;
    }
    SetState(State::Connected);
    Patch Received;
    QString Problem;
    if (WebPattern::Parse(Answer, Area, &Received, &Problem))
    {
        LastFailure.clear();
        Current = Answer;
        Deliver(Received);
    }
    else
    {
        Fail(QStringLiteral("pattern"), QStringLiteral("the web display server at %1:%2 sent no pattern: %3")
                                            .arg(Host)
                                            .arg(Port)
                                            .arg(Problem));
    }
    AskLater(Timing.SpacingMilliseconds);
}

void WebPatternClient::AskLater(int pMilliseconds)
{
    if (Now != State::Off)
        AskTimer->start(pMilliseconds);
}

void WebPatternClient::Fail(const QString& pKind, const QString& pText)
{
    if (pKind == LastFailure)
        return;
    LastFailure = pKind;
    std::fprintf(stderr, "lumicheck: measurement: %s\n", qPrintable(pText));
    std::fflush(stderr);
}
