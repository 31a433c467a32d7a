#include "control/TestPictureControl.h"

#include "config/ConfigDocument.h"
#include "config/Language.h"
#include "config/SettingsCatalogue.h"
#include "config/TestColors.h"
#include "pictures/BorderTestPicture.h"
#include "pictures/CheckerTestPicture.h"
#include "pictures/ColorBarTestPicture.h"
#include "pictures/GradientTestPicture.h"
#include "pictures/GrayTestPicture.h"
#include "pictures/GridTestPicture.h"
#include "pictures/LowGrayTestPicture.h"
#include "pictures/MainTestPicture.h"
#include "pictures/ModuleTestPicture.h"
#include "pictures/MovingLineTestPicture.h"
#include "pictures/PointTestPicture.h"
#include "screens/WallScreen.h"

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <limits>

namespace
{
constexpr int TickInterval = 50;

// Built with fromRgb so that a stored component outside 0..255 yields an invalid colour (with
// the toolkit's warning) which the pictures then ignore, instead of a silently clamped one.
QColor Rgb(int pRed, int pGreen, int pBlue)
{
    return QColor::fromRgb(pRed, pGreen, pBlue);
}

// Reads the gray page's colour; the custom components are read only when the custom colour is
// chosen, and they are not scaled by the brightness.
QColor StaticGrayColor(const ConfigDocument& pConfig)
{
    const int Choice = pConfig.GetInt(Sections::GrayTest, Keys::GrayColor, ControlDefaults::GrayColor);
    const int Bright = pConfig.GetInt(Sections::GrayTest, Keys::GrayBright, ControlDefaults::GrayBright);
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
        const int Red = pConfig.GetInt(Sections::GrayTest, Keys::Red, ControlDefaults::GrayRed);
        const int Green = pConfig.GetInt(Sections::GrayTest, Keys::Green, ControlDefaults::GrayGreen);
        const int Blue = pConfig.GetInt(Sections::GrayTest, Keys::Blue, ControlDefaults::GrayBlue);
        return Rgb(Red, Green, Blue);
    }
    default:
        return Rgb(255, 0, 0);
    }
}

// The gray auto test: one level per tick, ramps of red, green, blue and white in turn.
QColor AutoGrayColor(int pTick)
{
    const int Level = pTick % 256;
    switch ((pTick / 256) % 4)
    {
    case 0:
        return Rgb(Level, 0, 0);
    case 1:
        return Rgb(0, Level, 0);
    case 2:
        return Rgb(0, 0, Level);
    default:
        return Rgb(Level, Level, Level);
    }
}

// Which of the three stored grid colours the tick shows: each colour holds for three ticks.
int GridColorNumber(int pGridColor, int pTick)
{
    const int Slot = pTick / 3;
    if (pGridColor == GridColors::OneColor)
        return 1;
    if (pGridColor == GridColors::TwoColor)
        return Slot % 2 == 0 ? 1 : 2;
    return Slot % 3 + 1;
}

// Reads only the chosen colour's components, so the other colours' keys play no part.
QColor GridColor(const ConfigDocument& pConfig, int pNumber)
{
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
    const int R = pConfig.GetInt(Sections::GridTest, *Red, ControlDefaults::GridComponent);
    const int G = pConfig.GetInt(Sections::GridTest, *Green, ControlDefaults::GridComponent);
    const int B = pConfig.GetInt(Sections::GridTest, *Blue, ControlDefaults::GridComponent);
    return Rgb(R, G, B);
}
// A colour of the newer tests: a component outside 0 to 255 falls back to its default.
QColor RangedRgb(const ConfigDocument& pConfig, const QString& pSection, int pRed, int pGreen, int pBlue)
{
    const auto Component = [&](const QString& pKey, int pDefault) {
        const int Value = pConfig.GetInt(pSection, pKey, pDefault);
        return Value < 0 || Value > 255 ? pDefault : Value;
    };
    return QColor(Component(Keys::Red, pRed), Component(Keys::Green, pGreen), Component(Keys::Blue, pBlue));
}

qint64 MonotonicMilliseconds()
{
    static QElapsedTimer Started;
    if (!Started.isValid())
        Started.start();
    return Started.elapsed();
}

