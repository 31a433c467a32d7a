#pragma once

#include "app/RunOptions.h"

#include <QString>

// What the command line asked for. Each option is one plain field here, filled by CommandLine::Parse;
// the rest of the program reads this struct and never the raw arguments.
struct CommandLineOptions
{
    // Print every screen and stop.
    bool IsListScreens = false;
    // The wall's screen for this run, by name or by 1-based number; empty keeps the stored choice.
    // Checked against the connected screens only once the application knows them.
    QString Screen;
    // Switch the remote control server on, as the panel's switch does (and stored like it).
    bool IsRemote = false;
    // The settings file, the first picture, run-only settings and export (RunOptions has their
    // declarations and checks).
    RunOptions Run;
};
