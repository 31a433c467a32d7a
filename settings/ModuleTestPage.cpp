/*
 * Shows and edits the module test's size, colour and numbering options, with the widgets as the
 * only place where the values live. LoadSettings fills the widgets from the document and
 * SaveSettings reads them back. In between, a change to an edit or a check box goes out as
 * SettingChanged, on which the panel saves. The number display box governs the two direction
 * boxes: UpdateEnabledState derives their enabled state from it, after a click and when
 * PanelSettings::Reload asks for it. The captions stay empty until RetranslateTexts has run,
 * because the constructor does not call it.
 */
#include "settings/ModuleTestPage.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ModuleTestPage::ModuleTestPage()
{
    setObjectName(QStringLiteral("ModulePage"));
    LUMICHECK_CREATE(ModulePageLayout);
    LUMICHECK_CREATE(ModuleTitleLabel);
    LUMICHECK_CREATE(ModuleFooterLabel);
    LUMICHECK_CREATE(ModuleCellLayout);
    LUMICHECK_CREATE(ModuleWidthLabel);
    LUMICHECK_CREATE(ModuleHeightLabel);
    LUMICHECK_CREATE(ModuleColorLabel);
    LUMICHECK_CREATE(ModuleSelectColorButton);
    LUMICHECK_CREATE(ModuleWidthEdit);
    LUMICHECK_CREATE(ModuleHeightEdit);
    LUMICHECK_CREATE(NumberDisplayCheck);
    LUMICHECK_CREATE(HorizontalAscentCheck);
    LUMICHECK_CREATE(VerticalAscentCheck);

    SetLightText({ModuleWidthLabel, ModuleHeightLabel, ModuleColorLabel, NumberDisplayCheck,
                  HorizontalAscentCheck, VerticalAscentCheck});
    ModuleWidthEdit->setMaximumSize(100, 20);
    ModuleHeightEdit->setMaximumSize(100, 20);
    ModuleSelectColorButton->setMaximumSize(120, 20);
    // Checked before the signals are connected, so this initial state is not reported as a change.
    // LoadSettings replaces it with the stored values.
    NumberDisplayCheck->setChecked(true);
    HorizontalAscentCheck->setChecked(true);
    VerticalAscentCheck->setChecked(true);
    ModuleTitleLabel->setTextFormat(Qt::RichText);
    ModuleFooterLabel->setTextFormat(Qt::RichText);
    ModulePageLayout->setAlignment(Qt::AlignTop);
    ModuleCellLayout->setAlignment(Qt::AlignTop);
    ModuleCellLayout->setSpacing(15);

    // The layout is installed before anything is added to it, so each widget added below becomes a
    // child of the page and is deleted with it.
    setLayout(ModulePageLayout);
    ModulePageLayout->addWidget(ModuleTitleLabel, 0);
    ModulePageLayout->addSpacerItem(NewSpacer());
    ModulePageLayout->addLayout(ModuleCellLayout, 0);
    ModulePageLayout->addSpacerItem(NewSpacer());
    ModulePageLayout->addWidget(ModuleFooterLabel, 0);

    ModuleCellLayout->addWidget(ModuleWidthLabel, 0, 0);
    ModuleCellLayout->addWidget(ModuleWidthEdit, 0, 1);
    ModuleCellLayout->addWidget(ModuleHeightLabel, 0, 2);
    ModuleCellLayout->addWidget(ModuleHeightEdit, 0, 3);
    ModuleCellLayout->addWidget(ModuleColorLabel, 1, 0);
    ModuleCellLayout->addWidget(ModuleSelectColorButton, 1, 1);
    ModuleCellLayout->addWidget(NumberDisplayCheck, 2, 0, 2, 2);
    ModuleCellLayout->addWidget(HorizontalAscentCheck, 3, 0, 3, 2);
    ModuleCellLayout->addWidget(VerticalAscentCheck, 4, 0, 4, 2);

    // QCheckBox::clicked follows the operator's clicks but not setChecked, so LoadSettings can set
    // the boxes without reporting a change. For the same reason it does not reach
    // UpdateEnabledState through this connection.
    for (QCheckBox* Check : {NumberDisplayCheck, HorizontalAscentCheck, VerticalAscentCheck})
        connect(Check, &QCheckBox::clicked, this, &ModuleTestPage::ModuleTestNumberDisplayChangeEvent);
    connect(ModuleSelectColorButton, &QPushButton::clicked, this, &ModuleTestPage::SelectCustomColorEvent);
    // Unlike clicked, textChanged also follows text set by code. SetModuleSize relies on this to
    // have its values saved without emitting anything itself.
    connect(ModuleWidthEdit, &QLineEdit::textChanged, this, &ModuleTestPage::SettingChanged);
    connect(ModuleHeightEdit, &QLineEdit::textChanged, this, &ModuleTestPage::SettingChanged);
}

