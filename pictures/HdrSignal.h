#pragma once

// The 10-bit code that makes an HDR wall show a given luminance, for a white signal (equal red,
// green and blue), from the two transfer functions of HDR video:
//
// PQ (SMPTE ST 2084): absolute; Y = L / 10000 nits, and
//   E' = ((c1 + c2 * Y^m1) / (1 + c3 * Y^m1))^m2 with
//   m1 = 2610 / 16384, m2 = 2523 / 4096 * 128, c1 = 3424 / 4096, c2 = 2413 / 4096 * 32,
//   c3 = 2392 / 4096 * 32.
// HLG (ITU-R BT.2100): relative to the display's peak, taken as the standard's nominal 1000 nits
//   with a system gamma of 1.2. The display luminance goes back to scene light through the
//   inverse OOTF, which for a white signal is Ys = (Ld / 1000)^(1 / 1.2), and then through the
//   OETF: E' = sqrt(3 * E) for E <= 1/12, else a * ln(12 * E - b) + c, with a = 0.17883277,
//   b = 1 - 4a, c = 0.5 - a * ln(4a). Above 1000 nits the signal stays at its top.
//
// The signal E' (0 to 1) becomes a code: round(E' * 1023) at full range, or round(64 + E' * 876)
// at narrow range (64 to 940), the same for both transfers.
namespace HdrSignal
{
// The display peak that HLG's signal is relative to.
constexpr double HlgPeakNits = 1000.0;

// The signal E', 0 to 1, for a luminance in nits; luminances outside the transfer's range are
// taken at its nearest end.
double PqSignal(double pNits);
double HlgSignal(double pNits);
// The 10-bit code for pNits under the transfer (HdrTransfers; anything but Hlg reads as Pq).
int Code(int pTransfer, double pNits, bool pIsNarrowRange);
} // namespace HdrSignal
