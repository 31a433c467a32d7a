#pragma once

#include "screens/ScreenScale.h"
#include "settings/SettingsPage.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class ScreenSelector;

// The Display Setting page: the test area on the wall, the wall's screen, the language and what
// the page says about the wall's scale. A free cell beside the language takes the button to the
// remote control's window.
class DisplaySettingPage : public SettingsPage
{
    Q_OBJECT

  public:
    DisplaySettingPage();

    void LoadSettings(const ConfigDocument* pConfig) override;
    void SaveSettings(ConfigDocument* pConfig) const override;
    void RetranslateTexts() override;

    // The language list shows this language; the list reports the choice only when the
    // operator makes it, or the change of its position when this changes it.
    void ShowLanguage(int pLanguage);
    int LanguageIndex() const;
    // What the page says about the wall's scale; nothing while it is exact.
    void SetScaleReport(const ScreenScale::Report& pReport);
    // What the page says about a wall's screen that shows fewer bits than the pictures have: the
    // screen's name, or empty while it shows them all.
    void SetEightBitScreen(const QString& pScreenName);
    // Places a button of the panel in the free cell beside the language.
    void PlaceButton(QPushButton* pButton);

  Q_SIGNALS:
    // The language list's position changed (0 Chinese, 1 English).
    void LanguageChosen(int pIndex);
    // The operator chose another screen for the wall; SettingChanged comes first.
    void ScreenChosen(const QString& pName);

  private:
    void FitAreaToScreen(const QString& pName);
    void ShowScaleWarning();

    QVBoxLayout* DisplayPageLayout = nullptr;
    QLabel* DisplayTitleLabel = nullptr;
    QLabel* DisplayFooterLabel = nullptr;
    QLabel* ScaleWarningLabel = nullptr;
    ScreenScale::Report ScaleReport;
    QString EightBitScreen;
    QGridLayout* DisplayCellLayout = nullptr;
    QLabel* OriginXLabel = nullptr;
    QLabel* OriginYLabel = nullptr;
    QLabel* AreaHeightLabel = nullptr;
    QLabel* AreaWidthLabel = nullptr;
    QLabel* LanguageLabel = nullptr;
    QLineEdit* OriginXEdit = nullptr;
    QLineEdit* OriginYEdit = nullptr;
    QLineEdit* AreaHeightEdit = nullptr;
    QLineEdit* AreaWidthEdit = nullptr;
    QComboBox* LanguageCombo = nullptr;
    ScreenSelector* ScreenSelect = nullptr;
    QWidget* BitDepthBox = nullptr;
    QLabel* BitDepthLabel = nullptr;
    QComboBox* BitDepthCombo = nullptr;
};
