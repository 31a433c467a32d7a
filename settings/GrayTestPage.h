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
    void UpdateEnabledState();
    // One brightness step within 0 to 255, saved through the spin box's own change.
    void StepBrightness(int pStep);

  Q_SIGNALS:
    // The operator chose a colour: the gray test becomes the test mode.
    void ColorChosen();
    void AutoTestStartRequested();
    void AutoTestEndRequested();

  public Q_SLOTS:
    void GrayTestSelectColorEvent();

  private:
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
    QPushButton* GraySelectColorButton = nullptr;
    QPushButton* GrayAutoTestStartButton = nullptr;
    QPushButton* GrayAutoTestEndButton = nullptr;
};
