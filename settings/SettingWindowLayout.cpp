#include "settings/SettingWindow.h"

#include "settings/ScreenSelector.h"
#include "settings/AgingPage.h"
#include "settings/PatternPage.h"
#include "settings/WallLayoutPage.h"
#include "style/CustomStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>
#include <type_traits>

namespace
{
// Widgets and layouts are created without a parent; the widget tree adopts them. Each carries
// its member name so that it can be found by name.
template <typename T> T* NewNamed(const QString& pName)
{
    T* Object = new T;
    Object->setObjectName(pName);
    return Object;
}

// Light text that reads on the dark background picture.
void SetLightText(std::initializer_list<QWidget*> pWidgets)
{
    QPalette Palette = (*pWidgets.begin())->palette();
    Palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(235, 235, 235, 255)));
    for (QWidget* Widget : pWidgets)
        Widget->setPalette(Palette);
}

QSpacerItem* NewSpacer()
{
    return new QSpacerItem(10, 10);
}
} // namespace

#define LUMICHECK_CREATE(Member)                                                                             \
    Member = NewNamed<std::remove_pointer_t<decltype(Member)>>(QStringLiteral(#Member))

void SettingWindow::CreateWidgets()
{
    CreateWindowRegion();
    CreateBoxes();
    CreateNavigation();
    CreateMainPage();
    CreateGrayPage();
    CreateGradientPage();
    CreateGridPage();
    CreatePointPage();
    CreateModulePage();
    CreateDisplayPage();
    CreateNewPages();
    CreateBottomBar();
    CreateRemoteControl();
    CreateWallLayoutPage();
    Connect();
}

void SettingWindow::CreateWindowRegion()
{
    LUMICHECK_CREATE(MainLayout);
    LUMICHECK_CREATE(UpperLayout);
    LUMICHECK_CREATE(NavigationLayout);
    setLayout(MainLayout);
    MainLayout->setContentsMargins(5, 5, 5, 5);
    MainLayout->addLayout(UpperLayout, 0);
}

void SettingWindow::CreateBoxes()
{
    LUMICHECK_CREATE(NavigationBox);
    LUMICHECK_CREATE(MainPage);
    LUMICHECK_CREATE(GrayPage);
    LUMICHECK_CREATE(GradientPage);
    LUMICHECK_CREATE(GridPage);
    LUMICHECK_CREATE(PointPage);
    LUMICHECK_CREATE(ModulePage);
    LUMICHECK_CREATE(DisplayPage);
    LUMICHECK_CREATE(BottomBox);

    NavigationBox->setFixedSize(170, 300);
    const std::initializer_list<QGroupBox*> Pages = {MainPage,  GrayPage,   GradientPage, GridPage,
                                                     PointPage, ModulePage, DisplayPage};
    for (QGroupBox* Page : Pages)
        Page->setFixedSize(470, 300);

    // Frameless boxes: the background picture shows through.
    BottomBox->setStyle(CustomStyle::Create());
    NavigationBox->setStyle(CustomStyle::Create());
    for (QGroupBox* Page : Pages)
        Page->setStyle(CustomStyle::Create());

    HideAllPages();
    MainPage->setVisible(true);
}

void SettingWindow::CreateNavigation()
{
    LUMICHECK_CREATE(MainButton);
    LUMICHECK_CREATE(GrayTestButton);
    LUMICHECK_CREATE(GradientTestButton);
    LUMICHECK_CREATE(GridTestButton);
    LUMICHECK_CREATE(PointTestButton);
    LUMICHECK_CREATE(ModuleTestButton);
    LUMICHECK_CREATE(DisplaySettingButton);
    const std::initializer_list<QPushButton*> Buttons = {
        MainButton,      GrayTestButton,   GradientTestButton,  GridTestButton,
        PointTestButton, ModuleTestButton, DisplaySettingButton};
    for (QPushButton* Button : Buttons)
        Button->setStyle(CustomStyle::Create());

    NavigationBox->setAlignment(Qt::AlignTop);
    NavigationLayout->setAlignment(Qt::AlignTop);
    UpperLayout->addWidget(NavigationBox, 0);
    NavigationBox->setLayout(NavigationLayout);
    for (QPushButton* Button : Buttons)
        NavigationLayout->addWidget(Button, 0);
}

void SettingWindow::CreateMainPage()
{
    LUMICHECK_CREATE(MainPageLayout);
    LUMICHECK_CREATE(MainTextLabel);
    UpperLayout->addWidget(MainPage, 0);
    MainPage->setLayout(MainPageLayout);
    MainPageLayout->addWidget(MainTextLabel, 0);
    MainTextLabel->setTextFormat(Qt::RichText);
    // The about text names the maker's web site; it is shown, never opened.
    MainTextLabel->setOpenExternalLinks(false);
    MainPageLayout->setAlignment(Qt::AlignTop);
}

void SettingWindow::CreateGrayPage()
{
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
    LUMICHECK_CREATE(GraySelectColorButton);
    LUMICHECK_CREATE(GrayAutoTestStartButton);
    LUMICHECK_CREATE(GrayAutoTestEndButton);

    SetLightText(
        {GrayRedRadio, GrayGreenRadio, GrayBlueRadio, GrayWhiteRadio, GrayCustomRadio, GrayBrightLabel});
    GrayRedRadio->setChecked(true);
    GrayBrightSpinBox->setMaximum(255);
    GrayBrightSpinBox->setMinimum(0);
    GrayTitleLabel->setTextFormat(Qt::RichText);
    GrayFooterLabel->setTextFormat(Qt::RichText);
    GrayPageLayout->setSpacing(15);
    GrayCellLayout->setSpacing(15);
    GrayPageLayout->setAlignment(Qt::AlignTop);
    GraySelectColorButton->setMaximumSize(100, 20);
    GrayAutoTestStartButton->setMaximumSize(110, 20);
    GrayAutoTestEndButton->setMaximumSize(110, 20);

    UpperLayout->addWidget(GrayPage, 0);
    GrayPage->setLayout(GrayPageLayout);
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
    GrayCellLayout->addWidget(GrayAutoTestStartButton, 2, 0, 2, 2);
    GrayCellLayout->addWidget(GrayAutoTestEndButton, 2, 2, 2, 2);
}

void SettingWindow::CreateGradientPage()
{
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

    const std::initializer_list<QWidget*> Radios = {GradientRedRadio,      GradientGreenRadio,
                                                    GradientBlueRadio,     GradientWhiteRadio,
                                                    GradientRedGreenRadio, GradientRedGreenBlueRadio};
    SetLightText(Radios);
    GradientPageLayout->setAlignment(Qt::AlignTop);
    GradientCellLayout->setAlignment(Qt::AlignTop);
    GradientTitleLabel->setTextFormat(Qt::RichText);
    GradientFooterLabel->setTextFormat(Qt::RichText);

    UpperLayout->addWidget(GradientPage, 0);
    GradientPage->setLayout(GradientPageLayout);
    GradientPageLayout->addWidget(GradientTitleLabel, 0);
    GradientPageLayout->addSpacerItem(NewSpacer());
    GradientPageLayout->addLayout(GradientCellLayout, 0);
    GradientPageLayout->addSpacerItem(NewSpacer());
    GradientPageLayout->addWidget(GradientFooterLabel, 0);

    // Row 0 stays empty.
    int Column = 0;
    for (QWidget* Radio : Radios)
        GradientCellLayout->addWidget(Radio, 1, Column++);
}

void SettingWindow::CreateGridPage()
{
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

    UpperLayout->addWidget(GridPage, 0);
    GridPage->setLayout(GridPageLayout);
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
}

void SettingWindow::CreatePointPage()
{
    LUMICHECK_CREATE(PointPageLayout);
    LUMICHECK_CREATE(PointTextLabel);
    PointPageLayout->setAlignment(Qt::AlignTop);
    UpperLayout->addWidget(PointPage, 0);
    PointPage->setLayout(PointPageLayout);
    // Keeps the automatic text format: its text begins with a tag, so it shows as rich text.
    PointPageLayout->addWidget(PointTextLabel, 0);
}

void SettingWindow::CreateModulePage()
{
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
    NumberDisplayCheck->setChecked(true);
    HorizontalAscentCheck->setChecked(true);
    VerticalAscentCheck->setChecked(true);
    ModuleTitleLabel->setTextFormat(Qt::RichText);
    ModuleFooterLabel->setTextFormat(Qt::RichText);
    ModulePageLayout->setAlignment(Qt::AlignTop);
    ModuleCellLayout->setAlignment(Qt::AlignTop);
    ModuleCellLayout->setSpacing(15);

    UpperLayout->addWidget(ModulePage, 0);
    ModulePage->setLayout(ModulePageLayout);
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
}

void SettingWindow::CreateDisplayPage()
{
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

    for (QLineEdit* Edit : {OriginXEdit, OriginYEdit, AreaHeightEdit, AreaWidthEdit})
    {
        Edit->setText(QStringLiteral("0"));
        Edit->setMaxLength(5);
        Edit->setMaximumSize(100, 20);
    }
    SetLightText({OriginXLabel, OriginYLabel, AreaHeightLabel, AreaWidthLabel, LanguageLabel});
    DisplayTitleLabel->setTextFormat(Qt::RichText);
    DisplayFooterLabel->setTextFormat(Qt::RichText);
    // Language names stay in their own language whatever the interface shows.
    LanguageCombo->addItem(QStringLiteral("Chinese"));
    LanguageCombo->addItem(QStringLiteral("English"));
    LanguageCombo->setMaximumSize(100, 20);
    DisplayPageLayout->setAlignment(Qt::AlignTop);

    UpperLayout->addWidget(DisplayPage, 0);
    DisplayPage->setLayout(DisplayPageLayout);
    DisplayPageLayout->addWidget(DisplayTitleLabel, 0);
    DisplayPageLayout->addSpacerItem(NewSpacer());
    DisplayPageLayout->addLayout(DisplayCellLayout, 0);
    DisplayPageLayout->addSpacerItem(NewSpacer());
    DisplayPageLayout->addWidget(DisplayFooterLabel, 0);
    // Outside the page's layout, over its empty bottom: the page keeps its look while the label
    // is hidden, which it is while the wall's pixels are exact.
    ScaleWarningLabel->setParent(DisplayPage);
    ScaleWarningLabel->setGeometry(12, 226, 446, 66);
    ScaleWarningLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScaleWarningLabel->setWordWrap(true);
    ScaleWarningLabel->setTextFormat(Qt::PlainText);
    QPalette WarningPalette = ScaleWarningLabel->palette();
    WarningPalette.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(255, 214, 64)));
    ScaleWarningLabel->setPalette(WarningPalette);
    ScaleWarningLabel->setVisible(false);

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
    ScreenSelect = new ScreenSelector(DisplayPage, DisplayFooterLabel);
}

