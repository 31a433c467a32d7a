/*
 * Builds the page's widgets, carries their values to and from the ModuleTest section of the
 * settings document, and turns a chosen size preset into a signal. The constructor leaves the
 * translated texts empty, so RetranslateTexts has to run before the page can be read. LoadSettings
 * and SaveSettings map the same widgets in opposite directions. The preset list stands apart:
 * FollowDocument derives its row from the stored module size, and a choice leaves the page only as
 * ModuleSizeChosen.
 */
#include "settings/WallLayoutPage.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/SettingsRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>
#include <type_traits>

namespace
{
// The lowest value is 0 for both callers, so only the upper bound is passed in. The result goes
// straight into a combo box or spin box, so pMaximum must match what that widget offers.
int ReadLayoutInt(const ConfigDocument* pConfig, const QString& pKey, int pDefault, int pMaximum)
{
    return SettingsRules::RangedInt(pConfig, Sections::ModuleTest, pKey, pDefault, 0, pMaximum);
}

bool ReadLayoutBool(const ConfigDocument* pConfig, const QString& pKey, bool pDefault)
{
    return pConfig == nullptr ? pDefault : pConfig->GetBool(Sections::ModuleTest, pKey, pDefault);
}
} // namespace

// Modules first (outdoor and indoor pitches on 320 x 160 mm and 192 x 192 mm boards), then the
// cabinets they are built into (500 x 500 mm at the common pitches, and 640 x 320 mm, 960 x 480 mm).
const QList<WallLayoutPage::Preset>& WallLayoutPage::Presets()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The position matters: entry i is row i + 1 of PresetCombo, so 32 x 16 is row 1 and
    // 320 x 160, the thirteenth entry, is row 13.
    static const QList<Preset> List = {{32, 16},   {64, 32},   {80, 40},   {64, 64},   {128, 64},
                                       {160, 80},  {96, 96},   {128, 128}, {168, 168}, {192, 192},
                                       {256, 256}, {256, 128}, {320, 160}};
    return List;
}

