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
inline const QString MovingLineTest = QStringLiteral("MovingLineTest");
inline const QString CheckerTest = QStringLiteral("CheckerTest");
inline const QString ColorBarTest = QStringLiteral("ColorBarTest");
inline const QString LowGrayTest = QStringLiteral("LowGrayTest");
inline const QString HdrTest = QStringLiteral("HdrTest");
inline const QString AgingTest = QStringLiteral("AgingTest");
inline const QString RemoteControl = QStringLiteral("RemoteControl");
inline const QString PatternGenerator = QStringLiteral("PatternGenerator");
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
inline const QString Screen = QStringLiteral("Screen");
inline const QString BitDepth = QStringLiteral("BitDepth");
// GrayTest
inline const QString GrayColor = QStringLiteral("GrayColor");
inline const QString GrayBright = QStringLiteral("GrayBright");
// The gray test's brightness at 10 bits, -1 to follow GrayBright.
inline const QString GrayBright10 = QStringLiteral("GrayBright10");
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
inline const QString NumberingMode = QStringLiteral("NumberingMode");
inline const QString IsColumnOrder = QStringLiteral("IsColumnOrder");
inline const QString IsSerpentine = QStringLiteral("IsSerpentine");
inline const QString ModulesPerPort = QStringLiteral("ModulesPerPort");
inline const QString IsPathDisplay = QStringLiteral("IsPathDisplay");
inline const QString IsOrientationMark = QStringLiteral("IsOrientationMark");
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
// MovingLineTest (its colour under Red, Green and Blue)
inline const QString Direction = QStringLiteral("Direction");
inline const QString LineWidth = QStringLiteral("LineWidth");
inline const QString Speed = QStringLiteral("Speed");
// CheckerTest
inline const QString CellSize = QStringLiteral("CellSize");
// ColorBarTest
inline const QString Level = QStringLiteral("Level");
// LowGrayTest
inline const QString Channel = QStringLiteral("Channel");
inline const QString Steps = QStringLiteral("Steps");
// HdrTest
inline const QString Transfer = QStringLiteral("Transfer");
inline const QString Nits = QStringLiteral("Nits");
inline const QString WindowPercent = QStringLiteral("WindowPercent");
inline const QString IsNarrowRange = QStringLiteral("IsNarrowRange");
// AgingTest: StepCount, then for each step i from 1 the keys below with i appended, for example
// "Mode1" and "Seconds1"; Red, Green and Blue take the number too.
inline const QString StepCount = QStringLiteral("StepCount");
inline const QString Mode = QStringLiteral("Mode");
inline const QString Seconds = QStringLiteral("Seconds");
// The key of step pIndex (from 1) for one of the step keys above.
inline QString Step(const QString& pKey, int pIndex)
{
    return pKey + QString::number(pIndex);
}
// RemoteControl (PatternGenerator has a Port too)
inline const QString IsEnabled = QStringLiteral("IsEnabled");
inline const QString Port = QStringLiteral("Port");
// PatternGenerator
inline const QString Protocol = QStringLiteral("Protocol");
inline const QString Host = QStringLiteral("Host");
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
// 6 to 9 stay unused.
constexpr int MovingLine = 10;
constexpr int Checker = 11;
constexpr int ColorBar = 12;
constexpr int LowGray = 13;
constexpr int Border = 14;
// The patches of a colour measurement program while a session is open. Never stored: the file
// keeps the test that was chosen before.
constexpr int Patch = 15;
// A white window at the code of a luminance in nits, for walls that take PQ or HLG.
constexpr int Hdr = 16;
// An aging step of this mode shows a solid colour instead of a test.
constexpr int AgingSolidColor = 100;
} // namespace TestModes