// What both paths read first, in this order, on every tick.
struct CommonSettings
{
    int Mode;
    int X;
    int Y;
    int Width;
    int Height;
};

CommonSettings ReadCommonSettings(const ConfigDocument& pConfig)
{
    CommonSettings Common{};
    Common.Mode = pConfig.GetInt(Sections::GlobalSetting, Keys::TestMode, ControlDefaults::TestMode);
    Common.X = pConfig.GetInt(Sections::DisplaySetting, Keys::OriginX, ControlDefaults::OriginX);
    Common.Y = pConfig.GetInt(Sections::DisplaySetting, Keys::OriginY, ControlDefaults::OriginY);
    Common.Width =
        pConfig.GetInt(Sections::DisplaySetting, Keys::TestAreaWidth, ControlDefaults::TestAreaWidth());
    Common.Height =
        pConfig.GetInt(Sections::DisplaySetting, Keys::TestAreaHeight, ControlDefaults::TestAreaHeight());
    return Common;
}

// The test area, origin first: the area's bounds depend on it.
void PlaceInArea(TestPicture& pPicture, const CommonSettings& pCommon)
{
    pPicture.SetOrigin(pCommon.X, pCommon.Y);
    pPicture.SetAreaSize(pCommon.Width, pCommon.Height);
}
} // namespace

TestPictureControl::TestPictureControl(ConfigDocument* pConfig) : QObject(nullptr)
{
    // Without a document there is nothing to show; the ticks then stay idle instead of reading
    // through a null pointer until the application has quit.
    if (!SetConfig(pConfig))
        QCoreApplication::quit();

    CreatePictures();
    Clock = MonotonicMilliseconds;

    Timer = new QTimer(this);
    Timer->setSingleShot(false);
    Timer->setInterval(TickInterval);
    connect(Timer, &QTimer::timeout, this, &TestPictureControl::TimeOut);
    IsAutoTest = false;
    Timer->start();
}

TestPictureControl::~TestPictureControl()
{
    DeletePictures();
    Timer->stop();
    delete Timer;
}

void TestPictureControl::CreatePictures()
{
    GrayPicture = new GrayTestPicture(WallScreen::Width(), WallScreen::Height(), Qt::black);
    PointPicture = new PointTestPicture(WallScreen::Width(), WallScreen::Height(), Qt::black);
    GradientPicture = new GradientTestPicture(WallScreen::Width(), WallScreen::Height(), Qt::black);
    ModulePicture = new ModuleTestPicture(WallScreen::Width(), WallScreen::Height(), Qt::black);
    GridPicture = new GridTestPicture(WallScreen::Width(), WallScreen::Height(), Qt::black);
    MainPicture = new MainTestPicture(WallScreen::Width(), WallScreen::Height(), Qt::black);
    MovingLinePicture = new MovingLineTestPicture(WallScreen::Width(), WallScreen::Height(), Qt::black);
    CheckerPicture = new CheckerTestPicture(WallScreen::Width(), WallScreen::Height(), Qt::black);
    ColorBarPicture = new ColorBarTestPicture(WallScreen::Width(), WallScreen::Height(), Qt::black);
    LowGrayPicture = new LowGrayTestPicture(WallScreen::Width(), WallScreen::Height(), Qt::black);
    BorderPicture = new BorderTestPicture(WallScreen::Width(), WallScreen::Height(), Qt::black);
}

void TestPictureControl::DeletePictures()
{
    delete GrayPicture;
    delete PointPicture;
    delete GradientPicture;
    delete ModulePicture;
    delete GridPicture;
    delete MainPicture;
    delete MovingLinePicture;
    delete CheckerPicture;
    delete ColorBarPicture;
    delete LowGrayPicture;
    delete BorderPicture;
}

void TestPictureControl::ResizePictures()
{
    DeletePictures();
    CreatePictures();
    // The still path repaints only on request; new pictures must be painted once.
    if (Config != nullptr)
        Config->SetBool(Sections::GlobalSetting, Keys::IsAllFlash, true);
}

bool TestPictureControl::SetConfig(ConfigDocument* pConfig)
{
    if (pConfig == nullptr)
        return false;
    Config = pConfig;
    return true;
}

