/*
 * Spreads one hold over several ways of keeping the screen on. Hold() and Release() switch those
 * that need no window once per hold, guarded by IsHolding. The Wayland inhibitor alone is renewed
 * within a hold, by FollowWindow() and the window's visibility signal.
 */
#include "screens/ScreenAwake.h"

#include "screens/ExecutionState.h"
#include "screens/ScreenAwakeDBus.h"
#include "screens/ScreenAwakeWayland.h"
#include "screens/ScreenAwakeX11.h"

#include <QWindow>

ScreenAwake::ScreenAwake(QObject* pParent)
    : QObject(pParent), X11(std::make_unique<ScreenAwakeX11>()),
      Wayland(std::make_unique<ScreenAwakeWayland>()), DBus(new ScreenAwakeDBus(this))
{
}

ScreenAwake::~ScreenAwake()
{
    Release();
}

void ScreenAwake::Hold(QWindow* pWindow, const QString& pReason)
{
    if (IsHolding)
    {
        FollowWindow(pWindow);
        return;
    }
    IsHolding = true;
    ExecutionState::KeepAwake(true);
    X11->Hold();
    DBus->Hold(pReason);
    FollowWindow(pWindow);
}

void ScreenAwake::Release()
{
    if (!IsHolding)
        return;
    IsHolding = false;
    FollowWindow(nullptr);
    DBus->Release();
    X11->Release();
    ExecutionState::KeepAwake(false);
}

void ScreenAwake::FollowWindow(QWindow* pWindow)
{
    // A shown window without an inhibitor is tried again, even if it is the same one.
    if (pWindow == Window && (pWindow == nullptr || Wayland->IsHeld() || !pWindow->isVisible()))
        return;
    // Otherwise hiding the former window would release the new window's inhibitor.
    if (Window != nullptr)
        disconnect(Window, nullptr, this, nullptr);
    Wayland->Release();
    Window = pWindow;
    if (pWindow == nullptr)
        return;
    connect(pWindow, &QWindow::visibleChanged, this, &ScreenAwake::WindowVisibleEvent);
    // The window's surface goes with it; the inhibitor on it is then of no use.
    connect(pWindow, &QObject::destroyed, this, [this] { Wayland->Release(); });
    if (pWindow->isVisible())
        Wayland->Hold(pWindow);
}

void ScreenAwake::WindowVisibleEvent(bool pIsVisible)
{
    // Must come first: Wayland's Hold() does nothing while it still has an inhibitor.
    Wayland->Release();
    if (pIsVisible && IsHolding && Window != nullptr)
        Wayland->Hold(Window);
}
