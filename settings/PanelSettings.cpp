#include "settings/PanelSettings.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/SettingsRules.h"
#include "settings/AgingPage.h"
#include "settings/DisplaySettingPage.h"
#include "settings/GradientTestPage.h"
#include "settings/GrayTestPage.h"
#include "settings/GridTestPage.h"
#include "settings/MeasurementPage.h"
#include "settings/ModuleTestPage.h"
#include "settings/PatternPage.h"
#include "settings/RemotePanel.h"
#include "settings/WallLayoutPage.h"

PanelSettings::PanelSettings(const Parts& pParts) : Pages(pParts) {}

void PanelSettings::Load(const ConfigDocument* pConfig) const
{
    Pages.Display->LoadSettings(pConfig);
    Pages.Gray->LoadSettings(pConfig);
    Pages.Gradient->LoadSettings(pConfig);
    Pages.Module->LoadSettings(pConfig);
    Pages.Wall->LoadSettings(pConfig);
    Pages.Wall->ShowModuleSize(Pages.Module->ModuleWidth(), Pages.Module->ModuleHeight());
    Pages.Grid->LoadSettings(pConfig);

    Pages.Remote->SetServerEnabled(
        pConfig == nullptr
            ? SettingDefaults::IsRemoteEnabled
            : pConfig->GetBool(Sections::RemoteControl, Keys::IsEnabled, SettingDefaults::IsRemoteEnabled));
    // A stored port that is no port reads as the default, as the remote control takes it; the box
    // would otherwise show, and the save that completes the document keep, its nearest end.
    int BadPort = -1;
    Pages.Remote->SetPort(SettingsRules::RemotePort(pConfig, &BadPort));
    if (BadPort != -1)
        SettingsRules::ReportBadPort(BadPort);
    Pages.Pattern->LoadSettings(pConfig);
    Pages.Aging->LoadSettings(pConfig);
    Pages.Measurement->LoadSettings(pConfig);
}

void PanelSettings::Save(ConfigDocument* pConfig) const
{
    Pages.Display->SaveSettings(pConfig);
    Pages.Gray->SaveSettings(pConfig);
    Pages.Gradient->SaveSettings(pConfig);
    Pages.Module->SaveSettings(pConfig);
    Pages.Wall->SaveSettings(pConfig);
    Pages.Grid->SaveSettings(pConfig);
    pConfig->SetBool(Sections::RemoteControl, Keys::IsEnabled, Pages.Remote->IsServerEnabled());
    pConfig->SetInt(Sections::RemoteControl, Keys::Port, Pages.Remote->GetPort());
    Pages.Pattern->SaveSettings(pConfig);
    Pages.Aging->SaveSettings(pConfig);
    Pages.Measurement->SaveSettings(pConfig);
}

bool PanelSettings::Check(const QList<std::pair<QString, QString>>& pValues, QString* pError) const
{
    for (const auto& Value : pValues)
    {
        if (!SettingsRules::IsPanelSetting(Value.first))
        {
            if (pError != nullptr)
                *pError = QStringLiteral("%1 cannot be set from outside the panel.").arg(Value.first);
            return false;
        }
    }
    return true;
}

void PanelSettings::Reload(const ConfigDocument* pConfig) const
{
    Load(pConfig);
    // What the pages' handlers do besides saving: the enabled state of dependent widgets.
    Pages.Gray->UpdateEnabledState();
    Pages.Module->UpdateEnabledState();
    Pages.Grid->UpdateEnabledState();
}