void SettingWindow::CreateNewPages()
{
    // The pages of the later tests keep their widgets in classes of their own; here they only
    // join the navigation and the page row like the others.
    LUMICHECK_CREATE(PatternTestButton);
    LUMICHECK_CREATE(AgingTestButton);
    PatternTestPage = new PatternPage;
    AgingTestPage = new AgingPage;
    for (QPushButton* Button : {PatternTestButton, AgingTestButton})
    {
        Button->setStyle(CustomStyle::Create());
        NavigationLayout->addWidget(Button, 0);
    }
    for (QGroupBox* Page : std::initializer_list<QGroupBox*>{PatternTestPage, AgingTestPage})
    {
        Page->setFixedSize(470, 300);
        Page->setStyle(CustomStyle::Create());
        Page->setVisible(false);
        UpperLayout->addWidget(Page, 0);
    }
    connect(PatternTestButton, &QPushButton::clicked, this, &SettingWindow::PatternTestButtonEvent);
    connect(AgingTestButton, &QPushButton::clicked, this, &SettingWindow::AgingTestButtonEvent);
    connect(PatternTestPage, &PatternPage::ModeChosen, this, &SettingWindow::PatternChosenEvent);
    connect(PatternTestPage, &PatternPage::Changed, this, &SettingWindow::TestSettingChangeEvent);
    connect(AgingTestPage, &AgingPage::Changed, this, &SettingWindow::TestSettingChangeEvent);
    connect(AgingTestPage, &AgingPage::StartRequested, this, &SettingWindow::AgingStartButtonEvent);
    connect(AgingTestPage, &AgingPage::StopRequested, this, &SettingWindow::AgingStopButtonEvent);
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        PatternTestPage->SetRefreshRate(Screen->refreshRate());
}

