/*
 * Lets the operator set up a line pattern by its kind, its spacing and one to three colours, and
 * moves these to and from the settings document. The position in the mode list is itself the
 * stored number, so the order of the items is part of the file format and has to be the same
 * wherever the list is filled. The checked radio gives the colour count, from which
 * UpdateEnabledState derives which colour buttons can be used. A click on a radio emits
 * ColorCountChosen, while edits of the mode or the spacing go straight out as SettingChanged.
 */
#include "settings/GridTestPage.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "config/TestColors.h"
#include "control/SettingsRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The list is filled before its signal is connected, because the first item added to an empty list
// becomes the current one and would otherwise already emit SettingChanged.
GridTestPage::GridTestPage()
{
    setObjectName(QStringLiteral("GridPage"));
    LUMICHECK_CREATE(GridPageLayout);
    LUMICHECK_CREATE(GridTitleLabel);
    LUMICHECK_CREATE(GridFooterLabel);
    LUMICHECK_CREATE(GridCellLayout);
    LUMICHECK_CREATE(GridModeLabel);
    LUMICHECK_CREATE(LineSpaceLabel);
    LUMICHECK_CREATE(GridModeCombo);
    LUMICHECK_CREATE(LineSpaceEdit);
    LUMICHECK_CREATE(OneColorRadio);
    LUMICHECK_CREATE(TwoColorRadio);
    LUMICHECK_CREATE(ThreeColorRadio);
    LUMICHECK_CREATE(FirstColorButton);
    LUMICHECK_CREATE(SecondColorButton);
    LUMICHECK_CREATE(ThirdColorButton);

    SetLightText({GridModeLabel, LineSpaceLabel, OneColorRadio, TwoColorRadio, ThreeColorRadio});
    // Positions 0 to 5 are the grid modes; RetranslateTexts replaces them by translated items.
    GridModeCombo->addItems({QStringLiteral("Horizontal Line"), QStringLiteral("Vertical Line"),
                             QStringLiteral("Right Slanting"), QStringLiteral("Left Slanting"),
                             QStringLiteral("Grid Line"), QStringLiteral("Slanting Grid")});
    GridModeCombo->setMaximumSize(120, 20);
    LineSpaceEdit->setMaximumSize(120, 20);
    GridCellLayout->setSpacing(15);
    GridTitleLabel->setTextFormat(Qt::RichText);
    GridFooterLabel->setTextFormat(Qt::RichText);
    GridPageLayout->setAlignment(Qt::AlignTop);

    setLayout(GridPageLayout);
    GridPageLayout->addWidget(GridTitleLabel, 0);
    GridPageLayout->addSpacerItem(NewSpacer());
    GridPageLayout->addLayout(GridCellLayout, 0);
    GridPageLayout->addSpacerItem(NewSpacer());
    GridPageLayout->addWidget(GridFooterLabel, 0);

    GridCellLayout->addWidget(GridModeLabel, 0, 0);
    GridCellLayout->addWidget(GridModeCombo, 0, 1);
    GridCellLayout->addWidget(LineSpaceLabel, 0, 2);
    GridCellLayout->addWidget(LineSpaceEdit, 0, 3);
    GridCellLayout->addWidget(OneColorRadio, 1, 0);
    GridCellLayout->addWidget(FirstColorButton, 1, 1);
    GridCellLayout->addWidget(TwoColorRadio, 2, 0);
    GridCellLayout->addWidget(SecondColorButton, 2, 1);
    GridCellLayout->addWidget(ThreeColorRadio, 3, 0);
    GridCellLayout->addWidget(ThirdColorButton, 3, 1);

    for (QPushButton* Button : {FirstColorButton, SecondColorButton, ThirdColorButton})
        connect(Button, &QPushButton::clicked, this, &GridTestPage::SelectCustomColorEvent);
    // Connected to clicked rather than toggled, so the setChecked calls in LoadSettings do not
    // send ColorCountChosen.
    for (QRadioButton* Radio : {OneColorRadio, TwoColorRadio, ThreeColorRadio})
        connect(Radio, &QRadioButton::clicked, this, &GridTestPage::GridTestColorChangeEvent);
    // Both lines join a signal directly to a signal. textChanged and currentIndexChanged also
    // answer to changes made by code, so LoadSettings emits SettingChanged when it puts a
    // different value in either field.
    connect(LineSpaceEdit, &QLineEdit::textChanged, this, &GridTestPage::SettingChanged);
    connect(GridModeCombo, &QComboBox::currentIndexChanged, this, &GridTestPage::SettingChanged);
}

void GridTestPage::GridTestColorChangeEvent()
{
    // The first colour is part of every count, so its button stays usable. UpdateEnabledState
    // handles just the other two.
    FirstColorButton->setEnabled(true);
    // Runs before the signal, so a listener finds the buttons already matching the new count.
    UpdateEnabledState();
    Q_EMIT ColorCountChosen();
}

// One colour disables the second and third buttons, two colours only the third, and three colours
// none. With TwoColorRadio checked, for example, the first line gives true and the second false.
void GridTestPage::UpdateEnabledState()
{
    SecondColorButton->setEnabled(!OneColorRadio->isChecked());
    ThirdColorButton->setEnabled(!OneColorRadio->isChecked() && !TwoColorRadio->isChecked());
}

