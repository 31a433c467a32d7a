/*
 * Edits a list of timed steps and shows the state of a run it does not drive itself: the start and
 * stop buttons only emit signals, and ShowProgress and ShowRunning bring the state back. Program
 * holds the data, and FillList and ShowStep fill the widgets from it. An edit copies the steps,
 * changes the copy, hands it back with SetSteps, refreshes the widgets and then emits
 * SettingChanged. IsFilling marks widget changes made by the code, so that the handlers do not
 * take them for the operator's edits.
 */
#include "settings/AgingPage.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/TestModeTable.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <type_traits>

namespace
{
// What a step may show, in the order of the list: a solid colour, then every test mode that can be
// stored, under its title.
QList<std::pair<int, QString>> ModeChoices()
{
    // Built anew at each call, so the titles come out in the language current at that moment;
    // RetranslateTexts relies on this.
    QList<std::pair<int, QString>> Choices{{TestModes::AgingSolidColor, AgingPage::tr("Solid Color")}};
    for (const TestModeRow& Row : TestModeTable::Rows())
    {
        if (Row.IsStored)
            Choices.append({Row.Mode, Row.TranslatedTitle()});
    }
    return Choices;
}

QString ModeName(int pMode)
{
    for (const auto& Choice : ModeChoices())
    {
        if (Choice.first == pMode)
            return Choice.second;
    }
    // A mode that is not among the choices is shown as its number.
    return QString::number(pMode);
}
} // namespace

// The signals are connected before RetranslateTexts fills the combo and the list for the first
// time; the signal blocker and IsFilling keep that filling away from the edit handlers.
// ShowRunning(false) then sets the buttons for a stopped run.
AgingPage::AgingPage(QWidget* pParent) : SettingsPage(pParent)
{
    setObjectName(QStringLiteral("AgingPage"));
    LUMICHECK_CREATE(AgingPageLayout);
    LUMICHECK_CREATE(AgingTitleLabel);
    LUMICHECK_CREATE(AgingStepList);
    LUMICHECK_CREATE(AgingCellLayout);
    LUMICHECK_CREATE(AgingModeCombo);
    LUMICHECK_CREATE(AgingColorButton);
    LUMICHECK_CREATE(AgingSecondsLabel);
    LUMICHECK_CREATE(AgingSecondsSpinBox);
    LUMICHECK_CREATE(AgingAddButton);
    LUMICHECK_CREATE(AgingRemoveButton);
    LUMICHECK_CREATE(AgingStartButton);
    LUMICHECK_CREATE(AgingStopButton);
    LUMICHECK_CREATE(AgingStatusLabel);

    QPalette Light = palette();
    Light.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(235, 235, 235, 255)));
    AgingSecondsLabel->setPalette(Light);
    AgingStatusLabel->setPalette(Light);
    AgingTitleLabel->setTextFormat(Qt::RichText);
    AgingSecondsSpinBox->setRange(1, SettingRanges::SecondsMax);
    AgingStepList->setFixedHeight(96);
    for (QWidget* Widget : std::initializer_list<QWidget*>{
             AgingModeCombo, AgingColorButton, AgingSecondsSpinBox, AgingAddButton, AgingRemoveButton,
             AgingStartButton, AgingStopButton})
        Widget->setMaximumSize(110, 20);

    setLayout(AgingPageLayout);
    AgingPageLayout->setAlignment(Qt::AlignTop);
    AgingPageLayout->addWidget(AgingTitleLabel, 0);
    AgingPageLayout->addWidget(AgingStepList, 0);
    AgingPageLayout->addLayout(AgingCellLayout, 0);
    AgingPageLayout->addWidget(AgingStatusLabel, 0);
    AgingCellLayout->addWidget(AgingModeCombo, 0, 0);
    AgingCellLayout->addWidget(AgingColorButton, 0, 1);
    AgingCellLayout->addWidget(AgingSecondsLabel, 0, 2, Qt::AlignRight);
    AgingCellLayout->addWidget(AgingSecondsSpinBox, 0, 3);
    AgingCellLayout->addWidget(AgingAddButton, 1, 0);
    AgingCellLayout->addWidget(AgingRemoveButton, 1, 1);
    AgingCellLayout->addWidget(AgingStartButton, 1, 2);
    AgingCellLayout->addWidget(AgingStopButton, 1, 3);

    connect(AgingStepList, &QListWidget::currentRowChanged, this, &AgingPage::StepSelectEvent);
    // StepEditEvent takes no argument: Qt drops the index or value the signal carries, and the
    // slot reads both widgets itself, so one handler serves both.
    connect(AgingModeCombo, &QComboBox::currentIndexChanged, this, &AgingPage::StepEditEvent);
    connect(AgingSecondsSpinBox, &QSpinBox::valueChanged, this, &AgingPage::StepEditEvent);
    connect(AgingColorButton, &QPushButton::clicked, this, &AgingPage::StepColorEvent);
    connect(AgingAddButton, &QPushButton::clicked, this, &AgingPage::AddStepEvent);
    connect(AgingRemoveButton, &QPushButton::clicked, this, &AgingPage::RemoveStepEvent);
    connect(AgingStartButton, &QPushButton::clicked, this, &AgingPage::StartRequested);
    connect(AgingStopButton, &QPushButton::clicked, this, &AgingPage::StopRequested);
    RetranslateTexts();
    ShowRunning(false);
}

