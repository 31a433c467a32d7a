#pragma once

#include "export/VideoSignal.h"

#include <QImage>
#include <QString>

// Writes pictures as PNG files in one step: the file appears whole or not at all, and a file of
// the same name stays as it was when writing fails. A picture of 10 bits a colour
// (QImage::Format_RGB30) is written with 16 bits a colour, each level c as round(c·65535/1023), so
// that reading the file gives every level back exactly. A picture of an HDR signal carries a cICP
// chunk (BT.2020, PQ or HLG, full or narrow range), which HDR-aware viewers read.
namespace PngFile
{
bool Write(const QImage& pImage, const QString& pFileName, QString* pError,
           const VideoSignal& pSignal = VideoSignal());
} // namespace PngFile
