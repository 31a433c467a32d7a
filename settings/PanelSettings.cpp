#include "settings/PanelSettings.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "config/SettingsTable.h"
#include "control/SettingsRules.h"
#include "settings/AgingPage.h"
#include "settings/DisplaySettingPage.h"
#include "settings/GradientTestPage.h"
#include "settings/GrayTestPage.h"
#include "settings/GridTestPage.h"
#include "settings/ModuleTestPage.h"
#include "settings/PatternPage.h"
#include "settings/RemotePanel.h"
#include "settings/WallLayoutPage.h"

namespace
{
QString PathOf(const QString& pSection, const QString& pKey)
{
    return pSection + QLatin1Char('/') + pKey;
}

const QString& TestModePath()
{
    static const QString Path = PathOf(Sections::GlobalSetting, Keys::TestMode);
    return Path;
}

bool IsTrue(const QString& pText)
{
    return pText == QLatin1String("true");
}

// The settings whose widgets live on the later tests' pages and the wall layout's page. Those
// pages read and check their values only through their own loading, so a value from outside
// reaches them the same way.
bool IsLoadedSetting(const QString& pPath)
{
    static const QStringList PageSections = {Sections::MovingLineTest, Sections::CheckerTest,
                                             Sections::ColorBarTest, Sections::LowGrayTest,
                                             Sections::AgingTest};
    static const QStringList WallLayoutKeys = {PathOf(Sections::ModuleTest, Keys::NumberingMode),
                                               PathOf(Sections::ModuleTest, Keys::IsColumnOrder),
                                               PathOf(Sections::ModuleTest, Keys::IsSerpentine),
                                               PathOf(Sections::ModuleTest, Keys::ModulesPerPort),
                                               PathOf(Sections::ModuleTest, Keys::IsPathDisplay),
                                               PathOf(Sections::ModuleTest, Keys::IsOrientationMark)};
    const SettingEntry* Entry = SettingsTable::Find(pPath);
    return Entry != nullptr && (PageSections.contains(Entry->Section) || WallLayoutKeys.contains(pPath));
}
} // namespace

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
}

SettingsPage::SetterTable PanelSettings::Setters() const
{
    // Every catalogued setting the operator can change on a page, with the widget that holds it.
    // Values that a page cannot show (a gray colour 4) end as the page's loading shows them.
    RemotePanel* Remote = Pages.Remote;
    DisplaySettingPage* Display = Pages.Display;
    SettingsPage::SetterTable Table = {
        // The language's list is on the Display Setting page.
        {PathOf(Sections::GlobalSetting, Keys::Language),
         [Display](const QString& pText) { Display->ShowLanguage(pText.toInt()); }},
        {PathOf(Sections::RemoteControl, Keys::IsEnabled),
         [Remote](const QString& pText) { Remote->SetServerEnabled(IsTrue(pText)); }},
        {PathOf(Sections::RemoteControl, Keys::Port),
         [Remote](const QString& pText) { Remote->SetPort(pText.toInt()); }},
    };
    Pages.Display->AddSetters(Table);
    Pages.Gray->AddSetters(Table);
    Pages.Gradient->AddSetters(Table);
    Pages.Module->AddSetters(Table);
    Pages.Grid->AddSetters(Table);
    return Table;
}

bool PanelSettings::Check(const QList<std::pair<QString, QString>>& pValues, QString* pError) const
{
    const SettingsPage::SetterTable Table = Setters();
    for (const auto& Value : pValues)
    {
        if (Value.first != TestModePath() && !Table.contains(Value.first) && !IsLoadedSetting(Value.first))
        {
            if (pError != nullptr)
                *pError = QStringLiteral("%1 cannot be set from outside the panel.").arg(Value.first);
            return false;
        }
    }
    return true;
}

void PanelSettings::Apply(const QList<std::pair<QString, QString>>& pValues, const ConfigDocument& pStored,
                          int* pTestMode) const
{
    const SettingsPage::SetterTable Table = Setters();
    bool IsForLoadedPages = false;
    for (const auto& Value : pValues)
    {
        if (Value.first == TestModePath())
            *pTestMode = Value.second.toInt();
        else if (Table.contains(Value.first))
            Table.value(Value.first)(Value.second);
        else
            IsForLoadedPages = true;
    }
    if (IsForLoadedPages)
    {
        // The stored document with the new values over it, loaded by the pages as at start-up.
        ConfigDocument Scratch;
        const ConfigDocument::SectionMap& Stored = pStored.Sections();
        for (auto Section = Stored.cbegin(); Section != Stored.cend(); ++Section)
        {
            for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
                Scratch.SetString(Section.key(), Key.key(), Key.value());
        }
        Scratch.SetInt(Sections::GlobalSetting, Keys::TestMode, *pTestMode);
        for (const auto& Value : pValues)
        {
            if (Value.first == TestModePath() || Table.contains(Value.first))
                continue;
            const QString Section = Value.first.section(QLatin1Char('/'), 0, 0);
            const QString Key = Value.first.section(QLatin1Char('/'), 1);
            // The document spells switches its own way.
            if (SettingsTable::Find(Value.first)->Type == SettingEntry::Kind::Bool)
                Scratch.SetBool(Section, Key, IsTrue(Value.second));
            else
                Scratch.SetString(Section, Key, Value.second);
        }
        Pages.Pattern->LoadSettings(&Scratch);
        Pages.Aging->LoadSettings(&Scratch);
        Pages.Wall->LoadSettings(&Scratch);
    }

    // What the pages' handlers do besides saving: the enabled state of dependent widgets.
    Pages.Gray->UpdateEnabledState();
    Pages.Module->UpdateEnabledState();
    Pages.Grid->UpdateEnabledState();
}
