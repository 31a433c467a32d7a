#include "export/PictureRenderer.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/TestPictureControl.h"
#include "pictures/TestPicture.h"
#include "settings/SettingWindow.h"

#include <cmath>

namespace
{
// The picture control's tick, in seconds.
constexpr double TickSeconds = 0.05;
} // namespace

PictureRenderer::PictureRenderer(ConfigDocument* pConfig) : QObject(nullptr)
{
    Panel = new SettingWindow(pConfig, nullptr);
    Control = new TestPictureControl(pConfig);
    // The control's own timer never fires here: nothing runs the event loop, and FrameAt ticks
    // it by hand.
    connect(Control, &TestPictureControl::DrawTestPicture, this, &PictureRenderer::ShowEvent);
    connect(Panel, &SettingWindow::AutoTestStart, Control, &TestPictureControl::AutoTestStart);
    connect(Panel, &SettingWindow::StaticTestStart, Control, &TestPictureControl::StaticTestStart);
}

PictureRenderer::~PictureRenderer()
{
    // As in the display window: the panel's last save goes into the document, then the control.
    delete Panel;
    delete Control;
}

bool PictureRenderer::Start()
{
    return Panel->StartTestMode(Panel->GetTestMode());
}

QImage PictureRenderer::FrameAt(double pSeconds)
{
    // The tick that is showing at that moment: tick n is shown from n to n + 1 tick lengths.
    // The small allowance keeps 60 frames a second from landing one tick early by rounding.
    const qint64 Tick = static_cast<qint64>(std::floor(pSeconds / TickSeconds + 1e-9));
    while (Ticks <= Tick)
    {
        Control->TimeOut();
        ++Ticks;
    }
    if (!IsShown)
        return QImage();
    return Target.toImage();
}

void PictureRenderer::ShowEvent(TestPicture* pPicture)
{
    if (pPicture == nullptr)
        return;
    // The display window does exactly this with its back buffer; the renderer has no cross.
    pPicture->RenderTo(&Target);
    IsShown = true;
}
