/*
 * Turns stored settings into the colours, signal codes and areas that test pictures are drawn
 * with. The functions keep no state and read the document anew on each call. They differ in how
 * they treat bad numbers: the gray and grid colours pass stored components on as they are, while
 * RangedRgb and the HDR readers put a default in place of a value out of range. The HDR readers
 * also work without a document, and HdrCode combines three of them into one signal code.
 */
#include "control/PictureSettings.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "config/TestColors.h"
#include "pictures/HdrSignal.h"
#include "pictures/TenBitLevels.h"
#include "pictures/TestPicture.h"

namespace PictureSettings
{
// Nothing is clamped: a component outside 0 to 255 makes QColor return an invalid colour, not the
// nearest valid one.
QColor Rgb(int pRed, int pGreen, int pBlue)
{
    return QColor::fromRgb(pRed, pGreen, pBlue);
}

// The custom components are read only when the custom colour is chosen, and they are not scaled
// by the brightness.
QColor StaticGrayColor(const ConfigDocument& pConfig)
{
    // StaticGrayTenBit makes the same choice for ten bits, so a new colour number needs a case in
    // both switches.
    const int Choice = pConfig.GetInt(Sections::GrayTest, Keys::GrayColor, PictureControlDefaults::GrayColor);
    const int Bright =
        pConfig.GetInt(Sections::GrayTest, Keys::GrayBright, PictureControlDefaults::GrayBright);
    switch (Choice)
    {
    case GrayColors::Red:
        return Rgb(Bright, 0, 0);
    case GrayColors::Green:
        return Rgb(0, Bright, 0);
    case GrayColors::Blue:
        return Rgb(0, 0, Bright);
    case GrayColors::White:
        return Rgb(Bright, Bright, Bright);
    case GrayColors::Custom: {
        const int Red = pConfig.GetInt(Sections::GrayTest, Keys::Red, PictureControlDefaults::GrayRed);
        const int Green = pConfig.GetInt(Sections::GrayTest, Keys::Green, PictureControlDefaults::GrayGreen);
        const int Blue = pConfig.GetInt(Sections::GrayTest, Keys::Blue, PictureControlDefaults::GrayBlue);
        return Rgb(Red, Green, Blue);
    }
    default: // 4, 5 and everything unknown show pure red
        return Rgb(255, 0, 0);
    }
}

// Gives red, green and blue at ten bits, with -1 for a component that has no valid level. With
// green chosen, a stored ten-bit brightness of 600 gives {0, 600, 0}; with -1 stored, the 8-bit
// brightness is widened and takes that place.
std::array<int, 3> StaticGrayTenBit(const ConfigDocument& pConfig)
{
    const int Choice = pConfig.GetInt(Sections::GrayTest, Keys::GrayColor, PictureControlDefaults::GrayColor);
    const int Bright =
        pConfig.GetInt(Sections::GrayTest, Keys::GrayBright, PictureControlDefaults::GrayBright);
    // As the panel reads it: anything outside -1 to 1023 follows the 8-bit brightness.
    int Stored = pConfig.GetInt(Sections::GrayTest, Keys::GrayBright10, PanelDefaults::GrayBright10);
    // Only the upper end needs a test, since the next step treats every negative number alike, -1
    // or lower.
    if (Stored > PanelDefaults::GrayBright10Max)
        Stored = PanelDefaults::GrayBright10;
    // A brightness outside 0 to 255 shows nothing at 8 bits; it shows nothing at 10 either.
    const int Level =
        Stored >= 0 ? Stored : (Bright < 0 || Bright > 255 ? -1 : TenBitLevels::FromEight(Bright));
    // Custom components exist only as 8-bit numbers, so each is widened by itself, and the ten-bit
    // brightness plays no part in them.
    const auto Widened = [](int pValue) {
        return pValue < 0 || pValue > 255 ? -1 : TenBitLevels::FromEight(pValue);
    };
    switch (Choice)
    {
    case GrayColors::Red:
        return {Level, 0, 0};
    case GrayColors::Green:
        return {0, Level, 0};
    case GrayColors::Blue:
        return {0, 0, Level};
    case GrayColors::White:
        return {Level, Level, Level};
    case GrayColors::Custom:
        return {Widened(pConfig.GetInt(Sections::GrayTest, Keys::Red, PictureControlDefaults::GrayRed)),
                Widened(pConfig.GetInt(Sections::GrayTest, Keys::Green, PictureControlDefaults::GrayGreen)),
                Widened(pConfig.GetInt(Sections::GrayTest, Keys::Blue, PictureControlDefaults::GrayBlue))};
    // Full red whatever the brightness, the ten-bit match of the 255 in StaticGrayColor.
    default:
        return {TenBitLevels::Max, 0, 0};
    }
}

// Reads only the chosen colour's components, so the other colours' keys play no part.
QColor GridColor(const ConfigDocument& pConfig, int pNumber)
{
    // The first colour's keys are the starting choice, so any number other than 2 or 3 reads
    // colour 1.
    const QString* Red = &Keys::Red1;
    const QString* Green = &Keys::Green1;
    const QString* Blue = &Keys::Blue1;
    if (pNumber == 2)
    {
        Red = &Keys::Red2;
        Green = &Keys::Green2;
        Blue = &Keys::Blue2;
    }
    else if (pNumber == 3)
    {
        Red = &Keys::Red3;
        Green = &Keys::Green3;
        Blue = &Keys::Blue3;
    }
    // All nine grid keys share one default, so a colour with nothing stored comes out as a gray.
    const int R = pConfig.GetInt(Sections::GridTest, *Red, PictureControlDefaults::GridComponent);
    const int G = pConfig.GetInt(Sections::GridTest, *Green, PictureControlDefaults::GridComponent);
    const int B = pConfig.GetInt(Sections::GridTest, *Blue, PictureControlDefaults::GridComponent);
    return Rgb(R, G, B);
}

// Each component falls back by itself: stored 300, 10, 20 gives pRed, 10, 20. The defaults are not
// checked, so the caller must pass values from 0 to 255.
QColor RangedRgb(const ConfigDocument& pConfig, const QString& pSection, int pRed, int pGreen, int pBlue)
{
    const auto Component = [&](const QString& pKey, int pDefault) {
        const int Value = pConfig.GetInt(pSection, pKey, pDefault);
        return Value < 0 || Value > 255 ? pDefault : Value;
    };
    return QColor(Component(Keys::Red, pRed), Component(Keys::Green, pGreen), Component(Keys::Blue, pBlue));
}

namespace
{
// Without a document the default is used, so the HDR readers return a usable value even before any
// settings are at hand. A number out of range also becomes the default and is not moved to the
// nearest limit.
int RangedHdrInt(const ConfigDocument* pConfig, const QString& pKey, int pDefault, int pMinimum, int pMaximum)
{
    const int Value = pConfig == nullptr ? pDefault : pConfig->GetInt(Sections::HdrTest, pKey, pDefault);
    return Value < pMinimum || Value > pMaximum ? pDefault : Value;
}
} // namespace

int HdrTransfer(const ConfigDocument* pConfig)
{
    return RangedHdrInt(pConfig, Keys::Transfer, PanelDefaults::HdrTransfer, 0, SettingRanges::TransferMax);
}

int HdrNits(const ConfigDocument* pConfig)
{
    return RangedHdrInt(pConfig, Keys::Nits, PanelDefaults::Nits, 0, SettingRanges::NitsMax);
}

int HdrWindowPercent(const ConfigDocument* pConfig)
{
    // The lower limit is a named minimum here, not 0 as for the transfer and the nits; a smaller
    // stored share gives the default.
    return RangedHdrInt(pConfig, Keys::WindowPercent, PanelDefaults::WindowPercent,
                        SettingRanges::WindowPercentMin, SettingRanges::WindowPercentMax);
}

bool IsHdrNarrowRange(const ConfigDocument* pConfig)
{
    // A bool has no range to check, so only the missing document needs handling here.
    return pConfig == nullptr
               ? PanelDefaults::IsNarrowRange
               : pConfig->GetBool(Sections::HdrTest, Keys::IsNarrowRange, PanelDefaults::IsNarrowRange);
}

int HdrCode(const ConfigDocument* pConfig)
{
    // The code is built from the checked readers, so a bad stored value changes just its own part:
    // nits above the maximum give the default nits with the stored transfer and range.
    return HdrSignal::Code(HdrTransfer(pConfig), HdrNits(pConfig), IsHdrNarrowRange(pConfig));
}

TestArea ReadArea(const ConfigDocument& pConfig)
{
    // The numbers are taken as stored, without a range check. The default width and height are
    // calls, so they are asked for at each read.
    TestArea Area;
    Area.X = pConfig.GetInt(Sections::DisplaySetting, Keys::OriginX, PictureControlDefaults::OriginX);
    Area.Y = pConfig.GetInt(Sections::DisplaySetting, Keys::OriginY, PictureControlDefaults::OriginY);
    Area.Width = pConfig.GetInt(Sections::DisplaySetting, Keys::TestAreaWidth,
                                PictureControlDefaults::TestAreaWidth());
    Area.Height = pConfig.GetInt(Sections::DisplaySetting, Keys::TestAreaHeight,
                                 PictureControlDefaults::TestAreaHeight());
    return Area;
}

QRect ShownArea(const ConfigDocument& pConfig)
{
    const TestArea Area = ReadArea(pConfig);
    // The stored numbers go to TestPicture unchanged, so the rule for what is shown stays in that
    // one place.
    return TestPicture::ShownArea(Area.X, Area.Y, Area.Width, Area.Height);
}

// Takes an area that has already been read, so one ReadArea can serve several pictures and give
// them the same place.
void PlaceInArea(TestPicture& pPicture, const TestArea& pArea)
{
    pPicture.SetOrigin(pArea.X, pArea.Y);
    pPicture.SetAreaSize(pArea.Width, pArea.Height);
}
} // namespace PictureSettings
