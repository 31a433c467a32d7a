#pragma once

#include "export/VideoSignal.h"

#include <QImage>

// The planes a video encoder is given, made from a frame by the program's own rules, so that no
// conversion of the toolkit's or of the encoder's library rounds, dithers or narrows a level.
namespace VideoPlanes
{
// One pixel in Y'CbCr, each component at the signal's bits.
struct YCbCr
{
    int Luma = 0;
    int Blue = 0;
    int Red = 0;
};

// The Y'CbCr of an R'G'B' pixel at pSignal.Bits. The matrix is BT.709 for SDR and BT.2020
// (non-constant luminance) for HDR. SDR frames hold full-range levels and go to narrow range, as
// players expect of SDR video. HDR codes keep their range: full-range codes stay at full range,
// narrow-range ones at narrow range, so that white 940 stays 940. Results are rounded and kept
// within the bits.
YCbCr ToYCbCr(int pRed, int pGreen, int pBlue, const VideoSignal& pSignal);

// The components of a pixel of pFrame at its own bits: Format_RGB30 at 10, any other at 8.
int BitsOf(const QImage& pFrame);

// Writes a Format_RGB30 frame as three planes of 16-bit little-endian samples in the order G, B,
// R (GStreamer's GBR_10LE), rows pStride bytes apart.
void WriteGbr10(const QImage& pFrame, uchar* pGreen, uchar* pBlue, uchar* pRed, int pStride);

// Writes a frame as full-resolution Y', Cb and Cr planes by ToYCbCr, rows pStride bytes apart:
// one byte a sample at 8 bits (GStreamer's Y444), 16-bit little-endian ones at 10 (Y444_10LE).
// The frame's own bits must be the signal's.
void WriteYCbCr(const QImage& pFrame, const VideoSignal& pSignal, uchar* pLuma, uchar* pBlue, uchar* pRed,
                int pStride);
} // namespace VideoPlanes
