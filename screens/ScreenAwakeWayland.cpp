#include "screens/ScreenAwakeWayland.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdio>

#ifdef LUMICHECK_HAVE_IDLE_INHIBIT
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstring>

#include "idle-inhibit-unstable-v1-client-protocol.h"
// The protocol's interface tables, generated as C; the project builds C++ only, and after the
// header they compile as C++ just the same, save that C++ sees their visibility given late, after
// a first use, which changes nothing here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
#include "idle-inhibit-unstable-v1-protocol.c"
#pragma GCC diagnostic pop
#endif

namespace
{
#ifdef LUMICHECK_HAVE_IDLE_INHIBIT
bool IsWayland()
{
    return qGuiApp != nullptr && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

wl_display* ToolkitDisplay()
{
    QPlatformNativeInterface* Native = QGuiApplication::platformNativeInterface();
    if (Native == nullptr)
        return nullptr;
    return static_cast<wl_display*>(Native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")));
}

wl_surface* WindowSurface(QWindow* pWindow)
{
    QPlatformNativeInterface* Native = QGuiApplication::platformNativeInterface();
    if (Native == nullptr || pWindow == nullptr || pWindow->handle() == nullptr)
        return nullptr;
    return static_cast<wl_surface*>(Native->nativeResourceForWindow(QByteArrayLiteral("surface"), pWindow));
}

void OnGlobal(void* pData, wl_registry* pRegistry, uint32_t pId, const char* pInterface, uint32_t)
{
    if (std::strcmp(pInterface, zwp_idle_inhibit_manager_v1_interface.name) != 0)
        return;
    *static_cast<zwp_idle_inhibit_manager_v1**>(pData) = static_cast<zwp_idle_inhibit_manager_v1*>(
        wl_registry_bind(pRegistry, pId, &zwp_idle_inhibit_manager_v1_interface, 1));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};
#endif
} // namespace

ScreenAwakeWayland::~ScreenAwakeWayland()
{
#ifdef LUMICHECK_HAVE_IDLE_INHIBIT
    Release();
    // Without the application object the toolkit's connection is gone, and with it all of this.
    if (Manager != nullptr && qGuiApp != nullptr)
        zwp_idle_inhibit_manager_v1_destroy(Manager);
    if (Queue != nullptr && qGuiApp != nullptr)
        wl_event_queue_destroy(Queue);
#endif
}

void ScreenAwakeWayland::Hold(QWindow* pWindow)
{
#ifdef LUMICHECK_HAVE_IDLE_INHIBIT
    if (Inhibitor != nullptr || !IsWayland())
        return;
    wl_surface* Surface = WindowSurface(pWindow);
    if (Surface == nullptr || !BindManager())
        return;
    Inhibitor = zwp_idle_inhibit_manager_v1_create_inhibitor(Manager, Surface);
    wl_display_flush(ToolkitDisplay());
#else
    Q_UNUSED(pWindow)
#endif
}

void ScreenAwakeWayland::Release()
{
#ifdef LUMICHECK_HAVE_IDLE_INHIBIT
    if (Inhibitor == nullptr)
        return;
    if (qGuiApp != nullptr)
    {
        zwp_idle_inhibitor_v1_destroy(Inhibitor);
        if (wl_display* Display = ToolkitDisplay())
            wl_display_flush(Display);
    }
    Inhibitor = nullptr;
#endif
}

bool ScreenAwakeWayland::BindManager()
{
#ifdef LUMICHECK_HAVE_IDLE_INHIBIT
    if (IsBound)
        return Manager != nullptr;
    IsBound = true;
    wl_display* Display = ToolkitDisplay();
    if (Display == nullptr)
        return false;
    // A queue of our own, so that the round trip waits for our registry alone and the toolkit's
    // event thread never sees its events.
    Queue = wl_display_create_queue(Display);
    auto* Wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(Display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(Wrapper), Queue);
    wl_registry* Registry = wl_display_get_registry(Wrapper);
    wl_proxy_wrapper_destroy(Wrapper);
    wl_registry_add_listener(Registry, &RegistryListener, &Manager);
    wl_display_roundtrip_queue(Display, Queue);
    wl_registry_destroy(Registry);
    if (Manager == nullptr)
    {
        std::fprintf(stderr,
                     "lumicheck: the Wayland compositor has no idle inhibitor (idle-inhibit protocol); "
                     "its power saving may blank the wall\n");
        std::fflush(stderr);
    }
    return Manager != nullptr;
#else
    return false;
#endif
}
