/*
 * Builds the table of settings that may be set from outside, and answers two questions about it:
 * which entry a path names, and whether a text is a value that entry takes. The small builder
 * functions fill in the entries by kind, MakeEntries lists and sorts them, and Entries keeps the
 * one list for the whole run. Find returns a pointer into that list, and its result is what
 * Accepts is given. A new setting needs a line in MakeEntries; without it Find does not know the
 * name.
 */
#include "config/SettingsTable.h"

#include "config/HostName.h"
#include "config/SettingsCatalogue.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>

namespace
{
// The limits default to the whole int range, for settings the table does not bound. The braces
// fill SettingEntry by position, here and in the builders below, so a change to the order of its
// fields must be followed in each of them.
SettingEntry IntEntry(const QString& pSection, const QString& pKey, int pDefault, int pMinimum = INT_MIN,
                      int pMaximum = INT_MAX)
{
    return SettingEntry{pSection, pKey, SettingEntry::Kind::Int, pDefault, pMinimum, pMaximum, QString(), {}};
}

// One entry stands for the key of every step. The count key it carries leads Find to the setting
// whose maximum limits the step number.
SettingEntry StepEntry(const QString& pKey, int pDefault, int pMinimum, int pMaximum)
{
    return SettingEntry{Sections::AgingTest, pKey, SettingEntry::Kind::Int, pDefault, pMinimum, pMaximum,
                        Keys::StepCount,     {}};
}

SettingEntry BoolEntry(const QString& pSection, const QString& pKey, bool pDefault)
{
    // The default is held as 1 or 0, since the field is shared with the numbers. Accepts does not
    // look at the limits of a boolean.
    return SettingEntry{pSection, pKey, SettingEntry::Kind::Bool, pDefault ? 1 : 0, 0, 1, QString(), {}};
}

SettingEntry StringEntry(const QString& pSection, const QString& pKey)
{
    // The zeros only fill the numeric fields; Accepts does not read them for a string.
    return SettingEntry{pSection, pKey, SettingEntry::Kind::String, 0, 0, 0, QString(), {}};
}

SettingEntry HostEntry(const QString& pSection, const QString& pKey)
{
    SettingEntry Entry = StringEntry(pSection, pKey);
    // With this set, Accepts passes text that is not blank through the check and keeps what it
    // returns.
    Entry.Checked = &HostName::Checked;
    return Entry;
}

SettingEntry ChoiceEntry(const QString& pSection, const QString& pKey, int pDefault, QList<int> pValues)
{
    // The limits come from the list itself, which must not be empty: the smallest and largest
    // elements are dereferenced. They have to be taken before the list is moved into the entry
    // below.
    SettingEntry Entry = IntEntry(pSection, pKey, pDefault, *std::min_element(pValues.begin(), pValues.end()),
                                  *std::max_element(pValues.begin(), pValues.end()));
    Entry.Values = std::move(pValues);
    return Entry;
}

// The test modes that have a picture; any other stored mode shows a black wall.
QList<int> PictureModes()
{
    // Shared by the test mode setting and the mode of an aging step, so a mode added here is
    // accepted by both.
    return {TestModes::Main,     TestModes::Gray,    TestModes::Gradient,   TestModes::Grid,
            TestModes::Point,    TestModes::Module,  TestModes::MovingLine, TestModes::Checker,
            TestModes::ColorBar, TestModes::LowGray, TestModes::Border,     TestModes::Hdr};
}

// A step shows a test that has a picture, or a solid colour.
SettingEntry AgingModeEntry()
{
    // The limits are not worked out from the list here, and Accepts applies both: a mode added to
    // the list must also lie between 0 and AgingModeMax, or it is refused.
    SettingEntry Entry = StepEntry(Keys::Mode, PanelDefaults::AgingMode, 0, SettingRanges::AgingModeMax);
    Entry.Values = PictureModes() << TestModes::AgingSolidColor;
    return Entry;
}

SettingEntry ComponentEntry(const QString& pSection, const QString& pKey, int pDefault)
{
    // One 8-bit colour component: 0 and 255 are accepted, -1 and 256 are not.
    return IntEntry(pSection, pKey, pDefault, 0, 255);
}

QList<SettingEntry> MakeEntries()
{
    namespace D = PanelDefaults;
    // The same key may stand in several sections, as Red does, so an entry is identified by
    // section and key together. Of the entries for aging steps, the colours take their defaults
    // from the first row of AgingColors, whatever the step number.
    QList<SettingEntry> List = {
        ChoiceEntry(Sections::GlobalSetting, Keys::TestMode, D::TestMode, PictureModes()),
        IntEntry(Sections::GlobalSetting, Keys::Language, D::Language()),
        BoolEntry(Sections::GlobalSetting, Keys::IsAllFlash, PictureControlDefaults::IsAllFlash),
        IntEntry(Sections::DisplaySetting, Keys::OriginX, D::OriginX),
        IntEntry(Sections::DisplaySetting, Keys::OriginY, D::OriginY),
        IntEntry(Sections::DisplaySetting, Keys::TestAreaWidth, D::TestAreaWidth()),
        IntEntry(Sections::DisplaySetting, Keys::TestAreaHeight, D::TestAreaHeight()),
        StringEntry(Sections::DisplaySetting, Keys::Screen),
        ChoiceEntry(Sections::DisplaySetting, Keys::BitDepth, D::BitDepth, {8, 10}),
        IntEntry(Sections::GrayTest, Keys::GrayColor, D::GrayColor, 0, 6),
        IntEntry(Sections::GrayTest, Keys::GrayBright, D::GrayBright, 0, 255),
        IntEntry(Sections::GrayTest, Keys::GrayBright10, D::GrayBright10, -1, D::GrayBright10Max),
        ComponentEntry(Sections::GrayTest, Keys::Red, D::GrayRed),
        ComponentEntry(Sections::GrayTest, Keys::Green, D::GrayGreen),
        ComponentEntry(Sections::GrayTest, Keys::Blue, D::GrayBlue),
        IntEntry(Sections::GradientTest, Keys::GradientColor, D::GradientColor, 0, 5),
        IntEntry(Sections::ModuleTest, Keys::ModuleWidth, D::ModuleWidth),
        IntEntry(Sections::ModuleTest, Keys::ModuleHeight, D::ModuleHeight),
        BoolEntry(Sections::ModuleTest, Keys::IsNumberDisplay, D::IsNumberDisplay),
        BoolEntry(Sections::ModuleTest, Keys::IsHorizontalAscent, D::IsHorizontalAscent),
        BoolEntry(Sections::ModuleTest, Keys::IsVerticalAscent, D::IsVerticalAscent),
        ComponentEntry(Sections::ModuleTest, Keys::Red, D::ModuleRed),
        ComponentEntry(Sections::ModuleTest, Keys::Green, D::ModuleGreen),
        ComponentEntry(Sections::ModuleTest, Keys::Blue, D::ModuleBlue),
        IntEntry(Sections::ModuleTest, Keys::NumberingMode, D::NumberingMode, 0,
                 WallLayoutRange::MaxNumberingMode),
        BoolEntry(Sections::ModuleTest, Keys::IsColumnOrder, D::IsColumnOrder),
        BoolEntry(Sections::ModuleTest, Keys::IsSerpentine, D::IsSerpentine),
        IntEntry(Sections::ModuleTest, Keys::ModulesPerPort, D::ModulesPerPort, 0,
                 WallLayoutRange::MaxModulesPerPort),
        BoolEntry(Sections::ModuleTest, Keys::IsPathDisplay, D::IsPathDisplay),
        BoolEntry(Sections::ModuleTest, Keys::IsOrientationMark, D::IsOrientationMark),
        IntEntry(Sections::GridTest, Keys::GridMode, D::GridMode, 0, 5),
        IntEntry(Sections::GridTest, Keys::LineSpace, D::LineSpace),
        IntEntry(Sections::GridTest, Keys::GridColor, D::GridColor, 1, 3),
        ComponentEntry(Sections::GridTest, Keys::Red1, D::Red1),
        ComponentEntry(Sections::GridTest, Keys::Green1, D::Green1),
        ComponentEntry(Sections::GridTest, Keys::Blue1, D::Blue1),
        ComponentEntry(Sections::GridTest, Keys::Red2, D::Red2),
        ComponentEntry(Sections::GridTest, Keys::Green2, D::Green2),
        ComponentEntry(Sections::GridTest, Keys::Blue2, D::Blue2),
        ComponentEntry(Sections::GridTest, Keys::Red3, D::Red3),
        ComponentEntry(Sections::GridTest, Keys::Green3, D::Green3),
        ComponentEntry(Sections::GridTest, Keys::Blue3, D::Blue3),
        IntEntry(Sections::MovingLineTest, Keys::Direction, D::Direction, 0, SettingRanges::DirectionMax),
        IntEntry(Sections::MovingLineTest, Keys::LineWidth, D::LineWidth, 1, SettingRanges::LineWidthMax),
        IntEntry(Sections::MovingLineTest, Keys::Speed, D::Speed, 1, SettingRanges::SpeedMax),
        ComponentEntry(Sections::MovingLineTest, Keys::Red, D::MovingLineRed),
        ComponentEntry(Sections::MovingLineTest, Keys::Green, D::MovingLineGreen),
        ComponentEntry(Sections::MovingLineTest, Keys::Blue, D::MovingLineBlue),
        IntEntry(Sections::CheckerTest, Keys::CellSize, D::CellSize, 1, SettingRanges::CellSizeMax),
        // A stored level other than these still reads as 100; from outside, only these are taken.
        ChoiceEntry(Sections::ColorBarTest, Keys::Level, D::Level, {75, 100}),
        IntEntry(Sections::LowGrayTest, Keys::Channel, D::Channel, 0, SettingRanges::ChannelMax),
        IntEntry(Sections::LowGrayTest, Keys::Steps, D::Steps, SettingRanges::StepsMin,
                 SettingRanges::StepsMax),
        ChoiceEntry(Sections::HdrTest, Keys::Transfer, D::HdrTransfer, {HdrTransfers::Pq, HdrTransfers::Hlg}),
        IntEntry(Sections::HdrTest, Keys::Nits, D::Nits, 0, SettingRanges::NitsMax),
        IntEntry(Sections::HdrTest, Keys::WindowPercent, D::WindowPercent, SettingRanges::WindowPercentMin,
                 SettingRanges::WindowPercentMax),
        BoolEntry(Sections::HdrTest, Keys::IsNarrowRange, D::IsNarrowRange),
        IntEntry(Sections::AgingTest, Keys::StepCount, D::AgingStepCount, 1, SettingRanges::StepCountMax),
        AgingModeEntry(),
        StepEntry(Keys::Red, D::AgingColors[0][0], 0, 255),
        StepEntry(Keys::Green, D::AgingColors[0][1], 0, 255),
        StepEntry(Keys::Blue, D::AgingColors[0][2], 0, 255),
        StepEntry(Keys::Seconds, D::AgingSeconds, 1, SettingRanges::SecondsMax),
        // Port 0 lets the system choose a free port, which the panel and stdout then name.
        BoolEntry(Sections::RemoteControl, Keys::IsEnabled, D::IsRemoteEnabled),
        IntEntry(Sections::RemoteControl, Keys::Port, D::RemotePort, 0, 65535),
        ChoiceEntry(Sections::PatternGenerator, Keys::Protocol, D::PatternProtocol,
                    {PatternProtocols::Off, PatternProtocols::Resolve, PatternProtocols::Web}),
        // A host name or an IP address, as --pattern-generator takes it.
        HostEntry(Sections::PatternGenerator, Keys::Host),
        IntEntry(Sections::PatternGenerator, Keys::Port, D::PatternPort, 0, 65535),
    };
    // By section, then by key within it. Find goes through the whole list and does not rely on the
    // order; it shows where the entries are listed, as in the message about an unknown --set name.
    std::stable_sort(List.begin(), List.end(), [](const SettingEntry& pLeft, const SettingEntry& pRight) {
        return pLeft.Section != pRight.Section ? pLeft.Section < pRight.Section : pLeft.Key < pRight.Key;
    });
    return List;
}
} // namespace

