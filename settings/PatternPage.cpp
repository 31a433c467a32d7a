/*
 * Lets the operator choose one of six test pictures and set its options. The widgets hold the
 * values: LoadSettings fills them with their change signals blocked, and SaveSettings reads them
 * back. An operator's change leaves the page as ModeChosen for a radio button or as SettingChanged
 * for an option. Choices ties each test mode to its radio button and serves reading, selecting and
 * captioning alike. The speed and code texts are derived from the widgets, so they are worked out
 * again after a load, a change of an option or a language switch.
 */
#include "settings/PatternPage.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/PictureSettings.h"
#include "control/SettingsRules.h"
#include "control/TestModeTable.h"
#include "pictures/HdrSignal.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <type_traits>

namespace
{
using SettingsRules::RangedInt;

// The footer's line, without the margins of a paragraph around it.
constexpr int FooterHeight = 10;

} // namespace

PatternPage::PatternPage(QWidget* pParent) : SettingsPage(pParent)
{
    setObjectName(QStringLiteral("PatternPage"));
    LUMICHECK_CREATE(PatternPageLayout);
    LUMICHECK_CREATE(PatternTitleLabel);
    LUMICHECK_CREATE(PatternCellLayout);
    LUMICHECK_CREATE(MovingLineRadio);
    LUMICHECK_CREATE(CheckerRadio);
    LUMICHECK_CREATE(ColorBarRadio);
    LUMICHECK_CREATE(LowGrayRadio);
    LUMICHECK_CREATE(BorderRadio);
    LUMICHECK_CREATE(DirectionCombo);
    LUMICHECK_CREATE(LineWidthLabel);
    LUMICHECK_CREATE(LineWidthSpinBox);
    LUMICHECK_CREATE(SpeedLabel);
    LUMICHECK_CREATE(SpeedSpinBox);
    LUMICHECK_CREATE(LineColorButton);
    LUMICHECK_CREATE(SpeedTextLabel);
    LUMICHECK_CREATE(CellSizeLabel);
    LUMICHECK_CREATE(CellSizeSpinBox);
    LUMICHECK_CREATE(LevelLabel);
    LUMICHECK_CREATE(LevelCombo);
    LUMICHECK_CREATE(ChannelCombo);
    LUMICHECK_CREATE(StepsLabel);
    LUMICHECK_CREATE(StepsSpinBox);
    LUMICHECK_CREATE(HdrRadio);
    LUMICHECK_CREATE(TransferCombo);
    LUMICHECK_CREATE(NitsLabel);
    LUMICHECK_CREATE(NitsSpinBox);
    LUMICHECK_CREATE(WindowLabel);
    LUMICHECK_CREATE(WindowSpinBox);
    LUMICHECK_CREATE(NarrowRangeCheckBox);
    LUMICHECK_CREATE(HdrCodeLabel);
    LUMICHECK_CREATE(HdrCodeLayout);
    LUMICHECK_CREATE(PatternFooterLabel);

    // Light text that reads on the panel's dark background picture.
    QPalette Light = palette();
    Light.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(235, 235, 235, 255)));
    for (QWidget* Widget : std::initializer_list<QWidget*>{
             MovingLineRadio, CheckerRadio, ColorBarRadio, LowGrayRadio, BorderRadio, LineWidthLabel,
             SpeedLabel, SpeedTextLabel, CellSizeLabel, LevelLabel, StepsLabel, HdrRadio, NitsLabel,
             WindowLabel, NarrowRangeCheckBox, HdrCodeLabel})
        Widget->setPalette(Light);
    PatternTitleLabel->setTextFormat(Qt::RichText);
    PatternFooterLabel->setTextFormat(Qt::RichText);

    // A spin box starts with the range 0 to 99 and clamps what setValue gives it, so the ranges
    // must be in place before LoadSettings runs. They use the same limits as the load, so a value
    // accepted there is not altered here.
    LineWidthSpinBox->setRange(1, SettingRanges::LineWidthMax);
    SpeedSpinBox->setRange(1, SettingRanges::SpeedMax);
    CellSizeSpinBox->setRange(1, SettingRanges::CellSizeMax);
    StepsSpinBox->setRange(SettingRanges::StepsMin, SettingRanges::StepsMax);
    NitsSpinBox->setRange(0, SettingRanges::NitsMax);
    WindowSpinBox->setRange(SettingRanges::WindowPercentMin, SettingRanges::WindowPercentMax);
    // The suffix is for display only; value() still gives the bare number that is saved.
    WindowSpinBox->setSuffix(QStringLiteral(" %"));
    // The standards' names, the same in every language.
    TransferCombo->addItem(QStringLiteral("PQ"), HdrTransfers::Pq);
    TransferCombo->addItem(QStringLiteral("HLG"), HdrTransfers::Hlg);
    // Filled with the texts of the language; the levels are the same in every language.
    LevelCombo->addItem(QStringLiteral("100 %"), 100);
    LevelCombo->addItem(QStringLiteral("75 %"), 75);
    // One size limit for all the edits. The two lists that need more room are widened after this
    // loop, because the last setMaximumSize call counts.
    for (QWidget* Widget : std::initializer_list<QWidget*>{
             DirectionCombo, LineWidthSpinBox, SpeedSpinBox, LineColorButton, CellSizeSpinBox, LevelCombo,
             ChannelCombo, StepsSpinBox, TransferCombo, NitsSpinBox, WindowSpinBox})
        Widget->setMaximumSize(100, 20);
    // Room for the longest direction and channel names.
    DirectionCombo->setMaximumSize(120, 20);
    ChannelCombo->setMaximumSize(120, 20);
    // Gives SelectedMode an answer from the start. This choice stays until a document names
    // another of the page's modes or the operator clicks one.
    MovingLineRadio->setChecked(true);

    setLayout(PatternPageLayout);
    PatternPageLayout->setAlignment(Qt::AlignTop);
    // The page is as high as the navigation beside it: the footer's line keeps only the height it
    // needs, so that the HDR rows fit under the others without moving them.
    PatternFooterLabel->setMaximumHeight(FooterHeight);
    PatternPageLayout->addWidget(PatternTitleLabel, 0);
    PatternPageLayout->addLayout(PatternCellLayout, 0);
    PatternPageLayout->addWidget(PatternFooterLabel, 0);
    PatternCellLayout->setVerticalSpacing(6);
    // Radio buttons exclude each other only among children of the same parent. The layout makes
    // the page the parent of all six, so they form one group without a QButtonGroup.
    PatternCellLayout->addWidget(MovingLineRadio, 0, 0);
    PatternCellLayout->addWidget(DirectionCombo, 0, 1);
    PatternCellLayout->addWidget(LineColorButton, 0, 2);
    PatternCellLayout->addWidget(LineWidthLabel, 1, 0, Qt::AlignRight);
    PatternCellLayout->addWidget(LineWidthSpinBox, 1, 1);
    PatternCellLayout->addWidget(SpeedLabel, 1, 2, Qt::AlignRight);
    PatternCellLayout->addWidget(SpeedSpinBox, 1, 3);
    // Spans columns 1 to 3, as the text with its three figures is too long for a single column.
    PatternCellLayout->addWidget(SpeedTextLabel, 2, 1, 1, 3);
    PatternCellLayout->addWidget(CheckerRadio, 3, 0);
    PatternCellLayout->addWidget(CellSizeLabel, 3, 1, Qt::AlignRight);
    PatternCellLayout->addWidget(CellSizeSpinBox, 3, 2);
    PatternCellLayout->addWidget(ColorBarRadio, 4, 0);
    PatternCellLayout->addWidget(LevelLabel, 4, 1, Qt::AlignRight);
    PatternCellLayout->addWidget(LevelCombo, 4, 2);
    PatternCellLayout->addWidget(LowGrayRadio, 5, 0);
    PatternCellLayout->addWidget(ChannelCombo, 5, 1);
    PatternCellLayout->addWidget(StepsLabel, 5, 2, Qt::AlignRight);
    PatternCellLayout->addWidget(StepsSpinBox, 5, 3);
    PatternCellLayout->addWidget(BorderRadio, 6, 0, 1, 2);
    PatternCellLayout->addWidget(HdrRadio, 7, 0);
    PatternCellLayout->addWidget(TransferCombo, 7, 1);
    PatternCellLayout->addWidget(NitsLabel, 7, 2, Qt::AlignRight);
    PatternCellLayout->addWidget(NitsSpinBox, 7, 3);
    // The code and the window's label share the middle cells, so that the columns keep the widths
    // the rows above give them.
    PatternCellLayout->addWidget(NarrowRangeCheckBox, 8, 0);
    // The stretch keeps the code at the left and pushes the window's label to the right, next to
    // its spin box, in line with the right-aligned labels above.
    HdrCodeLayout->addWidget(HdrCodeLabel);
    HdrCodeLayout->addStretch(1);
    HdrCodeLayout->addWidget(WindowLabel);
    PatternCellLayout->addLayout(HdrCodeLayout, 8, 1, 1, 2);
    PatternCellLayout->addWidget(WindowSpinBox, 8, 3);

    // The clicked signal comes from the operator and not from setChecked, so SelectMode can run
    // during a load without reporting a mode. It also comes when the radio button is already
    // checked, so clicking the current mode reports it again.
    for (QRadioButton* Radio :
         {MovingLineRadio, CheckerRadio, ColorBarRadio, LowGrayRadio, BorderRadio, HdrRadio})
        connect(Radio, &QRadioButton::clicked, this, &PatternPage::ModeRadioEvent);
    // These signals also follow values set by code, which is why LoadSettings and RetranslateTexts
    // block them. They are connected after the ranges and list entries are set: the first item
    // added to an empty list already changes its index from -1 to 0.
    for (QSpinBox* Spin :
         {LineWidthSpinBox, SpeedSpinBox, CellSizeSpinBox, StepsSpinBox, NitsSpinBox, WindowSpinBox})
        connect(Spin, &QSpinBox::valueChanged, this, &PatternPage::SettingChangeEvent);
    for (QComboBox* Combo : {DirectionCombo, LevelCombo, ChannelCombo, TransferCombo})
        connect(Combo, &QComboBox::currentIndexChanged, this, &PatternPage::SettingChangeEvent);
    connect(NarrowRangeCheckBox, &QCheckBox::toggled, this, &PatternPage::SettingChangeEvent);
    connect(LineColorButton, &QPushButton::clicked, this, &PatternPage::LineColorEvent);
    // The order matters: RetranslateTexts fills the direction and channel lists, and LoadSettings
    // then selects in them. In an empty list the selection would be lost.
    RetranslateTexts();
    LoadSettings(nullptr);
}

