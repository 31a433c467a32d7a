/*
 * Holds one table that ties each test mode to its name, its picture, the function that sets the
 * picture up, its panel page and its title. A caller finds a row by number or by name, lets the
 * row's maker create the picture, and then has the row's configure function fill it from the
 * settings document and the test area. The configure functions cast the picture to its real type
 * without a check, so the maker and the configure function of a row must belong together. The
 * table is built on first use and never changes, so pointers to its rows stay valid.
 */
#include "control/TestModeTable.h"

#include "config/ConfigDocument.h"
#include "config/Language.h"
#include "config/SettingsCatalogue.h"
#include "control/PictureSettings.h"
#include "pictures/BorderTestPicture.h"
#include "pictures/CheckerTestPicture.h"
#include "pictures/ColorBarTestPicture.h"
#include "pictures/GradientTestPicture.h"
#include "pictures/GrayTestPicture.h"
#include "pictures/GridTestPicture.h"
#include "pictures/HdrSignal.h"
#include "pictures/HdrTestPicture.h"
#include "pictures/LowGrayTestPicture.h"
#include "pictures/MainTestPicture.h"
#include "pictures/ModuleTestPicture.h"
#include "pictures/MovingLineTestPicture.h"
#include "pictures/PatchTestPicture.h"
#include "pictures/PointTestPicture.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PictureSettings;

