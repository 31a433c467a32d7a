#pragma once

#include <QObject>
#include <QString>

class QScreen;
class QWidget;
class TestWindow;

// Puts the display window on the wall's screen and the panel on the operator's screen, and puts
// them back whenever screens are added, removed, moved or change their mode. It only places
// windows: which screen is which comes from screens/.
class WindowPlacement : public QObject
{
    Q_OBJECT

  public:
    WindowPlacement(TestWindow* pWall, QWidget* pPanel);

    // Shows the display window on the wall's screen for the first time.
    void ShowWall();
    // Places both windows for the screens as they are now.
    void Place();
    void PlacePanel();

  protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

  private:
    void WatchScreen(QScreen* pScreen);
    void ScreensChangedEvent();
    void PlaceWall();
    void UpdateNotice();
    void PreparePanelShowing();
    void KeepPanelInSight();

    TestWindow* Wall = nullptr;
    QWidget* Panel = nullptr;
    // The chosen screen that was missing at the last placement, to say when it comes back.
    QString MissingName;
};
