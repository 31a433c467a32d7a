/*
 * Asks the toolkit on each call; with no primary screen Geometry() is an empty QRect, while
 * Width() and Height() are -1, from an invalid QSize.
 */
#include "screens/PrimaryScreen.h"

#include "screens/ScreenScale.h"

#include <QGuiApplication>
#include <QScreen>

namespace PrimaryScreen
{
QRect Geometry()
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    return Screen != nullptr ? Screen->geometry() : QRect();
}

int Width()
{
    return ScreenScale::PhysicalSize(QGuiApplication::primaryScreen()).width();
}

int Height()
{
    return ScreenScale::PhysicalSize(QGuiApplication::primaryScreen()).height();
}
} // namespace PrimaryScreen
