#pragma once

#include "settings/SettingsPage.h"

#include <QList>

#include <utility>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class ConfigDocument;

// The panel page of the pictures from test mode 10 on: moving line, checkerboard, colour bars,
// low gray, border and HDR steps, each with its own settings. Choosing a picture starts it; changing a
// setting asks the panel to save. Every widget carries its member name as objectName.
class PatternPage : public SettingsPage
{
    Q_OBJECT

  public:
    explicit PatternPage(QWidget* pParent = nullptr);

    // The test mode of the chosen picture (10 to 14, 16); choosing one the page does not offer
    // changes nothing.
    int SelectedMode() const;
    void SelectMode(int pMode) override;

    // Shows the stored settings; values outside their range show as their defaults. Without a
    // document, the defaults.
    void LoadSettings(const ConfigDocument* pConfig) override;
    void SaveSettings(ConfigDocument* pConfig) const override;
    void RetranslateTexts() override;
    // A button of the panel's in the free cell beside the border.
    void PlaceButton(QPushButton* pButton);
    // The speed in pixels per second follows the screen's refresh rate.
    void SetRefreshRate(double pHertz);

  Q_SIGNALS:
    void ModeChosen(int pMode);

  private Q_SLOTS:
    void ModeRadioEvent();
    void SettingChangeEvent();
    void LineColorEvent();

  private:
    // Each of the page's test modes with its radio button, in the order of the page.
    QList<std::pair<int, QRadioButton*>> Choices() const;
    void UpdateSpeedText();
    // The 10-bit code the HDR steps show for the page's transfer, luminance and range.
    void UpdateCodeText();

    double RefreshRate = 60.0;
    QVBoxLayout* PatternPageLayout = nullptr;
    QLabel* PatternTitleLabel = nullptr;
    QGridLayout* PatternCellLayout = nullptr;
    QRadioButton* MovingLineRadio = nullptr;
    QRadioButton* CheckerRadio = nullptr;
    QRadioButton* ColorBarRadio = nullptr;
    QRadioButton* LowGrayRadio = nullptr;
    QRadioButton* BorderRadio = nullptr;
    QComboBox* DirectionCombo = nullptr;
    QLabel* LineWidthLabel = nullptr;
    QSpinBox* LineWidthSpinBox = nullptr;
    QLabel* SpeedLabel = nullptr;
    QSpinBox* SpeedSpinBox = nullptr;
    QPushButton* LineColorButton = nullptr;
    QLabel* SpeedTextLabel = nullptr;
    QLabel* CellSizeLabel = nullptr;
    QSpinBox* CellSizeSpinBox = nullptr;
    QLabel* LevelLabel = nullptr;
    QComboBox* LevelCombo = nullptr;
    QComboBox* ChannelCombo = nullptr;
    QLabel* StepsLabel = nullptr;
    QSpinBox* StepsSpinBox = nullptr;
    QRadioButton* HdrRadio = nullptr;
    QComboBox* TransferCombo = nullptr;
    QLabel* NitsLabel = nullptr;
    QSpinBox* NitsSpinBox = nullptr;
    QLabel* WindowLabel = nullptr;
    QSpinBox* WindowSpinBox = nullptr;
    QCheckBox* NarrowRangeCheckBox = nullptr;
    QLabel* HdrCodeLabel = nullptr;
    QHBoxLayout* HdrCodeLayout = nullptr;
    QLabel* PatternFooterLabel = nullptr;
};
