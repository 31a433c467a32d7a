#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWindow;
class ScreenAwakeDBus;
class ScreenAwakeWayland;
class ScreenAwakeX11;

// Keeps the screen saver and the display's power saving away while a long run shows on the wall:
// an aging program may run for days, and a blanked or sleeping wall spoils it. It asks every
// window system it finds (the X server's screen saver extension, the desktop's screen saver
// service on the session bus, the Wayland compositor's idle inhibitor, Windows' power manager),
// each where it exists, and gives everything back on Release() or when it goes.
class ScreenAwake : public QObject
{
    Q_OBJECT

  public:
    explicit ScreenAwake(QObject* pParent = nullptr);
    ~ScreenAwake() override;

    // Keeps the screen on while the wall shows pWindow (the display window; null before it exists,
    // then only the ways that need no window are taken). pReason is what the desktop shows as the
    // reason. Holding again while held only follows a new window.
    void Hold(QWindow* pWindow, const QString& pReason);
    void Release();
    bool IsHeld() const { return IsHolding; }

  private:
    // A Wayland inhibitor belongs to the window's surface, which goes whenever the window is
    // hidden (the placement hides and shows the wall to move it): it is made again each time the
    // window shows.
    void FollowWindow(QWindow* pWindow);
    void WindowVisibleEvent(bool pIsVisible);

    bool IsHolding = false;
    QPointer<QWindow> Window;
    std::unique_ptr<ScreenAwakeX11> X11;
    std::unique_ptr<ScreenAwakeWayland> Wayland;
    ScreenAwakeDBus* DBus = nullptr;
};
