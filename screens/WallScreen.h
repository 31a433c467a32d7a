#pragma once

#include <QRect>
#include <QString>

class QScreen;

// The screen the LED wall hangs on: the one place every "the screen's size" default reads.
// The wall is chosen by name, so that it survives unplugging and comes back with its screen:
// the command line's choice for this run wins over the stored one; no choice, or a name that is
// not connected, means the primary screen. Read afresh at every call.
namespace WallScreen
{
// The stored choice ("DisplaySetting" / "Screen"); empty for the primary screen.
void SetStoredName(const QString& pName);
QString StoredName();
// The choice for this run only (--screen), already resolved to a name; empty for none.
void SetOverrideName(const QString& pName);
QString OverrideName();
// The name the wall should be on: the run's choice if there is one, else the stored one.
QString ChosenName();
// True when a screen was chosen by name and no screen of that name is connected.
bool IsChosenMissing();

// The wall's screen: the chosen one if it is connected, otherwise the primary screen; null only
// while the application has no screen at all.
QScreen* Screen();
QRect Geometry();
int Width();
int Height();

// Where the operator works: with several screens one other than the wall (the primary screen, or
// the first other one when the wall is the primary); with a single screen that screen.
QScreen* OperatorScreen();
} // namespace WallScreen