WallLayoutPage::WallLayoutPage()
{
    setObjectName(QStringLiteral("WallLayoutPage"));
    LUMICHECK_CREATE(WallPageLayout);
    LUMICHECK_CREATE(WallTitleLabel);
    LUMICHECK_CREATE(WallFooterLabel);
    LUMICHECK_CREATE(WallCellLayout);
    LUMICHECK_CREATE(PresetLabel);
    LUMICHECK_CREATE(PresetCombo);
    LUMICHECK_CREATE(NumberingLabel);
    LUMICHECK_CREATE(NumberingCombo);
    LUMICHECK_CREATE(PathOrderLabel);
    LUMICHECK_CREATE(PathOrderCombo);
    LUMICHECK_CREATE(SerpentineCheck);
    LUMICHECK_CREATE(ModulesPerPortLabel);
    LUMICHECK_CREATE(ModulesPerPortSpinBox);
    LUMICHECK_CREATE(PathDisplayCheck);
    LUMICHECK_CREATE(OrientationMarkCheck);

    // The light text of the other pages, on the same background picture.
    QPalette Light = PresetLabel->palette();
    // QPalette::All sets the active, inactive and disabled groups alike, so the captions keep this
    // colour in each of these states.
    Light.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(235, 235, 235, 255)));
    for (QWidget* Widget :
         std::initializer_list<QWidget*>{PresetLabel, NumberingLabel, PathOrderLabel, SerpentineCheck,
                                         ModulesPerPortLabel, PathDisplayCheck, OrientationMarkCheck})
        Widget->setPalette(Light);

    // Items get their texts in RetranslateTexts; the sizes themselves need no translation.
    PresetCombo->addItem(QString());
    // Row 0 was added just before for "Custom", which moves each preset down by one row;
    // FollowDocument and PresetChangeEvent both count on that shift.
    for (const Preset& Each : Presets())
        PresetCombo->addItem(QStringLiteral("%1 x %2").arg(Each.Width).arg(Each.Height));
    // The rows must exist before RetranslateTexts runs, since setItemText changes an existing row
    // and adds none. Their order carries the stored meaning: the numbering row is saved as it is,
    // and row 1 of the path order means column order.
    NumberingCombo->addItem(QString());
    NumberingCombo->addItem(QString());
    PathOrderCombo->addItem(QString());
    PathOrderCombo->addItem(QString());
    // 0 has to stay the minimum, because the spin box shows its special text, "Off", only at its
    // lowest value.
    ModulesPerPortSpinBox->setRange(0, WallLayoutRange::MaxModulesPerPort);
    for (QWidget* Field :
         std::initializer_list<QWidget*>{PresetCombo, NumberingCombo, PathOrderCombo, ModulesPerPortSpinBox})
        Field->setMaximumSize(120, 20);

    WallTitleLabel->setTextFormat(Qt::RichText);
    WallFooterLabel->setTextFormat(Qt::RichText);
    WallPageLayout->setAlignment(Qt::AlignTop);
    WallCellLayout->setAlignment(Qt::AlignTop);
    WallCellLayout->setSpacing(15);
    setLayout(WallPageLayout);
    WallPageLayout->addWidget(WallTitleLabel, 0);
    WallPageLayout->addSpacerItem(new QSpacerItem(10, 10));
    WallPageLayout->addLayout(WallCellLayout, 0);
    WallPageLayout->addSpacerItem(new QSpacerItem(10, 10));
    WallPageLayout->addWidget(WallFooterLabel, 0);

    WallCellLayout->addWidget(PresetLabel, 0, 0);
    WallCellLayout->addWidget(PresetCombo, 0, 1);
    WallCellLayout->addWidget(NumberingLabel, 1, 0);
    WallCellLayout->addWidget(NumberingCombo, 1, 1);
    WallCellLayout->addWidget(PathOrderLabel, 2, 0);
    WallCellLayout->addWidget(PathOrderCombo, 2, 1);
    WallCellLayout->addWidget(SerpentineCheck, 2, 2);
    WallCellLayout->addWidget(ModulesPerPortLabel, 3, 0);
    WallCellLayout->addWidget(ModulesPerPortSpinBox, 3, 1);
    WallCellLayout->addWidget(PathDisplayCheck, 4, 0, 1, 2);
    WallCellLayout->addWidget(OrientationMarkCheck, 4, 2);

    // activated comes only from the operator's choice, not from setCurrentIndex, so FollowDocument
    // can move the row without sending a size back.
    connect(PresetCombo, &QComboBox::activated, this, &WallLayoutPage::PresetChangeEvent);
    // currentIndexChanged and valueChanged also fire when code changes the value, so LoadSettings
    // can emit SettingChanged while it is still filling the page. Connecting after the rows were
    // added keeps the constructor quiet.
    connect(NumberingCombo, &QComboBox::currentIndexChanged, this, &WallLayoutPage::SettingChanged);
    connect(PathOrderCombo, &QComboBox::currentIndexChanged, this, &WallLayoutPage::SettingChanged);
    connect(ModulesPerPortSpinBox, &QSpinBox::valueChanged, this, &WallLayoutPage::SettingChanged);
    // clicked is not emitted by setChecked, so loading the boxes reports nothing.
    for (QCheckBox* Check : {SerpentineCheck, PathDisplayCheck, OrientationMarkCheck})
        connect(Check, &QCheckBox::clicked, this, &WallLayoutPage::SettingChanged);
}

void WallLayoutPage::LoadSettings(const ConfigDocument* pConfig)
{
    NumberingCombo->setCurrentIndex(ReadLayoutInt(pConfig, Keys::NumberingMode, PanelDefaults::NumberingMode,
                                                  WallLayoutRange::MaxNumberingMode));
    PathOrderCombo->setCurrentIndex(
        ReadLayoutBool(pConfig, Keys::IsColumnOrder, PanelDefaults::IsColumnOrder) ? 1 : 0);
    SerpentineCheck->setChecked(ReadLayoutBool(pConfig, Keys::IsSerpentine, PanelDefaults::IsSerpentine));
    ModulesPerPortSpinBox->setValue(ReadLayoutInt(
        pConfig, Keys::ModulesPerPort, PanelDefaults::ModulesPerPort, WallLayoutRange::MaxModulesPerPort));
    PathDisplayCheck->setChecked(ReadLayoutBool(pConfig, Keys::IsPathDisplay, PanelDefaults::IsPathDisplay));
    OrientationMarkCheck->setChecked(
        ReadLayoutBool(pConfig, Keys::IsOrientationMark, PanelDefaults::IsOrientationMark));
}

