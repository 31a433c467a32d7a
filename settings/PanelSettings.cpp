/*
 * Passes one document through all registered parts in two rounds. Each part first loads or saves
 * its own settings, and only then does any part follow the document, so what it shows of another
 * part's settings is already up to date, whatever the order of registration.
 */
#include "settings/PanelSettings.h"

#include "control/SettingsRules.h"
#include "settings/PanelPart.h"

PanelSettings::PanelSettings(QList<PanelPart*> pParts) : Parts(std::move(pParts)) {}

void PanelSettings::Load(const ConfigDocument* pConfig) const
{
    for (PanelPart* Part : Parts)
        Part->LoadSettings(pConfig);
    for (PanelPart* Part : Parts)
        Part->FollowDocument(pConfig);
}

void PanelSettings::Save(ConfigDocument* pConfig) const
{
    for (PanelPart* Part : Parts)
        Part->SaveSettings(pConfig);
    for (PanelPart* Part : Parts)
        Part->FollowDocument(pConfig);
}

bool PanelSettings::Check(const QList<std::pair<QString, QString>>& pValues, QString* pError) const
{
    // Only the names are checked, not the values; the first refused name ends the search and is
    // the one reported.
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
    for (PanelPart* Part : Parts)
        Part->UpdateEnabledState();
}
