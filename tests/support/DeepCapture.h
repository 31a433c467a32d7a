#pragma once

#include <QImage>
#include <QString>

// The X screen's pixels exactly as the server holds them, read with GetImage. ImageMagick's
// import and xwd keep only 8 bits a colour and, at depth 30, drop the top bits of each one; this
// keeps all 10.
namespace DeepCapture
{
// The depth of the first screen of the X server named by $DISPLAY; 0 when it cannot be reached.
int Depth();
// The root window's pixels: Format_RGB30 on a screen of depth 30, Format_RGB32 on one of 24. A null
// image with pError on a fault or another depth.
QImage Root(QString* pError = nullptr);
} // namespace DeepCapture
