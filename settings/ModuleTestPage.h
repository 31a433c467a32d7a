#pragma once

#include "settings/SettingsPage.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The module test's page: the module size, its colour and how the modules are numbered. A free
// cell beside the colour takes the button to the wall layout's page.
class ModuleTestPage : public SettingsPage
{
    Q_OBJECT

  public:
    ModuleTestPage();

    void LoadSettings(const ConfigDocument* pConfig) override;
    void SaveSettings(ConfigDocument* pConfig) const override;
    void RetranslateTexts() override;
    // The enabled state the number display leaves, for values set from outside.
    void UpdateEnabledState() override;

    // Sets both edits, each reporting its own change.
    void SetModuleSize(int pWidth, int pHeight);
    // Places a button of the panel in the free cell beside the colour.
    void PlaceButton(QPushButton* pButton);

  public Q_SLOTS:
    void ModuleTestNumberDisplayChangeEvent();

  private:
    QVBoxLayout* ModulePageLayout = nullptr;
    QLabel* ModuleTitleLabel = nullptr;
    QLabel* ModuleFooterLabel = nullptr;
    QGridLayout* ModuleCellLayout = nullptr;
    QLabel* ModuleWidthLabel = nullptr;
    QLabel* ModuleHeightLabel = nullptr;
    QLabel* ModuleColorLabel = nullptr;
    QPushButton* ModuleSelectColorButton = nullptr;
    QLineEdit* ModuleWidthEdit = nullptr;
    QLineEdit* ModuleHeightEdit = nullptr;
    QCheckBox* NumberDisplayCheck = nullptr;
    QCheckBox* HorizontalAscentCheck = nullptr;
    QCheckBox* VerticalAscentCheck = nullptr;
};
