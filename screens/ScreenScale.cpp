#include "screens/ScreenScale.h"

#include <QCoreApplication>
#include <QLocale>
#include <QScreen>

#include <cmath>

namespace
{
// The compositor's own description of the output the toolkit calls pName at pGeometry: by name,
// else by position. Older compositors give no names, and XWayland names its screens itself
// (XWAYLAND0, ...) but keeps the outputs' positions.
const CompositorOutput* Match(const QString& pName, const QRect& pGeometry,
                              const std::vector<CompositorOutput>& pOutputs)
{
    for (const CompositorOutput& Output : pOutputs)
        if (!Output.Name.isEmpty() && Output.Name == pName)
            return &Output;
    for (const CompositorOutput& Output : pOutputs)
        if (Output.Position == pGeometry.topLeft())
            return &Output;
    return nullptr;
}

bool IsWhole(double pValue)
{
    return std::abs(pValue - std::round(pValue)) < 0.01;
}

QString FactorText(double pFactor)
{
    // "1.5", "1.25", "2": as a desktop's settings write scales.
    return QLocale::c().toString(std::round(pFactor * 100.0) / 100.0, 'g', 4);
}
} // namespace

namespace ScreenScale
{
int PixelRatio(const QScreen* pScreen)
{
    if (pScreen == nullptr)
        return 1;
    return qMax(1, static_cast<int>(std::lround(pScreen->devicePixelRatio())));
}

QSize PhysicalSize(const QScreen* pScreen)
{
    if (pScreen == nullptr)
        return QSize();
    return pScreen->geometry().size() * PixelRatio(pScreen);
}

Report Assess(const QString& pName, const QRect& pGeometry, double pRatio,
              const std::vector<CompositorOutput>& pOutputs, bool pIsCompositorScaling)
{
    Report Result;
    Result.ScreenName = pName;
    Result.IgnoredVariables = ScalingVariablesFromOutside();
    // A fractional ratio from the toolkit itself: pixels are resampled whatever happens next.
    if (!IsWhole(pRatio))
    {
        Result.Factor = pRatio;
        Result.IsExact = false;
        return Result;
    }
    const CompositorOutput* Output = Match(pName, pGeometry, pOutputs);
    if (Output == nullptr || pGeometry.width() <= 0)
        return Result;
    const int ModeWidth = Output->IsTurned ? Output->Mode.height() : Output->Mode.width();
    // How many output pixels one unit of the screen's geometry covers. On Wayland the window's
    // buffer is made at the whole-number ratio and the compositor scales it to this; on X11
    // inside a Wayland session the compositor scales the whole X window by it.
    const double Scale = static_cast<double>(ModeWidth) / pGeometry.width();
    const double Expected = pIsCompositorScaling ? std::round(pRatio) : 1.0;
    if (std::abs(Scale - Expected) >= 0.01)
    {
        Result.Factor = Scale;
        Result.IsExact = false;
    }
    return Result;
}

Report Assess(const QScreen* pScreen)
{
    if (pScreen == nullptr)
        return Report();
    return Assess(pScreen->name(), pScreen->geometry(), pScreen->devicePixelRatio(), ReadCompositorOutputs(),
                  IsCompositorPlacing());
}

QString Warning(const Report& pReport)
{
    QStringList Lines;
    if (!pReport.IsExact)
        Lines << QCoreApplication::translate("ScreenScale",
                                             "Screen %1 is scaled by %2: pattern pixels are not "
                                             "LED pixels. Set this screen's scale to 100 %.")
                     .arg(pReport.ScreenName, FactorText(pReport.Factor));
    if (!pReport.IgnoredVariables.isEmpty())
        Lines << QCoreApplication::translate("ScreenScale", "Scaling set outside Lumicheck is ignored: %1.")
                     .arg(pReport.IgnoredVariables.join(QStringLiteral(", ")));
    return Lines.join(QLatin1Char('\n'));
}
} // namespace ScreenScale
