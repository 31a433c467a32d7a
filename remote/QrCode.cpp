/*
 * Turns text into a picture by drawing each dark module of the encoded symbol as a square block of
 * pixels, shifted inwards by the quiet zone.
 */
#include "remote/QrCode.h"

#include <qrencode.h>

#include <memory>

namespace
{
constexpr int QuietZone = 4;
} // namespace

namespace QrCode
{
QImage Image(const QString& pText, int pModuleSize)
{
    if (pModuleSize < 1)
        return QImage();
    const QByteArray Text = pText.toUtf8();
    // The C library allocates the symbol, so QRcode_free has to release it on every return path.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> Code(
        QRcode_encodeString(Text.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!Code)
        return QImage();
    // The margin counts on both sides: a 21-module symbol becomes 29 modules, or 87 pixels at size
    // 3.
    const int Modules = Code->width + 2 * QuietZone;
    QImage Result(Modules * pModuleSize, Modules * pModuleSize, QImage::Format_RGB32);
    // A new QImage is uninitialised; this fill supplies the margin and the light modules the loop
    // skips.
    Result.fill(Qt::white);
    const QRgb Black = qRgb(0, 0, 0);
    for (int Y = 0; Y < Code->width; ++Y)
    {
        for (int X = 0; X < Code->width; ++X)
        {
            // Bit 0 of each byte is the module's colour; the other bits describe its role.
            if ((Code->data[Y * Code->width + X] & 1) == 0)
                continue;
            for (int Row = 0; Row < pModuleSize; ++Row)
            {
                QRgb* Line = reinterpret_cast<QRgb*>(Result.scanLine((Y + QuietZone) * pModuleSize + Row));
                for (int Column = 0; Column < pModuleSize; ++Column)
                    Line[(X + QuietZone) * pModuleSize + Column] = Black;
            }
        }
    }
    return Result;
}
} // namespace QrCode
