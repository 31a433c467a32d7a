#pragma once

#include <QList>
#include <QWidget>

#include <utility>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTranslator;
class QVBoxLayout;
class ConfigDocument;
class RemotePanel;

// The control panel: the operator picks a test, tunes it and switches the language here while
// the display window paints the picture. The panel keeps every value in its widgets and rewrites
// the whole settings document after each change; the picture control reads the document on its
// next tick. Every widget carries its member name as objectName, so it can be found by name.
class SettingWindow : public QWidget
{
    Q_OBJECT

  public:
    SettingWindow(ConfigDocument* pConfig, QWidget* pParent);
    ~SettingWindow() override;

    bool SetConfig(ConfigDocument* pConfig);

    int GetTestMode() const { return TestMode; }
    int GetLanguage() const { return Language; }
    RemotePanel* GetRemotePanel() const { return RemoteControlPanel; }

    // Sets catalogued settings ("Section/Key" and a value SettingsTable accepted) in the widgets
    // as if the operator had, and saves once; all of them, or none with a message in pError.
    bool ApplySettings(const QList<std::pair<QString, QString>>& pValues, QString* pError);

  Q_SIGNALS:
    void AutoTestStart();
    void StaticTestStart();

  public Q_SLOTS:
    // Public so that the display window can connect its actions and shortcuts to them.
    void MainButtonEvent();
    void GrayTestButtonEvent();
    void GradientTestButtonEvent();
    void GridTestButtonEvent();
    void PointTestButtonEvent();
    void ModuleTestButtonEvent();
    void DisplaySettingButtonEvent();
    void ExitButtonEvent();
    void GrayAutoTestStartButtonEvent();
    void GrayAutoTestEndButtonEvent();
    void GrayTestSelectColorEvent();
    void ModuleTestNumberDisplayChangeEvent();
    void GridTestColorChangeEvent();
    void SelectCustomColorEvent();
    void LanguageChangeEvent(int pIndex);
    void TestSettingChangeEvent();
    void ShortcutKeyUpEvent();
    void ShortcutKeyDownEvent();
    void RemoteControlButtonEvent();

  protected:
    // The catalogue file of a language. Virtual only so that a test can make a switch fail;
    // the constructor always uses the compiled-in catalogues.
    virtual QString CatalogueFile(int pLanguage) const;

  private:
    void CreateWidgets();
    void HideAllPages();
    void LoadSettings();
    void SaveSettings();
    bool LoadLanguage(int pLanguage);
    void RetranslateTexts();

    // Creation helpers of the widget tree.
    void CreateWindowRegion();
    void CreateBoxes();
    void CreateNavigation();
    void CreateMainPage();
    void CreateGrayPage();
    void CreateGradientPage();
    void CreateGridPage();
    void CreatePointPage();
    void CreateModulePage();
    void CreateDisplayPage();
    void CreateBottomBar();
    void CreateRemoteControl();
    void Connect();

    // Page commands share everything but the page, the mode and the signal.
    void ShowPage(QGroupBox* pPage);
    void StartTest(QGroupBox* pPage, int pTestMode, bool pIsAuto);
    void StepBrightness(int pStep);

    int TestMode = 0;
    ConfigDocument* Config = nullptr;
    QTranslator* Translator = nullptr;
    bool IsInitializing = false;
    int Language = 0;

    QVBoxLayout* MainLayout = nullptr;
    QHBoxLayout* UpperLayout = nullptr;
    QVBoxLayout* NavigationLayout = nullptr;
    QGroupBox* NavigationBox = nullptr;
    QGroupBox* MainPage = nullptr;
    QGroupBox* GrayPage = nullptr;
    QGroupBox* GradientPage = nullptr;
    QGroupBox* GridPage = nullptr;
    QGroupBox* PointPage = nullptr;
    QGroupBox* ModulePage = nullptr;
    QGroupBox* DisplayPage = nullptr;
    QGroupBox* BottomBox = nullptr;
    QLabel* MainTextLabel = nullptr;
    QVBoxLayout* MainPageLayout = nullptr;
    QPushButton* MainButton = nullptr;
    QPushButton* GrayTestButton = nullptr;
    QPushButton* GradientTestButton = nullptr;
    QPushButton* GridTestButton = nullptr;
    QPushButton* PointTestButton = nullptr;
    QPushButton* ModuleTestButton = nullptr;
    QPushButton* DisplaySettingButton = nullptr;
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
    QLabel* PointTextLabel = nullptr;
    QVBoxLayout* PointPageLayout = nullptr;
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
    QVBoxLayout* DisplayPageLayout = nullptr;
    QLabel* DisplayTitleLabel = nullptr;
    QLabel* DisplayFooterLabel = nullptr;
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
    QHBoxLayout* BottomLayout = nullptr;
    QPushButton* ExitButton = nullptr;
    QPushButton* HideButton = nullptr;
    QLabel* LogoLabel = nullptr;
    QPushButton* RemoteControlButton = nullptr;
    RemotePanel* RemoteControlPanel = nullptr;
};
