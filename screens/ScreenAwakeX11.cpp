#include "screens/ScreenAwakeX11.h"

#include <QGuiApplication>

#include <cstdio>

// The toolkit says whether it was built for X11 at all; Xlib's macros come after its headers.
#if defined(LUMICHECK_HAVE_XSS) && QT_CONFIG(xcb)
#define LUMICHECK_USE_XSS
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#endif

namespace
{
#ifdef LUMICHECK_USE_XSS
// The X connection of the toolkit's xcb platform; null on any other platform.
Display* XDisplay()
{
    if (qGuiApp == nullptr)
        return nullptr;
    auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return X11 != nullptr ? X11->display() : nullptr;
}

bool Suspend(Display* pDisplay, bool pIsSuspending)
{
    int EventBase = 0;
    int ErrorBase = 0;
    int Major = 0;
    int Minor = 0;
    // Suspension came with version 1.1 of the extension.
    if (!XScreenSaverQueryExtension(pDisplay, &EventBase, &ErrorBase) ||
        !XScreenSaverQueryVersion(pDisplay, &Major, &Minor) || (Major < 1 || (Major == 1 && Minor < 1)))
        return false;
    XScreenSaverSuspend(pDisplay, pIsSuspending ? True : False);
    // Xlib keeps requests until its buffer is flushed, and the toolkit flushes only its own.
    XFlush(pDisplay);
    return true;
}
#endif
} // namespace

ScreenAwakeX11::~ScreenAwakeX11()
{
    Release();
}

void ScreenAwakeX11::Hold()
{
#ifdef LUMICHECK_USE_XSS
    if (IsSuspended)
        return;
    Display* Connection = XDisplay();
    if (Connection == nullptr)
        return;
    IsSuspended = Suspend(Connection, true);
    static bool IsTold = false;
    if (!IsSuspended && !IsTold)
    {
        IsTold = true;
        std::fprintf(stderr,
                     "lumicheck: the X server has no screen saver extension (1.1 or later); its screen "
                     "saver and power saving may blank the wall\n");
        std::fflush(stderr);
    }
#endif
}

void ScreenAwakeX11::Release()
{
#ifdef LUMICHECK_USE_XSS
    if (!IsSuspended)
        return;
    IsSuspended = false;
    // After the application object the connection is gone, and the server has ended the
    // suspension with it.
    if (Display* Connection = XDisplay())
        Suspend(Connection, false);
#endif
}
