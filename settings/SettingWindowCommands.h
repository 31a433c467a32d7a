#pragma once

#include "config/PanelCommands.h"

class SettingWindow;

// The settings path through the control panel: settings go into the panel's widgets and
// commands press the panel's own buttons, so the panel's rules and its saving hold for them, and
// the panel always shows what the wall shows.
class SettingWindowCommands : public PanelCommands
{
  public:
    explicit SettingWindowCommands(SettingWindow* pPanel);

    bool ApplySettings(const QList<std::pair<QString, QString>>& pValues, QString* pError) override;
    bool RunCommand(const QString& pCommand, const QString& pArgument, QString* pError) override;

  private:
    SettingWindow* Panel = nullptr;
};
