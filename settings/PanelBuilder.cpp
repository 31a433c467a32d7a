#include "settings/AgingPage.h"
#include "settings/DisplaySettingPage.h"
#include "settings/GradientTestPage.h"
#include "settings/GrayTestPage.h"
#include "settings/GridTestPage.h"
#include "settings/MainPicturePage.h"
#include "settings/MeasurementPage.h"
#include "settings/ModuleTestPage.h"
#include "settings/PanelPart.h"
#include "settings/PanelSettings.h"
#include "settings/PatternPage.h"
#include "settings/PointTestPage.h"
#include "settings/RemotePanel.h"
#include "settings/SettingWindow.h"
#include "settings/WallLayoutPage.h"
#include "style/CustomStyle.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <initializer_list>

// Builds the panel's widget tree in the order its look and its tab order depend on: the
// navigation column, the row of pages, the bottom bar, and the buttons that pages lend a cell
// to; then wires pages and buttons to the panel's commands. It fills the panel's members, so
// the panel lets it. It is the panel's own part: only SettingWindow::BuildPanel uses it.
class PanelBuilder
{
  public:
    explicit PanelBuilder(SettingWindow& pPanel);

    void Build();

  private:
    void CreateWindowRegion();
    void CreateBoxes();
    void CreateNavigation();
    void CreatePages();
    void CreateNewPages();
    void CreateBottomBar();
    void CreateRemoteControl();
    void CreateWallLayoutPage();
    void CreateMeasurementPage();
    void RegisterParts();
    template <typename Part>
    void Register(Part* pPart, QWidget* pPage, QPushButton* pButton, const char* pCaption,
                  void (SettingWindow::*pOpen)(), std::optional<TestPageId> pId = std::nullopt);
    void Connect();

    SettingWindow& Panel;
};

