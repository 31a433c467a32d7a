#include "control/TestPictureControl.h"

#include "app/screens/WallScreen.h"
#include "config/ConfigDocument.h"
#include "config/Language.h"
#include "config/SettingsCatalogue.h"
#include "pictures/GradientTestPicture.h"
#include "pictures/GrayTestPicture.h"
#include "pictures/GridTestPicture.h"
#include "pictures/MainTestPicture.h"
#include "pictures/ModuleTestPicture.h"
#include "pictures/PointTestPicture.h"

#include <QColor>
#include <QCoreApplication>
#include <QTimer>

#include <limits>

namespace
{
constexpr int TickInterval = 50;

// Gray colour choices; 4, 5 and everything unknown show pure red.
constexpr int GrayRed = 0;
constexpr int GrayGreen = 1;
constexpr int GrayBlue = 2;
constexpr int GrayWhite = 3;
constexpr int GrayCustom = 6;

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
    case GrayRed:
        return Rgb(Bright, 0, 0);
    case GrayGreen:
        return Rgb(0, Bright, 0);
    case GrayBlue:
        return Rgb(0, 0, Bright);
    case GrayWhite:
        return Rgb(Bright, Bright, Bright);
    case GrayCustom: {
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
    if (pGridColor == 1)
        return 1;
    if (pGridColor == 2)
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
}

void TestPictureControl::DeletePictures()
{
    delete GrayPicture;
    delete PointPicture;
    delete GradientPicture;
    delete ModulePicture;
    delete GridPicture;
    delete MainPicture;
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
    IsAutoTest = true;
    TickCount = 0;
}

void TestPictureControl::StaticTestStart()
{
    IsAutoTest = false;
}

void TestPictureControl::TimeOut()
{
    // With no document nothing is read, written or shown; the tick count stands still too.
    if (Config == nullptr)
        return;
    if (IsAutoTest)
        BuildAutoPicture();
    else
        BuildStaticPicture();
}

void TestPictureControl::BuildStaticPicture()
{
    const CommonSettings Common = ReadCommonSettings(*Config);
    const int Mode = Common.Mode;

    TestPicture* Chosen = nullptr;
    switch (Mode)
    {
    case TestModes::Main: {
        // The main page tiles the whole window, so the test area is left alone.
        const int Language =
            Config->GetInt(Sections::GlobalSetting, Keys::Language, ControlDefaults::Language());
        MainPicture->SetImage(Language == LanguageSetting::English
                                  ? QStringLiteral(":/image/english_background.png")
                                  : QStringLiteral(":/image/chinese_background.png"));
        Chosen = MainPicture;
        break;
    }
    case TestModes::Gray:
        PlaceInArea(*GrayPicture, Common);
        GrayPicture->SetColor(StaticGrayColor(*Config));
        Chosen = GrayPicture;
        break;
    case TestModes::Gradient:
        PlaceInArea(*GradientPicture, Common);
        GradientPicture->SetGradientColor(
            Config->GetInt(Sections::GradientTest, Keys::GradientColor, ControlDefaults::GradientColor));
        Chosen = GradientPicture;
        break;
    case TestModes::Point:
        PlaceInArea(*PointPicture, Common);
        Chosen = PointPicture;
        break;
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
        Chosen = ModulePicture;
        break;
    }
    default:
        // The grid runs on the auto path only; unknown modes show nothing new.
        break;
    }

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
