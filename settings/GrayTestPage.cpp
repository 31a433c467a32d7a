/*
 * Lets the operator choose a plain test colour, either fixed at a brightness or custom, and moves
 * the choice to and from the settings document. A click on a radio button sets which controls are
 * enabled and emits ColorChosen, while the spin boxes update GrayBright10 and emit SettingChanged.
 * That field ties the two brightness boxes together: while it is negative the 10-bit box mirrors
 * the 8-bit one, and from 0 up it is a level of its own. Loading therefore sets the 8-bit
 * brightness first and the 10-bit box after it.
 */
#include "settings/GrayTestPage.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "config/TestColors.h"
#include "control/SettingsRules.h"
#include "pictures/TenBitLevels.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The ranges and the first checked radio are set before the connections at the end, so this setup
// does not reach the page's own slots. No setText is called here; the wording comes from
// RetranslateTexts.
GrayTestPage::GrayTestPage()
{
    setObjectName(QStringLiteral("GrayPage"));
    LUMICHECK_CREATE(GrayPageLayout);
    LUMICHECK_CREATE(GrayTitleLabel);
    LUMICHECK_CREATE(GrayFooterLabel);
    LUMICHECK_CREATE(GrayCellLayout);
    LUMICHECK_CREATE(GrayRedRadio);
    LUMICHECK_CREATE(GrayGreenRadio);
    LUMICHECK_CREATE(GrayBlueRadio);
    LUMICHECK_CREATE(GrayWhiteRadio);
    LUMICHECK_CREATE(GrayCustomRadio);
    LUMICHECK_CREATE(GrayBrightLabel);
    LUMICHECK_CREATE(GrayBrightSpinBox);
    LUMICHECK_CREATE(GrayBright10Label);
    LUMICHECK_CREATE(GrayBright10SpinBox);
    LUMICHECK_CREATE(GraySelectColorButton);
    LUMICHECK_CREATE(GrayAutoTestStartButton);
    LUMICHECK_CREATE(GrayAutoTestEndButton);

    SetLightText({GrayRedRadio, GrayGreenRadio, GrayBlueRadio, GrayWhiteRadio, GrayCustomRadio,
                  GrayBrightLabel, GrayBright10Label});
    GrayRedRadio->setChecked(true);
    GrayBrightSpinBox->setMaximum(255);
    GrayBrightSpinBox->setMinimum(0);
    GrayBright10SpinBox->setRange(0, TenBitLevels::Max);
    // Only for a wall driven at 10 bits; hidden, the free cells keep the page as it was.
    GrayBright10Label->setVisible(false);
    GrayBright10SpinBox->setVisible(false);
    GrayTitleLabel->setTextFormat(Qt::RichText);
    GrayFooterLabel->setTextFormat(Qt::RichText);
    GrayPageLayout->setSpacing(15);
    GrayCellLayout->setSpacing(15);
    GrayPageLayout->setAlignment(Qt::AlignTop);
    GraySelectColorButton->setMaximumSize(100, 20);
    GrayAutoTestStartButton->setMaximumSize(110, 20);
    GrayAutoTestEndButton->setMaximumSize(110, 20);

    setLayout(GrayPageLayout);
    GrayPageLayout->addWidget(GrayTitleLabel, 0);
    GrayPageLayout->addLayout(GrayCellLayout, 0);
    GrayPageLayout->addSpacerItem(NewSpacer());
    GrayPageLayout->addWidget(GrayFooterLabel, 0);

    GrayCellLayout->addWidget(GrayRedRadio, 0, 0);
    GrayCellLayout->addWidget(GrayGreenRadio, 0, 1);
    GrayCellLayout->addWidget(GrayBlueRadio, 0, 2);
    GrayCellLayout->addWidget(GrayWhiteRadio, 0, 3);
    GrayCellLayout->addWidget(GrayBrightLabel, 0, 4);
    GrayCellLayout->addWidget(GrayBrightSpinBox, 0, 5);
    GrayCellLayout->addWidget(GrayCustomRadio, 1, 0);
    GrayCellLayout->addWidget(GraySelectColorButton, 1, 1, 1, 2);
    GrayCellLayout->addWidget(GrayBright10Label, 1, 4);
    GrayCellLayout->addWidget(GrayBright10SpinBox, 1, 5);
    GrayCellLayout->addWidget(GrayAutoTestStartButton, 2, 0, 2, 2);
    GrayCellLayout->addWidget(GrayAutoTestEndButton, 2, 2, 2, 2);

    connect(GraySelectColorButton, &QPushButton::clicked, this, &GrayTestPage::SelectCustomColorEvent);
    // clicked is not emitted by setChecked(), so the radio that CheckColor checks during loading
    // does not send ColorChosen.
    for (QRadioButton* Radio : {GrayRedRadio, GrayGreenRadio, GrayBlueRadio, GrayWhiteRadio, GrayCustomRadio})
        connect(Radio, &QRadioButton::clicked, this, &GrayTestPage::GrayTestSelectColorEvent);
    connect(GrayBrightSpinBox, &QSpinBox::valueChanged, this, &GrayTestPage::BrightChangeEvent);
    connect(GrayBright10SpinBox, &QSpinBox::valueChanged, this, &GrayTestPage::TenBitChangeEvent);
    connect(GrayAutoTestStartButton, &QPushButton::clicked, this, &GrayTestPage::AutoTestStartRequested);
    connect(GrayAutoTestEndButton, &QPushButton::clicked, this, &GrayTestPage::AutoTestEndRequested);
}

