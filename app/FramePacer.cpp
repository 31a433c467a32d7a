#include "app/FramePacer.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace
{
constexpr double FallbackRefreshRate = 60.0;
} // namespace

FramePacer::FramePacer(QWidget* pWindow) : QObject(pWindow), Window(pWindow)
{
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    // A coarse timer may fire a few milliseconds late, which at 60 Hz is a quarter of a frame.
    Timer->setTimerType(Qt::PreciseTimer);
    connect(Timer, &QTimer::timeout, this, [this] {
        if (IsActive && Handle != nullptr)
            Handle->requestUpdate();
    });
}

FramePacer::~FramePacer()
{
    if (Handle != nullptr)
        Handle->removeEventFilter(this);
}

double FramePacer::RefreshRate() const
{
    const QScreen* Screen = Window != nullptr ? Window->screen() : nullptr;
    const double Rate = Screen != nullptr ? Screen->refreshRate() : 0.0;
    return Rate >= 1.0 ? Rate : FallbackRefreshRate;
}

qint64 FramePacer::FrameAt(qint64 pNanoseconds, double pHertz)
{
    if (pNanoseconds <= 0 || pHertz <= 0)
        return 0;
    return static_cast<qint64>(std::floor(static_cast<double>(pNanoseconds) * pHertz / 1e9));
}

void FramePacer::Attach()
{
    QWindow* Current = Window != nullptr ? Window->windowHandle() : nullptr;
    if (Current == Handle)
        return;
    if (Handle != nullptr)
        Handle->removeEventFilter(this);
    Handle = Current;
    if (Handle != nullptr)
        Handle->installEventFilter(this);
}

void FramePacer::Start()
{
    Attach();
    if (IsActive)
        return;
    IsActive = true;
    LastFrame = -1;
    Clock.start();
    RequestNextFrame();
}

void FramePacer::Stop()
{
    IsActive = false;
    Timer->stop();
}

void FramePacer::RequestNextFrame()
{
    if (!IsActive)
        return;
    Attach();
    if (Handle == nullptr)
    {
        // Not shown yet: look again in a frame's time.
        Timer->start(static_cast<int>(1000.0 / RefreshRate()));
        return;
    }
    // The next request goes out when the next frame begins, so that the window is not woken for
    // frames of the screen that have passed already.
    const double Hertz = RefreshRate();
    const qint64 Next = LastFrame + 1;
    const qint64 DueAt = static_cast<qint64>(std::ceil(static_cast<double>(Next) * 1e9 / Hertz));
    const qint64 Wait = (DueAt - Clock.nsecsElapsed()) / 1000000;
    if (Wait <= 0)
        Handle->requestUpdate();
    else
        Timer->start(static_cast<int>(Wait));
}

bool FramePacer::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::UpdateRequest || pWatched != Handle || !IsActive)
        return QObject::eventFilter(pWatched, pEvent);
    const qint64 Frame = FrameAt(Clock.nsecsElapsed(), RefreshRate());
    if (Frame != LastFrame)
    {
        LastFrame = Frame;
        Q_EMIT FrameDue(Frame);
    }
    RequestNextFrame();
    // Answered here: the toolkit's answer would repaint the whole window.
    return true;
}
