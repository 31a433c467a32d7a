#pragma once

#include "settings/SettingsPage.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The grid test's page: the kind of lines, their spacing and up to three colours in turn.
class GridTestPage : public SettingsPage
{
    Q_OBJECT

  public:
    GridTestPage();

    void LoadSettings(const ConfigDocument* pConfig) override;
    void SaveSettings(ConfigDocument* pConfig) const override;
    void RetranslateTexts() override;
    // The enabled state the colour count leaves, for values set from outside.
    void UpdateEnabledState() override;

  Q_SIGNALS:
    // The operator chose how many colours take turns: the grid test starts with them.
    void ColorCountChosen();

  public Q_SLOTS:
    void GridTestColorChangeEvent();

  private:
    QVBoxLayout* GridPageLayout = nullptr;
    QLabel* GridTitleLabel = nullptr;
    QLabel* GridFooterLabel = nullptr;
    QGridLayout* GridCellLayout = nullptr;
    QLabel* GridModeLabel = nullptr;
    QLabel* LineSpaceLabel = nullptr;
    QComboBox* GridModeCombo = nullptr;
    QLineEdit* LineSpaceEdit = nullptr;
    QRadioButton* OneColorRadio = nullptr;
    QRadioButton* TwoColorRadio = nullptr;
    QRadioButton* ThreeColorRadio = nullptr;
    QPushButton* FirstColorButton = nullptr;
    QPushButton* SecondColorButton = nullptr;
    QPushButton* ThirdColorButton = nullptr;
};
