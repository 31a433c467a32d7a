#include "control/TestPictureControl.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "config/TestColors.h"
#include "control/PictureSettings.h"
#include "control/SettingsRules.h"
#include "control/TestModeTable.h"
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

using namespace PictureSettings;

namespace
{
constexpr int TickInterval = 50;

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
    TestArea Area;
};

CommonSettings ReadCommonSettings(const ConfigDocument& pConfig)
{
    CommonSettings Common{};
    Common.Mode = pConfig.GetInt(Sections::GlobalSetting, Keys::TestMode, PictureControlDefaults::TestMode);
    Common.Area = ReadArea(pConfig);
    return Common;
}

// The picture a mode's row makes, as the type the row makes.
template <typename Picture> Picture* PictureAs(const TestPictureControl& pControl, int pMode)
{
    return static_cast<Picture*>(pControl.GetPicture(pMode));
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
    // Only the picture being shown holds pixels (TestPicture), so a picture per mode costs little.
    Pictures.resize(TestModeTable::ModeLimit());
    for (const TestModeRow& Row : TestModeTable::Rows())
        Pictures[Row.Mode] = Row.Create(WallScreen::Width(), WallScreen::Height());
}

void TestPictureControl::DeletePictures()
{
    Pictures.clear();
}

TestPicture* TestPictureControl::GetPicture(int pMode) const
{
    return pMode >= 0 && pMode < static_cast<int>(Pictures.size()) ? Pictures[pMode].get() : nullptr;
}

const GrayTestPicture* TestPictureControl::GetGrayPicture() const
{
    return PictureAs<GrayTestPicture>(*this, TestModes::Gray);
}

const PointTestPicture* TestPictureControl::GetPointPicture() const
{
    return PictureAs<PointTestPicture>(*this, TestModes::Point);
}

const GradientTestPicture* TestPictureControl::GetGradientPicture() const
{
    return PictureAs<GradientTestPicture>(*this, TestModes::Gradient);
}

const ModuleTestPicture* TestPictureControl::GetModulePicture() const
{
    return PictureAs<ModuleTestPicture>(*this, TestModes::Module);
}

const GridTestPicture* TestPictureControl::GetGridPicture() const
{
    return PictureAs<GridTestPicture>(*this, TestModes::Grid);
}

const MainTestPicture* TestPictureControl::GetMainPicture() const
{
    return PictureAs<MainTestPicture>(*this, TestModes::Main);
}

MovingLineTestPicture* TestPictureControl::GetMovingLinePicture() const
{
    return PictureAs<MovingLineTestPicture>(*this, TestModes::MovingLine);
}

const CheckerTestPicture* TestPictureControl::GetCheckerPicture() const
{
    return PictureAs<CheckerTestPicture>(*this, TestModes::Checker);
}

const ColorBarTestPicture* TestPictureControl::GetColorBarPicture() const
{
    return PictureAs<ColorBarTestPicture>(*this, TestModes::ColorBar);
}

const LowGrayTestPicture* TestPictureControl::GetLowGrayPicture() const
{
    return PictureAs<LowGrayTestPicture>(*this, TestModes::LowGray);
}

const BorderTestPicture* TestPictureControl::GetBorderPicture() const
{
    return PictureAs<BorderTestPicture>(*this, TestModes::Border);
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
    SetPatchShown(false);
    AgingStop();
    IsAutoTest = true;
    TickCount = 0;
}

void TestPictureControl::StaticTestStart()
{
    SetPatchShown(false);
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
    if (IsPatchOnWall)
        return TestModes::Patch;
    if (IsAging && ShownAgingStep >= 0 && ShownAgingStep < Aging.Steps().size())
        return Aging.Steps().at(ShownAgingStep).Mode;
    return Config == nullptr
               ? PictureControlDefaults::TestMode
               : Config->GetInt(Sections::GlobalSetting, Keys::TestMode, PictureControlDefaults::TestMode);
}

void TestPictureControl::AgingStart()
{
    if (Config == nullptr)
        return;
    SetPatchShown(false);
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
    if (IsPatchOnWall)
        BuildPatchPicture(false);
    else if (IsAging)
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
    const TestModeRow* Row = TestModeTable::Find(pMode);
    if (Row == nullptr)
        return nullptr;
    TestPicture* Picture = GetPicture(pMode);
    Row->Configure(*Picture, *Config, Common.Area);
    return Picture;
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
    GrayTestPicture* Gray = PictureAs<GrayTestPicture>(*this, TestModes::Gray);
    PlaceInArea(*Gray, ReadCommonSettings(*Config).Area);
    Gray->SetColor(QColor(pStep.Red, pStep.Green, pStep.Blue));
    return Gray;
}

void TestPictureControl::Show(TestPicture* pPicture)
{
    // Every picture is shown at the wall's bits per colour, however it was chosen (a test mode,
    // an auto test's step, an aging step's colour); a change of them paints it anew.
    pPicture->SetBitDepth(SettingsRules::BitDepth(Config));
    Q_EMIT DrawTestPicture(pPicture);
}