void PatternPage::PlaceButton(QPushButton* pButton)
{
    // Row 6 holds only the border's radio button, over columns 0 and 1, so this cell is free for
    // one button.
    PatternCellLayout->addWidget(pButton, 6, 3);
}

// A mode added here also needs an entry in TestModeTable, because RetranslateTexts uses the result
// of Find without a check. The order of the pairs has no effect.
QList<std::pair<int, QRadioButton*>> PatternPage::Choices() const
{
    return {{TestModes::MovingLine, MovingLineRadio}, {TestModes::Checker, CheckerRadio},
            {TestModes::ColorBar, ColorBarRadio},     {TestModes::LowGray, LowGrayRadio},
            {TestModes::Border, BorderRadio},         {TestModes::Hdr, HdrRadio}};
}

int PatternPage::SelectedMode() const
{
    for (const auto& Choice : Choices())
    {
        if (Choice.second->isChecked())
            return Choice.first;
    }
    // Reached only when no radio button is checked.
    return TestModes::MovingLine;
}

// The stored test mode may belong to another page, such as the gray test. No pair matches then,
// and the radio button chosen last stays checked.
void PatternPage::SelectMode(int pMode)
{
    for (const auto& Choice : Choices())
    {
        if (Choice.first == pMode)
            Choice.second->setChecked(true);
    }
}