void TestPictureControl::AutoTestStart()
{
    AgingStop();
    IsAutoTest = true;
    TickCount = 0;
}

void TestPictureControl::StaticTestStart()
{
    AgingStop();
    IsAutoTest = false;
}

void TestPictureControl::SetClock(std::function<qint64()> pClock)
{
    if (pClock)
        Clock = std::move(pClock);
}

qint64 TestPictureControl::AgingElapsed() const
{
    return IsAging ? std::max<qint64>(Clock() - AgingStartTime, 0) : 0;
}

int TestPictureControl::ShownTestMode() const
{
    if (IsAging && ShownAgingStep >= 0 && ShownAgingStep < Aging.Steps().size())
        return Aging.Steps().at(ShownAgingStep).Mode;
    return Config == nullptr
               ? ControlDefaults::TestMode
               : Config->GetInt(Sections::GlobalSetting, Keys::TestMode, ControlDefaults::TestMode);
}

void TestPictureControl::AgingStart()
{
    if (Config == nullptr)
        return;
    Aging = AgingProgram::Read(*Config);
    AgingStartTime = Clock();
    ShownAgingStep = -1;
    ShownAgingCycle = -1;
    const bool WasAging = IsAging;
    IsAging = true;
    // Shows the first step at once rather than at the next tick.
    BuildAgingPicture();
    if (!WasAging)
        Q_EMIT AgingRunningChanged(true);
}

void TestPictureControl::AgingStop()
{
    if (!IsAging)
        return;
    IsAging = false;
    // The still test comes back in full on the next tick.
    if (Config != nullptr)
        Config->SetBool(Sections::GlobalSetting, Keys::IsAllFlash, true);
    Q_EMIT AgingRunningChanged(false);
}

void TestPictureControl::TimeOut()
{
    // With no document nothing is read, written or shown; the tick count stands still too.
    if (Config == nullptr)
        return;
    if (IsAging)
        BuildAgingPicture();
    else if (IsAutoTest)
        BuildAutoPicture();
    else
        BuildStaticPicture();
}

