#pragma once

class ConfigDocument;

// What the panel asks of each of its parts, the pages and the remote control's window alike: show
// their settings from the document, write them back, follow a language switch. A part that shows
// something of another part's settings reads it from the document when it follows it, never from
// the other part's widgets.
class PanelPart
{
  public:
    virtual ~PanelPart() = default;

    // Shows the stored settings; without a document, the part's defaults.
    virtual void LoadSettings(const ConfigDocument* pConfig) = 0;
    virtual void SaveSettings(ConfigDocument* pConfig) const = 0;
    virtual void RetranslateTexts() = 0;
    // After every load and every save of the whole document: what the part shows of settings that
    // others hold.
    virtual void FollowDocument(const ConfigDocument* pConfig);
    // After a document changed under the parts: the widgets that depend on others, enabled as the
    // part's own handlers leave them.
    virtual void UpdateEnabledState();
};
