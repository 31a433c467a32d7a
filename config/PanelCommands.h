#pragma once

#include <QList>
#include <QString>

#include <utility>

// What a tool outside the panel may do to the settings: the same things the operator does on the
// panel, under the panel's rules and saved the panel's way. Such tools read the settings from the
// document the panel saves and change them only through here.
class PanelCommands
{
  public:
    virtual ~PanelCommands() = default;

    // Sets the settings given as "Section/Key" and a value SettingsTable accepted, all of them or,
    // with a message in pError, none.
    virtual bool ApplySettings(const QList<std::pair<QString, QString>>& pValues, QString* pError) = 0;
    // Runs one of the remote interface's commands ("pattern" with a test mode name, "bright-up",
    // ...); false with a message in pError when it is unknown or not available.
    virtual bool RunCommand(const QString& pCommand, const QString& pArgument, QString* pError) = 0;
};
