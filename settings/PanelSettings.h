#pragma once

#include <QList>
#include <QString>

#include <utility>

class ConfigDocument;
class PanelPart;

// The part of the settings document that the panel's parts hold: read into them and written from
// them, in the order they were registered. The panel itself keeps the test mode and the language
// (whose list is on a page).
class PanelSettings
{
  public:
    explicit PanelSettings(QList<PanelPart*> pParts);

    // Without a document, every part shows its defaults.
    void Load(const ConfigDocument* pConfig) const;
    void Save(ConfigDocument* pConfig) const;

    // True when the panel shows every one of these catalogued settings ("Section/Key");
    // otherwise false with a message in pError.
    bool Check(const QList<std::pair<QString, QString>>& pValues, QString* pError) const;
    // Shows a document that changed under the parts, as a later load, with the widgets that
    // depend on others enabled as the parts' own handlers leave them.
    void Reload(const ConfigDocument* pConfig) const;

  private:
    QList<PanelPart*> Parts;
};