void ModuleTestPage::PlaceButton(QPushButton* pButton)
{
    // Row 1 holds the colour's label and button in columns 0 and 1, so column 3, below the height
    // edit, is free. There is room for one button; a second would lie over the first.
    ModuleCellLayout->addWidget(pButton, 1, 3);
}

void ModuleTestPage::SetModuleSize(int pWidth, int pHeight)
{
    // An edit reports only a text that differs. Going from 64 x 64 to 128 x 128 gives two signals,
    // and at the first the page still holds 128 x 64; going to 128 x 64 gives one.
    ModuleWidthEdit->setText(QString::number(pWidth));
    ModuleHeightEdit->setText(QString::number(pHeight));
}

void ModuleTestPage::ModuleTestNumberDisplayChangeEvent()
{
    // Without numbers the directions mean nothing, but they keep their state for later.
    UpdateEnabledState();
    Q_EMIT SettingChanged();
}

void ModuleTestPage::UpdateEnabledState()
{
    const bool IsNumberDisplay = NumberDisplayCheck->isChecked();
    HorizontalAscentCheck->setEnabled(IsNumberDisplay);
    VerticalAscentCheck->setEnabled(IsNumberDisplay);
}

void ModuleTestPage::LoadSettings(const ConfigDocument* pConfig)
{
    ModuleWidthEdit->setText(QString::number(
        ReadInt(pConfig, Sections::ModuleTest, Keys::ModuleWidth, PanelDefaults::ModuleWidth)));
    ModuleHeightEdit->setText(QString::number(
        ReadInt(pConfig, Sections::ModuleTest, Keys::ModuleHeight, PanelDefaults::ModuleHeight)));
    NumberDisplayCheck->setChecked(
        ReadBool(pConfig, Sections::ModuleTest, Keys::IsNumberDisplay, PanelDefaults::IsNumberDisplay));
    // This step only disables. Enabling the boxes again is left to UpdateEnabledState, which
    // PanelSettings::Reload calls after loading.
    if (!NumberDisplayCheck->isChecked())
    {
        HorizontalAscentCheck->setEnabled(false);
        VerticalAscentCheck->setEnabled(false);
    }
    HorizontalAscentCheck->setChecked(
        ReadBool(pConfig, Sections::ModuleTest, Keys::IsHorizontalAscent, PanelDefaults::IsHorizontalAscent));
    VerticalAscentCheck->setChecked(
        ReadBool(pConfig, Sections::ModuleTest, Keys::IsVerticalAscent, PanelDefaults::IsVerticalAscent));
    LoadColour(pConfig, ModuleSelectColorButton, Sections::ModuleTest, Keys::Red, Keys::Green, Keys::Blue,
               PanelDefaults::ModuleRed, PanelDefaults::ModuleGreen, PanelDefaults::ModuleBlue);
}

void ModuleTestPage::SaveSettings(ConfigDocument* pConfig) const
{
    // The document must exist, as it is used without a check.
    pConfig->SetInt(Sections::ModuleTest, Keys::ModuleWidth, EditValue(ModuleWidthEdit));
    pConfig->SetInt(Sections::ModuleTest, Keys::ModuleHeight, EditValue(ModuleHeightEdit));
    pConfig->SetBool(Sections::ModuleTest, Keys::IsNumberDisplay, NumberDisplayCheck->isChecked());
    // The directions are stored even while their boxes are disabled, so the choice is still there
    // when the number display is switched on again.
    pConfig->SetBool(Sections::ModuleTest, Keys::IsHorizontalAscent, HorizontalAscentCheck->isChecked());
    pConfig->SetBool(Sections::ModuleTest, Keys::IsVerticalAscent, VerticalAscentCheck->isChecked());
    SaveColour(pConfig, ModuleSelectColorButton, Sections::ModuleTest, Keys::Red, Keys::Green, Keys::Blue);
}

void ModuleTestPage::RetranslateTexts()
{
    ModuleTitleLabel->setText(Heading(tr("Module Test")));
    ModuleFooterLabel->setText(tr("<hr align='left' width='450' color='#FFFFFF' SIZE='1'"));
    ModuleWidthLabel->setText(tr("Width:"));
    ModuleHeightLabel->setText(tr("Height:"));
    NumberDisplayCheck->setText(tr("Display Number"));
    HorizontalAscentCheck->setText(tr("Horizontal Ascent"));
    VerticalAscentCheck->setText(tr("Vertical Ascent"));
    ModuleColorLabel->setText(tr("Color:"));
    ModuleSelectColorButton->setText(tr("Select Color"));
}
