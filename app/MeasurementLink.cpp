#include "app/MeasurementLink.h"

#include "app/ConnectionNotice.h"
#include "app/TestWindow.h"
#include "config/ConfigDocument.h"
#include "control/PictureSettings.h"
#include "control/TestPictureControl.h"
#include "control/TestStarter.h"
#include "pictures/TenBitLevels.h"
#include "screens/ScreenScale.h"
#include "settings/MeasurementPage.h"
#include "settings/SettingWindow.h"

#include <QEvent>
#include <QRect>
#include <QTimer>

namespace
{
quint32 TenBitPixelOf(const PatchColor& pColor)
{
    return TenBitLevels::Pixel(TenBitLevels::FromBits(pColor.Red, pColor.Bits),
                               TenBitLevels::FromBits(pColor.Green, pColor.Bits),
                               TenBitLevels::FromBits(pColor.Blue, pColor.Bits));
}

QColor ColorOf(const PatchColor& pColor)
{
    return QColor(PatchColor::To8Bit(pColor.Red, pColor.Bits), PatchColor::To8Bit(pColor.Green, pColor.Bits),
                  PatchColor::To8Bit(pColor.Blue, pColor.Bits));
}
} // namespace

MeasurementLink::MeasurementLink(TestWindow* pDisplayWindow, ConnectionNotice* pNotice, QObject* pParent)
    : QObject(pParent), DisplayWindow(pDisplayWindow), Notice(pNotice), Session(new MeasurementSession(this))
{
    SettingWindow* Panel = DisplayWindow->GetSettingPanel();
    MeasurementPage* Page = Panel->GetMeasurementPage();
    TestPictureControl* Control = DisplayWindow->GetPictureControl();
    connect(Page, &MeasurementPage::ConnectRequested, this, &MeasurementLink::ConnectEvent);
    connect(Page, &MeasurementPage::DisconnectRequested, this, &MeasurementLink::DisconnectEvent);
    connect(Session, &MeasurementSession::SessionChanged, this, &MeasurementLink::SessionEvent);
    connect(Session, &MeasurementSession::StateChanged, this, &MeasurementLink::StateEvent);
    connect(Session, &MeasurementSession::PatchReceived, this, &MeasurementLink::PatchEvent);
    connect(Control, &TestPictureControl::PatchShownChanged, this, &MeasurementLink::PatchShownEvent);
    Panel->installEventFilter(this);
    // The area may change on the panel while the session runs; the tick follows it.
    connect(Control, &TestPictureControl::DrawTestPicture, this, [this] {
        if (Session->IsOpen())
            FollowArea();
    });

    const PatternSource Stored = PatternSource::Read(DisplayWindow->GetConfig());
    // Started once the program is built: a session of the command line, given after this,
    // replaces the stored one for the run, which is then never connected to.
    if (Stored.IsOn())
        QMetaObject::invokeMethod(
            this, [this, Stored] { StartStored(Stored); }, Qt::QueuedConnection);
}

void MeasurementLink::StartStored(const PatternSource& pSource)
{
    if (IsRunSession)
        return;
    FollowArea();
    Session->Start(pSource);
}

void MeasurementLink::StartForRun(const PatternSource& pSource)
{
    IsRunSession = true;
    FollowArea();
    Session->Start(pSource);
}

void MeasurementLink::ConnectEvent()
{
    // The page saved the protocol, host and port already.
    const PatternSource Stored = PatternSource::Read(DisplayWindow->GetConfig());
    if (!Stored.IsOn())
    {
        DisplayWindow->GetSettingPanel()->GetMeasurementPage()->ShowSession(QString(),
                                                                            QStringLiteral("nohost"));
        return;
    }
    FollowArea();
    Session->Start(Stored);
}

void MeasurementLink::DisconnectEvent()
{
    Session->Stop();
}

void MeasurementLink::FollowArea()
{
    const TestArea Area = PictureSettings::ReadArea(*DisplayWindow->GetConfig());
    Session->SetArea(QSize(Area.Width, Area.Height));
}

void MeasurementLink::SessionEvent(bool pIsOpen)
{
    TestPictureControl* Control = DisplayWindow->GetPictureControl();
    DisplayWindow->GetSettingPanel()->GetTestStarter()->SetSessionOpen(pIsOpen);
    if (pIsOpen)
        Control->OpenPatchSession();
    else
        Control->ClosePatchSession();
    StateEvent();
    if (!pIsOpen)
        DisplayWindow->GetSettingPanel()->GetMeasurementPage()->ShowPatch(QString());
}

void MeasurementLink::StateEvent()
{
    DisplayWindow->GetSettingPanel()->GetMeasurementPage()->ShowSession(
        Session->IsOpen() ? Session->Source().Url() : QString(),
        MeasurementSession::StateName(Session->GetState()));
}

void MeasurementLink::PatchEvent(const Patch& pPatch)
{
    QList<PatchTestPicture::Shape> Shapes;
    QList<quint32> TenBitShapes;
    for (const PatchShape& Shape : pPatch.Shapes)
    {
        Shapes.append({Shape.Area, ColorOf(Shape.Color)});
        TenBitShapes.append(TenBitPixelOf(Shape.Color));
    }
    DisplayWindow->GetPictureControl()->ShowPatch(ColorOf(pPatch.Background), Shapes,
                                                  TenBitPixelOf(pPatch.Background), TenBitShapes);
    DisplayWindow->GetSettingPanel()->GetMeasurementPage()->ShowPatch(MeasurementSession::Describe(pPatch));
}

void MeasurementLink::PatchShownEvent(bool pIsShown)
{
    // The pairing code would stand between the meter and the patch.
    if (Notice != nullptr)
        Notice->SetSuppressed(pIsShown);
    IsPanelKeptAway = false;
    if (!pIsShown)
    {
        if (IsPanelHidden)
            DisplayWindow->GetSettingPanel()->show();
        IsPanelHidden = false;
        return;
    }
    // Once the windows stand where they go: the panel may not be placed yet at the start.
    QTimer::singleShot(0, this, &MeasurementLink::KeepPanelAway);
}

bool MeasurementLink::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Show && DisplayWindow->GetPictureControl()->IsPatchShown())
    {
        if (IsPanelKeptAway)
            IsPanelHidden = false;
        else
            QTimer::singleShot(0, this, &MeasurementLink::KeepPanelAway);
    }
    return QObject::eventFilter(pWatched, pEvent);
}

void MeasurementLink::KeepPanelAway()
{
    SettingWindow* Panel = DisplayWindow->GetSettingPanel();
    if (IsPanelKeptAway || !Panel->isVisible() || !DisplayWindow->GetPictureControl()->IsPatchShown())
        return;
    // Where the panel covers part of the test area on the wall's screen, the meter would read the
    // panel; on the operator's own screen it stays and shows the state.
    const TestArea Area = PictureSettings::ReadArea(*DisplayWindow->GetConfig());
    const int Ratio = ScreenScale::PixelRatio(DisplayWindow->screen());
    const QRect AreaOnScreen(DisplayWindow->mapToGlobal(QPoint(Area.X / Ratio, Area.Y / Ratio)),
                             QSize((Area.Width + Ratio - 1) / Ratio, (Area.Height + Ratio - 1) / Ratio));
    if (Panel->frameGeometry().intersects(AreaOnScreen))
    {
        IsPanelKeptAway = true;
        IsPanelHidden = true;
        Panel->hide();
    }
}
