#pragma once

#include <QRect>

// The one place that measures the primary screen. Every caller reads it afresh, because the
// operator may change the desktop's resolution while the program runs.
namespace PrimaryScreen
{
QRect Geometry();
int Width();
int Height();
} // namespace PrimaryScreen
