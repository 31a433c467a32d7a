/*
 * Converts a luminance in nits to a 10-bit code value. Code picks the PQ or HLG curve, takes its
 * signal between 0 and 1 and scales that to the full or the narrow range. Luminance outside a
 * curve's range is clamped first.
 */
#include "pictures/HdrSignal.h"

#include "config/SettingsCatalogue.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double PqPeakNits = 10000.0;
constexpr double M1 = 2610.0 / 16384.0;
constexpr double M2 = 2523.0 / 4096.0 * 128.0;
constexpr double C1 = 3424.0 / 4096.0;
constexpr double C2 = 2413.0 / 4096.0 * 32.0;
constexpr double C3 = 2392.0 / 4096.0 * 32.0;

constexpr double HlgA = 0.17883277;
constexpr double HlgB = 1.0 - 4.0 * HlgA;
constexpr double HlgSystemGamma = 1.2;

constexpr double FullTop = 1023.0;
constexpr double NarrowBlack = 64.0;
constexpr double NarrowWhite = 940.0;
} // namespace

namespace HdrSignal
{
double PqSignal(double pNits)
{
    const double Y = std::clamp(pNits / PqPeakNits, 0.0, 1.0);
    const double Power = std::pow(Y, M1);
    return std::pow((C1 + C2 * Power) / (1.0 + C3 * Power), M2);
}

double HlgSignal(double pNits)
{
    // The inverse OOTF for R = G = B: the scene light that the display shows at pNits.
    const double Scene = std::pow(std::clamp(pNits / HlgPeakNits, 0.0, 1.0), 1.0 / HlgSystemGamma);
    if (Scene <= 1.0 / 12.0)
        return std::sqrt(3.0 * Scene);
    // This offset makes the two branches meet: at a scene light of 1/12 both give 0.5.
    const double C = 0.5 - HlgA * std::log(4.0 * HlgA);
    return std::min(1.0, HlgA * std::log(12.0 * Scene - HlgB) + C);
}

int Code(int pTransfer, double pNits, bool pIsNarrowRange)
{
    const double Signal = pTransfer == HdrTransfers::Hlg ? HlgSignal(pNits) : PqSignal(pNits);
    // A signal of 0.5 gives 502 in narrow range; in full range it gives 511.5, which rounds to
    // 512.
    const double Code =
        pIsNarrowRange ? NarrowBlack + Signal * (NarrowWhite - NarrowBlack) : Signal * FullTop;
    return static_cast<int>(std::lround(Code));
}
} // namespace HdrSignal