void GrayTestPage::GrayTestSelectColorEvent()
{
    // The one slot serves five radios and tells the custom one apart by sender(), so it has to be
    // run by a radio's own signal.
    const bool IsCustom = sender() == GrayCustomRadio;
    GrayBrightSpinBox->setEnabled(!IsCustom);
    GrayBright10SpinBox->setEnabled(!IsCustom);
    GraySelectColorButton->setEnabled(IsCustom);
    Q_EMIT ColorChosen();
}

// isVisibleTo(this) tells whether the box would show if the page did, so the choice of box also
// holds while the page itself is hidden. The step then takes the same path as typing: from 100
// with a step of -1 the 8-bit box goes to 99 and BrightChangeEvent runs.
void GrayTestPage::StepBrightness(int pStep)
{
    // The spin boxes keep the value within their range, so a step at a bound changes and writes
    // nothing.
    QSpinBox* Box = GrayBright10SpinBox->isVisibleTo(this) ? GrayBright10SpinBox : GrayBrightSpinBox;
    Box->setValue(Box->value() + pStep);
}

// Changes visibility only. GrayBright10 is left alone, so a level set at 10 bits is still there
// after a spell at another depth.
void GrayTestPage::FollowDocument(const ConfigDocument* pConfig)
{
    const bool IsShown = SettingsRules::BitDepth(pConfig) == 10;
    GrayBright10Label->setVisible(IsShown);
    GrayBright10SpinBox->setVisible(IsShown);
}

void GrayTestPage::BrightChangeEvent()
{
    // The reset has to come before ShowTenBitLevel, which reads the field, and both before
    // SettingChanged, so that a save made in answer to the signal writes the new state.
    GrayBright10 = PanelDefaults::GrayBright10;
    ShowTenBitLevel();
    Q_EMIT SettingChanged();
}

void GrayTestPage::TenBitChangeEvent(int pLevel)
{
    // From here on the level stands on its own. 0 counts as such a level too, since only negative
    // values mean following.
    GrayBright10 = pLevel;
    Q_EMIT SettingChanged();
}

void GrayTestPage::ShowTenBitLevel()
{
    // Without the blocker, showing a converted level would run TenBitChangeEvent, which would keep
    // it as a level of its own and end the following.
    const QSignalBlocker Blocker(GrayBright10SpinBox);
    // With GrayBright10 at 512 the box shows 512 whatever the brightness is; with -1 and a
    // brightness of 128 it shows FromEight(128).
    GrayBright10SpinBox->setValue(GrayBright10 >= 0 ? GrayBright10
                                                    : TenBitLevels::FromEight(GrayBrightSpinBox->value()));
}

void GrayTestPage::CheckColor(int pColor)
{
    // A colour the page cannot show (4, 5) ends as red.
    switch (pColor)
    {
    case GrayColors::Green:
        GrayGreenRadio->setChecked(true);
        break;
    case GrayColors::Blue:
        GrayBlueRadio->setChecked(true);
        break;
    case GrayColors::White:
        GrayWhiteRadio->setChecked(true);
        break;
    case GrayColors::Custom:
        GrayCustomRadio->setChecked(true);
        break;
    default:
        GrayRedRadio->setChecked(true);
        break;
    }
}

