#include "settings/SettingWindow.h"

#include "config/SettingsCatalogue.h"
#include "settings/AgingPage.h"
#include "settings/PatternPage.h"
#include "settings/WallLayoutPage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

void SettingWindow::ShowPage(QGroupBox* pPage)
{
    HideAllPages();
    pPage->setVisible(true);
}

void SettingWindow::StartTest(QGroupBox* pPage, int pTestMode, bool pIsAuto)
{
    if (IsInitializing)
        return;
    // The page changes even while the panel is hidden: the display window's keys reach here too.
    ShowPage(pPage);
    TestMode = pTestMode;
    // Saved before the signal, so that the picture control reads the new mode when it reacts.
    SaveSettings();
    if (pIsAuto)
        Q_EMIT AutoTestStart();
    else
        Q_EMIT StaticTestStart();
}

void SettingWindow::MainButtonEvent()
{
    StartTest(MainPage, TestModes::Main, false);
}

void SettingWindow::GrayTestButtonEvent()
{
    StartTest(GrayPage, TestModes::Gray, false);
}

void SettingWindow::GradientTestButtonEvent()
{
    StartTest(GradientPage, TestModes::Gradient, false);
}

void SettingWindow::GridTestButtonEvent()
{
    // The grid test only runs as a timed test.
    StartTest(GridPage, TestModes::Grid, true);
}

void SettingWindow::PointTestButtonEvent()
{
    StartTest(PointPage, TestModes::Point, false);
}

void SettingWindow::ModuleTestButtonEvent()
{
    StartTest(ModulePage, TestModes::Module, false);
}

bool SettingWindow::StartTestMode(int pTestMode)
{
    bool IsStarted = false;
    AsProgram([&] { IsStarted = PressTestButton(pTestMode); });
    return IsStarted;
}

void SettingWindow::AsProgram(const std::function<void()>& pAction)
{
    const bool WasProgramSave = IsProgramSave;
    IsProgramSave = true;
    pAction();
    IsProgramSave = WasProgramSave;
}

bool SettingWindow::PressTestButton(int pTestMode)
{
    void (SettingWindow::*Command)() = nullptr;
    switch (pTestMode)
    {
    case TestModes::Main:
        Command = &SettingWindow::MainButtonEvent;
        break;
    case TestModes::Gray:
        Command = &SettingWindow::GrayTestButtonEvent;
        break;
    case TestModes::Gradient:
        Command = &SettingWindow::GradientTestButtonEvent;
        break;
    case TestModes::Grid:
        Command = &SettingWindow::GridTestButtonEvent;
        break;
    case TestModes::Point:
        Command = &SettingWindow::PointTestButtonEvent;
        break;
    case TestModes::Module:
        Command = &SettingWindow::ModuleTestButtonEvent;
        break;
    case TestModes::MovingLine:
    case TestModes::Checker:
    case TestModes::ColorBar:
    case TestModes::LowGray:
    case TestModes::Border:
        // As a click on the pattern's radio button does.
        PatternTestPage->SelectMode(pTestMode);
        Command = &SettingWindow::PatternTestButtonEvent;
        break;
    default:
        return false;
    }
    (this->*Command)();
    return true;
}

void SettingWindow::StartStoredAging()
{
    AsProgram([this] { AgingStartButtonEvent(); });
}

void SettingWindow::WallLayoutButtonEvent()
{
    // The wall layout is part of the module test, which it shows while its page is open.
    StartTest(WallPage, TestModes::Module, false);
}

void SettingWindow::DisplaySettingButtonEvent()
{
    if (IsInitializing)
        return;
    ShowPage(DisplayPage);
    // Also the way back to a hidden panel; the running test stays as it is.
    setVisible(true);
}

void SettingWindow::ExitButtonEvent()
{
    // The settings reach the file when the display window is destroyed after the event loop.
    QCoreApplication::quit();
}

void SettingWindow::GrayAutoTestStartButtonEvent()
{
    if (IsInitializing)
        return;
    TestMode = TestModes::Gray;
    SaveSettings();
    Q_EMIT AutoTestStart();
}

