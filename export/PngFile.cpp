#include "export/PngFile.h"

#include <QImageWriter>
#include <QSaveFile>

namespace PngFile
{
bool Write(const QImage& pImage, const QString& pFileName, QString* pError)
{
    QSaveFile File(pFileName);
    if (!File.open(QIODevice::WriteOnly))
    {
        *pError = File.errorString();
        return false;
    }
    QImageWriter Writer(&File, "png");
    if (!Writer.write(pImage))
    {
        *pError = Writer.errorString();
        File.cancelWriting();
        return false;
    }
    if (!File.commit())
    {
        *pError = File.errorString();
        return false;
    }
    return true;
}
} // namespace PngFile
