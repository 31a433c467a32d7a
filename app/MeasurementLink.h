#pragma once

#include "measure/MeasurementSession.h"

#include <QObject>

class ConnectionNotice;
class PanelAway;
class TestWindow;

// The measurement session among the rest of the program: it opens the session the settings or
// the command line name, puts each patch on the wall, tells the panel's page, the phone and the
// operator's screen what goes on, and keeps the panel out of the meter's way.
class MeasurementLink : public QObject
{
    Q_OBJECT

  public:
    // Opens the session the settings name, when the event loop runs, unless the command line
    // named one before.
    MeasurementLink(TestWindow* pDisplayWindow, ConnectionNotice* pNotice, PanelAway* pAway,
                    QObject* pParent = nullptr);

    // The command line's measurement program: for this run, in place of the stored one; the file
    // keeps its own.
    void StartForRun(const PatternSource& pSource);
    MeasurementSession* GetSession() const { return Session; }

  private:
    void StartStored(const PatternSource& pSource);
    void ConnectEvent();
    void DisconnectEvent();
    void SessionEvent(bool pIsOpen);
    void StateEvent();
    void PatchEvent(const Patch& pPatch);
    void PatchShownEvent(bool pIsShown);
    // The size of the test area the next patch is measured in.
    void FollowArea();

    TestWindow* DisplayWindow = nullptr;
    ConnectionNotice* Notice = nullptr;
    PanelAway* Away = nullptr;
    MeasurementSession* Session = nullptr;
    // The command line named this run's measurement program.
    bool IsRunSession = false;
};
