#include "app/WindowPlacement.h"

#include "app/PixelScaling.h"
#include "app/TestWindow.h"
#include "app/screens/ScreenList.h"
#include "app/screens/WallScreen.h"
#include "settings/SettingWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace
{
// The panel's frame is placed this far above the bottom edge of the operator's screen.
constexpr int PanelBottomOffset = 379;
} // namespace

WindowPlacement::WindowPlacement(TestWindow* pWall, QWidget* pPanel)
    : QObject(pWall), Wall(pWall), Panel(pPanel)
{
    // Queued: a screen that is being removed is still in the list while its signal runs.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* pScreen) {
        WatchScreen(pScreen);
        ScreensChangedEvent();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &WindowPlacement::ScreensChangedEvent,
            Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &WindowPlacement::ScreensChangedEvent,
            Qt::QueuedConnection);
    for (QScreen* Screen : QGuiApplication::screens())
        WatchScreen(Screen);
}

void WindowPlacement::WatchScreen(QScreen* pScreen)
{
    connect(pScreen, &QScreen::geometryChanged, this, &WindowPlacement::ScreensChangedEvent,
            Qt::QueuedConnection);
}

void WindowPlacement::ShowWall()
{
    PlaceWall();
    // Where the compositor places windows, full screen is the only way onto the whole output.
    if (QGuiApplication::screens().size() > 1 || IsCompositorPlacing())
        Wall->showFullScreen();
    else
        Wall->show();
    PlacePanel();
    UpdateNotice();
}

void WindowPlacement::Place()
{
    PlaceWall();
    PlacePanel();
    UpdateNotice();
}

void WindowPlacement::ScreensChangedEvent()
{
    Place();
}

void WindowPlacement::PlaceWall()
{
    QScreen* Screen = WallScreen::Screen();
    if (Screen == nullptr)
        return;
    const QRect Target = Screen->geometry();
    // Pictures and back buffer first, so that the window never shows one of the old size.
    Wall->FitToWall();
    // Once on a screen of its own the window keeps the full-screen state, also while it falls
    // back to the last screen left.
    const bool IsFullScreen = QGuiApplication::screens().size() > 1 || Wall->isFullScreen();
    // Before the window is shown its full-screen state is still to come (ShowWall).
    const bool IsStateRight = !Wall->isVisible() || Wall->isFullScreen() == IsFullScreen;
    if (Wall->geometry() == Target && IsStateRight &&
        (Wall->windowHandle() == nullptr || Wall->windowHandle()->screen() == Screen))
        return;
    // With several screens the window manager's full-screen state keeps bars and docks off the
    // wall; it lands on the screen the window is on, so the window moves there before it enters
    // that state. The geometry set here is what holds where no window manager runs. A shown
    // window is taken down and shown again at its new place: a window manager that is asked to
    // leave the full-screen state puts the window back where it was before, some time later, over
    // any geometry set meanwhile. On a single screen from the start the window is placed as it
    // always was, without that state.
    const bool IsShown = Wall->isVisible();
    if (IsShown)
        Wall->hide();
    Wall->setWindowState(Wall->windowState() & ~Qt::WindowFullScreen);
    if (Wall->windowHandle() != nullptr)
        Wall->windowHandle()->setScreen(Screen);
    Wall->setGeometry(Target);
    if (!IsShown)
        return;
    if (IsFullScreen)
        Wall->showFullScreen();
    else
        Wall->show();
}

void WindowPlacement::PlacePanel()
{
    const QScreen* Operator = WallScreen::OperatorScreen();
    if (Operator == nullptr || Panel == nullptr)
        return;
    const QRect Area = Operator->geometry();
    Panel->move(Area.x(), Area.y() + Area.height() - PanelBottomOffset);
    // Away from the wall the panel is no child of a window above it any more, so it asks to stay
    // above the operator's other windows itself. Changing a flag hides a window; it is shown again
    // if it was visible.
    const bool IsOnTop = Operator != WallScreen::Screen();
    if (Panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != IsOnTop)
    {
        const bool IsVisible = Panel->isVisible();
        Panel->setWindowFlag(Qt::WindowStaysOnTopHint, IsOnTop);
        Panel->move(Area.x(), Area.y() + Area.height() - PanelBottomOffset);
        if (IsVisible)
            Panel->show();
    }
}

void WindowPlacement::UpdateNotice()
{
    auto* Settings = qobject_cast<SettingWindow*>(Panel);
    if (Settings == nullptr)
        return;
    if (WallScreen::IsChosenMissing())
    {
        MissingName = WallScreen::ChosenName();
        const QScreen* Shown = WallScreen::Screen();
        Settings->ShowScreenNotice(tr("Screen %1 is not connected; the pattern is on %2 until it is back.")
                                       .arg(MissingName, Shown != nullptr ? Shown->name() : QString()));
    }
    else if (!MissingName.isEmpty())
    {
        MissingName.clear();
        Settings->ShowScreenNotice(QString());
    }
}
