#pragma once

#include <QString>

class ConfigDocument;

// Which measurement program sends the patches, and where it listens: the "PatternGenerator"
// settings, or the command line's --pattern-generator for one run.
struct PatternSource
{
    // PatternProtocols: off, Resolve or web display.
    int Protocol = 0;
    QString Host;
    // 0 for the protocol's own port.
    int Port = 0;

    // A protocol and a host: something to connect to.
    bool IsOn() const;
    // The port connected to: the stored one, or else the protocol's own.
    int ActualPort() const;
    // "resolve://host:port" or "web://host:port", as the command line takes it.
    QString Url() const;
    bool operator==(const PatternSource& pOther) const
    {
        return Protocol == pOther.Protocol && Host == pOther.Host && Port == pOther.Port;
    }
    bool operator!=(const PatternSource& pOther) const { return !(*this == pOther); }

    // As the panel reads the settings: an unknown protocol is off, a bad port the protocol's own,
    // a host that is no host name or IP address unset.
    static PatternSource Read(const ConfigDocument* pConfig);
    // Reads "resolve://HOST[:PORT]" or "web://HOST[:PORT]"; false with the reason in pError for
    // anything else (another scheme, no host name or IP address, a port outside 1 to 65535, a path
    // or a query).
    static bool Parse(const QString& pUrl, PatternSource* pSource, QString* pError);
};