void SettingWindow::GrayAutoTestEndButtonEvent()
{
    if (IsInitializing)
        return;
    // Back to the still picture without a save: the document has not changed.
    TestMode = TestModes::Gray;
    Q_EMIT StaticTestStart();
}

void SettingWindow::GrayTestSelectColorEvent()
{
    if (IsInitializing)
        return;
    const bool IsCustom = sender() == GrayCustomRadio;
    GrayBrightSpinBox->setEnabled(!IsCustom);
    GraySelectColorButton->setEnabled(IsCustom);
    TestMode = TestModes::Gray;
    SaveSettings();
}

void SettingWindow::ModuleTestNumberDisplayChangeEvent()
{
    if (IsInitializing)
        return;
    // Without numbers the directions mean nothing, but they keep their state for later.
    const bool IsNumberDisplay = NumberDisplayCheck->isChecked();
    HorizontalAscentCheck->setEnabled(IsNumberDisplay);
    VerticalAscentCheck->setEnabled(IsNumberDisplay);
    SaveSettings();
}

void SettingWindow::GridTestColorChangeEvent()
{
    if (IsInitializing)
        return;
    FirstColorButton->setEnabled(true);
    SecondColorButton->setEnabled(!OneColorRadio->isChecked());
    ThirdColorButton->setEnabled(!OneColorRadio->isChecked() && !TwoColorRadio->isChecked());
    TestMode = TestModes::Grid;
    SaveSettings();
    Q_EMIT AutoTestStart();
}

void SettingWindow::SelectCustomColorEvent()
{
    if (IsInitializing)
        return;
    QWidget* Button = qobject_cast<QWidget*>(sender());
    if (Button == nullptr)
        return;

    QPalette Palette = Button->palette();
    const QColor Current = Palette.brush(QPalette::Current, QPalette::ButtonText).color();
    const QColor Chosen = QColorDialog::getColor(Current);
    // A cancelled dialog gives an invalid colour and changes nothing.
    if (!Chosen.isValid())
        return;
    Palette.setBrush(QPalette::All, QPalette::ButtonText, QBrush(Chosen));
    Button->setPalette(Palette);
    SaveSettings();
}

void SettingWindow::TestSettingChangeEvent()
{
    if (IsInitializing)
        return;
    SaveSettings();
}

void SettingWindow::StepBrightness(int pStep)
{
    // The spin box keeps the value within 0 to 255 and saves through its own change signal,
    // so a step at a bound changes and writes nothing.
    if (TestMode != TestModes::Gray)
        return;
    GrayBrightSpinBox->setValue(GrayBrightSpinBox->value() + pStep);
}

void SettingWindow::ShortcutKeyUpEvent()
{
    StepBrightness(1);
}

void SettingWindow::ShortcutKeyDownEvent()
{
    StepBrightness(-1);
}

void SettingWindow::PatternTestButtonEvent()
{
    StartTest(PatternTestPage, PatternTestPage->SelectedMode(), false);
}

void SettingWindow::PatternChosenEvent(int pMode)
{
    StartTest(PatternTestPage, pMode, false);
}

void SettingWindow::AgingTestButtonEvent()
{
    // Only the page: the program starts with its own button, and whatever runs goes on.
    if (IsInitializing)
        return;
    ShowPage(AgingTestPage);
}

void SettingWindow::AgingStartButtonEvent()
{
    if (IsInitializing)
        return;
    // Saved first: the picture control reads the program from the document as it starts.
    SaveSettings();
    Q_EMIT AgingStart();
}

void SettingWindow::AgingStopButtonEvent()
{
    if (IsInitializing)
        return;
    Q_EMIT AgingStop();
}

void SettingWindow::AgingProgressEvent(int pStep, int pStepCount, qint64 pLeft, qint64 pElapsed)
{
    AgingTestPage->ShowProgress(pStep, pStepCount, pLeft, pElapsed);
}

void SettingWindow::AgingRunningEvent(bool pIsRunning)
{
    AgingTestPage->ShowRunning(pIsRunning);
}
