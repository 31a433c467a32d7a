#include "control/PatternNames.h"

#include <QList>

#include <utility>

namespace
{
const QList<std::pair<int, QString>>& Table()
{
    static const QList<std::pair<int, QString>> List = {
        {0, QStringLiteral("main")},         {1, QStringLiteral("gray")},     {2, QStringLiteral("gradient")},
        {3, QStringLiteral("grid")},         {4, QStringLiteral("point")},    {5, QStringLiteral("module")},
        {10, QStringLiteral("moving-line")}, {11, QStringLiteral("checker")}, {12, QStringLiteral("bars")},
        {13, QStringLiteral("low-gray")},    {14, QStringLiteral("border")},
    };
    return List;
}
} // namespace

namespace PatternNames
{
QStringList All()
{
    QStringList Names;
    for (const auto& Entry : Table())
        Names.append(Entry.second);
    return Names;
}

int TestModeOf(const QString& pName)
{
    for (const auto& Entry : Table())
    {
        if (Entry.second == pName)
            return Entry.first;
    }
    return -1;
}

QString NameOf(int pTestMode)
{
    for (const auto& Entry : Table())
    {
        if (Entry.first == pTestMode)
            return Entry.second;
    }
    return QString();
}
} // namespace PatternNames
