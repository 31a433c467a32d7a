#pragma once

class QWindow;
struct wl_event_queue;
struct zwp_idle_inhibit_manager_v1;
struct zwp_idle_inhibitor_v1;

// The Wayland compositor's idle inhibitor (the idle-inhibit protocol) on the display window's
// surface: while that surface shows, the compositor neither blanks nor locks the output it is on.
// Works on the toolkit's own connection, as the inhibitor must belong to the window's client.
// Does nothing off Wayland or where the protocol was not built in.
class ScreenAwakeWayland
{
  public:
    ScreenAwakeWayland() = default;
    ~ScreenAwakeWayland();
    ScreenAwakeWayland(const ScreenAwakeWayland&) = delete;
    ScreenAwakeWayland& operator=(const ScreenAwakeWayland&) = delete;

    // pWindow must be shown: its surface exists only then.
    void Hold(QWindow* pWindow);
    void Release();
    bool IsHeld() const { return Inhibitor != nullptr; }

  private:
    // Binds the compositor's inhibit manager once; false where it has none.
    bool BindManager();

    bool IsBound = false;
    wl_event_queue* Queue = nullptr;
    zwp_idle_inhibit_manager_v1* Manager = nullptr;
    zwp_idle_inhibitor_v1* Inhibitor = nullptr;
};
