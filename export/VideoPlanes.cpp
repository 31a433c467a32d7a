/*
 * Splits a frame's pixels into three separate planes of full resolution: green, blue and red with
 * their 10-bit levels unchanged, or luma and two chroma planes that ToYCbCr computes. The signal
 * chooses the arithmetic: without HDR, full-range codes go in and narrow-range ones come out by
 * the BT.709 weights; HDR takes BT.2020 and has the same range on both sides. The caller provides
 * the planes, which share one stride in bytes.
 */
#include "export/VideoPlanes.h"

#include "pictures/TenBitLevels.h"

#include <algorithm>
#include <cmath>

namespace
{
// The luma weights of red and blue; green's is what is left of 1.
struct Matrix
{
    double Red;
    double Blue;
};
constexpr Matrix Bt709{0.2126, 0.0722};
constexpr Matrix Bt2020{0.2627, 0.0593};

// Rounds to the nearest code and holds it within 0 to pMax, which narrow-range input beyond black
// or white can overstep.
int Limited(double pValue, int pMax)
{
    return std::clamp(static_cast<int>(std::lround(pValue)), 0, pMax);
}

void Put16(uchar* pTo, int pValue)
{
    // Little-endian whatever the machine.
    pTo[0] = uchar(pValue & 0xFF);
    pTo[1] = uchar(pValue >> 8);
}
} // namespace

namespace VideoPlanes
{
YCbCr ToYCbCr(int pRed, int pGreen, int pBlue, const VideoSignal& pSignal)
{
    const int Max = (1 << pSignal.Bits) - 1;
    // Scales the 8-bit range limits to the signal's depth: 1 at 8 bits, 4 at 10, where black 16
    // becomes 64 and white 235 becomes 940.
    const double Step = double(1 << (pSignal.Bits - 8));
    const Matrix Weights = pSignal.IsHdr() ? Bt2020 : Bt709;
    const bool IsNarrowIn = pSignal.IsHdr() && pSignal.IsNarrowRange;
    const bool IsNarrowOut = !pSignal.IsHdr() || pSignal.IsNarrowRange;

    // The signal from 0 to 1 (beyond it for narrow-range codes under black or over white).
    const auto Signal = [&](int pCode) {
        return IsNarrowIn ? (pCode - 16.0 * Step) / (219.0 * Step) : double(pCode) / Max;
    };
    const double Red = Signal(pRed);
    const double Green = Signal(pGreen);
    const double Blue = Signal(pBlue);
    const double Luma = Weights.Red * Red + (1.0 - Weights.Red - Weights.Blue) * Green + Weights.Blue * Blue;
    // The divisors bring chroma to -0.5 to 0.5: pure blue in BT.709 has luma 0.0722, so 0.9278 /
    // 1.8556 = 0.5.
    const double ChromaBlue = (Blue - Luma) / (2.0 * (1.0 - Weights.Blue));
    const double ChromaRed = (Red - Luma) / (2.0 * (1.0 - Weights.Red));

    if (IsNarrowOut)
        return {Limited(16.0 * Step + 219.0 * Step * Luma, Max),
                Limited(128.0 * Step + 224.0 * Step * ChromaBlue, Max),
                Limited(128.0 * Step + 224.0 * Step * ChromaRed, Max)};
    // At 10 bits the middle is 512, and a chroma of 0.5 comes to 1023.5, which Limited holds at
    // 1023.
    const double Middle = double(1 << (pSignal.Bits - 1));
    return {Limited(Max * Luma, Max), Limited(Middle + Max * ChromaBlue, Max),
            Limited(Middle + Max * ChromaRed, Max)};
}

int BitsOf(const QImage& pFrame)
{
    return pFrame.format() == QImage::Format_RGB30 ? 10 : 8;
}

void WriteGbr10(const QImage& pFrame, uchar* pGreen, uchar* pBlue, uchar* pRed, int pStride)
{
    for (int Y = 0; Y < pFrame.height(); ++Y)
    {
        const auto* From = reinterpret_cast<const quint32*>(pFrame.constScanLine(Y));
        // The offset is widened before multiplying, so that a large frame cannot overflow an int.
        uchar* Green = pGreen + qsizetype(Y) * pStride;
        uchar* Blue = pBlue + qsizetype(Y) * pStride;
        uchar* Red = pRed + qsizetype(Y) * pStride;
        for (int X = 0; X < pFrame.width(); ++X)
        {
            Put16(Green + 2 * X, TenBitLevels::Green(From[X]));
            Put16(Blue + 2 * X, TenBitLevels::Blue(From[X]));
            Put16(Red + 2 * X, TenBitLevels::Red(From[X]));
        }
    }
}

void WriteYCbCr(const QImage& pFrame, const VideoSignal& pSignal, uchar* pLuma, uchar* pBlue, uchar* pRed,
                int pStride)
{
    const bool IsTenBit = pFrame.format() == QImage::Format_RGB30;
    const int Size = pSignal.Bits > 8 ? 2 : 1;
    // Test pictures are long runs of one colour: a pixel like the one before costs no arithmetic.
    quint32 Last = 0;
    YCbCr Value;
    bool IsKnown = false;
    for (int Y = 0; Y < pFrame.height(); ++Y)
    {
        const auto* From = reinterpret_cast<const quint32*>(pFrame.constScanLine(Y));
        uchar* Luma = pLuma + qsizetype(Y) * pStride;
        uchar* Blue = pBlue + qsizetype(Y) * pStride;
        uchar* Red = pRed + qsizetype(Y) * pStride;
        for (int X = 0; X < pFrame.width(); ++X)
        {
            // The bits above the colours are masked off, so that they cannot make equal colours
            // look different.
            const quint32 Pixel = From[X] & (IsTenBit ? 0x3FFFFFFFu : 0x00FFFFFFu);
            // Last starts as 0, which is also black: without IsKnown a black first pixel would
            // pass for one already converted.
            if (!IsKnown || Pixel != Last)
            {
                Value = IsTenBit ? ToYCbCr(TenBitLevels::Red(Pixel), TenBitLevels::Green(Pixel),
                                           TenBitLevels::Blue(Pixel), pSignal)
                                 : ToYCbCr(qRed(Pixel), qGreen(Pixel), qBlue(Pixel), pSignal);
                Last = Pixel;
                IsKnown = true;
            }
            if (Size == 2)
            {
                Put16(Luma + 2 * X, Value.Luma);
                Put16(Blue + 2 * X, Value.Blue);
                Put16(Red + 2 * X, Value.Red);
            }
            else
            {
                Luma[X] = uchar(Value.Luma);
                Blue[X] = uchar(Value.Blue);
                Red[X] = uchar(Value.Red);
            }
        }
    }
}
} // namespace VideoPlanes
