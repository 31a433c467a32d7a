/*
 * Shows and stores the test area, the wall's screen and the bit depth, and offers the language
 * list. LoadSettings fills the widgets and SaveSettings reads them back, so the widgets themselves
 * hold the settings in between; the language goes only through ShowLanguage, LanguageIndex and
 * LanguageChosen. A newly chosen screen first refits the area fields, then raises SettingChanged,
 * then ScreenChosen. The scale report and the name of an eight-bit screen are kept as members, so
 * that ShowScaleWarning can rebuild the one warning label when either of them or the interface
 * language changes.
 */
#include "settings/DisplaySettingPage.h"

#include "config/ConfigDocument.h"
#include "config/Language.h"
#include "config/SettingsCatalogue.h"
#include "control/SettingsRules.h"
#include "screens/PrimaryScreen.h"
#include "screens/ScreenList.h"
#include "screens/ScreenScale.h"
#include "screens/WallScreen.h"
#include "settings/ScreenSelector.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Captions are not set here but in RetranslateTexts, which has to run before the page shows its
// texts. Both combos get their entries before they are connected, so filling them reports no
// change.
DisplaySettingPage::DisplaySettingPage()
{
    setObjectName(QStringLiteral("DisplayPage"));
    LUMICHECK_CREATE(DisplayPageLayout);
    LUMICHECK_CREATE(DisplayTitleLabel);
    LUMICHECK_CREATE(DisplayFooterLabel);
    LUMICHECK_CREATE(DisplayCellLayout);
    LUMICHECK_CREATE(OriginXLabel);
    LUMICHECK_CREATE(OriginYLabel);
    LUMICHECK_CREATE(AreaHeightLabel);
    LUMICHECK_CREATE(AreaWidthLabel);
    LUMICHECK_CREATE(LanguageLabel);
    LUMICHECK_CREATE(OriginXEdit);
    LUMICHECK_CREATE(OriginYEdit);
    LUMICHECK_CREATE(AreaHeightEdit);
    LUMICHECK_CREATE(AreaWidthEdit);
    LUMICHECK_CREATE(LanguageCombo);
    LUMICHECK_CREATE(ScaleWarningLabel);
    LUMICHECK_CREATE(BitDepthBox);
    LUMICHECK_CREATE(BitDepthLabel);
    LUMICHECK_CREATE(BitDepthCombo);

    for (QLineEdit* Edit : {OriginXEdit, OriginYEdit, AreaHeightEdit, AreaWidthEdit})
    {
        Edit->setText(QStringLiteral("0"));
        // Five characters allow up to 99999, or -9999 with the sign.
        Edit->setMaxLength(5);
        Edit->setMaximumSize(100, 20);
    }
    SetLightText({OriginXLabel, OriginYLabel, AreaHeightLabel, AreaWidthLabel, LanguageLabel});
    DisplayTitleLabel->setTextFormat(Qt::RichText);
    DisplayFooterLabel->setTextFormat(Qt::RichText);
    // Language names stay in their own language whatever the interface shows.
    LanguageCombo->addItem(QStringLiteral("Chinese"));
    // Chinese is entry 0 and English entry 1: ShowLanguage and the receivers of LanguageChosen go
    // by these positions, so the order must stay.
    LanguageCombo->addItem(QStringLiteral("English"));
    LanguageCombo->setMaximumSize(100, 20);
    DisplayPageLayout->setAlignment(Qt::AlignTop);

    setLayout(DisplayPageLayout);
    DisplayPageLayout->addWidget(DisplayTitleLabel, 0);
    DisplayPageLayout->addSpacerItem(NewSpacer());
    DisplayPageLayout->addLayout(DisplayCellLayout, 0);
    DisplayPageLayout->addSpacerItem(NewSpacer());
    DisplayPageLayout->addWidget(DisplayFooterLabel, 0);
    // Outside the page's layout, over its empty bottom: the page keeps its look while the label
    // is hidden, which it is while the wall's pixels are exact.
    ScaleWarningLabel->setParent(this);
    // Fixed pixels in the page's coordinates. The bit depth box ends at 194 + 26 = 220, six pixels
    // above this label; moving one means checking the other.
    ScaleWarningLabel->setGeometry(12, 226, 446, 66);
    ScaleWarningLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScaleWarningLabel->setWordWrap(true);
    // Plain text keeps the line break that ShowScaleWarning puts between two messages and shows a
    // screen name literally.
    ScaleWarningLabel->setTextFormat(Qt::PlainText);
    QPalette WarningPalette = ScaleWarningLabel->palette();
    WarningPalette.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(255, 214, 64)));
    ScaleWarningLabel->setPalette(WarningPalette);
    // Hidden explicitly, since Qt would otherwise show the label along with the page.
    ScaleWarningLabel->setVisible(false);

    // Its own small group over the page's empty bottom, between the screen list and the warning,
    // so that the page's layout and everything in it stay where they were.
    BitDepthBox->setParent(this);
    BitDepthBox->setGeometry(12, 194, 446, 26);
    auto* BitDepthLayout = new QHBoxLayout(BitDepthBox);
    BitDepthLayout->setContentsMargins(0, 0, 0, 0);
    BitDepthLayout->addWidget(BitDepthLabel, 0);
    BitDepthLayout->addWidget(BitDepthCombo, 0);
    BitDepthLayout->addStretch(1);
    SetLightText({BitDepthLabel});
    // The number goes along as item data: LoadSettings finds the entry by it and SaveSettings
    // stores it, so neither depends on the position.
    BitDepthCombo->addItem(QStringLiteral("8"), 8);
    BitDepthCombo->addItem(QStringLiteral("10"), 10);
    BitDepthCombo->setMaximumSize(100, 20);

    DisplayCellLayout->addWidget(OriginXLabel, 0, 0);
    DisplayCellLayout->addWidget(OriginXEdit, 0, 1);
    DisplayCellLayout->addWidget(OriginYLabel, 0, 2);
    DisplayCellLayout->addWidget(OriginYEdit, 0, 3);
    DisplayCellLayout->addWidget(AreaWidthLabel, 1, 0);
    DisplayCellLayout->addWidget(AreaWidthEdit, 1, 1);
    DisplayCellLayout->addWidget(AreaHeightLabel, 1, 2);
    DisplayCellLayout->addWidget(AreaHeightEdit, 1, 3);
    DisplayCellLayout->addWidget(LanguageLabel, 2, 0);
    DisplayCellLayout->addWidget(LanguageCombo, 2, 1);
    // Below the page's closing line; hidden with a single screen.
    ScreenSelect = new ScreenSelector(this, DisplayFooterLabel);

    connect(LanguageCombo, &QComboBox::currentIndexChanged, this, &DisplaySettingPage::LanguageChosen);
    // The area follows the new screen and the choice is saved, both before it is reported.
    connect(ScreenSelect, &ScreenSelector::ScreenChosen, this, &DisplaySettingPage::FitAreaToScreen);
    // Qt runs the slots of a signal in the order they were connected, so moving this line up would
    // report the change while the fields still hold the old area.
    connect(ScreenSelect, &ScreenSelector::ScreenChosen, this, &DisplaySettingPage::SettingChanged);
    connect(ScreenSelect, &ScreenSelector::ScreenChosen, this, &DisplaySettingPage::ScreenChosen);
    // textChanged also fires for text set by code, so LoadSettings and FitAreaToScreen raise
    // SettingChanged as well when they alter a field.
    for (QLineEdit* Edit : {OriginXEdit, OriginYEdit, AreaWidthEdit, AreaHeightEdit})
        connect(Edit, &QLineEdit::textChanged, this, &DisplaySettingPage::SettingChanged);
    connect(BitDepthCombo, &QComboBox::currentIndexChanged, this, &DisplaySettingPage::SettingChanged);
}