void AgingPage::LoadSettings(const ConfigDocument* pConfig)
{
    // Without a document the page shows a default-constructed program. FillList works under
    // IsFilling, so loading does not emit SettingChanged.
    Program = pConfig == nullptr ? AgingProgram() : AgingProgram::Read(*pConfig);
    FillList();
}

void AgingPage::SaveSettings(ConfigDocument* pConfig) const
{
    if (pConfig != nullptr)
        Program.Write(*pConfig);
}

void AgingPage::RetranslateTexts()
{
    AgingTitleLabel->setText(QStringLiteral("<font size = '10' color='#FFFFFF'><b>") + tr("Aging Test") +
                             QStringLiteral("</b></font>"));
    AgingColorButton->setText(tr("Select Color"));
    AgingSecondsLabel->setText(tr("Seconds:"));
    AgingAddButton->setText(tr("Add Step"));
    AgingRemoveButton->setText(tr("Remove Step"));
    AgingStartButton->setText(tr("Start Aging"));
    AgingStopButton->setText(tr("Stop Aging"));
    {
        // Clearing and refilling moves the combo's index; without the blocker StepEditEvent would
        // write those passing modes into the selected step.
        const QSignalBlocker Blocker(AgingModeCombo);
        const int Chosen = AgingModeCombo->currentIndex();
        AgingModeCombo->clear();
        for (const auto& Choice : ModeChoices())
            AgingModeCombo->addItem(Choice.second, Choice.first);
        AgingModeCombo->setCurrentIndex(Chosen);
    }
    // The step lines contain translated titles and are rebuilt too, after the combo has its
    // entries, because ShowStep looks the mode up there.
    FillList();
    if (!IsRunning)
        AgingStatusLabel->setText(tr("Not running"));
}

