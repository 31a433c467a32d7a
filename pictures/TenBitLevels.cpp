/*
 * Converts colour levels between bit depths through one integer rounding helper, so single levels,
 * rows and whole images agree. The image functions rewrite each pixel where it lies, as both
 * formats take 32 bits, and then relabel the image. An 8-bit level widened and rounded back comes
 * out unchanged.
 */
#include "pictures/TenBitLevels.h"

#include <QColor>
#include <QImage>

#include <array>

namespace
{
// round(pValue * pTo / pFrom) in integers, for non-negative values.
int Scale(qint64 pValue, qint64 pTo, qint64 pFrom)
{
    // Adding half the divisor rounds to nearest; doubling both sides keeps that half whole for an
    // odd pFrom. 128 from 255 to 1023 is (261888 + 255) / 510 = 514.
    return int((pValue * pTo * 2 + pFrom) / (pFrom * 2));
}
} // namespace

namespace TenBitLevels
{
int FromEight(int pValue)
{
    return Scale(qBound(0, pValue, 255), Max, 255);
}

int ToEight(int pCode)
{
    return Scale(qBound(0, pCode, Max), 255, Max);
}

int ToSixteen(int pCode)
{
    return Scale(qBound(0, pCode, Max), 65535, Max);
}

int FromBits(int pValue, int pBits)
{
    // At least one bit keeps Top at 1 or more, so Scale never divides by zero.
    const int Bits = qBound(1, pBits, 16);
    const qint64 Top = (qint64(1) << Bits) - 1;
    return Scale(qBound(qint64(0), qint64(pValue), Top), Max, Top);
}

quint32 PixelOf(const QColor& pColor)
{
    return Pixel(FromEight(pColor.red()), FromEight(pColor.green()), FromEight(pColor.blue()));
}

void Widen(QImage& pImage)
{
    static const std::array<quint32, 256> Levels = [] {
        std::array<quint32, 256> Table{};
        for (int Value = 0; Value < 256; ++Value)
            Table[Value] = quint32(FromEight(Value));
        return Table;
    }();
    if (pImage.isNull())
        return;
    const int Width = pImage.width();
    // Test pictures are long runs of one colour: a pixel like the one before is not looked up
    // again, which makes a screen-sized picture several times faster to widen.
    quint32 Last = 0;
    // Must be the widened form of Last, since leading black pixels take it without a look-up.
    quint32 Wide = 0xC0000000u;
    for (int Y = 0; Y < pImage.height(); ++Y)
    {
        auto* Row = reinterpret_cast<quint32*>(pImage.scanLine(Y));
        for (int X = 0; X < Width; ++X)
        {
            const quint32 Rgb = Row[X] & 0x00FFFFFFu;
            if (Rgb != Last)
            {
                Last = Rgb;
                // Red 128 alone becomes 514, or 0x202, and the pixel 0xE0200000.
                Wide = 0xC0000000u | Levels[Rgb >> 16 & 0xFF] << 20 | Levels[Rgb >> 8 & 0xFF] << 10 |
                       Levels[Rgb & 0xFF];
            }
            Row[X] = Wide;
        }
    }
    // The bits already have the new layout; a conversion would scale them again.
    pImage.reinterpretAsFormat(QImage::Format_RGB30);
}

void RoundLineTo8Bits(const quint32* pFrom, quint32* pTo, int pCount)
{
    static const std::array<quint8, Max + 1> Levels = [] {
        std::array<quint8, Max + 1> Table{};
        for (int Code = 0; Code <= Max; ++Code)
            Table[Code] = quint8(ToEight(Code));
        return Table;
    }();
    // Runs of one colour cost no look-up after their first pixel.
    quint32 Last = 0;
    quint32 Rounded = 0xFF000000u;
    for (int X = 0; X < pCount; ++X)
    {
        // The source pixel is read before pTo is written, which lets RoundTo8Bits pass the same
        // row twice. The mask drops the two top bits, so they neither break a run nor reach the
        // table index.
        const quint32 Pixel = pFrom[X] & 0x3FFFFFFFu;
        if (Pixel != Last)
        {
            Last = Pixel;
            Rounded = 0xFF000000u | quint32(Levels[Red(Pixel)]) << 16 | quint32(Levels[Green(Pixel)]) << 8 |
                      quint32(Levels[Blue(Pixel)]);
        }
        pTo[X] = Rounded;
    }
}

void RoundTo8Bits(QImage& pImage)
{
    if (pImage.isNull() || pImage.format() != QImage::Format_RGB30)
        return;
    for (int Y = 0; Y < pImage.height(); ++Y)
    {
        auto* Row = reinterpret_cast<quint32*>(pImage.scanLine(Y));
        RoundLineTo8Bits(Row, Row, pImage.width());
    }
    pImage.reinterpretAsFormat(QImage::Format_RGB32);
}
} // namespace TenBitLevels
