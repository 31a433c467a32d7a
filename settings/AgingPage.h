#pragma once

#include "control/AgingProgram.h"

#include "settings/SettingsPage.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class ConfigDocument;

// The panel page of the aging program: the list of steps, the editor of the selected step, start
// and stop, and while a run goes on its step, the time left in the step and the time since the
// start. Every widget carries its member name as objectName.
class AgingPage : public SettingsPage
{
    Q_OBJECT

  public:
    explicit AgingPage(QWidget* pParent = nullptr);

    void LoadSettings(const ConfigDocument* pConfig) override;
    void SaveSettings(ConfigDocument* pConfig) const override;
    void RetranslateTexts() override;

    const AgingProgram& GetProgram() const { return Program; }

    // "h:mm:ss", hours going on past 24.
    static QString Duration(qint64 pMilliseconds);

  public Q_SLOTS:
    void ShowProgress(int pStep, int pStepCount, qint64 pLeft, qint64 pElapsed);
    void ShowRunning(bool pIsRunning);

  Q_SIGNALS:
    void StartRequested();
    void StopRequested();

  private Q_SLOTS:
    void StepSelectEvent(int pRow);
    void StepEditEvent();
    void StepColorEvent();
    void AddStepEvent();
    void RemoveStepEvent();

  private:
    void FillList();
    void ShowStep(int pRow);
    QString StepText(int pIndex) const;

    AgingProgram Program;
    bool IsRunning = false;
    bool IsFilling = false;
    QVBoxLayout* AgingPageLayout = nullptr;
    QLabel* AgingTitleLabel = nullptr;
    QListWidget* AgingStepList = nullptr;
    QGridLayout* AgingCellLayout = nullptr;
    QComboBox* AgingModeCombo = nullptr;
    QPushButton* AgingColorButton = nullptr;
    QLabel* AgingSecondsLabel = nullptr;
    QSpinBox* AgingSecondsSpinBox = nullptr;
    QPushButton* AgingAddButton = nullptr;
    QPushButton* AgingRemoveButton = nullptr;
    QPushButton* AgingStartButton = nullptr;
    QPushButton* AgingStopButton = nullptr;
    QLabel* AgingStatusLabel = nullptr;
};