void GridTestPage::LoadSettings(const ConfigDocument* pConfig)
{
    // A mode the list does not have would leave the list without a choice and be saved as -1.
    const int GridMode = ReadInt(pConfig, Sections::GridTest, Keys::GridMode, PanelDefaults::GridMode);
    // The number goes through SettingsRules before it is used as a position, since setCurrentIndex
    // takes a position in the list and not a mode.
    GridModeCombo->setCurrentIndex(SettingsRules::GridMode(GridMode));
    LineSpaceEdit->setText(
        QString::number(ReadInt(pConfig, Sections::GridTest, Keys::LineSpace, PanelDefaults::LineSpace)));
    // A stored number that is neither the two-colour nor the three-colour code falls to the
    // default branch and shows as one colour.
    switch (ReadInt(pConfig, Sections::GridTest, Keys::GridColor, PanelDefaults::GridColor))
    {
    case GridColors::TwoColor:
        TwoColorRadio->setChecked(true);
        ThirdColorButton->setEnabled(false);
        break;
    case GridColors::ThreeColor:
        ThreeColorRadio->setChecked(true);
        break;
    default:
        OneColorRadio->setChecked(true);
        SecondColorButton->setEnabled(false);
        ThirdColorButton->setEnabled(false);
        break;
    }
    // The three colours are loaded whatever the count is, so a button that is disabled now already
    // holds its stored colour when the count goes up.
    LoadColour(pConfig, FirstColorButton, Sections::GridTest, Keys::Red1, Keys::Green1, Keys::Blue1,
               PanelDefaults::Red1, PanelDefaults::Green1, PanelDefaults::Blue1);
    LoadColour(pConfig, SecondColorButton, Sections::GridTest, Keys::Red2, Keys::Green2, Keys::Blue2,
               PanelDefaults::Red2, PanelDefaults::Green2, PanelDefaults::Blue2);
    LoadColour(pConfig, ThirdColorButton, Sections::GridTest, Keys::Red3, Keys::Green3, Keys::Blue3,
               PanelDefaults::Red3, PanelDefaults::Green3, PanelDefaults::Blue3);
}

void GridTestPage::SaveSettings(ConfigDocument* pConfig) const
{
    // Writes the bare list position: "Grid Line" is the fifth item and is stored as 4. Inserting
    // or reordering items would change the meaning of files already saved.
    pConfig->SetInt(Sections::GridTest, Keys::GridMode, GridModeCombo->currentIndex());
    pConfig->SetInt(Sections::GridTest, Keys::LineSpace, EditValue(LineSpaceEdit));
    // Three colours is the starting value and stays when neither of the other two radios is
    // checked.
    int GridColor = GridColors::ThreeColor;
    if (OneColorRadio->isChecked())
        GridColor = GridColors::OneColor;
    else if (TwoColorRadio->isChecked())
        GridColor = GridColors::TwoColor;
    pConfig->SetInt(Sections::GridTest, Keys::GridColor, GridColor);
    // Colours beyond the chosen count are saved as well, so going down to one colour and back
    // loses none of them.
    SaveColour(pConfig, FirstColorButton, Sections::GridTest, Keys::Red1, Keys::Green1, Keys::Blue1);
    SaveColour(pConfig, SecondColorButton, Sections::GridTest, Keys::Red2, Keys::Green2, Keys::Blue2);
    SaveColour(pConfig, ThirdColorButton, Sections::GridTest, Keys::Red3, Keys::Green3, Keys::Blue3);
}

void GridTestPage::RetranslateTexts()
{
    GridTitleLabel->setText(Heading(tr("Grid Test")));
    GridFooterLabel->setText(tr("<hr align='left' width='450' color='#FFFFFF' SIZE='1'>"));
    // The list is refilled in the new language; the selected grid mode stays.
    const int GridMode = GridModeCombo->currentIndex();
    // clear() also drops the current position, which is why it is read beforehand and set again
    // after the last item. With position 4 selected, the fifth item is selected again under its
    // new name.
    GridModeCombo->clear();
    // These six items have to stay in the order the constructor uses, because the position
    // restored below and the number in the file both count on it.
    GridModeCombo->addItem(tr("Horizontal Line"));
    GridModeCombo->addItem(tr("Vertical Line"));
    GridModeCombo->addItem(tr("Right Slanting"));
    GridModeCombo->addItem(tr("Left Slanting"));
    GridModeCombo->addItem(tr("Grid Line"));
    GridModeCombo->addItem(tr("Slanting Grid"));
    GridModeCombo->setCurrentIndex(GridMode);
    GridModeLabel->setText(tr("Grid Mode:"));
    LineSpaceLabel->setText(tr("Line Space:"));
    OneColorRadio->setText(tr("One Color"));
    TwoColorRadio->setText(tr("Two Color"));
    ThreeColorRadio->setText(tr("Three Color"));
    FirstColorButton->setText(tr("First Color"));
    SecondColorButton->setText(tr("Second Color"));
    ThirdColorButton->setText(tr("Third Color"));
}