namespace
{
// One function per picture type, all with the same signature, so that the table can store them in
// one column. The picture is returned as its base type, and the configure function of the same row
// casts it back.
template <typename Picture> std::unique_ptr<TestPicture> Make(int pWidth, int pHeight)
{
    return std::make_unique<Picture>(pWidth, pHeight, Qt::black);
}

void ConfigureMain(TestPicture& pPicture, const ConfigDocument& pConfig, const TestArea&)
{
    // The main page tiles the whole window, so the test area is left alone. Its language follows
    // the panel's rule: Chinese for Chinese, English for every other language.
    const int Language =
        pConfig.GetInt(Sections::GlobalSetting, Keys::Language, PictureControlDefaults::Language());
    // The cast is valid because the table pairs this function with MainTestPicture alone. The same
    // holds for the casts in the functions below; using one of them in another row would be
    // undefined behaviour.
    static_cast<MainTestPicture&>(pPicture).SetImage(Language == LanguageSetting::Chinese
                                                         ? QStringLiteral(":/image/chinese_background.png")
                                                         : QStringLiteral(":/image/english_background.png"));
}

void ConfigureGray(TestPicture& pPicture, const ConfigDocument& pConfig, const TestArea& pArea)
{
    PlaceInArea(pPicture, pArea);
    auto& Gray = static_cast<GrayTestPicture&>(pPicture);
    // The colour is set in both depths from the same settings, so the 8-bit and the 10-bit display
    // of the page match. A level of -1 means that the component has no usable 10-bit value.
    Gray.SetColor(StaticGrayColor(pConfig));
    const std::array<int, 3> Levels = StaticGrayTenBit(pConfig);
    Gray.SetTenBitLevels(Levels[0], Levels[1], Levels[2]);
}

void ConfigureGradient(TestPicture& pPicture, const ConfigDocument& pConfig, const TestArea& pArea)
{
    // The area is placed before the picture's own settings, here and in the other functions that
    // use it.
    PlaceInArea(pPicture, pArea);
    static_cast<GradientTestPicture&>(pPicture).SetGradientColor(
        pConfig.GetInt(Sections::GradientTest, Keys::GradientColor, PictureControlDefaults::GradientColor));
}

void ConfigureGrid(TestPicture& pPicture, const ConfigDocument& pConfig, const TestArea& pArea)
{
    // Outside the timed test the grid shows its first colour.
    auto& Grid = static_cast<GridTestPicture&>(pPicture);
    PlaceInArea(Grid, pArea);
    // The settings are read straight from the document, with PictureControlDefaults for missing
    // keys, whereas SettingsRules::Complete fills gaps from PanelDefaults. A completed document
    // has these keys, so the defaults here count just for one that has not been completed.
    Grid.SetGridMode(pConfig.GetInt(Sections::GridTest, Keys::GridMode, PictureControlDefaults::GridMode));
    Grid.SetLineSpace(pConfig.GetInt(Sections::GridTest, Keys::LineSpace, PictureControlDefaults::LineSpace));
    Grid.SetColor(GridColor(pConfig, 1));
}

// For pictures that take nothing from the settings except their place; the point, border and patch
// rows share it.
void ConfigurePlaced(TestPicture& pPicture, const ConfigDocument&, const TestArea& pArea)
{
    PlaceInArea(pPicture, pArea);
}

void ConfigureModule(TestPicture& pPicture, const ConfigDocument& pConfig, const TestArea& pArea)
{
    auto& Module = static_cast<ModuleTestPicture&>(pPicture);
    // Both helpers are bound to the module test's section, so they can't be used for keys of
    // another test.
    const auto Int = [&](const QString& pKey, int pDefault) {
        return pConfig.GetInt(Sections::ModuleTest, pKey, pDefault);
    };
    const auto Bool = [&](const QString& pKey, bool pDefault) {
        return pConfig.GetBool(Sections::ModuleTest, pKey, pDefault);
    };
    PlaceInArea(Module, pArea);
    Module.SetModuleWidth(Int(Keys::ModuleWidth, PictureControlDefaults::ModuleWidth));
    Module.SetModuleHeight(Int(Keys::ModuleHeight, PictureControlDefaults::ModuleHeight));
    Module.SetNumberDisplay(Bool(Keys::IsNumberDisplay, PictureControlDefaults::IsNumberDisplay));
    Module.SetHorizontalAscent(Bool(Keys::IsHorizontalAscent, PictureControlDefaults::IsHorizontalAscent));
    Module.SetVerticalAscent(Bool(Keys::IsVerticalAscent, PictureControlDefaults::IsVerticalAscent));
    const int Red = Int(Keys::Red, PictureControlDefaults::ModuleRed);
    const int Green = Int(Keys::Green, PictureControlDefaults::ModuleGreen);
    const int Blue = Int(Keys::Blue, PictureControlDefaults::ModuleBlue);
    // A component outside 0 to 255 makes the whole colour invalid, and the picture then ignores
    // it. The other components don't take effect either, unlike with RangedRgb in the moving line
    // test.
    Module.SetColor(Rgb(Red, Green, Blue));
    Module.SetNumberingMode(Int(Keys::NumberingMode, PictureControlDefaults::NumberingMode));
    Module.SetColumnOrder(Bool(Keys::IsColumnOrder, PictureControlDefaults::IsColumnOrder));
    Module.SetSerpentine(Bool(Keys::IsSerpentine, PictureControlDefaults::IsSerpentine));
    Module.SetModulesPerPort(Int(Keys::ModulesPerPort, PictureControlDefaults::ModulesPerPort));
    Module.SetPathDisplay(Bool(Keys::IsPathDisplay, PictureControlDefaults::IsPathDisplay));
    Module.SetOrientationMark(Bool(Keys::IsOrientationMark, PictureControlDefaults::IsOrientationMark));
}

void ConfigureMovingLine(TestPicture& pPicture, const ConfigDocument& pConfig, const TestArea& pArea)
{
    auto& Line = static_cast<MovingLineTestPicture&>(pPicture);
    PlaceInArea(Line, pArea);
    Line.SetDirection(
        pConfig.GetInt(Sections::MovingLineTest, Keys::Direction, PictureControlDefaults::Direction));
    Line.SetLineWidth(
        pConfig.GetInt(Sections::MovingLineTest, Keys::LineWidth, PictureControlDefaults::LineWidth));
    Line.SetSpeed(pConfig.GetInt(Sections::MovingLineTest, Keys::Speed, PictureControlDefaults::Speed));
    // Each component is checked on its own: with a stored red of 300, red alone takes its default
    // while green and blue are kept.
    Line.SetColor(RangedRgb(pConfig, Sections::MovingLineTest, PictureControlDefaults::MovingLineRed,
                            PictureControlDefaults::MovingLineGreen, PictureControlDefaults::MovingLineBlue));
}

void ConfigureChecker(TestPicture& pPicture, const ConfigDocument& pConfig, const TestArea& pArea)
{
    PlaceInArea(pPicture, pArea);
    static_cast<CheckerTestPicture&>(pPicture).SetCellSize(
        pConfig.GetInt(Sections::CheckerTest, Keys::CellSize, PictureControlDefaults::CellSize));
}

void ConfigureColorBar(TestPicture& pPicture, const ConfigDocument& pConfig, const TestArea& pArea)
{
    PlaceInArea(pPicture, pArea);
    // Passes the stored number on as it is; the choice between 75 and 100 is made by
    // SettingsRules::ColorBarLevel when the document is completed.
    static_cast<ColorBarTestPicture&>(pPicture).SetLevel(
        pConfig.GetInt(Sections::ColorBarTest, Keys::Level, PictureControlDefaults::Level));
}

void ConfigureLowGray(TestPicture& pPicture, const ConfigDocument& pConfig, const TestArea& pArea)
{
    auto& LowGray = static_cast<LowGrayTestPicture&>(pPicture);
    PlaceInArea(LowGray, pArea);
    LowGray.SetChannel(pConfig.GetInt(Sections::LowGrayTest, Keys::Channel, PictureControlDefaults::Channel));
    LowGray.SetSteps(pConfig.GetInt(Sections::LowGrayTest, Keys::Steps, PictureControlDefaults::Steps));
}

void ConfigureHdr(TestPicture& pPicture, const ConfigDocument& pConfig, const TestArea& pArea)
{
    auto& Hdr = static_cast<HdrTestPicture&>(pPicture);
    PlaceInArea(Hdr, pArea);
    Hdr.SetCode(HdrCode(&pConfig));
    // Black is computed with the same transfer and range as the window, because its code is not 0
    // in every case: in 10-bit narrow range video black sits at 64. A fixed 0 would put the
    // surround below black there.
    Hdr.SetBlackCode(HdrSignal::Code(HdrTransfer(&pConfig), 0, IsHdrNarrowRange(&pConfig)));
    Hdr.SetWindowPercent(HdrWindowPercent(&pConfig));
}
// Uses the same two readers as ConfigureHdr, so the signal is tagged with the transfer and range
// its codes were computed for. If one side changed alone, a display would decode the codes
// wrongly.
HdrTags TagsOfHdr(const ConfigDocument& pConfig)
{
    return {HdrTransfer(&pConfig), IsHdrNarrowRange(&pConfig)};
}

// Expands to two values, the context and the text, and so fills two columns of a row.
// QT_TRANSLATE_NOOP leaves the text untranslated, because the table is built once and a
// translation made then would not follow a later change of language.
#define LUMICHECK_TITLE(Context, Text) Context, QT_TRANSLATE_NOOP(Context, Text)
} // namespace

