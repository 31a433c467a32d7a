#pragma once

#include "screens/ScreenScale.h"

#include <QList>
#include <QWidget>

#include <functional>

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
class AgingPage;
class ConfigDocument;
class PatternPage;
class RemotePanel;
class ScreenSelector;
class WallLayoutPage;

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
    // The command line's --remote: ticks the panel's switch as the operator would, but, like the
    // command line's other options, does not make this run's own settings the operator's.
    void SwitchRemoteOn();
    // True once the operator changed something here or through the display window's keys. A run
    // with settings of its own (the command line's) writes the file only then.
    bool IsChangedByOperator() const { return IsOperatorChange; }
    // Starts a test mode the way its key does (the grid as its auto test), for a run that starts
    // in a given pattern. This is not an operator change. False for a mode with no key.
    bool StartTestMode(int pTestMode);
    // What the test's button does, or for the pattern page's tests a click on the pattern's radio
    // button: an operator's choice, made from elsewhere (the phone). False for a mode with none.
    bool PressTestButton(int pTestMode);
    // Starts the stored aging program as its Start button does, for a run that starts aging.
    // This is not an operator change either.
    void StartStoredAging();
    // What the Display Setting page says about the wall's scale; nothing while it is exact.
    void SetScaleReport(const ScreenScale::Report& pReport);
    // A line in the bottom bar about the wall's screen (lost, back); empty hides it.
    void ShowScreenNotice(const QString& pText);
    PatternPage* GetPatternPage() const { return PatternTestPage; }
    AgingPage* GetAgingPage() const { return AgingTestPage; }

  Q_SIGNALS:
    void AutoTestStart();
    void StaticTestStart();
    // The operator chose another screen for the wall (already saved).
    void ScreenChosen(const QString& pName);
    // The operator starts or stops the aging program; the program is saved before a start.
    void AgingStart();
    void AgingStop();

  public Q_SLOTS:
    // Public so that the display window can connect its actions and shortcuts to them.
    void MainButtonEvent();
    void GrayTestButtonEvent();
    void GradientTestButtonEvent();
    void GridTestButtonEvent();
    void PointTestButtonEvent();
    void ModuleTestButtonEvent();
    void DisplaySettingButtonEvent();
    void WallLayoutButtonEvent();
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
    void PatternTestButtonEvent();
    void AgingTestButtonEvent();
    void PatternChosenEvent(int pMode);
    // Also reached from the display window's menu and from tools that drive the panel.
    void AgingStartButtonEvent();
    void AgingStopButtonEvent();
    // The picture control reports a running aging program here.
    void AgingProgressEvent(int pStep, int pStepCount, qint64 pLeft, qint64 pElapsed);
    void AgingRunningEvent(bool pIsRunning);

  protected:
    // The catalogue file of a language. Virtual only so that a test can make a switch fail;
    // the constructor always uses the compiled-in catalogues.
    virtual QString CatalogueFile(int pLanguage) const;

  private:
    void CreateWidgets();
    void HideAllPages();
    void ShowScaleWarning();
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
    void CreateNewPages();
    void CreateBottomBar();
    void CreateRemoteControl();
    void CreateWallLayoutPage();
    void Connect();

    // Page commands share everything but the page, the mode and the signal.
    void ShowPage(QGroupBox* pPage);
    void StartTest(QGroupBox* pPage, int pTestMode, bool pIsAuto);
    void StepBrightness(int pStep);

    int TestMode = 0;
    ConfigDocument* Config = nullptr;
    QTranslator* Translator = nullptr;
    bool IsInitializing = false;
    // Runs pAction with its saves counted as the program's own, not as an operator's change.
    void AsProgram(const std::function<void()>& pAction);

    // While set, saves come from the program itself and are no operator change.
    bool IsProgramSave = false;
    bool IsOperatorChange = false;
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
    QPushButton* PatternTestButton = nullptr;
    QPushButton* AgingTestButton = nullptr;
    PatternPage* PatternTestPage = nullptr;
    AgingPage* AgingTestPage = nullptr;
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
    QLabel* ScaleWarningLabel = nullptr;
    ScreenScale::Report ScaleReport;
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
    QLabel* ScreenNoticeLabel = nullptr;
    QHBoxLayout* BottomLayout = nullptr;
    QPushButton* ExitButton = nullptr;
    QPushButton* HideButton = nullptr;
    QLabel* LogoLabel = nullptr;
    QPushButton* RemoteControlButton = nullptr;
    RemotePanel* RemoteControlPanel = nullptr;
    // The wall layout of the module test: a page of its own, opened from the module page.
    QPushButton* WallLayoutButton = nullptr;
    WallLayoutPage* WallPage = nullptr;
};
