/*
 * Turns stored settings into the values the panel would hold. The small readers each apply one
 * rule to one setting, falling back to a default or clamping, and keep no state between calls.
 * Complete runs all sections through them into a second document and then replaces the contents of
 * the first, so settings it doesn't write disappear. Apply writes values from outside the panel
 * first and ends in Complete, so both ways give a document of the same shape. Refused values are
 * returned through optional pointers, and the Report functions print them to stderr.
 */
#include "control/SettingsRules.h"

#include "config/ConfigDocument.h"
#include "config/HostName.h"
#include "config/SettingsCatalogue.h"
#include "config/SettingsTable.h"
#include "config/TestColors.h"
#include "control/AgingProgram.h"
#include "control/PictureSettings.h"
#include "control/TestModeTable.h"

#include <algorithm>
#include <cstdio>

namespace
{
// The null check sits here so that the readers built on it work without a document. Their range
// rules still run on the default that comes back.
int ReadInt(const ConfigDocument* pConfig, const QString& pSection, const QString& pKey, int pDefault)
{
    return pConfig == nullptr ? pDefault : pConfig->GetInt(pSection, pKey, pDefault);
}

bool ReadBool(const ConfigDocument* pConfig, const QString& pSection, const QString& pKey, bool pDefault)
{
    return pConfig == nullptr ? pDefault : pConfig->GetBool(pSection, pKey, pDefault);
}

// The display page's four fields.
void CompleteDisplay(const ConfigDocument& pStored, ConfigDocument& pOut)
{
    const QString& Section = Sections::DisplaySetting;
    // The default passes through FieldNumber as well, so a default longer than five characters
    // would be shortened just like a stored number.
    const auto Field = [&](const QString& pKey, int pDefault) {
        pOut.SetInt(Section, pKey, SettingsRules::FieldNumber(pStored.GetInt(Section, pKey, pDefault)));
    };
    Field(Keys::OriginX, PanelDefaults::OriginX);
    Field(Keys::OriginY, PanelDefaults::OriginY);
    Field(Keys::TestAreaWidth, PanelDefaults::TestAreaWidth());
    Field(Keys::TestAreaHeight, PanelDefaults::TestAreaHeight());
    pOut.SetString(Section, Keys::Screen, pStored.GetString(Section, Keys::Screen, PanelDefaults::Screen));
    pOut.SetInt(Section, Keys::BitDepth, SettingsRules::BitDepth(&pStored));
}

// Clamps each component under its own key with its own default, so stored values of 300, -5 and 40
// are written as 255, 0 and 40. After this the three components are within what
// PictureSettings::Rgb needs for a valid colour.
void CompleteColour(const ConfigDocument& pStored, ConfigDocument& pOut, const QString& pSection,
                    const QString& pRed, const QString& pGreen, const QString& pBlue, int pRedDefault,
                    int pGreenDefault, int pBlueDefault)
{
    pOut.SetInt(pSection, pRed, SettingsRules::ClampedComponent(&pStored, pSection, pRed, pRedDefault));
    pOut.SetInt(pSection, pGreen, SettingsRules::ClampedComponent(&pStored, pSection, pGreen, pGreenDefault));
    pOut.SetInt(pSection, pBlue, SettingsRules::ClampedComponent(&pStored, pSection, pBlue, pBlueDefault));
}

// The two brightness values follow different rules: the 8-bit one is clamped, so 300 becomes 255,
// while the 10-bit one falls back to its default when out of range. Clamping the latter would turn
// a bad number into a real level and override the 8-bit brightness that -1 stands for.
void CompleteGray(const ConfigDocument& pStored, ConfigDocument& pOut)
{
    const QString& Section = Sections::GrayTest;
    pOut.SetInt(Section, Keys::GrayColor,
                SettingsRules::GrayColor(pStored.GetInt(Section, Keys::GrayColor, PanelDefaults::GrayColor)));
    pOut.SetInt(Section, Keys::GrayBright,
                std::clamp(pStored.GetInt(Section, Keys::GrayBright, PanelDefaults::GrayBright), 0, 255));
    pOut.SetInt(Section, Keys::GrayBright10, SettingsRules::GrayBright10(&pStored));
    CompleteColour(pStored, pOut, Section, Keys::Red, Keys::Green, Keys::Blue, PanelDefaults::GrayRed,
                   PanelDefaults::GrayGreen, PanelDefaults::GrayBlue);
}

void CompleteGrid(const ConfigDocument& pStored, ConfigDocument& pOut)
{
    const QString& Section = Sections::GridTest;
    pOut.SetInt(Section, Keys::GridMode,
                SettingsRules::GridMode(pStored.GetInt(Section, Keys::GridMode, PanelDefaults::GridMode)));
    // The line spacing is carried over as stored, without a range, unlike the mode and the colour
    // count around it.
    pOut.SetInt(Section, Keys::LineSpace, pStored.GetInt(Section, Keys::LineSpace, PanelDefaults::LineSpace));
    pOut.SetInt(
        Section, Keys::GridColor,
        SettingsRules::GridColorCount(pStored.GetInt(Section, Keys::GridColor, PanelDefaults::GridColor)));
    CompleteColour(pStored, pOut, Section, Keys::Red1, Keys::Green1, Keys::Blue1, PanelDefaults::Red1,
                   PanelDefaults::Green1, PanelDefaults::Blue1);
    CompleteColour(pStored, pOut, Section, Keys::Red2, Keys::Green2, Keys::Blue2, PanelDefaults::Red2,
                   PanelDefaults::Green2, PanelDefaults::Blue2);
    CompleteColour(pStored, pOut, Section, Keys::Red3, Keys::Green3, Keys::Blue3, PanelDefaults::Red3,
                   PanelDefaults::Green3, PanelDefaults::Blue3);
}

void CompleteModule(const ConfigDocument& pStored, ConfigDocument& pOut)
{
    const QString& Section = Sections::ModuleTest;
    // Module size and switches go through these two helpers unchanged; just the missing ones are
    // filled in. The settings that do have a range use RangedInt below instead.
    const auto Int = [&](const QString& pKey, int pDefault) {
        pOut.SetInt(Section, pKey, pStored.GetInt(Section, pKey, pDefault));
    };
    const auto Bool = [&](const QString& pKey, bool pDefault) {
        pOut.SetBool(Section, pKey, pStored.GetBool(Section, pKey, pDefault));
    };
    Int(Keys::ModuleWidth, PanelDefaults::ModuleWidth);
    Int(Keys::ModuleHeight, PanelDefaults::ModuleHeight);
    Bool(Keys::IsNumberDisplay, PanelDefaults::IsNumberDisplay);
    Bool(Keys::IsHorizontalAscent, PanelDefaults::IsHorizontalAscent);
    Bool(Keys::IsVerticalAscent, PanelDefaults::IsVerticalAscent);
    CompleteColour(pStored, pOut, Section, Keys::Red, Keys::Green, Keys::Blue, PanelDefaults::ModuleRed,
                   PanelDefaults::ModuleGreen, PanelDefaults::ModuleBlue);
    // The wall layout's part of the module test.
    pOut.SetInt(Section, Keys::NumberingMode,
                SettingsRules::RangedInt(&pStored, Section, Keys::NumberingMode, PanelDefaults::NumberingMode,
                                         0, WallLayoutRange::MaxNumberingMode));
    Bool(Keys::IsColumnOrder, PanelDefaults::IsColumnOrder);
    Bool(Keys::IsSerpentine, PanelDefaults::IsSerpentine);
    // Zero is the lower bound here, so a stored 0 is kept and is not treated as missing.
    pOut.SetInt(Section, Keys::ModulesPerPort,
                SettingsRules::RangedInt(&pStored, Section, Keys::ModulesPerPort,
                                         PanelDefaults::ModulesPerPort, 0,
                                         WallLayoutRange::MaxModulesPerPort));
    Bool(Keys::IsPathDisplay, PanelDefaults::IsPathDisplay);
    Bool(Keys::IsOrientationMark, PanelDefaults::IsOrientationMark);
}

// The pattern page's tests: every value outside its range reads as the default.
void CompletePatterns(const ConfigDocument& pStored, ConfigDocument& pOut)
{
    // Takes the section as a parameter because the settings below belong to several tests. Both
    // bounds are inclusive.
    const auto Ranged = [&](const QString& pSection, const QString& pKey, int pDefault, int pMinimum,
                            int pMaximum) {
        pOut.SetInt(pSection, pKey,
                    SettingsRules::RangedInt(&pStored, pSection, pKey, pDefault, pMinimum, pMaximum));
    };
    Ranged(Sections::MovingLineTest, Keys::Direction, PanelDefaults::Direction, 0,
           SettingRanges::DirectionMax);
    Ranged(Sections::MovingLineTest, Keys::LineWidth, PanelDefaults::LineWidth, 1,
           SettingRanges::LineWidthMax);
    Ranged(Sections::MovingLineTest, Keys::Speed, PanelDefaults::Speed, 1, SettingRanges::SpeedMax);
    // These components fall back to their defaults rather than being clamped, so 300 gives the
    // default and not 255. PictureSettings::RangedRgb reads the same keys by the same rule, which
    // keeps the saved colour equal to the one the picture draws.
    Ranged(Sections::MovingLineTest, Keys::Red, PanelDefaults::MovingLineRed, 0, 255);
    Ranged(Sections::MovingLineTest, Keys::Green, PanelDefaults::MovingLineGreen, 0, 255);
    Ranged(Sections::MovingLineTest, Keys::Blue, PanelDefaults::MovingLineBlue, 0, 255);
    Ranged(Sections::CheckerTest, Keys::CellSize, PanelDefaults::CellSize, 1, SettingRanges::CellSizeMax);
    pOut.SetInt(Sections::ColorBarTest, Keys::Level, SettingsRules::ColorBarLevel(&pStored));
    Ranged(Sections::LowGrayTest, Keys::Channel, PanelDefaults::Channel, 0, SettingRanges::ChannelMax);
    Ranged(Sections::LowGrayTest, Keys::Steps, PanelDefaults::Steps, SettingRanges::StepsMin,
           SettingRanges::StepsMax);
    // The HDR values come from the readers that the picture itself uses, so what is saved and what
    // is shown can't drift apart. A changed range belongs in PictureSettings, not here.
    pOut.SetInt(Sections::HdrTest, Keys::Transfer, PictureSettings::HdrTransfer(&pStored));
    pOut.SetInt(Sections::HdrTest, Keys::Nits, PictureSettings::HdrNits(&pStored));
    pOut.SetInt(Sections::HdrTest, Keys::WindowPercent, PictureSettings::HdrWindowPercent(&pStored));
    pOut.SetBool(Sections::HdrTest, Keys::IsNarrowRange, PictureSettings::IsHdrNarrowRange(&pStored));
}
} // namespace