// Without a document the options take their defaults and the radio buttons stay as they are. The
// radio buttons need no blocker, since setChecked does not emit clicked.
void PatternPage::LoadSettings(const ConfigDocument* pConfig)
{
    // The widgets' own change signals would save half-loaded values.
    const QSignalBlocker Blockers[] = {
        QSignalBlocker(DirectionCombo),  QSignalBlocker(LineWidthSpinBox),   QSignalBlocker(SpeedSpinBox),
        QSignalBlocker(CellSizeSpinBox), QSignalBlocker(LevelCombo),         QSignalBlocker(ChannelCombo),
        QSignalBlocker(StepsSpinBox),    QSignalBlocker(TransferCombo),      QSignalBlocker(NitsSpinBox),
        QSignalBlocker(WindowSpinBox),   QSignalBlocker(NarrowRangeCheckBox)};
    DirectionCombo->setCurrentIndex(RangedInt(pConfig, Sections::MovingLineTest, Keys::Direction,
                                              PanelDefaults::Direction, 0, SettingRanges::DirectionMax));
    LineWidthSpinBox->setValue(RangedInt(pConfig, Sections::MovingLineTest, Keys::LineWidth,
                                         PanelDefaults::LineWidth, 1, SettingRanges::LineWidthMax));
    SpeedSpinBox->setValue(RangedInt(pConfig, Sections::MovingLineTest, Keys::Speed, PanelDefaults::Speed, 1,
                                     SettingRanges::SpeedMax));
    SetButtonColour(
        LineColorButton,
        QColor(
            RangedInt(pConfig, Sections::MovingLineTest, Keys::Red, PanelDefaults::MovingLineRed, 0, 255),
            RangedInt(pConfig, Sections::MovingLineTest, Keys::Green, PanelDefaults::MovingLineGreen, 0, 255),
            RangedInt(pConfig, Sections::MovingLineTest, Keys::Blue, PanelDefaults::MovingLineBlue, 0, 255)));
    CellSizeSpinBox->setValue(RangedInt(pConfig, Sections::CheckerTest, Keys::CellSize,
                                        PanelDefaults::CellSize, 1, SettingRanges::CellSizeMax));
    // The level is stored as a percentage, so it is turned into a position here: 75 selects the
    // second item and anything else the first, 100 %. This depends on the order in which the
    // constructor adds the items.
    LevelCombo->setCurrentIndex(SettingsRules::ColorBarLevel(pConfig) == 75 ? 1 : 0);
    ChannelCombo->setCurrentIndex(RangedInt(pConfig, Sections::LowGrayTest, Keys::Channel,
                                            PanelDefaults::Channel, 0, SettingRanges::ChannelMax));
    StepsSpinBox->setValue(RangedInt(pConfig, Sections::LowGrayTest, Keys::Steps, PanelDefaults::Steps,
                                     SettingRanges::StepsMin, SettingRanges::StepsMax));
    // The stored transfer is used directly as the list position, while SaveSettings writes the
    // item's data. A value survives saving and loading only while each item's data equals its
    // position.
    TransferCombo->setCurrentIndex(PictureSettings::HdrTransfer(pConfig));
    NitsSpinBox->setValue(PictureSettings::HdrNits(pConfig));
    WindowSpinBox->setValue(PictureSettings::HdrWindowPercent(pConfig));
    NarrowRangeCheckBox->setChecked(PictureSettings::IsHdrNarrowRange(pConfig));
    if (pConfig != nullptr)
        SelectMode(pConfig->GetInt(Sections::GlobalSetting, Keys::TestMode, PanelDefaults::TestMode));
    // The blocked signals did not reach SettingChangeEvent, so both derived texts are refreshed
    // here.
    UpdateSpeedText();
    UpdateCodeText();
}

