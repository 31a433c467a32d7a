#include "remote/RequestOrigin.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>

namespace
{
// The host of a Host header without its port ("[::1]:8080" gives "::1"), and the port, 80 when
// none is given. False when the header cannot be read.
bool SplitHost(const QByteArray& pHost, QString* pName, int* pPort)
{
    QByteArray Name = pHost;
    QByteArray Port;
    if (pHost.startsWith('['))
    {
        const qsizetype Close = pHost.indexOf(']');
        if (Close < 0)
            return false;
        Name = pHost.mid(1, Close - 1);
        const QByteArray Rest = pHost.mid(Close + 1);
        if (!Rest.isEmpty() && !Rest.startsWith(':'))
            return false;
        Port = Rest.mid(1);
    }
    else if (const qsizetype Colon = pHost.lastIndexOf(':'); Colon >= 0)
    {
        Name = pHost.left(Colon);
        Port = pHost.mid(Colon + 1);
    }
    bool IsNumber = true;
    *pPort = Port.isEmpty() ? 80 : Port.toInt(&IsNumber);
    *pName = QString::fromLatin1(Name).toLower();
    return IsNumber && !Name.isEmpty();
}

bool IsOwnHost(const QByteArray& pHost, int pListenPort, QTcpSocket* pSocket)
{
    QString Name;
    int Port = 0;
    if (!SplitHost(pHost, &Name, &Port) || pListenPort < 0 || Port != pListenPort)
        return false;
    if (Name == QLatin1String("localhost"))
        return true;
    // An address only: a name could be one that a page elsewhere has pointed at this computer.
    const QHostAddress Address(Name);
    if (Address.isNull())
        return false;
    if (pSocket != nullptr && Address.isEqual(pSocket->localAddress()))
        return true;
    const QList<QHostAddress> Own = QNetworkInterface::allAddresses();
    return std::any_of(Own.cbegin(), Own.cend(),
                       [&Address](const QHostAddress& pOwn) { return Address.isEqual(pOwn); });
}

} // namespace

namespace RequestOrigin
{
QString Refusal(const QHttpServerRequest& pRequest, int pListenPort, QTcpSocket* pSocket)
{
    const QByteArray Host = pRequest.value(QByteArrayLiteral("host")).trimmed();
    if (!IsOwnHost(Host, pListenPort, pSocket))
        return QStringLiteral("Open the address the program shows: this server answers only for its own "
                              "addresses.");
    // A preflight carries nothing and is refused as such.
    if (pRequest.method() == QHttpServerRequest::Method::Options)
        return QString();
    // A browser names the page a request comes from; only the page served here may act. A request
    // without an Origin does not come from a web page.
    const QByteArray Origin = pRequest.value(QByteArrayLiteral("origin")).trimmed();
    if (!Origin.isEmpty())
    {
        QString Name;
        int Port = 0;
        SplitHost(Host, &Name, &Port);
        const QUrl Url(QString::fromLatin1(Origin), QUrl::StrictMode);
        if (!Url.isValid() || Url.scheme() != QLatin1String("http") || Url.host() != Name ||
            Url.port(80) != Port || !Url.path().isEmpty())
            return QStringLiteral("Requests from other web pages are not allowed.");
    }
    // Only JSON, which a page elsewhere cannot send here without asking first; a plain form or
    // text post is refused before it is read, so it cannot count as a pairing try.
    if (pRequest.method() == QHttpServerRequest::Method::Post)
    {
        const QByteArray Type = pRequest.value(QByteArrayLiteral("content-type"));
        const qsizetype Parameters = Type.indexOf(';');
        if ((Parameters < 0 ? Type : Type.left(Parameters)).trimmed().toLower() != "application/json")
            return QStringLiteral("Send the body as application/json.");
    }
    return QString();
}
} // namespace RequestOrigin
