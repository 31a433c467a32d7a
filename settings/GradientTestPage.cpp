/*
 * Offers six colour choices as radio buttons and keeps the current one in the buttons themselves,
 * with no separate field. LoadSettings turns the stored number into a button through RadioOf, and
 * SaveSettings finds the checked button and writes its number back. The two mappings must agree
 * with each other and with the GradientColors numbers.
 */
#include "settings/GradientTestPage.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "config/TestColors.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

GradientTestPage::GradientTestPage()
{
    setObjectName(QStringLiteral("GradientPage"));
    LUMICHECK_CREATE(GradientPageLayout);
    LUMICHECK_CREATE(GradientTitleLabel);
    LUMICHECK_CREATE(GradientFooterLabel);
    LUMICHECK_CREATE(GradientCellLayout);
    LUMICHECK_CREATE(GradientRedRadio);
    LUMICHECK_CREATE(GradientGreenRadio);
    LUMICHECK_CREATE(GradientBlueRadio);
    LUMICHECK_CREATE(GradientWhiteRadio);
    LUMICHECK_CREATE(GradientRedGreenRadio);
    LUMICHECK_CREATE(GradientRedGreenBlueRadio);

    // In the order of their stored numbers.
    const std::initializer_list<QWidget*> Radios = {GradientRedRadio,      GradientGreenRadio,
                                                    GradientBlueRadio,     GradientWhiteRadio,
                                                    GradientRedGreenRadio, GradientRedGreenBlueRadio};
    SetLightText(Radios);
    GradientPageLayout->setAlignment(Qt::AlignTop);
    GradientCellLayout->setAlignment(Qt::AlignTop);
    GradientTitleLabel->setTextFormat(Qt::RichText);
    GradientFooterLabel->setTextFormat(Qt::RichText);

    setLayout(GradientPageLayout);
    GradientPageLayout->addWidget(GradientTitleLabel, 0);
    GradientPageLayout->addSpacerItem(NewSpacer());
    GradientPageLayout->addLayout(GradientCellLayout, 0);
    GradientPageLayout->addSpacerItem(NewSpacer());
    GradientPageLayout->addWidget(GradientFooterLabel, 0);

    // Row 0 stays empty.
    int Column = 0;
    // The six buttons go side by side into columns 0 to 5 of row 1.
    for (QWidget* Radio : Radios)
        GradientCellLayout->addWidget(Radio, 1, Column++);

    // setChecked does not emit clicked, so LoadSettings reports no change. The buttons are listed
    // again because Radios holds QWidget pointers, which have no clicked signal.
    for (QRadioButton* Radio : {GradientRedRadio, GradientGreenRadio, GradientBlueRadio, GradientWhiteRadio,
                                GradientRedGreenRadio, GradientRedGreenBlueRadio})
        connect(Radio, &QRadioButton::clicked, this, &GradientTestPage::SettingChanged);
}

QRadioButton* GradientTestPage::RadioOf(int pGradientColor) const
{
    switch (pGradientColor)
    {
    case GradientColors::Green:
        return GradientGreenRadio;
    case GradientColors::Blue:
        return GradientBlueRadio;
    case GradientColors::White:
        return GradientWhiteRadio;
    case GradientColors::RedGreen:
        return GradientRedGreenRadio;
    case GradientColors::RedGreenBlue:
        return GradientRedGreenBlueRadio;
    // An unknown number falls to red, so saving afterwards replaces it with Red.
    default:
        return GradientRedRadio;
    }
}

void GradientTestPage::LoadSettings(const ConfigDocument* pConfig)
{
    // The buttons share one parent, so Qt unchecks the others by itself when one is checked.
    RadioOf(ReadInt(pConfig, Sections::GradientTest, Keys::GradientColor, PanelDefaults::GradientColor))
        ->setChecked(true);
}

void GradientTestPage::SaveSettings(ConfigDocument* pConfig) const
{
    // Indexed by the stored number, so the order must follow GradientColors, with Red at 0 and no
    // gaps: a checked GradientRedGreenRadio sits at index 4, and 4 is stored.
    const QRadioButton* const GradientRadios[] = {GradientRedRadio,      GradientGreenRadio,
                                                  GradientBlueRadio,     GradientWhiteRadio,
                                                  GradientRedGreenRadio, GradientRedGreenBlueRadio};
    // Red stays the result when no button is checked, matching the default case of RadioOf.
    int GradientColor = GradientColors::Red;
    for (int Index = GradientColors::Red; Index <= GradientColors::RedGreenBlue; ++Index)
    {
        if (GradientRadios[Index]->isChecked())
        {
            GradientColor = Index;
            break;
        }
    }
    pConfig->SetInt(Sections::GradientTest, Keys::GradientColor, GradientColor);
}

// Also gives the buttons their first captions, as the constructor sets none.
void GradientTestPage::RetranslateTexts()
{
    GradientTitleLabel->setText(Heading(tr("Gradient Test")));
    GradientFooterLabel->setText(tr("<hr align='left' width='450' color='#FFFFFF' SIZE='1'>"));
    GradientRedRadio->setText(tr("Red"));
    GradientGreenRadio->setText(tr("Green"));
    GradientBlueRadio->setText(tr("Blue"));
    GradientWhiteRadio->setText(tr("White"));
    GradientRedGreenRadio->setText(tr("RedGreen"));
    GradientRedGreenBlueRadio->setText(tr("RedGreenBlue"));
}
