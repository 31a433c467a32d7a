#pragma once

#include "control/AgingProgram.h"
#include "pictures/PatchTestPicture.h"
#include "pictures/TestPicture.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class BorderTestPicture;
class CheckerTestPicture;
class ColorBarTestPicture;
class ConfigDocument;
class LowGrayTestPicture;
class MovingLineTestPicture;
class GradientTestPicture;
class GrayTestPicture;
class GridTestPicture;
class MainTestPicture;
class ModuleTestPicture;
class PointTestPicture;
class QTimer;

// Turns the stored settings into the picture on the screen. Every 50 ms tick re-reads what it
// needs from the borrowed settings document, configures the picture of the current test mode and
// hands it out with DrawTestPicture; the pictures, one per row of TestModeTable, stay owned here.
// The static path shows what the settings describe and repaints only on a stored redraw request;
// the auto path animates the gray ramps and the grid colours from the tick count and repaints
// every tick.
class TestPictureControl : public QObject
{
    Q_OBJECT

  public:
    explicit TestPictureControl(ConfigDocument* pConfig);
    ~TestPictureControl() override;

    // False, and the current document kept, for a null document.
    bool SetConfig(ConfigDocument* pConfig);
    // Makes the pictures anew at the wall's size, letting go of the old ones and their caches;
    // the next tick paints the current one.
    void ResizePictures();

    int GetTickCount() const { return TickCount; }
    bool IsAutoTestRunning() const { return IsAutoTest; }
    // The picture of a test mode as its row in TestModeTable made it, nullptr for a mode without
    // one; the typed ones below for the pictures that the display window and the tests look into.
    TestPicture* GetPicture(int pMode) const;
    const GrayTestPicture* GetGrayPicture() const;
    const PointTestPicture* GetPointPicture() const;
    const GradientTestPicture* GetGradientPicture() const;
    const ModuleTestPicture* GetModulePicture() const;
    const GridTestPicture* GetGridPicture() const;
    const MainTestPicture* GetMainPicture() const;
    MovingLineTestPicture* GetMovingLinePicture() const;
    const CheckerTestPicture* GetCheckerPicture() const;
    const ColorBarTestPicture* GetColorBarPicture() const;
    const LowGrayTestPicture* GetLowGrayPicture() const;
    const BorderTestPicture* GetBorderPicture() const;

    // The picture of a test mode, set up from the stored settings as the still test shows it, or
    // nullptr for a mode without a picture. Needs no window: exports draw frames through it.
    TestPicture* ConfigurePicture(int pMode);
    // The picture an aging run of the stored program shows pElapsed milliseconds after its start.
    TestPicture* ConfigureAgingPicture(qint64 pElapsed);

    bool IsAgingRunning() const { return IsAging; }

    // A measurement session: while it is open the wall shows the measurement program's patches.
    // A test started meanwhile (a key, the phone, an aging run) shows until the next patch comes;
    // the stored test mode stays as it is throughout. Until the first patch the area is black
    // with pWaitingText in its corner.
    void OpenPatchSession(const QString& pWaitingText = QString());
    // Shows a patch at once, in pixels of the test area; ignored while no session is open. The
    // colours at 10 bits (Format_RGB30 pixels, one a shape) serve a wall driven at 10 bits.
    void ShowPatch(QColor pBackground, const QList<PatchTestPicture::Shape>& pShapes,
                   quint32 pTenBitBackground, const QList<quint32>& pTenBitShapes);
    // The last patch again, instead of the test started meanwhile.
    void ResumePatch();
    // The stored test comes back.
    void ClosePatchSession();
    bool IsPatchSessionOpen() const { return IsPatchSession; }
    bool IsPatchShown() const { return IsPatchOnWall; }

    // The test mode whose picture is on the wall: the current step's during an aging run, the
    // patch while a session shows it, the stored one otherwise.
    int ShownTestMode() const;
    // The program of the running aging test, read from the settings when it started.
    const AgingProgram& GetAgingProgram() const { return Aging; }
    // Milliseconds since the running aging test started, 0 when none runs.
    qint64 AgingElapsed() const;
    // The clock aging runs follow, in milliseconds; by default a monotonic clock, so that
    // changes of the system time neither stretch nor cut a step. Tests pass their own.
    void SetClock(std::function<qint64()> pClock);

  Q_SIGNALS:
    void DrawTestPicture(TestPicture* pTestPicture);
    void AgingRunningChanged(bool pIsRunning);
    // The patch of a measurement session came onto the wall, or went.
    void PatchShownChanged(bool pIsShown);
    // On every tick of a running aging test: the step (from 0), the number of steps, the
    // milliseconds left in the step and the milliseconds since the start.
    void AgingProgress(int pStep, int pStepCount, qint64 pLeft, qint64 pElapsed);

    // Public so that the display window can connect the panel's signals to them directly.
  public Q_SLOTS:
    void AutoTestStart();
    void StaticTestStart();
    void TimeOut();
    // Start (again, from the first step) the program stored in "AgingTest", and stop it. Another
    // test chosen meanwhile stops it as well.
    void AgingStart();
    void AgingStop();

  private:
    void CreatePictures();
    void DeletePictures();
    void BuildStaticPicture();
    void BuildAutoPicture();
    void BuildAgingPicture();
    void BuildPatchPicture(bool pIsNew);
    // Hands the picture to the window, at the bits per colour of the settings.
    void Show(TestPicture* pPicture);
    void SetPatchShown(bool pIsShown);
    TestPicture* ConfigureAgingStep(const AgingStep& pStep);

    // One picture per test mode of TestModeTable, indexed by mode; null for the modes between.
    std::vector<std::unique_ptr<TestPicture>> Pictures;
    ConfigDocument* Config = nullptr;
    QTimer* Timer = nullptr;
    int TickCount = 0;
    bool IsAutoTest = false;
    AgingProgram Aging;
    std::function<qint64()> Clock;
    qint64 AgingStartTime = 0;
    bool IsAging = false;
    // The step and pass last shown, so that the picture is redrawn only when the step changes.
    int ShownAgingStep = -1;
    qint64 ShownAgingCycle = -1;
    bool IsPatchSession = false;
    bool IsPatchOnWall = false;
};
