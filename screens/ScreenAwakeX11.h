#pragma once

// The X server's own screen saver, through its screen saver extension: suspending it also keeps
// the display's power saving (DPMS) off on servers that honour the suspension. The server counts
// suspensions per client and drops them when the client goes, so a program that ends, however it
// ends, lets the screen sleep again. Does nothing off X11 or where the extension was not built in.
class ScreenAwakeX11
{
  public:
    ScreenAwakeX11() = default;
    ~ScreenAwakeX11();
    ScreenAwakeX11(const ScreenAwakeX11&) = delete;
    ScreenAwakeX11& operator=(const ScreenAwakeX11&) = delete;

    void Hold();
    void Release();

  private:
    bool IsSuspended = false;
};
