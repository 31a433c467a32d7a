#pragma once

#include "settings/SettingsPage.h"

class QGridLayout;
class QLabel;
class QRadioButton;
class QVBoxLayout;

// The gradient test's page: which colour ramps the picture shows.
class GradientTestPage : public SettingsPage
{
    Q_OBJECT

  public:
    GradientTestPage();

    void LoadSettings(const ConfigDocument* pConfig) override;
    void SaveSettings(ConfigDocument* pConfig) const override;
    void RetranslateTexts() override;

  private:
    // The radio button of a stored colour; red for one the page does not offer.
    QRadioButton* RadioOf(int pGradientColor) const;

    QVBoxLayout* GradientPageLayout = nullptr;
    QLabel* GradientTitleLabel = nullptr;
    QLabel* GradientFooterLabel = nullptr;
    QGridLayout* GradientCellLayout = nullptr;
    QRadioButton* GradientRedRadio = nullptr;
    QRadioButton* GradientGreenRadio = nullptr;
    QRadioButton* GradientBlueRadio = nullptr;
    QRadioButton* GradientWhiteRadio = nullptr;
    QRadioButton* GradientRedGreenRadio = nullptr;
    QRadioButton* GradientRedGreenBlueRadio = nullptr;
};
