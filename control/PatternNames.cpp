/*
 * Translates between test modes and their names by asking TestModeTable on each call; no copy is
 * kept here, so a change to its rows shows in all three functions.
 */
#include "control/PatternNames.h"

#include "control/TestModeTable.h"

namespace PatternNames
{
QStringList All()
{
    QStringList Names;
    for (const TestModeRow& Row : TestModeTable::Rows())
        Names.append(Row.Name);
    return Names;
}

int TestModeOf(const QString& pName)
{
    const TestModeRow* Row = TestModeTable::FindName(pName);
    return Row == nullptr ? -1 : Row->Mode;
}

QString NameOf(int pTestMode)
{
    const TestModeRow* Row = TestModeTable::Find(pTestMode);
    return Row == nullptr ? QString() : Row->Name;
}
} // namespace PatternNames
