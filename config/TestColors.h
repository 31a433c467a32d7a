#pragma once

// The numbers the settings document stores for the colours and modes of the gray, gradient and
// grid tests. The numbers are the file's format and never change; the names say what they mean
// wherever the panel, the picture control or a picture switches on them.
namespace GrayColors
{
enum : int
{
    Red = 0,
    Green = 1,
    Blue = 2,
    White = 3,
    // 4 and 5 have no meaning; a reader shows them as red.
    Custom = 6
};
} // namespace GrayColors

namespace GradientColors
{
enum : int
{
    Red = 0,
    Green = 1,
    Blue = 2,
    White = 3,
    // Red and green ramps in turn, then red, green and blue.
    RedGreen = 4,
    RedGreenBlue = 5
};
} // namespace GradientColors

// How many of the three stored grid colours take turns.
namespace GridColors
{
enum : int
{
    OneColor = 1,
    TwoColor = 2,
    ThreeColor = 3
};
} // namespace GridColors

namespace GridModes
{
enum : int
{
    HorizontalLine = 0,
    VerticalLine = 1,
    RightSlanting = 2,
    LeftSlanting = 3,
    GridLine = 4,
    SlantingGrid = 5
};
} // namespace GridModes