QString TestModeRow::TranslatedTitle() const
{
    // Looks the title up on every call, so it follows the translator installed at that moment.
    // Without a matching translation Qt returns the source text. The context must be the one the
    // title was marked with, or the lookup finds nothing.
    return QCoreApplication::translate(TitleContext, Title);
}

namespace TestModeTable
{
const QList<TestModeRow>& Rows()
{
    // The static is initialised once, on the first call, and C++ guarantees this even when several
    // threads arrive together. Columns are matched by position, and those left out at the end of a
    // row take the defaults of TestModeRow. The patch row turns off storing, so
    // SettingsRules::StoredTestMode never returns it from a document, and the HDR row alone
    // supplies a tags function.
    static const QList<TestModeRow> Table = {
        {TestModes::Main, QStringLiteral("main"), Make<MainTestPicture>, ConfigureMain, TestPageId::Main,
         LUMICHECK_TITLE("SettingWindow", "Main")},
        {TestModes::Gray, QStringLiteral("gray"), Make<GrayTestPicture>, ConfigureGray, TestPageId::Gray,
         LUMICHECK_TITLE("SettingWindow", "Gray Test")},
        {TestModes::Gradient, QStringLiteral("gradient"), Make<GradientTestPicture>, ConfigureGradient,
         TestPageId::Gradient, LUMICHECK_TITLE("SettingWindow", "Gradient Test")},
        {TestModes::Grid, QStringLiteral("grid"), Make<GridTestPicture>, ConfigureGrid, TestPageId::Grid,
         LUMICHECK_TITLE("SettingWindow", "Grid Test")},
        {TestModes::Point, QStringLiteral("point"), Make<PointTestPicture>, ConfigurePlaced,
         TestPageId::Point, LUMICHECK_TITLE("SettingWindow", "Point Test")},
        {TestModes::Module, QStringLiteral("module"), Make<ModuleTestPicture>, ConfigureModule,
         TestPageId::Module, LUMICHECK_TITLE("SettingWindow", "Module Test")},
        {TestModes::MovingLine, QStringLiteral("moving-line"), Make<MovingLineTestPicture>,
         ConfigureMovingLine, TestPageId::Pattern, LUMICHECK_TITLE("PatternPage", "Moving Line")},
        {TestModes::Checker, QStringLiteral("checker"), Make<CheckerTestPicture>, ConfigureChecker,
         TestPageId::Pattern, LUMICHECK_TITLE("PatternPage", "Checkerboard")},
        {TestModes::ColorBar, QStringLiteral("bars"), Make<ColorBarTestPicture>, ConfigureColorBar,
         TestPageId::Pattern, LUMICHECK_TITLE("PatternPage", "Color Bars")},
        {TestModes::LowGray, QStringLiteral("low-gray"), Make<LowGrayTestPicture>, ConfigureLowGray,
         TestPageId::Pattern, LUMICHECK_TITLE("PatternPage", "Low Gray")},
        {TestModes::Border, QStringLiteral("border"), Make<BorderTestPicture>, ConfigurePlaced,
         TestPageId::Pattern, LUMICHECK_TITLE("PatternPage", "Border and Size")},
        // What the patch shows comes from the measurement program, not from the settings.
        {TestModes::Patch, QStringLiteral("patch"), Make<PatchTestPicture>, ConfigurePlaced,
         TestPageId::Measurement, LUMICHECK_TITLE("SettingWindow", "Measurement"), false},
        {TestModes::Hdr, QStringLiteral("hdr"), Make<HdrTestPicture>, ConfigureHdr, TestPageId::Pattern,
         LUMICHECK_TITLE("PatternPage", "HDR Steps"), true, TagsOfHdr},
    };
    return Table;
}

const TestModeRow* Find(int pMode)
{
    // The loop variable must stay a reference, since its address is returned; a copy would be gone
    // once the function ends. The first match wins, so a second row with the same number could
    // never be found.
    for (const TestModeRow& Row : Rows())
    {
        if (Row.Mode == pMode)
            return &Row;
    }
    return nullptr;
}

const TestModeRow* FindName(const QString& pName)
{
    for (const TestModeRow& Row : Rows())
    {
        // The comparison is exact and case-sensitive: "moving-line" finds its row, while
        // "Moving-Line" gives nullptr.
        if (Row.Name == pName)
            return &Row;
    }
    return nullptr;
}

// One more than the highest mode number, not the number of rows, so it also covers gaps in the
// numbering: modes 0, 1 and 7 would give 8. Numbers below the limit can therefore have no row, and
// Find's result still needs a null check.
int ModeLimit()
{
    int Limit = 0;
    for (const TestModeRow& Row : Rows())
        Limit = std::max(Limit, Row.Mode + 1);
    return Limit;
}
} // namespace TestModeTable
