/*
 * Works out at each call the defaults that depend on the running system and so cannot be
 * constants.
 */
#include "config/SettingsCatalogue.h"

#include "config/Language.h"
#include "screens/WallScreen.h"

namespace PanelDefaults
{
int Language()
{
    return LanguageSetting::System();
}
int TestAreaWidth()
{
    return WallScreen::Width();
}
int TestAreaHeight()
{
    return WallScreen::Height();
}
} // namespace PanelDefaults
