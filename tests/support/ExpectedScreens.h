#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

// What the screen must show for each test pattern, built pixel by pixel from the patterns'
// definitions with nothing of the program's own drawing code. Every image is Format_RGB32 on a
// black background, as large as the screen; parts of a pattern beyond the screen are cut off.
namespace ExpectedScreens
{
QImage Black(QSize pScreen);
QImage Gray(QSize pScreen, QRect pArea, QRgb pColour);
// pMode as stored in "GradientColor"
QImage Gradient(QSize pScreen, QRect pArea, int pMode);
// pMode as stored in "GridMode"
QImage Grid(QSize pScreen, QRect pArea, int pMode, int pSpace, QRgb pColour);
QImage Points(QSize pScreen, QRect pArea);
// The fill and the white frame lines, without module numbers.
QImage Modules(QSize pScreen, QRect pArea, QSize pModule, QRgb pColour);
// The banner tiled in staggered rows from the top-left corner.
QImage Banners(QSize pScreen, const QImage& pBanner);

// Distance between neighbouring slanting lines along an axis, for a line spacing.
int SlantingStep(int pSpace);

QString ColourName(QRgb pColour);
// Empty when the images agree on every pixel outside pIgnore; otherwise where they first
// differ and how many pixels do.
QString Difference(const QImage& pActual, const QImage& pExpected, const QRegion& pIgnore = QRegion());
// Empty when every pixel of pArea has pColour.
QString UniformDifference(const QImage& pActual, QRect pArea, QRgb pColour);
} // namespace ExpectedScreens