// A member of the panel, created without a parent and named after the member.
#define LUMICHECK_CREATE_IN(Owner, Member)                                                                   \
    Owner.Member = new std::remove_pointer_t<decltype(Owner.Member)>;                                        \
    Owner.Member->setObjectName(QStringLiteral(#Member))

PanelBuilder::PanelBuilder(SettingWindow& pPanel) : Panel(pPanel) {}

void PanelBuilder::Build()
{
    CreateWindowRegion();
    CreateBoxes();
    CreateNavigation();
    CreatePages();
    CreateNewPages();
    CreateBottomBar();
    CreateRemoteControl();
    CreateWallLayoutPage();
    CreateMeasurementPage();
    RegisterParts();
    Connect();
    Panel.HideAllPages();
    Panel.MainPage->setVisible(true);

    QList<PanelPart*> Parts;
    for (const SettingWindow::PanelPage& Entry : Panel.Pages)
        Parts.append(Entry.Part);
    Panel.Settings = std::make_unique<PanelSettings>(Parts);
}

template <typename Part>
void PanelBuilder::Register(Part* pPart, QWidget* pPage, QPushButton* pButton, const char* pCaption,
                            void (SettingWindow::*pOpen)(), std::optional<TestPageId> pId)
{
    Panel.Pages.append({pPart, pPage, pButton, pCaption, pId});
    // Every change of a part is saved at once.
    QObject::connect(pPart, &Part::SettingChanged, &Panel, &SettingWindow::TestSettingChangeEvent);
    QObject::connect(pButton, &QPushButton::clicked, &Panel, pOpen);
}

// The panel's one list of parts, in the order of the row of pages; the remote control's window
// follows the page that holds its button. Captions are in the catalogue's "SettingWindow" context.
void PanelBuilder::RegisterParts()
{
    SettingWindow& P = Panel;
    using W = SettingWindow;
    Register(P.MainPage, P.MainPage, P.MainButton, QT_TRANSLATE_NOOP("SettingWindow", "Main"),
             &W::MainButtonEvent, TestPageId::Main);
    Register(P.GrayPage, P.GrayPage, P.GrayTestButton, QT_TRANSLATE_NOOP("SettingWindow", "Gray Test"),
             &W::GrayTestButtonEvent, TestPageId::Gray);
    Register(P.GradientPage, P.GradientPage, P.GradientTestButton,
             QT_TRANSLATE_NOOP("SettingWindow", "Gradient Test"), &W::GradientTestButtonEvent,
             TestPageId::Gradient);
    Register(P.GridPage, P.GridPage, P.GridTestButton, QT_TRANSLATE_NOOP("SettingWindow", "Grid Test"),
             &W::GridTestButtonEvent, TestPageId::Grid);
    Register(P.PointPage, P.PointPage, P.PointTestButton, QT_TRANSLATE_NOOP("SettingWindow", "Point Test"),
             &W::PointTestButtonEvent, TestPageId::Point);
    Register(P.ModulePage, P.ModulePage, P.ModuleTestButton,
             QT_TRANSLATE_NOOP("SettingWindow", "Module Test"), &W::ModuleTestButtonEvent,
             TestPageId::Module);
    Register(P.DisplayPage, P.DisplayPage, P.DisplaySettingButton,
             QT_TRANSLATE_NOOP("SettingWindow", "Display Setting"), &W::DisplaySettingButtonEvent);
    Register(P.RemoteControlPanel, nullptr, P.RemoteControlButton,
             QT_TRANSLATE_NOOP("SettingWindow", "Remote Control"), &W::RemoteControlButtonEvent);
    Register(P.PatternTestPage, P.PatternTestPage, P.PatternTestButton,
             QT_TRANSLATE_NOOP("SettingWindow", "Pattern Test"), &W::PatternTestButtonEvent,
             TestPageId::Pattern);
    Register(P.AgingTestPage, P.AgingTestPage, P.AgingTestButton,
             QT_TRANSLATE_NOOP("SettingWindow", "Aging Test"), &W::AgingTestButtonEvent);
    Register(P.WallPage, P.WallPage, P.WallLayoutButton, QT_TRANSLATE_NOOP("SettingWindow", "Wall Layout"),
             &W::WallLayoutButtonEvent);
    Register(P.MeasurementTestPage, P.MeasurementTestPage, P.MeasurementButton,
             QT_TRANSLATE_NOOP("SettingWindow", "Measurement"), &W::MeasurementButtonEvent,
             TestPageId::Measurement);
}

void PanelBuilder::CreateWindowRegion()
{
    LUMICHECK_CREATE_IN(Panel, MainLayout);
    LUMICHECK_CREATE_IN(Panel, UpperLayout);
    LUMICHECK_CREATE_IN(Panel, NavigationLayout);
    Panel.setLayout(Panel.MainLayout);
    Panel.MainLayout->setContentsMargins(5, 5, 5, 5);
    Panel.MainLayout->addLayout(Panel.UpperLayout, 0);
}

void PanelBuilder::CreateBoxes()
{
    LUMICHECK_CREATE_IN(Panel, NavigationBox);
    Panel.MainPage = new MainPicturePage;
    Panel.GrayPage = new GrayTestPage;
    Panel.GradientPage = new GradientTestPage;
    Panel.GridPage = new GridTestPage;
    Panel.PointPage = new PointTestPage;
    Panel.ModulePage = new ModuleTestPage;
    Panel.DisplayPage = new DisplaySettingPage;
    LUMICHECK_CREATE_IN(Panel, BottomBox);

    Panel.NavigationBox->setFixedSize(170, 300);
    // Frameless boxes: the background picture shows through.
    Panel.BottomBox->setStyle(CustomStyle::Create());
    Panel.NavigationBox->setStyle(CustomStyle::Create());
}

void PanelBuilder::CreateNavigation()
{
    LUMICHECK_CREATE_IN(Panel, MainButton);
    LUMICHECK_CREATE_IN(Panel, GrayTestButton);
    LUMICHECK_CREATE_IN(Panel, GradientTestButton);
    LUMICHECK_CREATE_IN(Panel, GridTestButton);
    LUMICHECK_CREATE_IN(Panel, PointTestButton);
    LUMICHECK_CREATE_IN(Panel, ModuleTestButton);
    LUMICHECK_CREATE_IN(Panel, DisplaySettingButton);
    const std::initializer_list<QPushButton*> Buttons = {
        Panel.MainButton,      Panel.GrayTestButton,   Panel.GradientTestButton,  Panel.GridTestButton,
        Panel.PointTestButton, Panel.ModuleTestButton, Panel.DisplaySettingButton};
    for (QPushButton* Button : Buttons)
        Button->setStyle(CustomStyle::Create());

    Panel.NavigationBox->setAlignment(Qt::AlignTop);
    Panel.NavigationLayout->setAlignment(Qt::AlignTop);
    Panel.UpperLayout->addWidget(Panel.NavigationBox, 0);
    Panel.NavigationBox->setLayout(Panel.NavigationLayout);
    for (QPushButton* Button : Buttons)
        Panel.NavigationLayout->addWidget(Button, 0);
}

void PanelBuilder::CreatePages()
{
    for (QGroupBox* Page :
         std::initializer_list<QGroupBox*>{Panel.MainPage, Panel.GrayPage, Panel.GradientPage, Panel.GridPage,
                                           Panel.PointPage, Panel.ModulePage, Panel.DisplayPage})
        Panel.UpperLayout->addWidget(Page, 0);
}

void PanelBuilder::CreateNewPages()
{
    // The pages of the later tests join the navigation and the page row like the others.
    LUMICHECK_CREATE_IN(Panel, PatternTestButton);
    LUMICHECK_CREATE_IN(Panel, AgingTestButton);
    Panel.PatternTestPage = new PatternPage;
    Panel.AgingTestPage = new AgingPage;
    for (QPushButton* Button : {Panel.PatternTestButton, Panel.AgingTestButton})
    {
        Button->setStyle(CustomStyle::Create());
        Panel.NavigationLayout->addWidget(Button, 0);
    }
    for (QGroupBox* Page : std::initializer_list<QGroupBox*>{Panel.PatternTestPage, Panel.AgingTestPage})
    {
        Page->setVisible(false);
        Panel.UpperLayout->addWidget(Page, 0);
    }
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        Panel.PatternTestPage->SetRefreshRate(Screen->refreshRate());
}

void PanelBuilder::CreateBottomBar()
{
    LUMICHECK_CREATE_IN(Panel, BottomLayout);
    LUMICHECK_CREATE_IN(Panel, ExitButton);
    LUMICHECK_CREATE_IN(Panel, HideButton);
    LUMICHECK_CREATE_IN(Panel, LogoLabel);
    Panel.ExitButton->setStyle(CustomStyle::Create());
    Panel.HideButton->setStyle(CustomStyle::Create());
    // The logo links to the maker's web site; it is shown, never opened.
    Panel.LogoLabel->setOpenExternalLinks(false);

    Panel.MainLayout->addWidget(Panel.BottomBox, 0);
    Panel.BottomBox->setLayout(Panel.BottomLayout);
    Panel.BottomLayout->setContentsMargins(0, 0, 0, 0);
    Panel.BottomLayout->addWidget(Panel.LogoLabel, 0);
    // Between the logo and the buttons, outside the bar's layout, and hidden until needed.
    LUMICHECK_CREATE_IN(Panel, ScreenNoticeLabel);
    Panel.ScreenNoticeLabel->setParent(Panel.BottomBox);
    QPalette NoticePalette = Panel.ScreenNoticeLabel->palette();
    NoticePalette.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(235, 235, 235, 255)));
    Panel.ScreenNoticeLabel->setPalette(NoticePalette);
    Panel.ScreenNoticeLabel->setWordWrap(true);
    Panel.ScreenNoticeLabel->hide();
    Panel.BottomLayout->addSpacerItem(new QSpacerItem(170, 20));
    Panel.BottomLayout->addWidget(Panel.HideButton, 0);
    Panel.BottomLayout->addWidget(Panel.ExitButton, 0);
}

