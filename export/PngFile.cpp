#include "export/PngFile.h"

#include "export/ExportCancel.h"
#include "pictures/TenBitLevels.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <QSaveFile>

namespace
{
// The toolkit's own conversion copies bits instead of scaling; the levels are the program's.
QImage SixteenBits(const QImage& pImage)
{
    QImage Wide(pImage.size(), QImage::Format_RGBX64);
    for (int Y = 0; Y < pImage.height(); ++Y)
    {
        const auto* From = reinterpret_cast<const quint32*>(pImage.constScanLine(Y));
        auto* To = reinterpret_cast<QRgba64*>(Wide.scanLine(Y));
        for (int X = 0; X < pImage.width(); ++X)
            To[X] = QRgba64::fromRgba64(quint16(TenBitLevels::ToSixteen(TenBitLevels::Red(From[X]))),
                                        quint16(TenBitLevels::ToSixteen(TenBitLevels::Green(From[X]))),
                                        quint16(TenBitLevels::ToSixteen(TenBitLevels::Blue(From[X]))), 65535);
    }
    return Wide;
}
} // namespace

namespace PngFile
{
bool Write(const QImage& pImage, const QString& pFileName, QString* pError)
{
    const QImage Written = pImage.format() == QImage::Format_RGB30 ? SixteenBits(pImage) : pImage;
    QSaveFile File(pFileName);
    if (!File.open(QIODevice::WriteOnly))
    {
        *pError = File.errorString();
        return false;
    }
    QImageWriter Writer(&File, "png");
    if (!Writer.write(Written))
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