void GrayTestPage::LoadSettings(const ConfigDocument* pConfig)
{
    // Comes first because the enabling below asks which radio is checked.
    CheckColor(ReadInt(pConfig, Sections::GrayTest, Keys::GrayColor, PanelDefaults::GrayColor));
    // The brightness applies to the four fixed colours, the colour button to the custom one.
    if (GrayCustomRadio->isChecked())
    {
        GrayBrightSpinBox->setEnabled(false);
        GrayBright10SpinBox->setEnabled(false);
    }
    else
        GraySelectColorButton->setEnabled(false);
    {
        // Showing the stored brightness is no change of it: the stored 10-bit level stays.
        const QSignalBlocker Blocker(GrayBrightSpinBox);
        // The spin box clamps to its range, so a stored 300 shows as 255 and the next SaveSettings
        // writes 255.
        GrayBrightSpinBox->setValue(
            ReadInt(pConfig, Sections::GrayTest, Keys::GrayBright, PanelDefaults::GrayBright));
    }
    // Read after the brightness is in its box, because ShowTenBitLevel converts that box's value
    // when no level of its own is stored.
    GrayBright10 = SettingsRules::GrayBright10(pConfig);
    ShowTenBitLevel();
    LoadColour(pConfig, GraySelectColorButton, Sections::GrayTest, Keys::Red, Keys::Green, Keys::Blue,
               PanelDefaults::GrayRed, PanelDefaults::GrayGreen, PanelDefaults::GrayBlue);
}

void GrayTestPage::SaveSettings(ConfigDocument* pConfig) const
{
    // Custom is the starting value and stays when none of the four fixed radios is checked.
    int GrayColor = GrayColors::Custom;
    if (GrayRedRadio->isChecked())
        GrayColor = GrayColors::Red;
    else if (GrayGreenRadio->isChecked())
        GrayColor = GrayColors::Green;
    else if (GrayBlueRadio->isChecked())
        GrayColor = GrayColors::Blue;
    else if (GrayWhiteRadio->isChecked())
        GrayColor = GrayColors::White;
    pConfig->SetInt(Sections::GrayTest, Keys::GrayColor, GrayColor);
    pConfig->SetInt(Sections::GrayTest, Keys::GrayBright, GrayBrightSpinBox->value());
    // The field is saved, not the 10-bit box. While the level follows, the box shows a converted
    // number but a negative value is written, so the following survives a restart.
    pConfig->SetInt(Sections::GrayTest, Keys::GrayBright10, GrayBright10);
    // The custom colour is written whichever radio is checked, so it is kept while a fixed colour
    // is in use.
    SaveColour(pConfig, GraySelectColorButton, Sections::GrayTest, Keys::Red, Keys::Green, Keys::Blue);
}

// Sets the three controls outright from the custom radio, in both directions, and emits nothing,
// unlike GrayTestSelectColorEvent.
void GrayTestPage::UpdateEnabledState()
{
    GrayBrightSpinBox->setEnabled(!GrayCustomRadio->isChecked());
    GrayBright10SpinBox->setEnabled(!GrayCustomRadio->isChecked());
    GraySelectColorButton->setEnabled(GrayCustomRadio->isChecked());
}

void GrayTestPage::RetranslateTexts()
{
    GrayRedRadio->setText(tr("Red"));
    GrayGreenRadio->setText(tr("Green"));
    GrayBlueRadio->setText(tr("Blue"));
    GrayWhiteRadio->setText(tr("White"));
    GrayCustomRadio->setText(tr("Custom"));
    GrayBrightLabel->setText(tr("Bright:"));
    GrayBright10Label->setText(tr("10-bit level:"));
    GraySelectColorButton->setText(tr("Select Color"));
    GrayAutoTestStartButton->setText(tr("Start Auto Test"));
    GrayAutoTestEndButton->setText(tr("End Auto Test"));
    GrayTitleLabel->setText(Heading(tr("Gray Test")));
    GrayFooterLabel->setText(
        tr("<hr align='left' width='450' color='#FFFFFF' SIZE='1'><font color='#EBEBEB'><p>System "
           "Shortcut Key:<p>Up/Down: Bright Adjust</font>"));
}
