#pragma once

#include <QImage>
#include <QString>

// A QR code drawn by libqrencode: black modules on white with the standard quiet zone of four
// modules, each module pModuleSize pixels square. A null image when the text cannot be encoded.
namespace QrCode
{
QImage Image(const QString& pText, int pModuleSize);
} // namespace QrCode
