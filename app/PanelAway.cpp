#include "app/PanelAway.h"

#include "app/TestWindow.h"
#include "control/PictureSettings.h"
#include "screens/ScreenScale.h"
#include "screens/WallScreen.h"
#include "settings/SettingWindow.h"

#include <QEvent>
#include <QTimer>

PanelAway::PanelAway(TestWindow* pDisplayWindow, QObject* pParent)
    : QObject(pParent), DisplayWindow(pDisplayWindow)
{
    DisplayWindow->GetSettingPanel()->installEventFilter(this);
}

void PanelAway::SetReason(Reason pReason, bool pIsOn)
{
    const int Before = Reasons;
    Reasons = pIsOn ? Reasons | pReason : Reasons & ~pReason;
    if (Reasons == Before)
        return;
    if (Reasons == 0)
    {
        IsKeptAway = false;
        if (IsHidden)
            DisplayWindow->GetSettingPanel()->show();
        IsHidden = false;
        return;
    }
    if (Before != 0)
        return;
    IsKeptAway = false;
    // Once the windows stand where they go: the panel may not be placed yet at the start.
    QTimer::singleShot(0, this, &PanelAway::KeepAway);
}

bool PanelAway::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Show && Reasons != 0)
    {
        if (IsKeptAway)
            IsHidden = false;
        else
            QTimer::singleShot(0, this, &PanelAway::KeepAway);
    }
    return QObject::eventFilter(pWatched, pEvent);
}

void PanelAway::KeepAway()
{
    SettingWindow* Panel = DisplayWindow->GetSettingPanel();
    if (IsKeptAway || Reasons == 0 || !Panel->isVisible())
        return;
    // With a screen of the operator's own the panel goes there and covers nothing of the wall:
    // decided by the screens, not by where the panel happens to stand before it is placed, which
    // Wayland does not even tell.
    if (WallScreen::OperatorScreen() != WallScreen::Screen())
        return;
    const QRect Area = PictureSettings::ShownArea(*DisplayWindow->GetConfig());
    const int Ratio = ScreenScale::PixelRatio(DisplayWindow->screen());
    const QRect AreaOnScreen(DisplayWindow->mapToGlobal(QPoint(Area.x() / Ratio, Area.y() / Ratio)),
                             QSize((Area.width() + Ratio - 1) / Ratio, (Area.height() + Ratio - 1) / Ratio));
    if (Panel->frameGeometry().intersects(AreaOnScreen))
    {
        IsKeptAway = true;
        IsHidden = true;
        Panel->hide();
    }
}
