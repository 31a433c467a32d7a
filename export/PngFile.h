#pragma once

#include <QImage>
#include <QString>

// Writes pictures as PNG files in one step: the file appears whole or not at all, and a file of
// the same name stays as it was when writing fails. A picture of 10 bits a colour
// (QImage::Format_RGB30) is written with 16 bits a colour, each level c as round(c·65535/1023), so
// that reading the file gives every level back exactly.
namespace PngFile
{
bool Write(const QImage& pImage, const QString& pFileName, QString* pError);
} // namespace PngFile
