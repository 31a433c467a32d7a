#pragma once

#include <QString>

// A host that the program connects to, as the operator names it: a host name or an IP address,
// and nothing else. The command line's URL and the stored settings are checked the same way, so
// that a value with a port, a path, a line break or thousands of characters never reaches a
// connection or a line on stderr.
namespace HostName
{
// The longest name the DNS carries.
constexpr int MaximumLength = 253;
// pText as a host, without white space around it, an IPv6 address without its brackets; an empty
// string when pText is not a host.
QString Checked(const QString& pText);
// pText as a line on stderr can show it: control characters escaped and the length cut, since a
// value that is refused may hold anything.
QString Printable(const QString& pText);
} // namespace HostName