void PatternPage::SaveSettings(ConfigDocument* pConfig) const
{
    // The test mode is read by LoadSettings but not written here; the page only reports it through
    // ModeChosen.
    if (pConfig == nullptr)
        return;
    pConfig->SetInt(Sections::MovingLineTest, Keys::Direction, DirectionCombo->currentIndex());
    pConfig->SetInt(Sections::MovingLineTest, Keys::LineWidth, LineWidthSpinBox->value());
    pConfig->SetInt(Sections::MovingLineTest, Keys::Speed, SpeedSpinBox->value());
    const QColor Colour = ButtonColour(LineColorButton);
    pConfig->SetInt(Sections::MovingLineTest, Keys::Red, Colour.red());
    pConfig->SetInt(Sections::MovingLineTest, Keys::Green, Colour.green());
    pConfig->SetInt(Sections::MovingLineTest, Keys::Blue, Colour.blue());
    pConfig->SetInt(Sections::CheckerTest, Keys::CellSize, CellSizeSpinBox->value());
    // The item's data is stored, not its position: the second item writes 75, which LoadSettings
    // turns back into position 1. Direction and channel, by contrast, are stored as positions.
    pConfig->SetInt(Sections::ColorBarTest, Keys::Level, LevelCombo->currentData().toInt());
    pConfig->SetInt(Sections::LowGrayTest, Keys::Channel, ChannelCombo->currentIndex());
    pConfig->SetInt(Sections::LowGrayTest, Keys::Steps, StepsSpinBox->value());
    pConfig->SetInt(Sections::HdrTest, Keys::Transfer, TransferCombo->currentData().toInt());
    pConfig->SetInt(Sections::HdrTest, Keys::Nits, NitsSpinBox->value());
    pConfig->SetInt(Sections::HdrTest, Keys::WindowPercent, WindowSpinBox->value());
    pConfig->SetBool(Sections::HdrTest, Keys::IsNarrowRange, NarrowRangeCheckBox->isChecked());
}