namespace SettingsTable
{
const QList<SettingEntry>& Entries()
{
    // Built at first use: two defaults are the screen's size, which needs the application.
    static const QList<SettingEntry> List = MakeEntries();
    // The list is const and lives until the program ends, so pointers to its entries stay valid.
    // The defaults are fixed at the first call; a screen size that changes later does not reach
    // them.
    return List;
}

// Exact paths are tried over the whole table first, and only then keys with a step number, so a
// setting whose full name matches wins over a step key that merely begins the same way. Upper and
// lower case count as different. Null means that no entry fits.
const SettingEntry* Find(const QString& pPath)
{
    for (const SettingEntry& Entry : Entries())
    {
        if (Entry.Path() == pPath)
            return &Entry;
    }
    for (const SettingEntry& Entry : Entries())
    {
        if (!Entry.IsPerStep())
            continue;
        const QString Stem = Entry.Section + QLatin1Char('/') + Entry.Key;
        // Only the beginning is compared here, so a longer key that is no step may get this far;
        // what follows the stem decides below. A mismatch there goes on to the next entry instead
        // of ending the search.
        if (!pPath.startsWith(Stem))
            continue;
        // Plain decimal from 1: "Mode01", "Mode+1" and "Mode1x" are no keys of a step.
        const QString Number = pPath.mid(Stem.size());
        bool IsNumber = false;
        // For "Mode3" the rest is "3" and the index 3. For "Mode01" the index is 1, but it is
        // written back as "1", which differs from "01", so the key is refused. An empty rest is no
        // number.
        const int Index = Number.toInt(&IsNumber, 10);
        // Looks up the entry of the count setting in the same section. If the table has none, the
        // step key is refused.
        const SettingEntry* Count = Find(Entry.Section + QLatin1Char('/') + Entry.CountKey);
        // The bound is the largest count the table allows, not the count now in the settings, so a
        // step beyond the present count can be given too.
        if (IsNumber && Index >= 1 && QString::number(Index) == Number && Count != nullptr &&
            Index <= Count->Maximum)
            return &Entry;
    }
    return nullptr;
}

// Checks only and stores nothing. pNormalized may be null, and it is written only when the text is
// accepted; a refusal leaves it as it was.
bool Accepts(const SettingEntry& pEntry, const QString& pText, QString* pNormalized)
{
    QString Normalized;
    switch (pEntry.Type)
    {
    case SettingEntry::Kind::Int: {
        // Only the spelling the file itself holds, as SetInt writes it: "010", "+10" or " 10" may be
        // a slip of the hand or a script's mistake, and a test pattern must show what was meant.
        bool IsNumber = false;
        // Read as 64 bits so that a number beyond int is still compared with the limits:
        // "3000000000" is parsed and then refused for being over the maximum. A text too long even
        // for that fails through IsNumber.
        const qlonglong Value = pText.toLongLong(&IsNumber, 10);
        if (!IsNumber || QString::number(Value) != pText || Value < pEntry.Minimum || Value > pEntry.Maximum)
            return false;
        // The range alone is not enough for a choice: with 75 and 100, the value 80 lies between
        // them but is not in the list. The cast loses nothing, as the value has passed int limits
        // by now.
        if (!pEntry.Values.isEmpty() && !pEntry.Values.contains(static_cast<int>(Value)))
            return false;
        Normalized = QString::number(Value);
        break;
    }
    case SettingEntry::Kind::Bool: {
        // More lenient than the numbers: spaces around the word and capitals are allowed, so "
        // TRUE " becomes "true". SettingsOverrides::ApplyTo compares with exactly this lower-case
        // spelling.
        const QString Text = pText.trimmed().toLower();
        if (Text == QLatin1String("true") || Text == QLatin1String("1"))
            Normalized = QStringLiteral("true");
        else if (Text == QLatin1String("false") || Text == QLatin1String("0"))
            Normalized = QStringLiteral("false");
        else
            return false;
        break;
    }
    case SettingEntry::Kind::String:
        Normalized = pText;
        // Blank text skips the check and is kept as given, which allows a host to be cleared. It
        // has to be sorted out first, because an empty result from the check means refusal.
        if (pEntry.Checked != nullptr && !pText.trimmed().isEmpty())
        {
            // The returned text replaces the one given, so the stored spelling is the check's.
            Normalized = pEntry.Checked(pText);
            if (Normalized.isEmpty())
                return false;
        }
        break;
    }
    // An empty result can be a valid value of a string setting, so callers have to go by the
    // return value and not by the text.
    if (pNormalized != nullptr)
        *pNormalized = Normalized;
    return true;
}
} // namespace SettingsTable
