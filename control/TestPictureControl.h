#pragma once

#include "pictures/TestPicture.h"

#include <QObject>

class ConfigDocument;
class GradientTestPicture;
class GrayTestPicture;
class GridTestPicture;
class MainTestPicture;
class ModuleTestPicture;
class PointTestPicture;
class QTimer;

// Turns the stored settings into the picture on the screen. Every 50 ms tick re-reads what it
// needs from the borrowed settings document, configures the picture of the current test mode and
// hands it out with DrawTestPicture; the pictures stay owned here. The static path shows what the
// settings describe and repaints only on a stored redraw request; the auto path animates the gray
// ramps and the grid colours from the tick count and repaints every tick.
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
    const GrayTestPicture* GetGrayPicture() const { return GrayPicture; }
    const PointTestPicture* GetPointPicture() const { return PointPicture; }
    const GradientTestPicture* GetGradientPicture() const { return GradientPicture; }
    const ModuleTestPicture* GetModulePicture() const { return ModulePicture; }
    const GridTestPicture* GetGridPicture() const { return GridPicture; }
    const MainTestPicture* GetMainPicture() const { return MainPicture; }

  Q_SIGNALS:
    void DrawTestPicture(TestPicture* pTestPicture);

    // Public so that the display window can connect the panel's signals to them directly.
  public Q_SLOTS:
    void AutoTestStart();
    void StaticTestStart();
    void TimeOut();

  private:
    void CreatePictures();
    void DeletePictures();
    void BuildStaticPicture();
    void BuildAutoPicture();

    GrayTestPicture* GrayPicture = nullptr;
    PointTestPicture* PointPicture = nullptr;
    GradientTestPicture* GradientPicture = nullptr;
    ModuleTestPicture* ModulePicture = nullptr;
    GridTestPicture* GridPicture = nullptr;
    MainTestPicture* MainPicture = nullptr;
    ConfigDocument* Config = nullptr;
    QTimer* Timer = nullptr;
    int TickCount = 0;
    bool IsAutoTest = false;
};