// The panel's defaults, the values a settings document starts with: what the panel shows and
// saves for a missing key, and what the rules, the remote control and the export read as missing.
namespace PanelDefaults
{
constexpr int TestMode = 0;
int Language(); // the system language, in the file's numbering
constexpr int OriginX = 0;
constexpr int OriginY = 0;
int TestAreaWidth();  // the wall's screen's width
int TestAreaHeight(); // the wall's screen's height
// The wall's screen by name; empty for the primary screen.
inline const QString Screen = QString();
// Bits per colour that the pictures are made with: 8, or 10 for processors that take 10-bit input.
constexpr int BitDepth = 8;
constexpr int GrayColor = 0;
constexpr int GrayBright = 255;
constexpr int GrayBright10 = -1;
constexpr int GrayBright10Max = 1023;
constexpr int GrayRed = 255, GrayGreen = 255, GrayBlue = 255;
constexpr int GradientColor = 0;
constexpr int ModuleWidth = 40;
constexpr int ModuleHeight = 30;
constexpr bool IsNumberDisplay = true;
constexpr bool IsHorizontalAscent = true;
constexpr bool IsVerticalAscent = true;
constexpr int ModuleRed = 255, ModuleGreen = 0, ModuleBlue = 0;
constexpr int NumberingMode = 0;
constexpr bool IsColumnOrder = false;
constexpr bool IsSerpentine = false;
constexpr int ModulesPerPort = 0;
constexpr bool IsPathDisplay = false;
constexpr bool IsOrientationMark = false;
constexpr int GridMode = 0;
constexpr int LineSpace = 10;
constexpr int GridColor = 1;
constexpr int Red1 = 255, Green1 = 0, Blue1 = 0;
constexpr int Red2 = 0, Green2 = 255, Blue2 = 0;
constexpr int Red3 = 0, Green3 = 0, Blue3 = 255;
// The pictures from test mode 10 on read the same defaults in both places; a stored value outside
// its range (SettingsTable) counts as missing.
constexpr int Direction = 0;
constexpr int LineWidth = 1;
constexpr int Speed = 1;
constexpr int MovingLineRed = 255, MovingLineGreen = 255, MovingLineBlue = 255;
constexpr int CellSize = 16;
constexpr int Level = 100;
constexpr int Channel = 3;
constexpr int Steps = 16;
// HDR steps: PQ (0) or HLG (1), 100 nits in a window of a tenth of the area, full-range codes.
constexpr int HdrTransfer = 0;
constexpr int Nits = 100;
constexpr int WindowPercent = 10;
constexpr bool IsNarrowRange = false;
// The aging program: red, green, blue, white and 50 % gray, ten minutes each.
constexpr int AgingStepCount = 5;
constexpr int AgingMode = TestModes::AgingSolidColor;
constexpr int AgingSeconds = 600;
constexpr int AgingColors[AgingStepCount][3] = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {128, 128, 128}};
// The phone server stays off until the operator switches it on.
constexpr bool IsRemoteEnabled = false;
constexpr int RemotePort = 8080;
// No measurement program until the operator connects one; port 0 is the protocol's own.
constexpr int PatternProtocol = 0;
inline const QString PatternHost = QString();
constexpr int PatternPort = 0;
} // namespace PanelDefaults

// "PatternGenerator" / "Protocol": how a colour measurement program sends its patches.
namespace PatternProtocols
{
constexpr int Off = 0;
constexpr int Resolve = 1;
constexpr int Web = 2;
// The ports the programs listen on unless told otherwise.
constexpr int ResolvePort = 20002;
constexpr int WebPort = 8080;
} // namespace PatternProtocols

// "HdrTest" / "Transfer": the HDR signal the wall's processor takes.
namespace HdrTransfers
{
constexpr int Pq = 0;  // SMPTE ST 2084
constexpr int Hlg = 1; // ITU-R BT.2100 hybrid log-gamma
} // namespace HdrTransfers

// The accepted ranges of the settings from test mode 10 on, inclusive.
namespace SettingRanges
{
constexpr int DirectionMax = 1;
constexpr int LineWidthMax = 4096;
constexpr int SpeedMax = 4096;
constexpr int CellSizeMax = 4096;
constexpr int ChannelMax = 3;
constexpr int StepsMin = 2;
constexpr int StepsMax = 256;
constexpr int TransferMax = HdrTransfers::Hlg;
constexpr int NitsMax = 10000;
constexpr int WindowPercentMin = 1;
constexpr int WindowPercentMax = 100;
// The aging program: up to this many steps, each from one second to one week.
constexpr int StepCountMax = 64;
constexpr int SecondsMax = 7 * 24 * 3600;
constexpr int AgingModeMax = TestModes::AgingSolidColor;
} // namespace SettingRanges

// The picture control's defaults, which it passes when it reads the settings at a tick; some differ
// from the panel's.
namespace PictureControlDefaults
{
constexpr int TestMode = 0;
using PanelDefaults::Language;
constexpr bool IsAllFlash = true;
constexpr int OriginX = 0;
constexpr int OriginY = 0;
using PanelDefaults::TestAreaHeight;
using PanelDefaults::TestAreaWidth;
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
constexpr int NumberingMode = 0;
constexpr bool IsColumnOrder = false;
constexpr bool IsSerpentine = false;
constexpr int ModulesPerPort = 0;
constexpr bool IsPathDisplay = false;
constexpr bool IsOrientationMark = false;
constexpr int GridMode = 0;
constexpr int LineSpace = 10;
constexpr int GridColor = 1;
constexpr int GridComponent = 255; // every component of the three grid colours
using PanelDefaults::CellSize;
using PanelDefaults::Channel;
using PanelDefaults::Direction;
using PanelDefaults::HdrTransfer;
using PanelDefaults::IsNarrowRange;
using PanelDefaults::Level;
using PanelDefaults::LineWidth;
using PanelDefaults::MovingLineBlue;
using PanelDefaults::MovingLineGreen;
using PanelDefaults::MovingLineRed;
using PanelDefaults::Nits;
using PanelDefaults::Speed;
using PanelDefaults::Steps;
using PanelDefaults::WindowPercent;
} // namespace PictureControlDefaults

// The values the wall layout's settings accept; a stored value outside them reads as the default.
namespace WallLayoutRange
{
constexpr int MaxNumberingMode = 1;
constexpr int MaxModulesPerPort = 65535;
} // namespace WallLayoutRange
