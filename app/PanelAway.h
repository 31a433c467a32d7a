#pragma once

#include <QObject>

class TestWindow;

// Keeps the panel off the test area on the wall's screen while nothing else may stand on the
// wall: a measurement patch that a meter reads, or an aging run whose LEDs must all age under the
// pattern alone. On the operator's own screen the panel stays. The operator's F8 brings it back,
// and it then stays until the reason ends; when the last reason ends, a panel that was put away
// comes back.
class PanelAway : public QObject
{
    Q_OBJECT

  public:
    enum Reason
    {
        Patch = 1,
        Aging = 2
    };

    PanelAway(TestWindow* pDisplayWindow, QObject* pParent = nullptr);

    void SetReason(Reason pReason, bool pIsOn);
    bool IsPanelHidden() const { return IsHidden; }

  protected:
    // The panel's showing: at the start, or the operator's F8 to have it back.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

  private:
    // Hides the panel where it covers the test area on the wall's screen.
    void KeepAway();

    TestWindow* DisplayWindow = nullptr;
    int Reasons = 0;
    // The panel went out of the way, and comes back when the last reason goes.
    bool IsHidden = false;
    // The panel was put out of the way for the reasons now standing; shown again, the operator
    // wants it.
    bool IsKeptAway = false;
};
