/*
 * Checks a requested mode against the test mode table, stores it in the settings if its row
 * allows, then signals the start as still or timed.
 */
#include "control/TestStarter.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/TestModeTable.h"

TestStarter::TestStarter(ConfigDocument* pConfig, QObject* pParent) : QObject(pParent), Config(pConfig) {}

bool TestStarter::Start(int pTestMode)
{
    const TestModeRow* Row = TestModeTable::Find(pTestMode);
    if (Row == nullptr || (!Row->IsStored && !IsSessionOpen))
        return false;
    // A session-only mode skips the write, so the stored test stays; the signal still goes out.
    if (Config != nullptr && Row->IsStored)
    {
        Config->SetInt(Sections::GlobalSetting, Keys::TestMode, pTestMode);
        // The picture control paints the new test's still picture anew.
        Config->SetBool(Sections::GlobalSetting, Keys::IsAllFlash, true);
    }
    Q_EMIT TestStarted(pTestMode, IsAutoTest(pTestMode));
    return true;
}

bool TestStarter::IsAutoTest(int pTestMode)
{
    // The picture control's still path draws nothing for the grid.
    return pTestMode == TestModes::Grid;
}
