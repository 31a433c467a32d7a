#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class QScreen;
class QWidget;

// Puts the display window on the wall's screen and the panel on the operator's screen, and puts
// them back whenever screens are added, removed, moved or change their mode. It only places
// plain windows: which screen is which comes from screens/, and what the windows make of a new
// screen or a lost one is for whoever listens to its signals.
class WindowPlacement : public QObject
{
    Q_OBJECT

  public:
    WindowPlacement(QWidget* pDisplayWindow, QWidget* pPanel, QObject* pParent);

    // Where the panel's frame goes on a screen: its bottom-left corner.
    static QPoint PanelPosition(const QScreen* pScreen);

    // Shows the display window on the wall's screen for the first time.
    void ShowWall();
    // Places both windows for the screens as they are now.
    void Place();
    void PlacePanel();

  Q_SIGNALS:
    // The wall's window is about to be placed on the wall's screen, which may have another size.
    void WallPlacing();
    // A sentence for the operator about the chosen screen: lost, with the screen the pattern is
    // on meanwhile; empty once it is back.
    void ScreenNotice(const QString& pText);

  protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

  private:
    void WatchScreen(QScreen* pScreen);
    void ScreensChangedEvent();
    void PlaceWall();
    void UpdateNotice();
    void PreparePanelShowing();
    void KeepPanelInSight();

    QWidget* DisplayWindow = nullptr;
    QWidget* Panel = nullptr;
    // The chosen screen that was missing at the last placement, to say when it comes back.
    QString MissingName;
};
