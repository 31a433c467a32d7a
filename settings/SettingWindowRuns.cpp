#include "settings/AgingPage.h"
#include "settings/MeasurementPage.h"
#include "settings/SettingWindow.h"

// The panel's pages of the long runs: the aging program and the measurement session.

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

void SettingWindow::MeasurementButtonEvent()
{
    // Only the page: a session starts with its own button, and whatever runs goes on.
    if (IsInitializing)
        return;
    ShowPage(MeasurementTestPage);
}
