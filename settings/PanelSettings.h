#pragma once

#include <QList>
#include <QString>

#include <utility>

class AgingPage;
class ConfigDocument;
class DisplaySettingPage;
class GradientTestPage;
class GrayTestPage;
class GridTestPage;
class MeasurementPage;
class ModuleTestPage;
class PatternPage;
class RemotePanel;
class WallLayoutPage;

// The part of the settings document that the panel's pages and the remote control's window
// hold: read into them and written from them. The panel itself keeps the test mode and the
// language (whose list is on a page).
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
        MeasurementPage* Measurement = nullptr;
    };

    explicit PanelSettings(const Parts& pParts);

    // Without a document, every part shows its defaults.
    void Load(const ConfigDocument* pConfig) const;
    void Save(ConfigDocument* pConfig) const;

    // True when the panel shows every one of these catalogued settings ("Section/Key");
    // otherwise false with a message in pError.
    bool Check(const QList<std::pair<QString, QString>>& pValues, QString* pError) const;
    // Shows a document that changed under the pages, as a later load, with the widgets that
    // depend on others enabled as the pages' own handlers leave them.
    void Reload(const ConfigDocument* pConfig) const;

  private:
    Parts Pages;
};
