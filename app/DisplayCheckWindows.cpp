#include "app/DisplayCheck.h"

// The desktop is always there for a program that a Windows session starts.
namespace DisplayCheck
{
Finding Find(const QStringList&)
{
    return {};
}

QString Message(const Finding&)
{
    return QString();
}
} // namespace DisplayCheck