QString AgingPage::Duration(qint64 pMilliseconds)
{
    // Negative time counts as zero and parts of a second are cut off: 3725900 ms gives 3725 s,
    // which is 1 hour, 62 % 60 = 2 minutes and 5 seconds, so "1:02:05".
    const qint64 Seconds = std::max<qint64>(pMilliseconds, 0) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(Seconds / 3600)
        .arg(Seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(Seconds % 60, 2, 10, QLatin1Char('0'));
}

// pIndex must be the index of an existing step; it counts from 0 while the text counts from 1. A
// solid colour reads like "1. Solid Color (255, 0, 0), 10 s"; other modes leave the colour out.
QString AgingPage::StepText(int pIndex) const
{
    const AgingStep& Step = Program.Steps().at(pIndex);
    QString Text = QStringLiteral("%1. %2").arg(pIndex + 1).arg(ModeName(Step.Mode));
    if (Step.Mode == TestModes::AgingSolidColor)
        Text += QStringLiteral(" (%1, %2, %3)").arg(Step.Red).arg(Step.Green).arg(Step.Blue);
    return Text + QStringLiteral(", ") + tr("%1 s").arg(Step.Seconds);
}

void AgingPage::FillList()
{
    IsFilling = true;
    // Read before clear(), which drops the selection; -1 for no row becomes 0. When the last of
    // three steps has been removed, row 2 is limited to 2 - 1 = 1 below.
    const int Row = std::max(AgingStepList->currentRow(), 0);
    AgingStepList->clear();
    for (int Index = 0; Index < Program.Steps().size(); ++Index)
        AgingStepList->addItem(StepText(Index));
    AgingStepList->setCurrentRow(std::min(Row, static_cast<int>(Program.Steps().size()) - 1));
    IsFilling = false;
    // StepSelectEvent ignored the row changes above while IsFilling was set, so the editor is
    // brought up to date explicitly.
    ShowStep(AgingStepList->currentRow());
}

void AgingPage::ShowStep(int pRow)
{
    if (pRow < 0 || pRow >= Program.Steps().size())
        return;
    const AgingStep& Step = Program.Steps().at(pRow);
    // Without the flag, setting the combo would fire StepEditEvent, which would store the new mode
    // together with the seconds of the step shown before.
    IsFilling = true;
    AgingModeCombo->setCurrentIndex(AgingModeCombo->findData(Step.Mode));
    AgingSecondsSpinBox->setValue(Step.Seconds);
    SetButtonColour(AgingColorButton, QColor(Step.Red, Step.Green, Step.Blue));
    AgingColorButton->setEnabled(Step.Mode == TestModes::AgingSolidColor);
    IsFilling = false;
}

void AgingPage::StepSelectEvent(int pRow)
{
    if (!IsFilling)
        ShowStep(pRow);
}

void AgingPage::StepEditEvent()
{
    const int Row = AgingStepList->currentRow();
    if (IsFilling || Row < 0 || Row >= Program.Steps().size())
        return;
    QList<AgingStep> Steps = Program.Steps();
    Steps[Row].Mode = AgingModeCombo->currentData().toInt();
    Steps[Row].Seconds = AgingSecondsSpinBox->value();
    Program.SetSteps(Steps);
    AgingColorButton->setEnabled(Steps[Row].Mode == TestModes::AgingSolidColor);
    AgingStepList->item(Row)->setText(StepText(Row));
    Q_EMIT SettingChanged();
}

void AgingPage::StepColorEvent()
{
    const int Row = AgingStepList->currentRow();
    if (Row < 0 || Row >= Program.Steps().size())
        return;
    QList<AgingStep> Steps = Program.Steps();
    const QColor Chosen = QColorDialog::getColor(QColor(Steps[Row].Red, Steps[Row].Green, Steps[Row].Blue));
    // Cancelling the dialog returns an invalid colour; the step then stays as it was and no change
    // is reported.
    if (!Chosen.isValid())
        return;
    Steps[Row].Red = Chosen.red();
    Steps[Row].Green = Chosen.green();
    Steps[Row].Blue = Chosen.blue();
    Program.SetSteps(Steps);
    FillList();
    Q_EMIT SettingChanged();
}

void AgingPage::AddStepEvent()
{
    QList<AgingStep> Steps = Program.Steps();
    if (Steps.size() >= SettingRanges::StepCountMax)
        return;
    // A copy of the selected step after it, which is what one usually tunes next.
    const int Row = std::clamp(AgingStepList->currentRow(), 0, static_cast<int>(Steps.size()) - 1);
    Steps.insert(Row + 1, Steps.at(Row));
    Program.SetSteps(Steps);
    FillList();
    // FillList restored the old row, so the copy is selected here; IsFilling is false again, so
    // StepSelectEvent loads it into the editor.
    AgingStepList->setCurrentRow(Row + 1);
    Q_EMIT SettingChanged();
}

void AgingPage::RemoveStepEvent()
{
    QList<AgingStep> Steps = Program.Steps();
    const int Row = AgingStepList->currentRow();
    // A program keeps at least one step.
    if (Steps.size() <= 1 || Row < 0 || Row >= Steps.size())
        return;
    Steps.removeAt(Row);
    Program.SetSteps(Steps);
    // The row number is kept, so the step that followed the removed one becomes selected, or the
    // new last step if none followed.
    FillList();
    Q_EMIT SettingChanged();
}

void AgingPage::ShowProgress(int pStep, int pStepCount, qint64 pLeft, qint64 pElapsed)
{
    AgingStatusLabel->setText(tr("Step %1 of %2, %3 left, %4 elapsed")
                                  .arg(pStep + 1)
                                  .arg(pStepCount)
                                  // Rounded up: with 0.4 s left the step still shows 0:00:01.
                                  .arg(Duration(pLeft + 999), Duration(pElapsed)));
}

void AgingPage::ShowRunning(bool pIsRunning)
{
    // Remembered for RetranslateTexts, which must not overwrite the progress of a run with the
    // idle text.
    IsRunning = pIsRunning;
    AgingStartButton->setEnabled(!pIsRunning);
    AgingStopButton->setEnabled(pIsRunning);
    if (!pIsRunning)
        AgingStatusLabel->setText(tr("Not running"));
}