void PanelBuilder::CreateRemoteControl()
{
    // On the Display Setting page beside the language, as the wall layout's button sits on the
    // module page: the navigation column has no room left.
    LUMICHECK_CREATE_IN(Panel, RemoteControlButton);
    Panel.RemoteControlButton->setMaximumSize(120, 20);
    Panel.DisplayPage->PlaceButton(Panel.RemoteControlButton);
    // A window of its own, outside the panel's widget tree for the same reason; the panel owns it.
    Panel.RemoteControlPanel = new RemotePanel(nullptr);
}

// The wall layout belongs to the module test, and the navigation column is full: its page is
// opened from the module page, by a button in the free cell beside the colour, and takes its place
// in the row of pages after the others.
void PanelBuilder::CreateWallLayoutPage()
{
    LUMICHECK_CREATE_IN(Panel, WallLayoutButton);
    Panel.WallLayoutButton->setMaximumSize(120, 20);
    Panel.ModulePage->PlaceButton(Panel.WallLayoutButton);

    Panel.WallPage = new WallLayoutPage;
    Panel.WallPage->setVisible(false);
    Panel.UpperLayout->addWidget(Panel.WallPage, 0);
}

// The measurement patch follows the pictures of the pattern page, whose free cell beside the
// border opens its page; the page takes its place in the row after the others.
void PanelBuilder::CreateMeasurementPage()
{
    LUMICHECK_CREATE_IN(Panel, MeasurementButton);
    Panel.MeasurementButton->setMaximumSize(120, 20);
    Panel.PatternTestPage->PlaceButton(Panel.MeasurementButton);

    Panel.MeasurementTestPage = new MeasurementPage;
    Panel.MeasurementTestPage->setVisible(false);
    Panel.UpperLayout->addWidget(Panel.MeasurementTestPage, 0);
}