namespace SettingsRules
{
// The bounds are inclusive and the default is returned without being checked against them, so
// callers must pass a default that fits. With a range of 1 to 10 and a default of 4, a stored 10
// stays 10 and a stored 11 gives 4, not 10.
int RangedInt(const ConfigDocument* pConfig, const QString& pSection, const QString& pKey, int pDefault,
              int pMinimum, int pMaximum)
{
    const int Value = ReadInt(pConfig, pSection, pKey, pDefault);
    return Value < pMinimum || Value > pMaximum ? pDefault : Value;
}

// Moves a bad number to the nearest end of the range instead of dropping it as RangedInt does: 256
// gives 255 and -1 gives 0. The default is clamped too.
int ClampedComponent(const ConfigDocument* pConfig, const QString& pSection, const QString& pKey,
                     int pDefault)
{
    return std::clamp(ReadInt(pConfig, pSection, pKey, pDefault), 0, 255);
}

int FieldNumber(int pValue)
{
    // The cut is made on the text, so a minus sign uses up one of the five characters: 123456
    // becomes 12345, but -12345 becomes -1234. Five characters always fit an int, so the
    // conversion back can't overflow.
    return QString::number(pValue).left(5).toInt(nullptr, 10);
}

int GrayColor(int pStored)
{
    // The valid numbers are listed one by one because they have gaps, which a test between a
    // lowest and a highest value would let through. Red itself arrives through the default branch.
    // A new colour needs its own case here, or it will be saved as red.
    switch (pStored)
    {
    case GrayColors::Green:
    case GrayColors::Blue:
    case GrayColors::White:
    case GrayColors::Custom:
        return pStored;
    default:
        return GrayColors::Red;
    }
}

int GradientColor(int pStored)
{
    // Relies on the valid colours being numbered without gaps from Red to RedGreenBlue. A colour
    // added outside those two ends would read as Red until the bounds are moved.
    return pStored >= GradientColors::Red && pStored <= GradientColors::RedGreenBlue ? pStored
                                                                                     : GradientColors::Red;
}

int GridColorCount(int pStored)
{
    return pStored == GridColors::TwoColor || pStored == GridColors::ThreeColor ? pStored
                                                                                : GridColors::OneColor;
}

int GridMode(int pStored)
{
    // The same kind of range test as in GradientColor: HorizontalLine and SlantingGrid have to
    // stay the lowest and the highest mode.
    return pStored >= GridModes::HorizontalLine && pStored <= GridModes::SlantingGrid
               ? pStored
               : GridModes::HorizontalLine;
}

int ColorBarLevel(const ConfigDocument* pConfig)
{
    // Two steps decide the level. RangedInt first replaces anything outside 75 to 100 with the
    // default, then everything other than exactly 75 becomes 100. A stored 80 is within the range
    // and so gives 100, while a stored 50 takes whatever level the default leads to.
    return RangedInt(pConfig, Sections::ColorBarTest, Keys::Level, PanelDefaults::Level, 75, 100) == 75 ? 75
                                                                                                        : 100;
}

TestArea AreaOnNewScreen(const TestArea& pArea, QSize pOld, QSize pNew)
{
    // An empty new size, with a width or height of zero or less, would leave an area without
    // pixels, so the old one is kept. Otherwise all four values must match: moving from 1920x1080
    // to 3840x2160, the area 0,0,1920,1080 becomes 0,0,3840,2160, but 0,0,1920,1079 is returned
    // unchanged.
    if (pNew.isEmpty() || pArea.X != 0 || pArea.Y != 0 || pArea.Width != pOld.width() ||
        pArea.Height != pOld.height())
        return pArea;
    return TestArea{0, 0, pNew.width(), pNew.height()};
}

int BitDepth(const ConfigDocument* pConfig)
{
    // Just an exact 10 selects 10 bits; a stored 12 or 9 gives 8, as does a missing document.
    return pConfig != nullptr &&
                   pConfig->GetInt(Sections::DisplaySetting, Keys::BitDepth, PanelDefaults::BitDepth) == 10
               ? 10
               : 8;
}

int RemotePort(const ConfigDocument* pConfig, int* pBadPort)
{
    const int Stored = ReadInt(pConfig, Sections::RemoteControl, Keys::Port, PanelDefaults::RemotePort);
    // The limits come from the settings table, so this check and the table's own can't disagree.
    // If the table has no entry for the port, there are no limits to apply and the stored number
    // is accepted.
    const SettingEntry* Entry = SettingsTable::Find(Sections::RemoteControl + QLatin1Char('/') + Keys::Port);
    const bool IsPort = Entry == nullptr || (Stored >= Entry->Minimum && Stored <= Entry->Maximum);
    // The pointer is written on success too, so a caller can reuse one variable without clearing
    // it first.
    if (pBadPort != nullptr)
        *pBadPort = IsPort ? -1 : Stored;
    return IsPort ? Stored : PanelDefaults::RemotePort;
}

void ReportBadPort(int pBadPort)
{
    std::fprintf(stderr, "lumicheck: RemoteControl/Port %d is not a port; the default %d is used.\n",
                 pBadPort, PanelDefaults::RemotePort);
    std::fflush(stderr);
}

int GrayBright10(const ConfigDocument* pConfig)
{
    // The range starts at -1 and not 0, because -1 is a valid setting of its own and has to
    // survive a save.
    return RangedInt(pConfig, Sections::GrayTest, Keys::GrayBright10, PanelDefaults::GrayBright10, -1,
                     PanelDefaults::GrayBright10Max);
}

int StoredTestMode(const ConfigDocument* pConfig)
{
    const int Stored = ReadInt(pConfig, Sections::GlobalSetting, Keys::TestMode, PanelDefaults::TestMode);
    const TestModeRow* Row = TestModeTable::Find(Stored);
    // Just a mode whose row is marked as not stored is replaced. A number without any row is
    // returned as it is, so callers must be ready for TestModeTable::Find to give nullptr for the
    // result.
    return Row != nullptr && !Row->IsStored ? PanelDefaults::TestMode : Stored;
}

int PatternProtocol(const ConfigDocument* pConfig)
{
    const int Stored =
        ReadInt(pConfig, Sections::PatternGenerator, Keys::Protocol, PanelDefaults::PatternProtocol);
    return Stored == PatternProtocols::Resolve || Stored == PatternProtocols::Web ? Stored
                                                                                  : PatternProtocols::Off;
}

QString PatternHost(const ConfigDocument* pConfig, QString* pBadHost)
{
    const QString Stored = pConfig == nullptr ? PanelDefaults::PatternHost
                                              : pConfig->GetString(Sections::PatternGenerator, Keys::Host,
                                                                   PanelDefaults::PatternHost);
    const QString Host = HostName::Checked(Stored);
    // An empty result from the check has two meanings. If the stored text was blank, the host is
    // simply unset and nothing is refused; if it held anything else, the text was bad and the
    // default is used.
    const bool IsBad = Host.isEmpty() && !Stored.trimmed().isEmpty();
    if (pBadHost != nullptr)
        *pBadHost = IsBad ? Stored : QString();
    return IsBad ? PanelDefaults::PatternHost : Host;
}

int PatternPort(const ConfigDocument* pConfig, int* pBadPort)
{
    const int Stored = ReadInt(pConfig, Sections::PatternGenerator, Keys::Port, PanelDefaults::PatternPort);
    // Zero passes as a valid port, since it stands for the protocol's own. A stored 70000 is
    // refused: the default is returned and pBadPort receives 70000.
    const bool IsPort = Stored >= 0 && Stored <= 65535;
    if (pBadPort != nullptr)
        *pBadPort = IsPort ? -1 : Stored;
    return IsPort ? Stored : PanelDefaults::PatternPort;
}

void ReportBadPatternHost(const QString& pBadHost)
{
    // The temporary that qPrintable points into lives until the end of this full expression, so it
    // must stay inside the call; a pointer kept in a variable would dangle. The host is an
    // argument and not part of the format, so a percent sign in it is printed as it stands.
    std::fprintf(stderr,
                 "lumicheck: PatternGenerator/Host '%s' is not a host name or an IP address; it is taken as "
                 "unset.\n",
                 qPrintable(HostName::Printable(pBadHost)));
    std::fflush(stderr);
}

void ReportBadPatternPort(int pBadPort)
{
    std::fprintf(stderr, "lumicheck: PatternGenerator/Port %d is not a port; the protocol's own is used.\n",
                 pBadPort);
    std::fflush(stderr);
}

bool IsPanelSetting(const QString& pPath)
{
    // A path missing from the table fails the first test, so unknown names are refused along with
    // the two exceptions.
    return SettingsTable::Find(pPath) != nullptr &&
           pPath != Sections::GlobalSetting + QLatin1Char('/') + Keys::IsAllFlash &&
           pPath != Sections::DisplaySetting + QLatin1Char('/') + Keys::Screen;
}

void Apply(ConfigDocument& pConfig, const QList<std::pair<QString, QString>>& pValues)
{
    for (const auto& Value : pValues)
    {
        // The first slash alone divides section and key: the key is everything after it, including
        // further slashes, so "A/B/C" gives section "A" and key "B/C".
        const QString Section = Value.first.section(QLatin1Char('/'), 0, 0);
        const QString Key = Value.first.section(QLatin1Char('/'), 1);
        const SettingEntry* Entry = SettingsTable::Find(Value.first);
        // The document spells switches its own way.
        if (Entry != nullptr && Entry->Type == SettingEntry::Kind::Bool)
            pConfig.SetBool(Section, Key, Value.second == QLatin1String("true"));
        else
            pConfig.SetString(Section, Key, Value.second);
    }
    // Has to come after the whole loop, because it rewrites the entire document. It also brings
    // the new values within their rules and drops any path that the panel doesn't hold.
    Complete(pConfig);
}

void Complete(ConfigDocument& pConfig)
{
    // The result is collected in a second document because the steps below still read the stored
    // values from pConfig. Writing in place would leave the keys that nobody holds, and clearing
    // first would turn every setting into its default.
    ConfigDocument Out;
    const QString& Global = Sections::GlobalSetting;
    Out.SetInt(Global, Keys::TestMode, StoredTestMode(&pConfig));
    // Every save asks the picture control to paint its still picture anew once.
    Out.SetBool(Global, Keys::IsAllFlash, true);
    Out.SetInt(Global, Keys::Language, pConfig.GetInt(Global, Keys::Language, PanelDefaults::Language()));

    CompleteDisplay(pConfig, Out);
    CompleteGray(pConfig, Out);
    Out.SetInt(Sections::GradientTest, Keys::GradientColor,
               GradientColor(pConfig.GetInt(Sections::GradientTest, Keys::GradientColor,
                                            PanelDefaults::GradientColor)));
    CompleteModule(pConfig, Out);
    CompleteGrid(pConfig, Out);

    Out.SetBool(Sections::RemoteControl, Keys::IsEnabled,
                ReadBool(&pConfig, Sections::RemoteControl, Keys::IsEnabled, PanelDefaults::IsRemoteEnabled));
    // RemotePort's result overwrites the stored number, so the refused one has to be caught and
    // reported now; it can't be read from the document afterwards.
    int BadPort = -1;
    Out.SetInt(Sections::RemoteControl, Keys::Port, RemotePort(&pConfig, &BadPort));
    if (BadPort != -1)
        ReportBadPort(BadPort);

    const QString& Generator = Sections::PatternGenerator;
    Out.SetInt(Generator, Keys::Protocol, PatternProtocol(&pConfig));
    // The same holds for the host and the port here: a caller that wants to report refused values
    // must ask PatternHost and PatternPort before completing the document.
    Out.SetString(Generator, Keys::Host, PatternHost(&pConfig));
    Out.SetInt(Generator, Keys::Port, PatternPort(&pConfig));

    CompletePatterns(pConfig, Out);
    // The aging program reads and writes itself, so its rules are not repeated here.
    AgingProgram::Read(pConfig).Write(Out);

    // From here on Out holds the sole copy of the settings, so no reader may be called on pConfig
    // until the loop has filled it again. The values move as text, which keeps the spelling that
    // SetInt and SetBool gave them.
    pConfig.Clear();
    const ConfigDocument::SectionMap& Sections = Out.Sections();
    for (auto Section = Sections.cbegin(); Section != Sections.cend(); ++Section)
    {
        for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
            pConfig.SetString(Section.key(), Key.key(), Key.value());
    }
}
} // namespace SettingsRules