TestPicture* TestPictureControl::ConfigurePicture(int pMode)
{
    if (Config == nullptr)
        return nullptr;
    const CommonSettings Common = ReadCommonSettings(*Config);
    switch (pMode)
    {
    case TestModes::Main: {
        // The main page tiles the whole window, so the test area is left alone.
        const int Language =
            Config->GetInt(Sections::GlobalSetting, Keys::Language, ControlDefaults::Language());
        MainPicture->SetImage(Language == LanguageSetting::English
                                  ? QStringLiteral(":/image/english_background.png")
                                  : QStringLiteral(":/image/chinese_background.png"));
        return MainPicture;
    }
    case TestModes::Gray:
        PlaceInArea(*GrayPicture, Common);
        GrayPicture->SetColor(StaticGrayColor(*Config));
        return GrayPicture;
    case TestModes::Gradient:
        PlaceInArea(*GradientPicture, Common);
        GradientPicture->SetGradientColor(
            Config->GetInt(Sections::GradientTest, Keys::GradientColor, ControlDefaults::GradientColor));
        return GradientPicture;
    case TestModes::Grid:
        // Outside the timed test the grid shows its first colour.
        PlaceInArea(*GridPicture, Common);
        GridPicture->SetGridMode(
            Config->GetInt(Sections::GridTest, Keys::GridMode, ControlDefaults::GridMode));
        GridPicture->SetLineSpace(
            Config->GetInt(Sections::GridTest, Keys::LineSpace, ControlDefaults::LineSpace));
        GridPicture->SetColor(GridColor(*Config, 1));
        return GridPicture;
    case TestModes::Point:
        PlaceInArea(*PointPicture, Common);
        return PointPicture;
    case TestModes::Module: {
        PlaceInArea(*ModulePicture, Common);
        ModulePicture->SetModuleWidth(
            Config->GetInt(Sections::ModuleTest, Keys::ModuleWidth, ControlDefaults::ModuleWidth));
        ModulePicture->SetModuleHeight(
            Config->GetInt(Sections::ModuleTest, Keys::ModuleHeight, ControlDefaults::ModuleHeight));
        ModulePicture->SetNumberDisplay(
            Config->GetBool(Sections::ModuleTest, Keys::IsNumberDisplay, ControlDefaults::IsNumberDisplay));
        ModulePicture->SetHorizontalAscent(Config->GetBool(Sections::ModuleTest, Keys::IsHorizontalAscent,
                                                           ControlDefaults::IsHorizontalAscent));
        ModulePicture->SetVerticalAscent(
            Config->GetBool(Sections::ModuleTest, Keys::IsVerticalAscent, ControlDefaults::IsVerticalAscent));
        const int Red = Config->GetInt(Sections::ModuleTest, Keys::Red, ControlDefaults::ModuleRed);
        const int Green = Config->GetInt(Sections::ModuleTest, Keys::Green, ControlDefaults::ModuleGreen);
        const int Blue = Config->GetInt(Sections::ModuleTest, Keys::Blue, ControlDefaults::ModuleBlue);
        ModulePicture->SetColor(Rgb(Red, Green, Blue));
        ModulePicture->SetNumberingMode(
            Config->GetInt(Sections::ModuleTest, Keys::NumberingMode, ControlDefaults::NumberingMode));
        ModulePicture->SetColumnOrder(
            Config->GetBool(Sections::ModuleTest, Keys::IsColumnOrder, ControlDefaults::IsColumnOrder));
        ModulePicture->SetSerpentine(
            Config->GetBool(Sections::ModuleTest, Keys::IsSerpentine, ControlDefaults::IsSerpentine));
        ModulePicture->SetModulesPerPort(
            Config->GetInt(Sections::ModuleTest, Keys::ModulesPerPort, ControlDefaults::ModulesPerPort));
        ModulePicture->SetPathDisplay(
            Config->GetBool(Sections::ModuleTest, Keys::IsPathDisplay, ControlDefaults::IsPathDisplay));
        ModulePicture->SetOrientationMark(Config->GetBool(Sections::ModuleTest, Keys::IsOrientationMark,
                                                          ControlDefaults::IsOrientationMark));
        return ModulePicture;
    }
    case TestModes::MovingLine:
        PlaceInArea(*MovingLinePicture, Common);
        MovingLinePicture->SetDirection(
            Config->GetInt(Sections::MovingLineTest, Keys::Direction, ControlDefaults::Direction));
        MovingLinePicture->SetLineWidth(
            Config->GetInt(Sections::MovingLineTest, Keys::LineWidth, ControlDefaults::LineWidth));
        MovingLinePicture->SetSpeed(
            Config->GetInt(Sections::MovingLineTest, Keys::Speed, ControlDefaults::Speed));
        MovingLinePicture->SetColor(
            RangedRgb(*Config, Sections::MovingLineTest, ControlDefaults::MovingLineRed,
                      ControlDefaults::MovingLineGreen, ControlDefaults::MovingLineBlue));
        return MovingLinePicture;
    case TestModes::Checker:
        PlaceInArea(*CheckerPicture, Common);
        CheckerPicture->SetCellSize(
            Config->GetInt(Sections::CheckerTest, Keys::CellSize, ControlDefaults::CellSize));
        return CheckerPicture;
    case TestModes::ColorBar:
        PlaceInArea(*ColorBarPicture, Common);
        ColorBarPicture->SetLevel(
            Config->GetInt(Sections::ColorBarTest, Keys::Level, ControlDefaults::Level));
        return ColorBarPicture;
    case TestModes::LowGray:
        PlaceInArea(*LowGrayPicture, Common);
        LowGrayPicture->SetChannel(
            Config->GetInt(Sections::LowGrayTest, Keys::Channel, ControlDefaults::Channel));
        LowGrayPicture->SetSteps(Config->GetInt(Sections::LowGrayTest, Keys::Steps, ControlDefaults::Steps));
        return LowGrayPicture;
    case TestModes::Border:
        PlaceInArea(*BorderPicture, Common);
        return BorderPicture;
    default:
        return nullptr;
    }
}

TestPicture* TestPictureControl::ConfigureAgingPicture(qint64 pElapsed)
{
    if (Config == nullptr)
        return nullptr;
    const AgingProgram& Program = IsAging ? Aging : AgingProgram::Read(*Config);
    return ConfigureAgingStep(Program.Steps().at(Program.At(pElapsed).Step));
}

