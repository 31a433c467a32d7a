#pragma once

#include <QObject>

class ConfigDocument;

// Starts a test mode as its key does: the one way in for the panel's buttons and keys, the
// phone's pattern command, the command line's --pattern and the export. It changes the settings
// and says so; the panel follows by showing the test's page, the picture control by starting the
// test.
class TestStarter : public QObject
{
    Q_OBJECT

  public:
    explicit TestStarter(ConfigDocument* pConfig, QObject* pParent = nullptr);

    // False, and nothing changes, for a mode without a picture, and for the measurement patch
    // while no session is open. The patch is shown again without being stored.
    bool Start(int pTestMode);
    // Whether a measurement session is open, so that its patch can be asked for by name.
    void SetSessionOpen(bool pIsOpen) { IsSessionOpen = pIsOpen; }
    // The grid test only runs as its timed test; every other test starts still.
    static bool IsAutoTest(int pTestMode);

  Q_SIGNALS:
    // The document names the new test mode already when this is sent.
    void TestStarted(int pTestMode, bool pIsAuto);

  private:
    ConfigDocument* Config;
    bool IsSessionOpen = false;
};
