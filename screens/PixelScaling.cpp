#include "screens/PixelScaling.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#ifdef LUMICHECK_HAVE_WAYLAND_CLIENT
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <memory>
#endif

namespace
{
// The variables a desktop or a user may have set to scale Qt programs; any of them would make a
// one-pixel line two pixels wide and shrink the reported screen size.
const char* const ScalingVariables[] = {
    "QT_SCALE_FACTOR",       "QT_SCREEN_SCALE_FACTORS",         "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_DEVICE_PIXEL_RATIO", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_ENABLE_HIGHDPI_SCALING"};

QStringList& FoundVariables()
{
    static QStringList Found;
    return Found;
}

// Whether a variable asks for scaling at all: "1" for a factor, or turning scaling on, is none.
bool IsScaling(const char* pName, const QByteArray& pValue)
{
    const QByteArray Value = pValue.trimmed();
    if (Value.isEmpty())
        return false;
    if (qstrcmp(pName, "QT_ENABLE_HIGHDPI_SCALING") == 0 ||
        qstrcmp(pName, "QT_AUTO_SCREEN_SCALE_FACTOR") == 0 ||
        qstrcmp(pName, "QT_SCALE_FACTOR_ROUNDING_POLICY") == 0)
        return false;
    bool IsNumber = false;
    const double Factor = Value.toDouble(&IsNumber);
    return !IsNumber || qAbs(Factor - 1.0) > 1e-6;
}

#ifdef LUMICHECK_HAVE_WAYLAND_CLIENT
struct OutputProbe
{
    wl_output* Output = nullptr;
    CompositorOutput Described;
};

void OnGeometry(void* pData, wl_output*, int32_t pX, int32_t pY, int32_t, int32_t, int32_t, const char*,
                const char*, int32_t pTransform)
{
    auto* Probe = static_cast<OutputProbe*>(pData);
    Probe->Described.Position = QPoint(pX, pY);
    Probe->Described.IsTurned = (pTransform % 2) == 1;
}

void OnMode(void* pData, wl_output*, uint32_t pFlags, int32_t pWidth, int32_t pHeight, int32_t)
{
    if ((pFlags & WL_OUTPUT_MODE_CURRENT) != 0)
        static_cast<OutputProbe*>(pData)->Described.Mode = QSize(pWidth, pHeight);
}

void OnDone(void*, wl_output*) {}

void OnScale(void* pData, wl_output*, int32_t pFactor)
{
    static_cast<OutputProbe*>(pData)->Described.Scale = pFactor;
}

#ifdef WL_OUTPUT_NAME_SINCE_VERSION
void OnName(void* pData, wl_output*, const char* pName)
{
    static_cast<OutputProbe*>(pData)->Described.Name = QString::fromUtf8(pName);
}

void OnDescription(void*, wl_output*, const char*) {}
#endif

const wl_output_listener OutputListener = {OnGeometry, OnMode,       OnDone, OnScale,
#ifdef WL_OUTPUT_NAME_SINCE_VERSION
                                           OnName,     OnDescription
#endif
};

void OnGlobal(void* pData, wl_registry* pRegistry, uint32_t pId, const char* pInterface, uint32_t pVersion)
{
    if (std::strcmp(pInterface, wl_output_interface.name) != 0)
        return;
    auto* Probes = static_cast<std::vector<std::unique_ptr<OutputProbe>>*>(pData);
    // Version 4 adds the output's name; older compositors are matched by position.
    const uint32_t Version = std::min<uint32_t>(pVersion, static_cast<uint32_t>(wl_output_interface.version));
    auto Probe = std::make_unique<OutputProbe>();
    Probe->Output = static_cast<wl_output*>(wl_registry_bind(pRegistry, pId, &wl_output_interface, Version));
    Probes->push_back(std::move(Probe));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};
#endif
} // namespace

void ChoosePlatform()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    // Qt 6.4 follows XDG_SESSION_TYPE alone and gives up when that session's socket is not
    // there (a login over ssh -X keeps the variable); the sockets are what can be reached.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("wayland;xcb"));
    else if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
#endif
}

void DisablePixelScaling()
{
    FoundVariables().clear();
    for (const char* Name : ScalingVariables)
    {
        const QByteArray Value = qgetenv(Name);
        if (IsScaling(Name, Value))
            FoundVariables().append(
                QStringLiteral("%1=%2").arg(QString::fromLatin1(Name), QString::fromLocal8Bit(Value)));
        if (qstrcmp(Name, "QT_ENABLE_HIGHDPI_SCALING") != 0)
            qunsetenv(Name);
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", QByteArrayLiteral("0"));
}

QStringList ScalingVariablesFromOutside()
{
    return FoundVariables();
}

bool IsCompositorPlacing()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::vector<CompositorOutput> ReadCompositorOutputs()
{
    std::vector<CompositorOutput> Outputs;
#ifdef LUMICHECK_HAVE_WAYLAND_CLIENT
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return Outputs;
    wl_display* Display = wl_display_connect(nullptr);
    if (Display == nullptr)
        return Outputs;
    std::vector<std::unique_ptr<OutputProbe>> Probes;
    wl_registry* Registry = wl_display_get_registry(Display);
    wl_registry_add_listener(Registry, &RegistryListener, &Probes);
    // The first round trip announces the outputs, the second delivers what each one says. An
    // output plugged in between is bound without a listener and left out.
    wl_display_roundtrip(Display);
    const size_t Announced = Probes.size();
    for (size_t Index = 0; Index < Announced; ++Index)
        wl_output_add_listener(Probes[Index]->Output, &OutputListener, Probes[Index].get());
    wl_display_roundtrip(Display);
    for (size_t Index = 0; Index < Probes.size(); ++Index)
    {
        if (Index < Announced && Probes[Index]->Described.Mode.isValid())
            Outputs.push_back(Probes[Index]->Described);
#ifdef WL_OUTPUT_RELEASE_SINCE_VERSION
        if (wl_output_get_version(Probes[Index]->Output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
            wl_output_release(Probes[Index]->Output);
        else
#endif
            wl_output_destroy(Probes[Index]->Output);
    }
    wl_registry_destroy(Registry);
    wl_display_disconnect(Display);
#endif
    return Outputs;
}
