#include "app/Application.h"

#include "app/ConnectionNotice.h"
#include "app/MeasurementLink.h"
#include "app/PanelAway.h"
#include "app/TestWindow.h"
#include "app/WindowPlacement.h"
#include "control/TestPictureControl.h"
#include "control/TestStarter.h"
#ifdef LUMICHECK_HAVE_REMOTE
#include "remote/RemoteControl.h"
#endif
#include "screens/ScreenAwake.h"
#include "screens/ScreenScale.h"
#include "screens/WallScreen.h"
#include "settings/RemotePanel.h"
#include "settings/SettingWindow.h"
#include "settings/SettingWindowCommands.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <cstdio>

Application::Application(int pWidth, int pHeight, const SettingsOverrides* pOverrides)
    : DisplayWindow(std::make_unique<TestWindow>(nullptr, pWidth, pHeight, pOverrides))
{
    SettingWindow* Panel = DisplayWindow->GetSettingPanel();

    TestPictureControl* Control = DisplayWindow->GetPictureControl();
    Notice = new ConnectionNotice(DisplayWindow.get());
#ifdef LUMICHECK_HAVE_REMOTE
    // The phone changes settings only through the panel, like the operator.
    RemoteCommands = new SettingWindowCommands(Panel);
    Remote = new RemoteControl(DisplayWindow->GetConfig(), RemoteCommands, this);
    // An aging run shows its own steps over the stored test.
    Remote->SetShownMode([Control] { return Control->ShownTestMode(); });
    Remote->SetMeasurementState([this] {
        return Measurement == nullptr ? QStringLiteral("off")
                                      : MeasurementSession::StateName(Measurement->GetSession()->GetState());
    });
    connect(Remote, &RemoteControl::ConnectionChanged, Panel->GetRemotePanel(), &RemotePanel::ShowConnection);
    connect(Remote, &RemoteControl::ConnectionChanged, Notice, &ConnectionNotice::ShowConnection);
    connect(Panel->GetRemotePanel(), &RemotePanel::WallRequested, Notice, &ConnectionNotice::SetRequested);
    // The code is for pairing: it goes once a phone has paired, or the operator moves on to a test.
    RemotePanel* RemoteWindow = Panel->GetRemotePanel();
    connect(Remote, &RemoteControl::PhonePaired, RemoteWindow, &RemotePanel::TakeOffWall);
    connect(Panel->GetTestStarter(), &TestStarter::TestStarted, RemoteWindow, &RemotePanel::TakeOffWall);
    connect(Control, &TestPictureControl::AgingRunningChanged, RemoteWindow, [RemoteWindow](bool pIsRunning) {
        if (pIsRunning)
            RemoteWindow->TakeOffWall();
    });
    Notice->SetCoveringWindows({Panel, RemoteWindow});
#else
    Notice->SetCoveringWindows({Panel});
    Panel->SetRemoteMissing();
#endif
    Away = new PanelAway(DisplayWindow.get(), this);
    // An aging run from the command line is already going.
    Away->SetReason(PanelAway::Aging, Control->IsAgingRunning());
    connect(Control, &TestPictureControl::AgingRunningChanged, Away,
            [this](bool pIsRunning) { Away->SetReason(PanelAway::Aging, pIsRunning); });
    Measurement = new MeasurementLink(DisplayWindow.get(), Notice, Away, this);

    Placement = new WindowPlacement(DisplayWindow.get(), Panel, this);
    // Pictures and back buffer follow the wall's screen before the window moves onto it, so that
    // the window never shows a picture of the old size.
    connect(Placement, &WindowPlacement::WallPlacing, DisplayWindow.get(), &TestWindow::FitToWall);
    connect(Placement, &WindowPlacement::ScreenNotice, Panel, &SettingWindow::ShowScreenNotice);
    Placement->PlacePanel();
    connect(Panel, &SettingWindow::ScreenChosen, this, [this](const QString& pName) {
        // A choice in the panel replaces this run's command-line choice.
        WallScreen::SetOverrideName(QString());
        WallScreen::SetStoredName(pName);
        Placement->Place();
    });

    // An aging run started from the command line is already going; Show() holds the screen for it.
    Awake = new ScreenAwake(this);
    connect(Control, &TestPictureControl::AgingRunningChanged, Awake, [this] { UpdateScreenAwake(); });
    connect(Measurement->GetSession(), &MeasurementSession::SessionChanged, Awake,
            [this] { UpdateScreenAwake(); });

#if QT_CONFIG(sessionmanager)
    // Windows may end the program as soon as every program has answered that the session can
    // end, before the window goes and saves; so the settings are saved while it asks.
    connect(
        qApp, &QGuiApplication::commitDataRequest, this, [this] { DisplayWindow->SaveAtSessionEnd(); },
        Qt::DirectConnection);
#endif

    // The scale is known for certain only once the window is on its screen.
    QMetaObject::invokeMethod(this, &Application::WatchScreensEvent, Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::screenAdded, this, &Application::WatchScreensEvent);
    connect(qApp, &QGuiApplication::screenRemoved, this, &Application::CheckScaleEvent, Qt::QueuedConnection);
}

Application::~Application()
{
    // The screen is given back while the window it was held for still stands; the session ends
    // before the pictures it shows; the server goes before the panel it works through, closing
    // every connection; the display window then saves the settings as it goes.
    delete Awake;
    Awake = nullptr;
    delete Measurement;
    Measurement = nullptr;
    delete Away;
    Away = nullptr;
#ifdef LUMICHECK_HAVE_REMOTE
    delete Remote;
    Remote = nullptr;
#endif
    delete RemoteCommands;
    RemoteCommands = nullptr;
    delete Placement;
    Placement = nullptr;
    DisplayWindow.reset();
}

void Application::Show()
{
    Placement->ShowWall();
    UpdateScreenAwake();
}

void Application::SwitchRemoteOn()
{
    // Through the panel, like the operator's tick: the server starts at its next watch.
    DisplayWindow->GetSettingPanel()->SwitchRemoteOn();
}

void Application::StartMeasurement(const PatternSource& pSource)
{
    Measurement->StartForRun(pSource);
}

void Application::WatchScreensEvent()
{
    if (QWindow* Handle = DisplayWindow->windowHandle())
        connect(Handle, &QWindow::screenChanged, this, &Application::CheckScaleEvent, Qt::UniqueConnection);
    for (QScreen* Screen : QGuiApplication::screens())
        connect(Screen, &QScreen::geometryChanged, this, &Application::CheckScaleEvent, Qt::UniqueConnection);
    CheckScaleEvent();
}

void Application::CheckScaleEvent()
{
    const ScreenScale::Report Report = ScreenScale::Assess(DisplayWindow->screen());
    DisplayWindow->GetSettingPanel()->SetScaleReport(Report);
    const QString Warning = ScreenScale::Warning(Report);
    if (!Warning.isEmpty() && !ToldWarnings.contains(Warning))
    {
        ToldWarnings.append(Warning);
        std::fprintf(stderr, "lumicheck: %s\n", qPrintable(Warning));
        std::fflush(stderr);
    }
}

void Application::UpdateScreenAwake()
{
    const bool IsMeasuring = Measurement->GetSession()->IsOpen();
    const bool IsLongRun = DisplayWindow->GetPictureControl()->IsAgingRunning() || IsMeasuring;
    if (IsLongRun)
        Awake->Hold(DisplayWindow->windowHandle(),
                    IsMeasuring ? QStringLiteral("Measurement session") : QStringLiteral("Aging run"));
    else
        Awake->Release();
}
