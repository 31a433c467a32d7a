#pragma once

#include "settings/SettingsPage.h"

#include <QList>

#include <utility>

class AgingPage;
class ConfigDocument;
class DisplaySettingPage;
class GradientTestPage;
class GrayTestPage;
class GridTestPage;
class ModuleTestPage;
class PatternPage;
class RemotePanel;
class WallLayoutPage;

// The part of the settings document that the panel's pages and the remote control's window
// hold: read into them, written from them, and the phone's values set in them as if the operator
// had. The panel itself keeps the test mode and the language (whose list is on a page).
class PanelSettings
{
  public:
    struct Parts
    {
        DisplaySettingPage* Display = nullptr;
        GrayTestPage* Gray = nullptr;
        GradientTestPage* Gradient = nullptr;
        ModuleTestPage* Module = nullptr;
        WallLayoutPage* Wall = nullptr;
        GridTestPage* Grid = nullptr;
        RemotePanel* Remote = nullptr;
        PatternPage* Pattern = nullptr;
        AgingPage* Aging = nullptr;
    };

    explicit PanelSettings(const Parts& pParts);

    // Without a document, every part shows its defaults.
    void Load(const ConfigDocument* pConfig) const;
    void Save(ConfigDocument* pConfig) const;

    // True when the panel or one of its parts shows every one of these catalogued settings
    // ("Section/Key"); otherwise false with a message in pError.
    bool Check(const QList<std::pair<QString, QString>>& pValues, QString* pError) const;
    // Sets checked values in the widgets as if the operator had, and the test mode in
    // pTestMode. The pages that check their values only through their own loading load
    // pStored with the new values over it.
    void Apply(const QList<std::pair<QString, QString>>& pValues, const ConfigDocument& pStored,
               int* pTestMode) const;

  private:
    // The setters of every value but the test mode, which the panel keeps.
    SettingsPage::SetterTable Setters() const;

    Parts Pages;
};
