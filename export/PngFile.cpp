#include "export/PngFile.h"

#include "export/ExportCancel.h"

#include <QCoreApplication>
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
    // A small picture is still in the file's buffer here. The disk only refuses it at the flush,
    // and commit would not notice: it would rename an empty file over the old one.
    if (!File.flush() || File.error() != QFileDevice::NoError)
    {
        *pError = File.errorString();
        File.cancelWriting();
        return false;
    }
    if (ExportCancel::IsRequested())
    {
        *pError = QCoreApplication::translate("PngFile", "cancelled");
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