TestPicture* TestPictureControl::ConfigureAgingStep(const AgingStep& pStep)
{
    if (pStep.Mode != TestModes::AgingSolidColor)
        return ConfigurePicture(pStep.Mode);
    PlaceInArea(*GrayPicture, ReadCommonSettings(*Config));
    GrayPicture->SetColor(QColor(pStep.Red, pStep.Green, pStep.Blue));
    return GrayPicture;
}

void TestPictureControl::BuildStaticPicture()
{
    const CommonSettings Common = ReadCommonSettings(*Config);
    const int Mode = Common.Mode;

    // The grid runs on the auto path only; unknown modes show nothing new.
    TestPicture* Chosen = Mode == TestModes::Grid ? nullptr : ConfigurePicture(Mode);

    // Read on every tick, also when nothing is shown; only a shown picture consumes the request.
    const bool IsAllFlash =
        Config->GetBool(Sections::GlobalSetting, Keys::IsAllFlash, ControlDefaults::IsAllFlash);
    if (Chosen == nullptr)
        return;
    if (IsAllFlash)
    {
        Chosen->SetRedraw(true);
        Config->SetBool(Sections::GlobalSetting, Keys::IsAllFlash, false);
    }
    else
    {
        Chosen->SetRedraw(false);
    }
    Q_EMIT DrawTestPicture(Chosen);
}

void TestPictureControl::BuildAutoPicture()
{
    const int Tick = TickCount;
    const CommonSettings Common = ReadCommonSettings(*Config);
    const int Mode = Common.Mode;

    TestPicture* Chosen = nullptr;
    if (Mode == TestModes::Gray)
    {
        // The stored gray colour and brightness play no part: the tick count is the brightness.
        PlaceInArea(*GrayPicture, Common);
        GrayPicture->SetRedraw(true);
        GrayPicture->SetColor(AutoGrayColor(Tick));
        Chosen = GrayPicture;
    }
    else if (Mode == TestModes::Grid)
    {
        PlaceInArea(*GridPicture, Common);
        GridPicture->SetGridMode(
            Config->GetInt(Sections::GridTest, Keys::GridMode, ControlDefaults::GridMode));
        GridPicture->SetLineSpace(
            Config->GetInt(Sections::GridTest, Keys::LineSpace, ControlDefaults::LineSpace));
        const int Choice = Config->GetInt(Sections::GridTest, Keys::GridColor, ControlDefaults::GridColor);
        GridPicture->SetColor(GridColor(*Config, GridColorNumber(Choice, Tick)));
        GridPicture->SetRedraw(true);
        Chosen = GridPicture;
    }

    // Counts on when nothing is shown as well. After 2^31 ticks (over three years of auto test)
    // the count starts again at 0 rather than overflowing into negative levels.
    TickCount = Tick < std::numeric_limits<int>::max() ? Tick + 1 : 0;
    if (Chosen != nullptr)
        Q_EMIT DrawTestPicture(Chosen);
}

void TestPictureControl::BuildAgingPicture()
{
    const qint64 Elapsed = AgingElapsed();
    const AgingProgram::Position Where = Aging.At(Elapsed);
    TestPicture* Chosen = ConfigureAgingStep(Aging.Steps().at(Where.Step));
    // A change of the settings shows at once as in the still test; otherwise only a new step
    // paints anew.
    const bool IsAllFlash =
        Config->GetBool(Sections::GlobalSetting, Keys::IsAllFlash, ControlDefaults::IsAllFlash);
    const bool IsNewStep = Where.Step != ShownAgingStep || Where.Cycle != ShownAgingCycle;
    ShownAgingStep = Where.Step;
    ShownAgingCycle = Where.Cycle;
    if (IsAllFlash)
        Config->SetBool(Sections::GlobalSetting, Keys::IsAllFlash, false);
    Q_EMIT AgingProgress(Where.Step, static_cast<int>(Aging.Steps().size()), Where.Left, Elapsed);
    if (Chosen == nullptr)
        return;
    Chosen->SetRedraw(IsAllFlash || IsNewStep);
    Q_EMIT DrawTestPicture(Chosen);
}
