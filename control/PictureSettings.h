#pragma once

#include "control/TestArea.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <array>

class ConfigDocument;
class TestPicture;

// How the pictures' stored settings read: the parts that more than one test mode, or both the still
// and the auto path, share.
namespace PictureSettings
{
// Built with fromRgb so that a stored component outside 0..255 yields an invalid colour (with
// the toolkit's warning) which the pictures then ignore, instead of a silently clamped one.
QColor Rgb(int pRed, int pGreen, int pBlue);
// The gray page's colour as the still test shows it.
QColor StaticGrayColor(const ConfigDocument& pConfig);
// The same at 10 bits: the fixed colours at "GrayBright10" (or the 8-bit brightness widened while
// it is -1), the custom colour widened from 8 bits; a component that is no level is -1.
std::array<int, 3> StaticGrayTenBit(const ConfigDocument& pConfig);
// The grid's stored colour 1, 2 or 3.
QColor GridColor(const ConfigDocument& pConfig, int pNumber);
// A colour of the newer tests: a component outside 0 to 255 falls back to its default.
QColor RangedRgb(const ConfigDocument& pConfig, const QString& pSection, int pRed, int pGreen, int pBlue);
// The HDR steps' settings, each outside its range read as its default; without a document, the
// defaults. The panel, the rules and the picture read them alike.
int HdrTransfer(const ConfigDocument* pConfig);
int HdrNits(const ConfigDocument* pConfig);
int HdrWindowPercent(const ConfigDocument* pConfig);
bool IsHdrNarrowRange(const ConfigDocument* pConfig);
// The 10-bit code the HDR steps show for the stored transfer, luminance and range.
int HdrCode(const ConfigDocument* pConfig);
// The test area, origin first.
TestArea ReadArea(const ConfigDocument& pConfig);
// The stored test area as the wall shows it: clipped to the wall's screen.
QRect ShownArea(const ConfigDocument& pConfig);
// The test area, origin first: the area's bounds depend on it.
void PlaceInArea(TestPicture& pPicture, const TestArea& pArea);
} // namespace PictureSettings
