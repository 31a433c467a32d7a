#pragma once

#include <QString>

// Every section and key of "SystemConfig.xml", spelled once. Nothing else in the program writes
// a key name as a literal. The defaults differ between the two readers (the control panel shows
// a red module and red, green and blue grid lines; the picture control falls back to white),
// so each reader has its own set.
namespace Sections
{
inline const QString GlobalSetting = QStringLiteral("GlobalSetting");
inline const QString DisplaySetting = QStringLiteral("DisplaySetting");
inline const QString GrayTest = QStringLiteral("GrayTest");
inline const QString GradientTest = QStringLiteral("GradientTest");
inline const QString ModuleTest = QStringLiteral("ModuleTest");
inline const QString GridTest = QStringLiteral("GridTest");
inline const QString RemoteControl = QStringLiteral("RemoteControl");
} // namespace Sections

namespace Keys
{
// GlobalSetting
inline const QString TestMode = QStringLiteral("TestMode");
inline const QString Language = QStringLiteral("Language");
inline const QString IsAllFlash = QStringLiteral("IsAllFlash");
// DisplaySetting
inline const QString OriginX = QStringLiteral("OriginX");
inline const QString OriginY = QStringLiteral("OriginY");
inline const QString TestAreaWidth = QStringLiteral("TestAreaWidth");
inline const QString TestAreaHeight = QStringLiteral("TestAreaHeight");
// GrayTest
inline const QString GrayColor = QStringLiteral("GrayColor");
inline const QString GrayBright = QStringLiteral("GrayBright");
// GrayTest and ModuleTest each have their own colour under these names.
inline const QString Red = QStringLiteral("Red");
inline const QString Green = QStringLiteral("Green");
inline const QString Blue = QStringLiteral("Blue");
// GradientTest
inline const QString GradientColor = QStringLiteral("GradientColor");
// ModuleTest
inline const QString ModuleWidth = QStringLiteral("ModuleWidth");
inline const QString ModuleHeight = QStringLiteral("ModuleHeight");
inline const QString IsNumberDisplay = QStringLiteral("IsNumberDisplay");
inline const QString IsHorizontalAscent = QStringLiteral("IsHorizontalAscent");
inline const QString IsVerticalAscent = QStringLiteral("IsVerticalAscent");
// GridTest
inline const QString GridMode = QStringLiteral("GridMode");
inline const QString LineSpace = QStringLiteral("LineSpace");
inline const QString GridColor = QStringLiteral("GridColor");
inline const QString Red1 = QStringLiteral("Red1");
inline const QString Green1 = QStringLiteral("Green1");
inline const QString Blue1 = QStringLiteral("Blue1");
inline const QString Red2 = QStringLiteral("Red2");
inline const QString Green2 = QStringLiteral("Green2");
inline const QString Blue2 = QStringLiteral("Blue2");
inline const QString Red3 = QStringLiteral("Red3");
inline const QString Green3 = QStringLiteral("Green3");
inline const QString Blue3 = QStringLiteral("Blue3");
// RemoteControl
inline const QString IsEnabled = QStringLiteral("IsEnabled");
inline const QString Port = QStringLiteral("Port");
} // namespace Keys

// Test modes ("GlobalSetting" / "TestMode").
namespace TestModes
{
constexpr int Main = 0;
constexpr int Gray = 1;
constexpr int Gradient = 2;
constexpr int Grid = 3;
constexpr int Point = 4;
constexpr int Module = 5;
} // namespace TestModes

// Defaults the control panel passes when it loads its widgets.
namespace WindowDefaults
{
constexpr int TestMode = 0;
int Language(); // the system language, in the file's numbering
constexpr int OriginX = 0;
constexpr int OriginY = 0;
int TestAreaWidth();  // the primary screen's width
int TestAreaHeight(); // the primary screen's height
constexpr int GrayColor = 0;
constexpr int GrayBright = 255;
constexpr int GrayRed = 255, GrayGreen = 255, GrayBlue = 255;
constexpr int GradientColor = 0;
constexpr int ModuleWidth = 40;
constexpr int ModuleHeight = 30;
constexpr bool IsNumberDisplay = true;
constexpr bool IsHorizontalAscent = true;
constexpr bool IsVerticalAscent = true;
constexpr int ModuleRed = 255, ModuleGreen = 0, ModuleBlue = 0;
constexpr int GridMode = 0;
constexpr int LineSpace = 10;
constexpr int GridColor = 1;
constexpr int Red1 = 255, Green1 = 0, Blue1 = 0;
constexpr int Red2 = 0, Green2 = 255, Blue2 = 0;
constexpr int Red3 = 0, Green3 = 0, Blue3 = 255;
// The phone server stays off until the operator switches it on.
constexpr bool IsRemoteEnabled = false;
constexpr int RemotePort = 8080;
} // namespace WindowDefaults

// Defaults the picture control passes when it reads the settings at a tick.
namespace ControlDefaults
{
constexpr int TestMode = 0;
using WindowDefaults::Language;
constexpr bool IsAllFlash = true;
constexpr int OriginX = 0;
constexpr int OriginY = 0;
using WindowDefaults::TestAreaHeight;
using WindowDefaults::TestAreaWidth;
constexpr int GrayColor = 0;
constexpr int GrayBright = 255;
constexpr int GrayRed = 255, GrayGreen = 255, GrayBlue = 255;
constexpr int GradientColor = 0;
constexpr int ModuleWidth = 40;
constexpr int ModuleHeight = 30;
constexpr bool IsNumberDisplay = true;
constexpr bool IsHorizontalAscent = true;
constexpr bool IsVerticalAscent = true;
constexpr int ModuleRed = 255, ModuleGreen = 255, ModuleBlue = 255;
constexpr int GridMode = 0;
constexpr int LineSpace = 10;
constexpr int GridColor = 1;
constexpr int GridComponent = 255; // every component of the three grid colours
} // namespace ControlDefaults
