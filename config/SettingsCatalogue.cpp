#include "config/SettingsCatalogue.h"

#include "app/screens/WallScreen.h"
#include "config/Language.h"

namespace WindowDefaults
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
} // namespace WindowDefaults
