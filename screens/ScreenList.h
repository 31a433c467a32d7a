#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QScreen;

// Which screens are connected, in the one order the operator sees everywhere: the primary screen
// first, then the others from left to right and top to bottom. Numbers are 1-based positions in
// that order. Read afresh at every call, because screens come and go while the program runs.
namespace ScreenList
{
QList<QScreen*> Ordered();
// The connected screen of that name, or the one at that 1-based number; null if there is none.
// A name wins over a number, so a screen really called "2" stays reachable by its name.
QScreen* Find(const QString& pNameOrNumber);
// The connected screen of exactly that name, or null.
QScreen* FindByName(const QString& pName);
// "NAME  W x H at X,Y", with the primary screen marked: the panel's entry for the screen.
QString Label(const QScreen* pScreen);
// One line per screen: number, name, size, position, primary or not, refresh rate and device
// pixel ratio, for --list-screens.
QStringList Describe();
// "1 NAME", "2 NAME", ...: what --screen accepts, for messages about a value it does not.
QStringList Choices();
} // namespace ScreenList