void TestPictureControl::BuildStaticPicture()
{
    const CommonSettings Common = ReadCommonSettings(*Config);
    const int Mode = Common.Mode;

    // The grid runs on the auto path only; unknown modes show nothing new, and neither does a
    // stored mode that only a session may show.
    const TestModeRow* Row = TestModeTable::Find(Mode);
    TestPicture* Chosen =
        Mode == TestModes::Grid || Row == nullptr || !Row->IsStored ? nullptr : ConfigurePicture(Mode);

    // Read on every tick, also when nothing is shown; only a shown picture consumes the request.
    const bool IsAllFlash =
        Config->GetBool(Sections::GlobalSetting, Keys::IsAllFlash, PictureControlDefaults::IsAllFlash);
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
    Show(Chosen);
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
        GrayTestPicture* Gray = PictureAs<GrayTestPicture>(*this, TestModes::Gray);
        PlaceInArea(*Gray, Common.Area);
        Gray->SetRedraw(true);
        Gray->SetColor(AutoGrayColor(Tick));
        Chosen = Gray;
    }
    else if (Mode == TestModes::Grid)
    {
        GridTestPicture* Grid = PictureAs<GridTestPicture>(*this, TestModes::Grid);
        PlaceInArea(*Grid, Common.Area);
        Grid->SetGridMode(
            Config->GetInt(Sections::GridTest, Keys::GridMode, PictureControlDefaults::GridMode));
        Grid->SetLineSpace(
            Config->GetInt(Sections::GridTest, Keys::LineSpace, PictureControlDefaults::LineSpace));
        const int Choice =
            Config->GetInt(Sections::GridTest, Keys::GridColor, PictureControlDefaults::GridColor);
        Grid->SetColor(GridColor(*Config, GridColorNumber(Choice, Tick)));
        Grid->SetRedraw(true);
        Chosen = Grid;
    }

    // Counts on when nothing is shown as well. After 2^31 ticks (over three years of auto test)
    // the count starts again at 0 rather than overflowing into negative levels.
    TickCount = Tick < std::numeric_limits<int>::max() ? Tick + 1 : 0;
    if (Chosen != nullptr)
        Show(Chosen);
}

void TestPictureControl::BuildAgingPicture()
{
    const qint64 Elapsed = AgingElapsed();
    const AgingProgram::Position Where = Aging.At(Elapsed);
    TestPicture* Chosen = ConfigureAgingStep(Aging.Steps().at(Where.Step));
    // A change of the settings shows at once as in the still test; otherwise only a new step
    // paints anew.
    const bool IsAllFlash =
        Config->GetBool(Sections::GlobalSetting, Keys::IsAllFlash, PictureControlDefaults::IsAllFlash);
    const bool IsNewStep = Where.Step != ShownAgingStep || Where.Cycle != ShownAgingCycle;
    ShownAgingStep = Where.Step;
    ShownAgingCycle = Where.Cycle;
    if (IsAllFlash)
        Config->SetBool(Sections::GlobalSetting, Keys::IsAllFlash, false);
    Q_EMIT AgingProgress(Where.Step, static_cast<int>(Aging.Steps().size()), Where.Left, Elapsed);
    if (Chosen == nullptr)
        return;
    Chosen->SetRedraw(IsAllFlash || IsNewStep);
    Show(Chosen);
}

void TestPictureControl::OpenPatchSession(const QString& pWaitingText)
{
    if (Config == nullptr)
        return;
    static_cast<PatchTestPicture*>(GetPicture(TestModes::Patch))->SetWaiting(pWaitingText);
    IsPatchSession = true;
    ResumePatch();
}

void TestPictureControl::ShowPatch(QColor pBackground, const QList<PatchTestPicture::Shape>& pShapes,
                                   quint32 pTenBitBackground, const QList<quint32>& pTenBitShapes)
{
    if (!IsPatchSession)
        return;
    auto* Patch = static_cast<PatchTestPicture*>(GetPicture(TestModes::Patch));
    Patch->SetPatch(pBackground, pShapes);
    Patch->SetTenBitColors(pTenBitBackground, pTenBitShapes);
    ResumePatch();
}

void TestPictureControl::ResumePatch()
{
    if (!IsPatchSession)
        return;
    AgingStop();
    IsAutoTest = false;
    SetPatchShown(true);
    // At once rather than at the next tick: the measurement program reads its meter soon after it
    // sent the patch.
    BuildPatchPicture(true);
}

void TestPictureControl::ClosePatchSession()
{
    IsPatchSession = false;
    if (IsPatchOnWall && Config != nullptr)
        Config->SetBool(Sections::GlobalSetting, Keys::IsAllFlash, true);
    SetPatchShown(false);
}

void TestPictureControl::SetPatchShown(bool pIsShown)
{
    if (IsPatchOnWall == pIsShown)
        return;
    IsPatchOnWall = pIsShown;
    Q_EMIT PatchShownChanged(pIsShown);
}

void TestPictureControl::BuildPatchPicture(bool pIsNew)
{
    TestPicture* Patch = ConfigurePicture(TestModes::Patch);
    if (Patch == nullptr)
        return;
    // A change of the test area on the panel shows at once, as in the still test.
    const bool IsAllFlash =
        Config->GetBool(Sections::GlobalSetting, Keys::IsAllFlash, PictureControlDefaults::IsAllFlash);
    if (IsAllFlash)
        Config->SetBool(Sections::GlobalSetting, Keys::IsAllFlash, false);
    Patch->SetRedraw(pIsNew || IsAllFlash);
    Show(Patch);
}
