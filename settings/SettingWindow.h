#pragma once

#include "control/TestModeTable.h"
#include "screens/ScreenScale.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <utility>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTranslator;
class QVBoxLayout;
class AgingPage;
class ConfigDocument;
class DisplaySettingPage;
class GradientTestPage;
class GrayTestPage;
class GridTestPage;
class MainPicturePage;
class MeasurementPage;
class ModuleTestPage;
class PanelPart;
class PanelSettings;
class PatternPage;
class PointTestPage;
class RemotePanel;
class TestStarter;
class WallLayoutPage;

// The control panel: the operator picks a test, tunes it and switches the language here while
// the display window paints the picture. Each page keeps the values of its test in its widgets;
// the panel holds the navigation, the common buttons and the language, and rewrites the whole
// settings document after each change; the picture control reads the document on its next tick.
// The pages and the remote control's window are registered once, in one list, which every load,
// save, language switch and change signal goes through.
// Every widget carries its member name as objectName, so it can be found by name.
class SettingWindow : public QWidget
{
    Q_OBJECT

  public:
    SettingWindow(ConfigDocument* pConfig, QWidget* pParent);
    ~SettingWindow() override;

  protected:
    // The room the navigation has depends on the window's size.
    void resizeEvent(QResizeEvent* pEvent) override;

  public:
    bool SetConfig(ConfigDocument* pConfig);

    int GetTestMode() const { return TestMode; }
    int GetLanguage() const { return Language; }
    RemotePanel* GetRemotePanel() const { return RemoteControlPanel; }

    // Sets catalogued settings ("Section/Key" and a value SettingsTable accepted) in the document
    // under the panel's rules, as if the operator had set them, and the pages show the result; all
    // of them, or none with a message in pError.
    bool ApplySettings(const QList<std::pair<QString, QString>>& pValues, QString* pError);
    // The command line's --remote: ticks the panel's switch as the operator would, but, like the
    // command line's other options, does not make this run's own settings the operator's.
    void SwitchRemoteOn();
    // For a build without the remote control: its button is disabled and says why.
    void SetRemoteMissing();
    // True once the operator changed something here or through the display window's keys. A run
    // with settings of its own (the command line's) writes the file only then.
    bool IsChangedByOperator() const { return IsOperatorChange; }
    // Writes the panel's values into the document as the panel does when it goes, for a save
    // before the program ends; not an operator change.
    void WriteSettings();
    // Starts a test mode the way its key does (the grid as its auto test), for a run that starts
    // in a given pattern. This is not an operator change. False for a mode with no key.
    bool StartTestMode(int pTestMode);
    // Starts tests as their keys do; the panel shows the page of every test it starts. An
    // operator's choice, also when it comes from elsewhere (the phone).
    TestStarter* GetTestStarter() const { return Starter; }
    // Starts the stored aging program as its Start button does, for a run that starts aging.
    // This is not an operator change either.
    void StartStoredAging();
    // What the Display Setting page says about the wall's scale; nothing while it is exact.
    void SetScaleReport(const ScreenScale::Report& pReport);
    // What the Display Setting page says about a wall's screen that rounds 10-bit pictures to
    // 8 bits: the screen's name, or empty while nothing is rounded.
    void SetEightBitScreen(const QString& pScreenName);
    // A line in the bottom bar about the wall's screen (lost, back); empty hides it.
    void ShowScreenNotice(const QString& pText);
    PatternPage* GetPatternPage() const { return PatternTestPage; }
    AgingPage* GetAgingPage() const { return AgingTestPage; }
    MeasurementPage* GetMeasurementPage() const { return MeasurementTestPage; }

  Q_SIGNALS:
    void AutoTestStart();
    void StaticTestStart();
    // The operator chose another screen for the wall (already saved).
    void ScreenChosen(const QString& pName);
    // The operator starts or stops the aging program; the program is saved before a start.
    void AgingStart();
    void AgingStop();
    // The language changed and the panel shows it already; whatever else shows texts follows
    // within the same call.
    void LanguageChanged();
    // The measurement patch was asked for by name while a session is open.
    void PatchRequested();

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
    void LanguageChangeEvent(int pIndex);
    void TestSettingChangeEvent();
    void ShortcutKeyUpEvent();
    void ShortcutKeyDownEvent();
    void RemoteControlButtonEvent();
    void PatternTestButtonEvent();
    void AgingTestButtonEvent();
    void MeasurementButtonEvent();
    void PatternChosenEvent(int pMode);
    // Also reached from the display window's menu and from tools that drive the panel.
    void AgingStartButtonEvent();
    void AgingStopButtonEvent();
    // The picture control reports a running aging program here.
    void AgingProgressEvent(int pStep, int pStepCount, qint64 pLeft, qint64 pElapsed);
    void AgingRunningEvent(bool pIsRunning);

