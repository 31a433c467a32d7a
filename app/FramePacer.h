#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;
class QWindow;

// Paces an animation by the window system: every frame is asked for with QWindow::requestUpdate,
// which arrives with the display's vertical sync where the platform has it (Wayland) and a few
// milliseconds after the request elsewhere. The frame number follows the time since the start
// and the screen's refresh rate, so a late frame catches up instead of slowing the animation, and
// the timer only wakes the window once per frame of the screen.
//
// Update requests of the window are taken over while pacing: the toolkit would answer each with a
// repaint of the whole window, and the animation repaints only what changed.
class FramePacer : public QObject
{
    Q_OBJECT

  public:
    explicit FramePacer(QWidget* pWindow);
    ~FramePacer() override;

    // Starts at frame 0, or goes on from where it is when it runs already.
    void Start();
    void Stop();
    bool IsRunning() const { return IsActive; }
    // The screen's frames per second, 60 where the screen does not say.
    double RefreshRate() const;
    // The frame due at pNanoseconds after the start, at pHertz frames a second.
    static qint64 FrameAt(qint64 pNanoseconds, double pHertz);

  Q_SIGNALS:
    // A frame of the screen is due; pFrame counts from the start and may skip numbers when the
    // program was held up.
    void FrameDue(qint64 pFrame);

  protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

  private:
    void RequestNextFrame();
    void Attach();

    QPointer<QWidget> Window;
    QPointer<QWindow> Handle;
    QTimer* Timer = nullptr;
    QElapsedTimer Clock;
    qint64 LastFrame = -1;
    bool IsActive = false;
};