void WallLayoutPage::SaveSettings(ConfigDocument* pConfig) const
{
    if (pConfig == nullptr)
        return;
    // The preset is not written here: the module size it stands for leaves the page through
    // ModuleSizeChosen.
    pConfig->SetInt(Sections::ModuleTest, Keys::NumberingMode, NumberingCombo->currentIndex());
    pConfig->SetBool(Sections::ModuleTest, Keys::IsColumnOrder, PathOrderCombo->currentIndex() == 1);
    pConfig->SetBool(Sections::ModuleTest, Keys::IsSerpentine, SerpentineCheck->isChecked());
    pConfig->SetInt(Sections::ModuleTest, Keys::ModulesPerPort, ModulesPerPortSpinBox->value());
    pConfig->SetBool(Sections::ModuleTest, Keys::IsPathDisplay, PathDisplayCheck->isChecked());
    pConfig->SetBool(Sections::ModuleTest, Keys::IsOrientationMark, OrientationMarkCheck->isChecked());
}

// Changes the texts in place and leaves the selected rows alone, so a change of language emits no
// SettingChanged.
void WallLayoutPage::RetranslateTexts()
{
    WallTitleLabel->setText(QStringLiteral("<font size = '10' color='#FFFFFF'><b>") + tr("Wall Layout") +
                            QStringLiteral("</b></font>"));
    WallFooterLabel->setText(QStringLiteral("<hr align='left' width='450' color='#FFFFFF' SIZE='1'"));
    PresetLabel->setText(tr("Size Preset:"));
    PresetCombo->setItemText(0, tr("Custom"));
    NumberingLabel->setText(tr("Numbering:"));
    NumberingCombo->setItemText(0, tr("Column-Row"));
    NumberingCombo->setItemText(1, tr("Sequential"));
    PathOrderLabel->setText(tr("Data Path:"));
    PathOrderCombo->setItemText(0, tr("Row by Row"));
    PathOrderCombo->setItemText(1, tr("Column by Column"));
    PathOrderCombo->setToolTip(
        tr("The path starts at the corner set by Horizontal Ascent and Vertical Ascent."));
    SerpentineCheck->setText(tr("Serpentine"));
    ModulesPerPortLabel->setText(tr("Modules per Port:"));
    ModulesPerPortSpinBox->setSpecialValueText(tr("Off"));
    PathDisplayCheck->setText(tr("Show Data Path"));
    OrientationMarkCheck->setText(tr("Orientation Mark"));
}

void WallLayoutPage::FollowDocument(const ConfigDocument* pConfig)
{
    const int Width = ReadInt(pConfig, Sections::ModuleTest, Keys::ModuleWidth, PanelDefaults::ModuleWidth);
    const int Height =
        ReadInt(pConfig, Sections::ModuleTest, Keys::ModuleHeight, PanelDefaults::ModuleHeight);
    // Row 0, "Custom", stands unless a pair matches in both numbers: a stored 128 x 64 matches
    // entry 4 and gives row 5, while 64 x 48 matches none. A turned size such as 16 x 32 does not
    // count as 32 x 16.
    int Index = 0;
    for (int i = 0; i < Presets().size(); ++i)
        if (Presets()[i].Width == Width && Presets()[i].Height == Height)
            Index = i + 1;
    PresetCombo->setCurrentIndex(Index);
}

void WallLayoutPage::PresetChangeEvent(int pIndex)
{
    // "Custom", row 0, names no size, so choosing it emits nothing. Row 7 takes entry 6 and emits
    // 96 x 96.
    if (pIndex >= 1 && pIndex <= Presets().size())
        Q_EMIT ModuleSizeChosen(Presets()[pIndex - 1].Width, Presets()[pIndex - 1].Height);
}
