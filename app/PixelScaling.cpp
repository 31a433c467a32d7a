#include "app/PixelScaling.h"

#include <QByteArray>
#include <QtGlobal>

void DisablePixelScaling()
{
    // The variables a desktop or a user may have set to scale Qt programs; any of them would
    // make a one-pixel line two pixels wide and shrink the reported screen size.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    qunsetenv("QT_DEVICE_PIXEL_RATIO");
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", QByteArrayLiteral("0"));
}
