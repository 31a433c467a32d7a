#include "app/MeasurementLink.h"

#include "app/ConnectionNotice.h"
#include "app/PanelAway.h"
#include "app/TestWindow.h"
#include "config/ConfigDocument.h"
#include "control/PictureSettings.h"
#include "control/TestPictureControl.h"
#include "control/TestStarter.h"
#include "pictures/TenBitLevels.h"
#include "screens/ScreenDepth.h"
#include "settings/MeasurementPage.h"
#include "settings/SettingWindow.h"

namespace
{
// A 10-bit picture shown on a screen of 8 bits a colour is rounded once more on its way there;
// a level of more than 10 bits would then be rounded twice (a 16-bit 129 to 2, then to 0 instead
// of 1). There the 10-bit level is the one that narrows to the value's own 8-bit rounding.
quint32 TenBitPixelOf(const PatchColor& pColor, bool pIsScreenEightBits)
{
    const auto Level = [pIsScreenEightBits, &pColor](int pValue) {
        return pIsScreenEightBits ? TenBitLevels::FromEight(PatchColor::To8Bit(pValue, pColor.Bits))
                                  : TenBitLevels::FromBits(pValue, pColor.Bits);
    };
    return TenBitLevels::Pixel(Level(pColor.Red), Level(pColor.Green), Level(pColor.Blue));
}

QColor ColorOf(const PatchColor& pColor)
{
    return QColor(PatchColor::To8Bit(pColor.Red, pColor.Bits), PatchColor::To8Bit(pColor.Green, pColor.Bits),
                  PatchColor::To8Bit(pColor.Blue, pColor.Bits));
}
} // namespace

MeasurementLink::MeasurementLink(TestWindow* pDisplayWindow, ConnectionNotice* pNotice, PanelAway* pAway,
                                 QObject* pParent)
    : QObject(pParent), DisplayWindow(pDisplayWindow), Notice(pNotice), Away(pAway),
      Session(new MeasurementSession(this))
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
    if (Session->Start(pSource))
        DisplayWindow->GetSettingPanel()->GetMeasurementPage()->ShowRunSource(pSource.Protocol, pSource.Host,
                                                                              pSource.Port);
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
    // Patches are placed in the area as the wall shows it, which a stored area larger than the
    // screen is clipped to.
    Session->SetArea(PictureSettings::ShownArea(*DisplayWindow->GetConfig()).size());
}

void MeasurementLink::SessionEvent(bool pIsOpen)
{
    TestPictureControl* Control = DisplayWindow->GetPictureControl();
    DisplayWindow->GetSettingPanel()->GetTestStarter()->SetSessionOpen(pIsOpen);
    if (pIsOpen)
        Control->OpenPatchSession(tr("Measuring: waiting for the first patch"));
    else
        Control->ClosePatchSession();
    StateEvent();
    if (!pIsOpen)
    {
        DisplayWindow->GetSettingPanel()->GetMeasurementPage()->ShowPatch(QString());
        DisplayWindow->GetSettingPanel()->GetMeasurementPage()->EndRunSource();
    }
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
    const bool IsScreenEightBits = ScreenDepth::BitsPerColour(DisplayWindow->screen()) < 10;
    for (const PatchShape& Shape : pPatch.Shapes)
    {
        Shapes.append({Shape.Area, ColorOf(Shape.Color)});
        TenBitShapes.append(TenBitPixelOf(Shape.Color, IsScreenEightBits));
    }
    DisplayWindow->GetPictureControl()->ShowPatch(ColorOf(pPatch.Background), Shapes,
                                                  TenBitPixelOf(pPatch.Background, IsScreenEightBits),
                                                  TenBitShapes);
    DisplayWindow->GetSettingPanel()->GetMeasurementPage()->ShowPatch(MeasurementSession::Describe(pPatch));
}

void MeasurementLink::PatchShownEvent(bool pIsShown)
{
    // The pairing code would stand between the meter and the patch.
    if (Notice != nullptr)
        Notice->SetSuppressed(pIsShown);
    if (Away != nullptr)
        Away->SetReason(PanelAway::Patch, pIsShown);
}
