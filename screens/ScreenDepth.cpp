/*
 * Answers 10 only for depth 30 on the xcb platform; a null screen gives 8.
 */
#include "screens/ScreenDepth.h"

#include <QGuiApplication>
#include <QScreen>

namespace ScreenDepth
{
int BitsPerColour(const QScreen* pScreen)
{
    if (pScreen == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return 8;
    return pScreen->depth() == 30 ? 10 : 8;
}
} // namespace ScreenDepth