void PanelBuilder::Connect()
{
    QObject::connect(Panel.ExitButton, &QPushButton::clicked, &Panel, &SettingWindow::ExitButtonEvent);
    QObject::connect(Panel.HideButton, &QPushButton::clicked, &Panel, &QWidget::hide);

    // Choosing a gray colour makes the gray test the test mode; a grid colour count starts the
    // grid test.
    QObject::connect(Panel.GrayPage, &GrayTestPage::ColorChosen, &Panel,
                     &SettingWindow::GrayColorChosenEvent);
    QObject::connect(Panel.GrayPage, &GrayTestPage::AutoTestStartRequested, &Panel,
                     &SettingWindow::GrayAutoTestStartButtonEvent);
    QObject::connect(Panel.GrayPage, &GrayTestPage::AutoTestEndRequested, &Panel,
                     &SettingWindow::GrayAutoTestEndButtonEvent);
    QObject::connect(Panel.GridPage, &GridTestPage::ColorCountChosen, &Panel,
                     &SettingWindow::GridColorCountChosenEvent);

    QObject::connect(Panel.DisplayPage, &DisplaySettingPage::LanguageChosen, &Panel,
                     &SettingWindow::LanguageChangeEvent);
    // Saved by the page's change before the panel reports the screen.
    QObject::connect(Panel.DisplayPage, &DisplaySettingPage::ScreenChosen, &Panel,
                     &SettingWindow::ScreenChosen);

    QObject::connect(Panel.PatternTestPage, &PatternPage::ModeChosen, &Panel,
                     &SettingWindow::PatternChosenEvent);
    QObject::connect(Panel.AgingTestPage, &AgingPage::StartRequested, &Panel,
                     &SettingWindow::AgingStartButtonEvent);
    QObject::connect(Panel.AgingTestPage, &AgingPage::StopRequested, &Panel,
                     &SettingWindow::AgingStopButtonEvent);

    // The preset list reports only the operator's choice, never a loaded value. Both edits save on
    // their own change; the module picture follows at the next tick.
    QObject::connect(Panel.WallPage, &WallLayoutPage::ModuleSizeChosen, Panel.ModulePage,
                     &ModuleTestPage::SetModuleSize);
}

void SettingWindow::BuildPanel()
{
    PanelBuilder(*this).Build();
}
