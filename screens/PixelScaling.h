#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

// The one place that deals with the window system's scaling and its platform: one pattern pixel
// must be one physical pixel of the LED wall, whatever the desktop does to ordinary programs.

// Picks the window system before the application object exists: Qt's wayland platform in a
// Wayland session, with X11 as the fallback, and X11 where only an X server is known. A platform
// the caller or the environment set explicitly is kept.
void ChoosePlatform();

// Switches the toolkit's own scaling off. Call before the application object exists. The scaling
// variables it finds were set outside the program; ScalingVariablesFromOutside names them.
void DisablePixelScaling();
QStringList ScalingVariablesFromOutside();

// True where the compositor, not the program, places and scales windows (Wayland).
bool IsCompositorPlacing();

// An output as the compositor itself describes it: its mode in physical pixels and its scale.
struct CompositorOutput
{
    QString Name;
    QPoint Position;
    QSize Mode;
    int Scale = 1;
    // True for a rotation by 90 or 270 degrees, which swaps the mode's width and height.
    bool IsTurned = false;
};

// The outputs of the Wayland compositor of this session, asked over a connection of its own;
// empty where there is no Wayland compositor or the program was built without its client library.
std::vector<CompositorOutput> ReadCompositorOutputs();
