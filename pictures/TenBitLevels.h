#pragma once

#include <QtGlobal>

class QColor;
class QImage;

// Levels at 10 bits a colour, and the conversions between bit depths. The program computes them
// itself, as written here, and never leaves them to the toolkit's image conversions, which copy
// or drop bits and so differ from these in up to 170 of the 1024 codes.
namespace TenBitLevels
{
constexpr int Max = 1023;

// round(v * 1023 / 255): 255 is 1023, 128 is 514.
int FromEight(int pValue);
// round(c * 255 / 1023).
int ToEight(int pCode);
// round(c * 65535 / 1023), which a 16-bit file keeps and gives back exactly.
int ToSixteen(int pCode);
// round(v * 1023 / (2^bits - 1)) for a value of 1 to 16 bits.
int FromBits(int pValue, int pBits);

// One pixel of a QImage::Format_RGB30 image.
constexpr quint32 Pixel(int pRed, int pGreen, int pBlue)
{
    return 0xC0000000u | quint32(pRed) << 20 | quint32(pGreen) << 10 | quint32(pBlue);
}
// The pixel of an 8-bit colour, each component by FromEight.
quint32 PixelOf(const QColor& pColor);
constexpr int Red(quint32 pPixel)
{
    return int(pPixel >> 20 & 0x3FF);
}
constexpr int Green(quint32 pPixel)
{
    return int(pPixel >> 10 & 0x3FF);
}
constexpr int Blue(quint32 pPixel)
{
    return int(pPixel & 0x3FF);
}

// Turns a Format_RGB32 image into a Format_RGB30 one in place, each component by FromEight.
void Widen(QImage& pImage);
// Turns a Format_RGB30 image into a Format_RGB32 one in place, each component by ToEight: what a
// screen of 8 bits a colour is given of a 10-bit picture.
void RoundTo8Bits(QImage& pImage);
// pCount pixels of Format_RGB30 from pFrom as Format_RGB32 pixels into pTo, each component by
// ToEight; the two may be the same.
void RoundLineTo8Bits(const quint32* pFrom, quint32* pTo, int pCount);
} // namespace TenBitLevels
