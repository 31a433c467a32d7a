#pragma once

#include <QImage>
#include <QString>

// Writes pictures as PNG files in one step: the file appears whole or not at all, and a file of
// the same name stays as it was when writing fails.
namespace PngFile
{
bool Write(const QImage& pImage, const QString& pFileName, QString* pError);
} // namespace PngFile