void DisplaySettingPage::FitAreaToScreen(const QString& pName)
{
    // The wall has not moved yet: WallScreen still names the old screen.
    const QSize Old(WallScreen::Width(), WallScreen::Height());
    QScreen* Chosen = ScreenList::FindByName(pName);
    // A name without a connected screen stands for the primary one, the same fallback as in
    // WallScreen::Screen().
    const QSize New = Chosen != nullptr ? ScreenScale::PhysicalSize(Chosen)
                                        : QSize(PrimaryScreen::Width(), PrimaryScreen::Height());
    const TestArea Shown{EditValue(OriginXEdit), EditValue(OriginYEdit), EditValue(AreaWidthEdit),
                         EditValue(AreaHeightEdit)};
    // Only the size is taken from the result; the origin fields stay as they are. A dimension that
    // did not change is not rewritten, so its field keeps its text.
    const TestArea Fitted = SettingsRules::AreaOnNewScreen(Shown, Old, New);
    if (Fitted.Width != Shown.Width)
        AreaWidthEdit->setText(QString::number(Fitted.Width));
    if (Fitted.Height != Shown.Height)
        AreaHeightEdit->setText(QString::number(Fitted.Height));
}

void DisplaySettingPage::PlaceButton(QPushButton* pButton)
{
    // In row 2 the language label and combo take columns 0 and 1; column 2 stays empty and the
    // button lands under the height field in column 3.
    DisplayCellLayout->addWidget(pButton, 2, 3);
}

