#pragma once

#include "settings/SettingsPage.h"

class ConfigDocument;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class QVBoxLayout;

// The panel's page for the wall layout of the module test: a module or cabinet size preset, how
// the modules are numbered along the data path, the ports and what else the module picture draws.
// It holds its own widgets, reads and writes its own settings and texts; the panel places it,
// forwards its changes to the settings document and fills the module size from its presets.
class WallLayoutPage : public SettingsPage
{
    Q_OBJECT

  public:
    WallLayoutPage();

    // Reads the page's settings; a stored value the page does not offer shows as the default.
    // Without a document the defaults show.
    void LoadSettings(const ConfigDocument* pConfig) override;
    void SaveSettings(ConfigDocument* pConfig) const override;
    void RetranslateTexts() override;
    // Shows the preset of the module page's size, or "Custom" when there is none.
    void FollowDocument(const ConfigDocument* pConfig) override;

    struct Preset
    {
        int Width;
        int Height;
    };
    // The common module and cabinet sizes the preset list offers, in its order after "Custom".
    static const QList<Preset>& Presets();

  Q_SIGNALS:
    // The operator chose a preset: the module size it stands for.
    void ModuleSizeChosen(int pWidth, int pHeight);

  private:
    void PresetChangeEvent(int pIndex);

    QVBoxLayout* WallPageLayout = nullptr;
    QLabel* WallTitleLabel = nullptr;
    QLabel* WallFooterLabel = nullptr;
    QGridLayout* WallCellLayout = nullptr;
    QLabel* PresetLabel = nullptr;
    QComboBox* PresetCombo = nullptr;
    QLabel* NumberingLabel = nullptr;
    QComboBox* NumberingCombo = nullptr;
    QLabel* PathOrderLabel = nullptr;
    QComboBox* PathOrderCombo = nullptr;
    QCheckBox* SerpentineCheck = nullptr;
    QLabel* ModulesPerPortLabel = nullptr;
    QSpinBox* ModulesPerPortSpinBox = nullptr;
    QCheckBox* PathDisplayCheck = nullptr;
    QCheckBox* OrientationMarkCheck = nullptr;
};
