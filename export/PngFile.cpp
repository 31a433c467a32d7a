#include "export/PngFile.h"

#include "export/ExportCancel.h"
#include "pictures/TenBitLevels.h"

#include <QBuffer>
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

// PNG's CRC-32 (ISO 3309) of a chunk's type and data.
quint32 ChunkCrc(const QByteArray& pBytes)
{
    quint32 Crc = 0xFFFFFFFFu;
    for (const char Byte : pBytes)
    {
        Crc ^= quint8(Byte);
        for (int Bit = 0; Bit < 8; ++Bit)
            Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
    }
    return ~Crc;
}

void AppendBigEndian(QByteArray& pTo, quint32 pValue)
{
    for (int Shift = 24; Shift >= 0; Shift -= 8)
        pTo.append(char(pValue >> Shift & 0xFF));
}

// The cICP chunk of an HDR signal, in the code points of ITU-T H.273: primaries 9 (BT.2020),
// transfer 16 (PQ) or 18 (HLG), matrix 0 (RGB, the only one PNG allows) and the full-range flag.
QByteArray ColourChunk(const VideoSignal& pSignal)
{
    QByteArray Body("cICP");
    Body.append(char(9));
    Body.append(char(pSignal.Curve == VideoSignal::Transfer::Hlg ? 18 : 16));
    Body.append(char(0));
    Body.append(char(pSignal.IsNarrowRange ? 0 : 1));
    QByteArray Chunk;
    AppendBigEndian(Chunk, 4);
    Chunk.append(Body);
    AppendBigEndian(Chunk, ChunkCrc(Body));
    return Chunk;
}

// The PNG signature and the header chunk come first, always 8 + 25 bytes; the colour chunk must
// come before the image data.
constexpr qsizetype HeaderEnd = 8 + 25;
} // namespace

namespace PngFile
{
bool Write(const QImage& pImage, const QString& pFileName, QString* pError, const VideoSignal& pSignal)
{
    const QImage Written = pImage.format() == QImage::Format_RGB30 ? SixteenBits(pImage) : pImage;
    QSaveFile File(pFileName);
    if (!File.open(QIODevice::WriteOnly))
    {
        *pError = File.errorString();
        return false;
    }
    if (!pSignal.IsHdr())
    {
        QImageWriter Writer(&File, "png");
        if (!Writer.write(Written))
        {
            // The writer only knows that its device refused the bytes ("Unknown error"); the
            // file knows why, a full disk say, and that is what the operator can act on.
            *pError = File.error() != QFileDevice::NoError ? File.errorString() : Writer.errorString();
            File.cancelWriting();
            return false;
        }
    }
    else
    {
        // The writer knows no such chunk: it goes in after the header of the file made in memory.
        QBuffer Memory;
        Memory.open(QIODevice::WriteOnly);
        QImageWriter Writer(&Memory, "png");
        if (!Writer.write(Written))
        {
            *pError = Writer.errorString();
            File.cancelWriting();
            return false;
        }
        QByteArray Bytes = Memory.buffer();
        Bytes.insert(HeaderEnd, ColourChunk(pSignal));
        if (File.write(Bytes) != Bytes.size())
        {
            *pError = File.errorString();
            File.cancelWriting();
            return false;
        }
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
