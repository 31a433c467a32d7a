/*
 * Asks the toolkit for the primary screen's geometry at each call; without a screen, width and
 * height are 0.
 */
#include "app/PrimaryScreen.h"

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
    return Geometry().width();
}

int Height()
{
    return Geometry().height();
}
} // namespace PrimaryScreen
