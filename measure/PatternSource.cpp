/*
 * Describes where patches come from and converts that to and from a URL. Read takes the source
 * from the settings through SettingsRules, while Parse takes it from text and checks it itself. In
 * both, port 0 stands for the protocol's own port, which ActualPort fills in when a number is
 * needed.
 */
#include "measure/PatternSource.h"

#include "config/ConfigDocument.h"
#include "config/HostName.h"
#include "config/SettingsCatalogue.h"
#include "control/SettingsRules.h"

#include <QUrl>

namespace
{
// Parse compares these with a lower-cased scheme, so they must be lower case themselves.
const QString ResolveScheme = QStringLiteral("resolve");
const QString WebScheme = QStringLiteral("web");
} // namespace

bool PatternSource::IsOn() const
{
    return Protocol != PatternProtocols::Off && !Host.isEmpty();
}

int PatternSource::ActualPort() const
{
    if (Port != 0)
        return Port;
    return Protocol == PatternProtocols::Web ? PatternProtocols::WebPort : PatternProtocols::ResolvePort;
}

QString PatternSource::Url() const
{
    // Any protocol other than web is written as resolve, even Off, so the text is meaningful only
    // for a source that is on.
    const QString Scheme = Protocol == PatternProtocols::Web ? WebScheme : ResolveScheme;
    // An IPv6 address needs its brackets back.
    const QString Shown = Host.contains(QLatin1Char(':')) ? QLatin1Char('[') + Host + QLatin1Char(']') : Host;
    return QStringLiteral("%1://%2:%3").arg(Scheme, Shown).arg(ActualPort());
}

PatternSource PatternSource::Read(const ConfigDocument* pConfig)
{
    PatternSource Source;
    Source.Protocol = SettingsRules::PatternProtocol(pConfig);
    Source.Host = SettingsRules::PatternHost(pConfig);
    Source.Port = SettingsRules::PatternPort(pConfig);
    return Source;
}

bool PatternSource::Parse(const QString& pUrl, PatternSource* pSource, QString* pError)
{
    // Strict mode refuses malformed text instead of repairing it into some other address.
    const QUrl Url(pUrl, QUrl::StrictMode);
    // Refused text goes into a line on stderr, where a line break would forge another line.
    const QString Shown = HostName::Printable(pUrl);
    const QString Scheme = Url.scheme().toLower();
    if (!Url.isValid() || (Scheme != ResolveScheme && Scheme != WebScheme))
    {
        *pError = QStringLiteral("'%1' is not resolve://HOST[:PORT] or web://HOST[:PORT]").arg(Shown);
        return false;
    }
    // The same check as the stored host's, so that both take the same hosts.
    if (HostName::Checked(Url.host()).isEmpty() || !Url.userInfo().isEmpty() ||
        (!Url.path().isEmpty() && Url.path() != QLatin1String("/")) || Url.hasQuery() || Url.hasFragment())
    {
        *pError = QStringLiteral("'%1' must name a host and at most a port, as in %2://127.0.0.1:%3")
                      .arg(Shown, Scheme)
                      .arg(Scheme == WebScheme ? PatternProtocols::WebPort : PatternProtocols::ResolvePort);
        return false;
    }
    // QUrl takes any number up to 65535 and gives -1 for none.
    if (Url.port() == 0)
    {
        *pError = QStringLiteral("'%1': the port must be from 1 to 65535").arg(Shown);
        return false;
    }
    // Filled only after every check has passed, so a refused URL leaves the caller's source
    // unchanged.
    PatternSource Source;
    Source.Protocol = Scheme == WebScheme ? PatternProtocols::Web : PatternProtocols::Resolve;
    Source.Host = HostName::Checked(Url.host());
    Source.Port = Url.port() < 0 ? 0 : Url.port();
    *pSource = Source;
    return true;
}
