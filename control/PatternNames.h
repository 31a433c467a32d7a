#pragma once

#include <QString>
#include <QStringList>

// The names of the test modes as the command line and the remote interface spell them, as the
// table of test modes gives them.
namespace PatternNames
{
// Every name, in test-mode order.
QStringList All();
// The test mode of a name, or -1 for an unknown one.
int TestModeOf(const QString& pName);
// The name of a test mode, or an empty string for a mode without a picture.
QString NameOf(int pTestMode);
} // namespace PatternNames