void SettingWindow::CreateBottomBar()
{
    LUMICHECK_CREATE(BottomLayout);
    LUMICHECK_CREATE(ExitButton);
    LUMICHECK_CREATE(HideButton);
    LUMICHECK_CREATE(LogoLabel);
    ExitButton->setStyle(CustomStyle::Create());
    HideButton->setStyle(CustomStyle::Create());
    // The logo links to the maker's web site; it is shown, never opened.
    LogoLabel->setOpenExternalLinks(false);

    MainLayout->addWidget(BottomBox, 0);
    BottomBox->setLayout(BottomLayout);
    BottomLayout->setContentsMargins(0, 0, 0, 0);
    BottomLayout->addWidget(LogoLabel, 0);
    // Between the logo and the buttons, outside the bar's layout, and hidden until needed.
    LUMICHECK_CREATE(ScreenNoticeLabel);
    ScreenNoticeLabel->setParent(BottomBox);
    SetLightText({ScreenNoticeLabel});
    ScreenNoticeLabel->setWordWrap(true);
    ScreenNoticeLabel->hide();
    BottomLayout->addSpacerItem(new QSpacerItem(170, 20));
    BottomLayout->addWidget(HideButton, 0);
    BottomLayout->addWidget(ExitButton, 0);
}

// The wall layout belongs to the module test, and the navigation column is full: its page is
// opened from the module page, by a button in the free cell beside the colour, and takes its place
// in the row of pages after the others.
void SettingWindow::CreateWallLayoutPage()
{
    LUMICHECK_CREATE(WallLayoutButton);
    WallLayoutButton->setMaximumSize(120, 20);
    ModuleCellLayout->addWidget(WallLayoutButton, 1, 3);

    WallPage = new WallLayoutPage;
    WallPage->setFixedSize(470, 300);
    WallPage->setStyle(CustomStyle::Create());
    WallPage->setVisible(false);
    UpperLayout->addWidget(WallPage, 0);

    connect(WallLayoutButton, &QPushButton::clicked, this, &SettingWindow::WallLayoutButtonEvent);
    connect(WallPage, &WallLayoutPage::SettingChanged, this, &SettingWindow::TestSettingChangeEvent);
    connect(WallPage, &WallLayoutPage::ModuleSizeChosen, this, [this](int pWidth, int pHeight) {
        if (IsInitializing)
            return;
        // Both edits save on their own change; the module picture follows at the next tick.
        ModuleWidthEdit->setText(QString::number(pWidth));
        ModuleHeightEdit->setText(QString::number(pHeight));
    });
    // The preset list names the size the module page holds, however it was entered.
    for (QLineEdit* Edit : {ModuleWidthEdit, ModuleHeightEdit})
        connect(Edit, &QLineEdit::textChanged, WallPage, [this]() {
            WallPage->ShowModuleSize(ModuleWidthEdit->text().toInt(nullptr, 10),
                                     ModuleHeightEdit->text().toInt(nullptr, 10));
        });
}

