#include "app/WindowPlacement.h"

#include "screens/PixelScaling.h"
#include "screens/ScreenList.h"
#include "screens/WallScreen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace
{
// The panel's frame is placed this far above the bottom edge of the operator's screen.
constexpr int PanelBottomOffset = 379;
} // namespace

WindowPlacement::WindowPlacement(QWidget* pDisplayWindow, QWidget* pPanel, QObject* pParent)
    : QObject(pParent), DisplayWindow(pDisplayWindow), Panel(pPanel)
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
    if (Panel != nullptr && IsCompositorPlacing())
        Panel->installEventFilter(this);
}

QPoint WindowPlacement::PanelPosition(const QScreen* pScreen)
{
    const QRect Area = pScreen->geometry();
    return QPoint(Area.x(), Area.y() + Area.height() - PanelBottomOffset);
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
        DisplayWindow->showFullScreen();
    else
        DisplayWindow->show();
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
    Q_EMIT WallPlacing();
    // Once on a screen of its own the window keeps the full-screen state, also while it falls
    // back to the last screen left.
    const bool IsFullScreen = QGuiApplication::screens().size() > 1 || DisplayWindow->isFullScreen();
    // Before the window is shown its full-screen state is still to come (ShowWall).
    const bool IsStateRight = !DisplayWindow->isVisible() || DisplayWindow->isFullScreen() == IsFullScreen;
    if (DisplayWindow->geometry() == Target && IsStateRight &&
        (DisplayWindow->windowHandle() == nullptr || DisplayWindow->windowHandle()->screen() == Screen))
        return;
    // With several screens the window manager's full-screen state keeps bars and docks off the
    // wall; it lands on the screen the window is on, so the window moves there before it enters
    // that state. The geometry set here is what holds where no window manager runs. A shown
    // window is taken down and shown again at its new place: a window manager that is asked to
    // leave the full-screen state puts the window back where it was before, some time later, over
    // any geometry set meanwhile. On a single screen from the start the window is placed as it
    // always was, without that state.
    const bool IsShown = DisplayWindow->isVisible();
    if (IsShown)
        DisplayWindow->hide();
    DisplayWindow->setWindowState(DisplayWindow->windowState() & ~Qt::WindowFullScreen);
    if (DisplayWindow->windowHandle() != nullptr)
        DisplayWindow->windowHandle()->setScreen(Screen);
    DisplayWindow->setGeometry(Target);
    if (!IsShown)
        return;
    if (IsFullScreen)
        DisplayWindow->showFullScreen();
    else
        DisplayWindow->show();
}

void WindowPlacement::PlacePanel()
{
    const QScreen* Operator = WallScreen::OperatorScreen();
    if (Operator == nullptr || Panel == nullptr)
        return;
    if (IsCompositorPlacing())
    {
        // The compositor ignores the position. Before the panel's window exists Qt takes its first
        // screen from it, and with that the scale of its first buffer; later Qt learns the screen
        // from the compositor only, and a move would overwrite that knowledge (PreparePanelShowing
        // needs it). The on-top flag is left alone: Wayland has no such request, and changing a
        // flag takes the panel down.
        if (Panel->windowHandle() == nullptr)
            Panel->move(PanelPosition(Operator));
        KeepPanelInSight();
        return;
    }
    Panel->move(PanelPosition(Operator));
    // Away from the wall the panel is no child of a window above it any more, so it asks to stay
    // above the operator's other windows itself. Changing a flag hides a window; it is shown again
    // if it was visible.
    const bool IsOnTop = Operator != WallScreen::Screen();
    if (Panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != IsOnTop)
    {
        const bool IsVisible = Panel->isVisible();
        Panel->setWindowFlag(Qt::WindowStaysOnTopHint, IsOnTop);
        Panel->move(PanelPosition(Operator));
        if (IsVisible)
            Panel->show();
    }
}

bool WindowPlacement::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Sent after the panel's window exists and before the compositor sees it.
    if (pWatched == Panel && pEvent->type() == QEvent::Show)
        PreparePanelShowing();
    return QObject::eventFilter(pWatched, pEvent);
}

void WindowPlacement::PreparePanelShowing()
{
    QWindow* Handle = Panel->windowHandle();
    if (Handle == nullptr)
        return;
    connect(Handle, &QWindow::screenChanged, this, &WindowPlacement::KeepPanelInSight,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    // A window that belongs to another opens over it on many compositors, so with a second output
    // the panel belongs to no window and opens where the operator works. Otherwise it belongs to
    // the display window: over a full-screen window a compositor shows only the windows that
    // belong to it. Once the panel was seen on the wall's output it stays there: Qt tells of a
    // window's output only when it changes, so a panel opened there again would go unnoticed
    // under the pattern.
    const bool IsApart = QGuiApplication::screens().size() > 1 && Handle->screen() != WallScreen::Screen();
    Handle->setTransientParent(IsApart ? nullptr : DisplayWindow->windowHandle());
}

void WindowPlacement::KeepPanelInSight()
{
    // A panel that belongs to no window and is on the wall's output (opened there because the
    // operator works there, or moved there when its own output went) lies under the full-screen
    // pattern; shown again it belongs to the display window and is above it.
    const QWindow* Handle = Panel->windowHandle();
    if (!IsCompositorPlacing() || Handle == nullptr || !Panel->isVisible() ||
        Handle->transientParent() != nullptr || Handle->screen() != WallScreen::Screen())
        return;
    Panel->hide();
    Panel->show();
}

void WindowPlacement::UpdateNotice()
{
    if (WallScreen::IsChosenMissing())
    {
        MissingName = WallScreen::ChosenName();
        const QScreen* Shown = WallScreen::Screen();
        Q_EMIT ScreenNotice(tr("Screen %1 is not connected; the pattern is on %2 until it is back.")
                                .arg(MissingName, Shown != nullptr ? Shown->name() : QString()));
    }
    else if (!MissingName.isEmpty())
    {
        MissingName.clear();
        Q_EMIT ScreenNotice(QString());
    }
}
