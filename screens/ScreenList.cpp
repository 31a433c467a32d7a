/*
 * Sorts the toolkit's screens and looks them up or puts them into text. Find(), Describe() and
 * Choices() all count from Ordered(), so a printed number leads back to the same screen while the
 * set of screens and their layout stay unchanged. The pointers belong to the toolkit and are not
 * to be kept past a screen's removal.
 */
#include "screens/ScreenList.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace ScreenList
{
QList<QScreen*> Ordered()
{
    QList<QScreen*> Screens = QGuiApplication::screens();
    const QScreen* Primary = QGuiApplication::primaryScreen();
    std::stable_sort(Screens.begin(), Screens.end(), [Primary](const QScreen* pLeft, const QScreen* pRight) {
        // Decides only when exactly one of the two is primary. With A at 0,0, the primary B at
        // 1920,0 and C at 0,1080, the order is B, A, C.
        if ((pLeft == Primary) != (pRight == Primary))
            return pLeft == Primary;
        const QPoint Left = pLeft->geometry().topLeft();
        const QPoint Right = pRight->geometry().topLeft();
        if (Left.x() != Right.x())
            return Left.x() < Right.x();
        if (Left.y() != Right.y())
            return Left.y() < Right.y();
        // Mirrored screens share a corner; the name keeps their order steady.
        return pLeft->name() < pRight->name();
    });
    return Screens;
}

QScreen* FindByName(const QString& pName)
{
    // An empty name means no choice and must not match a screen that reports no name.
    if (pName.isEmpty())
        return nullptr;
    const QList<QScreen*> Screens = QGuiApplication::screens();
    const auto Found = std::find_if(Screens.begin(), Screens.end(),
                                    [&pName](const QScreen* pScreen) { return pScreen->name() == pName; });
    return Found != Screens.end() ? *Found : nullptr;
}

QScreen* Find(const QString& pNameOrNumber)
{
    if (QScreen* Named = FindByName(pNameOrNumber))
        return Named;
    bool IsNumber = false;
    const int Number = pNameOrNumber.toInt(&IsNumber);
    const QList<QScreen*> Screens = Ordered();
    // With three screens "3" gives index 2, while "0", "4" and "abc" give null.
    if (!IsNumber || Number < 1 || Number > Screens.size())
        return nullptr;
    return Screens.at(Number - 1);
}

QString Label(const QScreen* pScreen)
{
    if (pScreen == nullptr)
        return QString();
    // Size and position are in the toolkit's units, not multiplied by the device pixel ratio.
    const QRect Geometry = pScreen->geometry();
    QString Text = QStringLiteral("%1  %2 x %3 at %4,%5")
                       .arg(pScreen->name())
                       .arg(Geometry.width())
                       .arg(Geometry.height())
                       .arg(Geometry.x())
                       .arg(Geometry.y());
    if (pScreen == QGuiApplication::primaryScreen())
        Text += QStringLiteral("  ") + QCoreApplication::translate("ScreenList", "(primary)");
    return Text;
}

QStringList Describe()
{
    QStringList Lines;
    const QList<QScreen*> Screens = Ordered();
    for (int Index = 0; Index < Screens.size(); ++Index)
    {
        const QScreen* Screen = Screens.at(Index);
        const QRect Geometry = Screen->geometry();
        // The size is again the toolkit's: a screen 3840 pixels wide at ratio 2 reads 1920 here,
        // with dpr 2.00 at the end of the line.
        Lines << QStringLiteral("%1  %2  %3x%4  at %5,%6  %7  %8 Hz  dpr %9")
                     .arg(Index + 1)
                     .arg(Screen->name())
                     .arg(Geometry.width())
                     .arg(Geometry.height())
                     .arg(Geometry.x())
                     .arg(Geometry.y())
                     .arg(Screen == QGuiApplication::primaryScreen() ? QStringLiteral("primary")
                                                                     : QStringLiteral("secondary"))
                     .arg(Screen->refreshRate(), 0, 'f', 2)
                     .arg(Screen->devicePixelRatio(), 0, 'f', 2);
    }
    return Lines;
}

QStringList Choices()
{
    QStringList Accepted;
    const QList<QScreen*> Screens = Ordered();
    for (int Index = 0; Index < Screens.size(); ++Index)
        Accepted << QStringLiteral("%1  %2").arg(Index + 1).arg(Screens.at(Index)->name());
    return Accepted;
}
} // namespace ScreenList
