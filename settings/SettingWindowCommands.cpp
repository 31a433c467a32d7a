#include "settings/SettingWindowCommands.h"

#include "control/PatternNames.h"
#include "control/TestModeTable.h"
#include "control/TestStarter.h"
#include "settings/SettingWindow.h"

#include <QHash>

#include <functional>

namespace
{
void SetError(QString* pError, const QString& pMessage)
{
    if (pError != nullptr)
        *pError = pMessage;
}
} // namespace

SettingWindowCommands::SettingWindowCommands(SettingWindow* pPanel) : Panel(pPanel) {}

bool SettingWindowCommands::ApplySettings(const QList<std::pair<QString, QString>>& pValues, QString* pError)
{
    return Panel->ApplySettings(pValues, pError);
}

bool SettingWindowCommands::RunCommand(const QString& pCommand, const QString& pArgument, QString* pError)
{
    using Slot = void (SettingWindow::*)();
    if (pCommand == QLatin1String("pattern"))
    {
        // The pictures' own buttons: the grid starts as a timed test there, as it does on the panel.
        const int Mode = PatternNames::TestModeOf(pArgument);
        if (Mode >= 0 && Panel->GetTestStarter()->Start(Mode))
            return true;
        // A mode that is never stored is the measurement program's to show.
        const TestModeRow* Row = TestModeTable::Find(Mode);
        if (Row != nullptr && !Row->IsStored)
        {
            SetError(pError,
                     QStringLiteral("No measurement program is connected; \"patch\" shows its patches."));
            return false;
        }
        SetError(pError, QStringLiteral("Unknown pattern \"%1\". Known: %2.")
                             .arg(pArgument, PatternNames::All().join(QStringLiteral(", "))));
        return false;
    }

    static const QHash<QString, Slot> Commands = {
        // Brightness steps are the Up and Down keys: they act on the gray test only.
        {QStringLiteral("bright-up"), &SettingWindow::ShortcutKeyUpEvent},
        {QStringLiteral("bright-down"), &SettingWindow::ShortcutKeyDownEvent},
        {QStringLiteral("auto-start"), &SettingWindow::GrayAutoTestStartButtonEvent},
        {QStringLiteral("auto-stop"), &SettingWindow::GrayAutoTestEndButtonEvent},
        // The aging page's Start and Stop: the stored program runs as when the operator starts it.
        {QStringLiteral("aging-start"), &SettingWindow::AgingStartButtonEvent},
        {QStringLiteral("aging-stop"), &SettingWindow::AgingStopButtonEvent},
    };
    if (const Slot Button = Commands.value(pCommand, nullptr))
    {
        (Panel->*Button)();
        return true;
    }
    if (pCommand == QLatin1String("panel-show"))
    {
        Panel->show();
        return true;
    }
    if (pCommand == QLatin1String("panel-hide"))
    {
        Panel->hide();
        return true;
    }
    SetError(pError, QStringLiteral("Unknown command \"%1\".").arg(pCommand));
    return false;
}