void DisplaySettingPage::ShowLanguage(int pLanguage)
{
    // A value other than Chinese selects English.
    LanguageCombo->setCurrentIndex(pLanguage == LanguageSetting::Chinese ? 0 : 1);
}

int DisplaySettingPage::LanguageIndex() const
{
    return LanguageCombo->currentIndex();
}

void DisplaySettingPage::SetScaleReport(const ScreenScale::Report& pReport)
{
    ScaleReport = pReport;
    ShowScaleWarning();
}

void DisplaySettingPage::SetEightBitScreen(const QString& pScreenName)
{
    EightBitScreen = pScreenName;
    ShowScaleWarning();
}

void DisplaySettingPage::ShowScaleWarning()
{
    // An exact screen shows the page exactly as before: the label takes no room while hidden.
    QString Warning = ScreenScale::Warning(ScaleReport);
    // Both messages can apply at once; the scale comes first and each starts on its own line. With
    // neither, the text is empty and the label is hidden.
    if (!EightBitScreen.isEmpty())
    {
        if (!Warning.isEmpty())
            Warning += QLatin1Char('\n');
        Warning += tr("Screen %1 shows 8 bits per colour: 10-bit levels are rounded.").arg(EightBitScreen);
    }
    ScaleWarningLabel->setText(Warning);
    ScaleWarningLabel->setVisible(!Warning.isEmpty());
}

void DisplaySettingPage::LoadSettings(const ConfigDocument* pConfig)
{
    OriginXEdit->setText(
        QString::number(ReadInt(pConfig, Sections::DisplaySetting, Keys::OriginX, PanelDefaults::OriginX)));
    OriginYEdit->setText(
        QString::number(ReadInt(pConfig, Sections::DisplaySetting, Keys::OriginY, PanelDefaults::OriginY)));
    AreaWidthEdit->setText(QString::number(
        ReadInt(pConfig, Sections::DisplaySetting, Keys::TestAreaWidth, PanelDefaults::TestAreaWidth())));
    AreaHeightEdit->setText(QString::number(
        ReadInt(pConfig, Sections::DisplaySetting, Keys::TestAreaHeight, PanelDefaults::TestAreaHeight())));

    // GetString is called on the document itself, so a null pointer is caught here and gives the
    // default screen name.
    ScreenSelect->SetScreenName(pConfig == nullptr ? PanelDefaults::Screen
                                                   : pConfig->GetString(Sections::DisplaySetting,
                                                                        Keys::Screen, PanelDefaults::Screen));
    BitDepthCombo->setCurrentIndex(BitDepthCombo->findData(SettingsRules::BitDepth(pConfig)));
}

// pConfig must point to a document. The language is not written here.
void DisplaySettingPage::SaveSettings(ConfigDocument* pConfig) const
{
    pConfig->SetInt(Sections::DisplaySetting, Keys::OriginX, EditValue(OriginXEdit));
    pConfig->SetInt(Sections::DisplaySetting, Keys::OriginY, EditValue(OriginYEdit));
    pConfig->SetInt(Sections::DisplaySetting, Keys::TestAreaWidth, EditValue(AreaWidthEdit));
    pConfig->SetInt(Sections::DisplaySetting, Keys::TestAreaHeight, EditValue(AreaHeightEdit));
    pConfig->SetString(Sections::DisplaySetting, Keys::Screen, ScreenSelect->GetScreenName());
    pConfig->SetInt(Sections::DisplaySetting, Keys::BitDepth, BitDepthCombo->currentData().toInt());
}

void DisplaySettingPage::RetranslateTexts()
{
    OriginXLabel->setText(tr("X:"));
    OriginYLabel->setText(tr("Y:"));
    AreaHeightLabel->setText(tr("Height:"));
    AreaWidthLabel->setText(tr("Width:"));
    LanguageLabel->setText(tr("Select Language:"));
    BitDepthLabel->setText(tr("Bits per colour:"));
    ScreenSelect->RetranslateTexts();
    DisplayTitleLabel->setText(Heading(tr("Display Setting")));
    DisplayFooterLabel->setText(tr("<hr align='left' width='450' color='#FFFFFF' SIZE='1'"));
    // The warning contains translated text, so it is composed again from the kept report and
    // screen name.
    ShowScaleWarning();
}