void SettingWindow::Connect()
{
    connect(MainButton, &QPushButton::clicked, this, &SettingWindow::MainButtonEvent);
    connect(GrayTestButton, &QPushButton::clicked, this, &SettingWindow::GrayTestButtonEvent);
    connect(GradientTestButton, &QPushButton::clicked, this, &SettingWindow::GradientTestButtonEvent);
    connect(GridTestButton, &QPushButton::clicked, this, &SettingWindow::GridTestButtonEvent);
    connect(PointTestButton, &QPushButton::clicked, this, &SettingWindow::PointTestButtonEvent);
    connect(ModuleTestButton, &QPushButton::clicked, this, &SettingWindow::ModuleTestButtonEvent);
    connect(DisplaySettingButton, &QPushButton::clicked, this, &SettingWindow::DisplaySettingButtonEvent);

    connect(GraySelectColorButton, &QPushButton::clicked, this, &SettingWindow::SelectCustomColorEvent);
    for (QRadioButton* Radio : {GrayRedRadio, GrayGreenRadio, GrayBlueRadio, GrayWhiteRadio, GrayCustomRadio})
        connect(Radio, &QRadioButton::clicked, this, &SettingWindow::GrayTestSelectColorEvent);
    connect(GrayBrightSpinBox, &QSpinBox::valueChanged, this, &SettingWindow::TestSettingChangeEvent);
    connect(GrayAutoTestStartButton, &QPushButton::clicked, this,
            &SettingWindow::GrayAutoTestStartButtonEvent);
    connect(GrayAutoTestEndButton, &QPushButton::clicked, this, &SettingWindow::GrayAutoTestEndButtonEvent);

    for (QRadioButton* Radio : {GradientRedRadio, GradientGreenRadio, GradientBlueRadio, GradientWhiteRadio,
                                GradientRedGreenRadio, GradientRedGreenBlueRadio})
        connect(Radio, &QRadioButton::clicked, this, &SettingWindow::TestSettingChangeEvent);

    for (QPushButton* Button : {FirstColorButton, SecondColorButton, ThirdColorButton})
        connect(Button, &QPushButton::clicked, this, &SettingWindow::SelectCustomColorEvent);
    for (QRadioButton* Radio : {OneColorRadio, TwoColorRadio, ThreeColorRadio})
        connect(Radio, &QRadioButton::clicked, this, &SettingWindow::GridTestColorChangeEvent);
    connect(LineSpaceEdit, &QLineEdit::textChanged, this, &SettingWindow::TestSettingChangeEvent);
    connect(GridModeCombo, &QComboBox::currentIndexChanged, this, &SettingWindow::TestSettingChangeEvent);

    for (QCheckBox* Check : {NumberDisplayCheck, HorizontalAscentCheck, VerticalAscentCheck})
        connect(Check, &QCheckBox::clicked, this, &SettingWindow::ModuleTestNumberDisplayChangeEvent);
    connect(ModuleSelectColorButton, &QPushButton::clicked, this, &SettingWindow::SelectCustomColorEvent);
    connect(ModuleWidthEdit, &QLineEdit::textChanged, this, &SettingWindow::TestSettingChangeEvent);
    connect(ModuleHeightEdit, &QLineEdit::textChanged, this, &SettingWindow::TestSettingChangeEvent);

    connect(LanguageCombo, &QComboBox::currentIndexChanged, this, &SettingWindow::LanguageChangeEvent);
    connect(ScreenSelect, &ScreenSelector::ScreenChosen, this, [this](const QString& pName) {
        TestSettingChangeEvent();
        Q_EMIT ScreenChosen(pName);
    });
    for (QLineEdit* Edit : {OriginXEdit, OriginYEdit, AreaWidthEdit, AreaHeightEdit})
        connect(Edit, &QLineEdit::textChanged, this, &SettingWindow::TestSettingChangeEvent);

    connect(ExitButton, &QPushButton::clicked, this, &SettingWindow::ExitButtonEvent);
    connect(HideButton, &QPushButton::clicked, this, &QWidget::hide);
}