  private Q_SLOTS:
    // Shows the page of a test that was started, saves and tells the picture control.
    void TestStartedEvent(int pTestMode, bool pIsAuto);
    // What a page's choice means for the test mode.
    void GrayColorChosenEvent();
    void GridColorCountChosenEvent();

  protected:
    // The catalogue file of a language. Virtual only so that a test can make a switch fail;
    // the constructor always uses the compiled-in catalogues.
    virtual QString CatalogueFile(int pLanguage) const;

  private:
    // The widget tree, built and wired by the panel's builder (PanelBuilder.cpp), which fills the
    // members below.
    void BuildPanel();
    friend class PanelBuilder;

    // One entry of the panel's list of parts.
    struct PanelPage
    {
        PanelPart* Part = nullptr;
        // Shown in the row of pages, one at a time; null for a part with a window of its own.
        QWidget* Page = nullptr;
        // The button that opens it, with its caption in the catalogue's "SettingWindow" context.
        QPushButton* Button = nullptr;
        const char* Caption = nullptr;
        // The page of the test modes of this id, if any.
        std::optional<TestPageId> Id;
    };
    // The page of the test modes of pId.
    const PanelPage* PageOf(TestPageId pId) const;

    void HideAllPages();
    void LoadSettings();
    void SaveSettings();
    // The test mode, the redraw request and the language: the panel's own part of a save.
    void WriteGlobalSettings();
    bool LoadLanguage(int pLanguage);
    void RetranslateTexts();
    // Every navigation button whole in the box, in the captions of the language shown.
    void FitNavigation();

    // Page commands share everything but the page, the mode and the signal.
    void ShowPage(QWidget* pPage);
    void StartTest(QWidget* pPage, int pTestMode, bool pIsAuto);
    // A test's button or key.
    void StartByKey(int pTestMode);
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
    bool IsRemoteMissing = false;
    int Language = 0;

    QVBoxLayout* MainLayout = nullptr;
    QHBoxLayout* UpperLayout = nullptr;
    // The navigation's own spacing, before FitNavigation made it tighter for a language.
    int NavigationSpacing = -1;
    QVBoxLayout* NavigationLayout = nullptr;
    QGroupBox* NavigationBox = nullptr;
    MainPicturePage* MainPage = nullptr;
    GrayTestPage* GrayPage = nullptr;
    GradientTestPage* GradientPage = nullptr;
    GridTestPage* GridPage = nullptr;
    PointTestPage* PointPage = nullptr;
    ModuleTestPage* ModulePage = nullptr;
    DisplaySettingPage* DisplayPage = nullptr;
    QGroupBox* BottomBox = nullptr;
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
    QLabel* ScreenNoticeLabel = nullptr;
    QHBoxLayout* BottomLayout = nullptr;
    QPushButton* ExitButton = nullptr;
    QPushButton* HideButton = nullptr;
    QLabel* LogoLabel = nullptr;
    // Opens the remote control's window; it sits in a free cell of the Display Setting page.
    QPushButton* RemoteControlButton = nullptr;
    RemotePanel* RemoteControlPanel = nullptr;
    // The wall layout of the module test: a page of its own, opened from the module page.
    QPushButton* WallLayoutButton = nullptr;
    WallLayoutPage* WallPage = nullptr;
    // The measurement session's page, opened from the pattern page.
    QPushButton* MeasurementButton = nullptr;
    MeasurementPage* MeasurementTestPage = nullptr;
    TestStarter* Starter = nullptr;
    // Every page and the remote control's window, in the order of the row of pages.
    QList<PanelPage> Pages;
    // The pages' and the remote control's part of the document.
    std::unique_ptr<PanelSettings> Settings;
};
