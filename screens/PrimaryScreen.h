#pragma once

#include <QRect>

// The one place that measures the primary screen. Every caller reads it afresh, because the
// operator may change the desktop's resolution while the program runs.
namespace PrimaryScreen
{
// Where the screen is, in the window system's units.
QRect Geometry();
// Its size in its own pixels, which is what pictures and test areas measure.
int Width();
int Height();
} // namespace PrimaryScreen
