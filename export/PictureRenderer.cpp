#include "export/PictureRenderer.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/SettingsRules.h"
#include "control/TestPictureControl.h"
#include "control/TestStarter.h"
#include "pictures/MovingLineTestPicture.h"
#include "pictures/TestPicture.h"

#include <cmath>

namespace
{
// The picture control's tick, in seconds.
constexpr double TickSeconds = 0.05;
} // namespace

PictureRenderer::PictureRenderer(ConfigDocument* pConfig) : QObject(nullptr), Config(pConfig)
{
    // What the panel makes of the document before the picture control first reads it.
    SettingsRules::Complete(*Config);
    Control = new TestPictureControl(pConfig);
    Starter = new TestStarter(pConfig, this);
    // The control's own timer never fires here: nothing runs the event loop, and FrameAt ticks
    // it by hand.
    connect(Control, &TestPictureControl::DrawTestPicture, this, &PictureRenderer::ShowEvent);
    connect(Starter, &TestStarter::TestStarted, Control, [this](int, bool pIsAuto) {
        if (pIsAuto)
            Control->AutoTestStart();
        else
            Control->StaticTestStart();
    });
    // Steps of an aging program last what the video's frames say, however long they take to make.
    Control->SetClock([this] { return Now; });
}

PictureRenderer::~PictureRenderer()
{
    delete Control;
}

bool PictureRenderer::Start(bool pIsAging)
{
    if (!pIsAging)
        return Starter->Start(
            Config->GetInt(Sections::GlobalSetting, Keys::TestMode, PanelDefaults::TestMode));
    Control->AgingStart();
    return Control->IsAgingRunning();
}

QImage PictureRenderer::FrameAt(int pIndex, double pFramesPerSecond)
{
    const double Seconds = pIndex / pFramesPerSecond;
    // The tick that is showing at that moment: tick n is shown from n to n + 1 tick lengths.
    // The small allowance keeps 60 frames a second from landing one tick early by rounding.
    const qint64 Tick = static_cast<qint64>(std::floor(Seconds / TickSeconds + 1e-9));
    while (Ticks <= Tick)
    {
        Now = static_cast<qint64>(std::llround(Ticks * TickSeconds * 1000.0));
        Control->TimeOut();
        ++Ticks;
    }
    if (Shown == nullptr)
        return QImage();
    // The moving line's position follows the video's frames, not the ticks.
    MovingLineTestPicture* Line = Control->GetMovingLinePicture();
    if (Shown == Line && Line->GetFrame() != pIndex)
    {
        Line->SetFrame(pIndex);
        Line->SetRedraw(true);
        Capture(Line);
    }
    return Frame;
}

void PictureRenderer::ShowEvent(TestPicture* pPicture)
{
    if (pPicture == nullptr)
        return;
    // The picture's pixels as the display window gets them, without a cross.
    Capture(pPicture);
    Shown = pPicture;
}

void PictureRenderer::Capture(TestPicture* pPicture)
{
    // Let go of the last frame first, so that the cache is painted in place rather than copied.
    Frame = QImage();
    pPicture->RefreshCache();
    Frame = pPicture->CachedImage();
}
