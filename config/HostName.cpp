#include "config/HostName.h"

#include <QUrl>

namespace HostName
{
QString Checked(const QString& pText)
{
    const QString Text = pText.trimmed();
    if (Text.isEmpty() || Text.size() > MaximumLength + 2)
        return QString();
    // QUrl knows host names, IPv4 and IPv6 addresses and international names; in strict mode it
    // refuses anything else that a URL's host could not be, a ":port" included.
    QUrl Url;
    Url.setScheme(QStringLiteral("tcp"));
    Url.setHost(Text, QUrl::StrictMode);
    const QString Host = Url.host();
    if (!Url.isValid() || Host.isEmpty() || Host.size() > MaximumLength)
        return QString();
    return Host;
}

QString Printable(const QString& pText)
{
    constexpr int Shown = 64;
    QString Result;
    for (const QChar Character : QStringView(pText).left(Shown))
    {
        if (Character.isPrint() && Character != QLatin1Char('\\'))
            Result += Character;
        else
            Result += QStringLiteral("\\u%1").arg(Character.unicode(), 4, 16, QLatin1Char('0'));
    }
    if (pText.size() > Shown)
        Result += QStringLiteral("... (%1 characters)").arg(pText.size());
    return Result;
}
} // namespace HostName
