#pragma once

#include "settings/SettingsPage.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

// The gray test's page: a fixed colour at a brightness, or a custom colour, and the timed run
// through the gray levels.
class GrayTestPage : public SettingsPage
{
    Q_OBJECT

  public:
    GrayTestPage();

    void LoadSettings(const ConfigDocument* pConfig) override;
    void SaveSettings(ConfigDocument* pConfig) const override;
    void RetranslateTexts() override;
    // The enabled state the page's radio buttons leave, for values set from outside.
    void UpdateEnabledState() override;
    // One brightness step within 0 to 255, saved through the spin box's own change; one 10-bit
    // level within 0 to 1023 while the 10-bit level is shown.
    void StepBrightness(int pStep);
    // Shows the "10-bit level" beside the brightness while the wall is driven at 10 bits.
    void FollowDocument(const ConfigDocument* pConfig) override;

  Q_SIGNALS:
    // The operator chose a colour: the gray test becomes the test mode.
    void ColorChosen();
    void AutoTestStartRequested();
    void AutoTestEndRequested();

  public Q_SLOTS:
    void GrayTestSelectColorEvent();

  private Q_SLOTS:
    // The 8-bit brightness changed: the 10-bit level follows it again.
    void BrightChangeEvent();
    void TenBitChangeEvent(int pLevel);

  private:
    // The 10-bit box shows the stored level, or the 8-bit brightness's.
    void ShowTenBitLevel();
    // Checks the radio button of a stored colour code.
    void CheckColor(int pColor);
    QVBoxLayout* GrayPageLayout = nullptr;
    QLabel* GrayTitleLabel = nullptr;
    QLabel* GrayFooterLabel = nullptr;
    QGridLayout* GrayCellLayout = nullptr;
    QRadioButton* GrayRedRadio = nullptr;
    QRadioButton* GrayGreenRadio = nullptr;
    QRadioButton* GrayBlueRadio = nullptr;
    QRadioButton* GrayWhiteRadio = nullptr;
    QRadioButton* GrayCustomRadio = nullptr;
    QLabel* GrayBrightLabel = nullptr;
    QSpinBox* GrayBrightSpinBox = nullptr;
    QLabel* GrayBright10Label = nullptr;
    QSpinBox* GrayBright10SpinBox = nullptr;
    // "GrayTest/GrayBright10": -1 while the 10-bit level follows the 8-bit brightness.
    int GrayBright10 = -1;
    QPushButton* GraySelectColorButton = nullptr;
    QPushButton* GrayAutoTestStartButton = nullptr;
    QPushButton* GrayAutoTestEndButton = nullptr;
};
