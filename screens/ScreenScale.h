#pragma once

#include "screens/PixelScaling.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class QScreen;

// How the pixels the program paints reach a screen. Pictures are made at the screen's physical
// size and handed to the window at its device pixel ratio; that is exact only when the ratio is
// a whole number and the compositor shows the window's buffer unscaled. Where it cannot be
// exact, the program says so in plain words and keeps working.
namespace ScreenScale
{
struct Report
{
    QString ScreenName;
    // Output pixels per pattern pixel: 1 where exact, otherwise the factor to tell the operator.
    double Factor = 1.0;
    bool IsExact = true;
    // Scaling variables found set outside the program and ignored, as "NAME=VALUE".
    QStringList IgnoredVariables;
};

// The window's device pixel ratio as the whole number the pictures are made for (at least 1).
int PixelRatio(const QScreen* pScreen);
// The screen's size in its own pixels: what the pictures, the test area and the cross measure.
QSize PhysicalSize(const QScreen* pScreen);

// The decision alone, from what the toolkit and the compositor say about one screen.
// pGeometry and pRatio are the toolkit's; pOutputs the compositor's (empty where unknown);
// pIsCompositorScaling is true on Wayland, where the device pixel ratio is the output's scale.
Report Assess(const QString& pName, const QRect& pGeometry, double pRatio,
              const std::vector<CompositorOutput>& pOutputs, bool pIsCompositorScaling);
// The same for a connected screen, asking the window system itself.
Report Assess(const QScreen* pScreen);

// The operator's warning in the current language; empty when there is nothing to say.
QString Warning(const Report& pReport);
} // namespace ScreenScale