void PatternPage::RetranslateTexts()
{
    PatternTitleLabel->setText(QStringLiteral("<font size = '10' color='#FFFFFF'><b>") + tr("Pattern Test") +
                               QStringLiteral("</b></font>"));
    PatternFooterLabel->setText(QStringLiteral("<hr align='left' width='450' color='#FFFFFF' SIZE='1'>"));
    // Each choice under its mode's title.
    for (const auto& Choice : Choices())
        Choice.second->setText(TestModeTable::Find(Choice.first)->TranslatedTitle());
    LineWidthLabel->setText(tr("Width:"));
    SpeedLabel->setText(tr("Speed:"));
    LineColorButton->setText(tr("Select Color"));
    CellSizeLabel->setText(tr("Cell Size:"));
    LevelLabel->setText(tr("Level:"));
    StepsLabel->setText(tr("Steps:"));
    NitsLabel->setText(tr("Nits:"));
    WindowLabel->setText(tr("Window:"));
    NarrowRangeCheckBox->setText(tr("Narrow Range"));
    // The lists are refilled in the new language; the choices stay.
    const QSignalBlocker DirectionBlocker(DirectionCombo);
    // The index is -1 while the list is empty, as on the first call from the constructor, and
    // becomes 0. The blocker is needed because clear and the first addItem both change the index,
    // and each change would be saved as if the operator had made it.
    const int Direction = std::max(DirectionCombo->currentIndex(), 0);
    DirectionCombo->clear();
    DirectionCombo->addItem(tr("Moving Down"));
    DirectionCombo->addItem(tr("Moving Right"));
    DirectionCombo->setCurrentIndex(Direction);
    const QSignalBlocker ChannelBlocker(ChannelCombo);
    // An empty list falls back to the default channel here, not to the first item.
    const int Channel =
        ChannelCombo->currentIndex() < 0 ? PanelDefaults::Channel : ChannelCombo->currentIndex();
    ChannelCombo->clear();
    // SaveSettings stores the position, so the order of these items is part of the stored format
    // and must stay the same in every language.
    ChannelCombo->addItem(tr("Red"));
    ChannelCombo->addItem(tr("Green"));
    ChannelCombo->addItem(tr("Blue"));
    ChannelCombo->addItem(tr("White"));
    ChannelCombo->setCurrentIndex(Channel);
    UpdateSpeedText();
    UpdateCodeText();
}

void PatternPage::SetRefreshRate(double pHertz)
{
    // A rate of zero or less is ignored and the previous one is kept, so the text does not show a
    // speed of 0 px/s for a screen that reports no rate.
    if (pHertz > 0)
        RefreshRate = pHertz;
    UpdateSpeedText();
}

void PatternPage::UpdateSpeedText()
{
    const int Speed = SpeedSpinBox->value();
    // The speed per second is the step per frame times the refresh rate, rounded to a whole
    // number. With 4 px at 60 Hz the text reads 4 px/frame, 240 px/s at 60 Hz. At 59.94 Hz the
    // product 239.76 also gives 240, and the rate is shown with two decimals because it is not
    // whole.
    SpeedTextLabel->setText(tr("%1 px/frame, %2 px/s at %3 Hz")
                                .arg(Speed)
                                .arg(std::lround(Speed * RefreshRate))
                                .arg(RefreshRate, 0, 'f', RefreshRate == std::floor(RefreshRate) ? 0 : 2));
}

void PatternPage::UpdateCodeText()
{
    // The code depends on the transfer, the nits and the range. The window's size plays no part in
    // it.
    const int Code = HdrSignal::Code(TransferCombo->currentData().toInt(), NitsSpinBox->value(),
                                     NarrowRangeCheckBox->isChecked());
    HdrCodeLabel->setText(tr("Code: %1 (10-bit)").arg(Code));
}

void PatternPage::ModeRadioEvent()
{
    // The clicked signal arrives after the radio button has been checked, so SelectedMode already
    // gives the new mode and the sender need not be known.
    Q_EMIT ModeChosen(SelectedMode());
}

void PatternPage::SettingChangeEvent()
{
    // One slot serves all the options, so both texts are refreshed whichever of them changed. This
    // happens before the signal, so its receivers find the page up to date.
    UpdateSpeedText();
    UpdateCodeText();
    Q_EMIT SettingChanged();
}

void PatternPage::LineColorEvent()
{
    const QColor Chosen = QColorDialog::getColor(ButtonColour(LineColorButton));
    // A cancelled dialog gives an invalid colour and changes nothing.
    if (!Chosen.isValid())
        return;
    // The button is the only store of the colour, and SaveSettings reads it from there. It must
    // therefore change before the signal, or the old colour would be saved.
    SetButtonColour(LineColorButton, Chosen);
    Q_EMIT SettingChanged();
}
