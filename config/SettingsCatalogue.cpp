#include "config/SettingsCatalogue.h"

#include "app/PrimaryScreen.h"
#include "config/Language.h"

namespace WindowDefaults
{
int Language()
{
    return LanguageSetting::System();
}
int TestAreaWidth()
{
    return PrimaryScreen::Width();
}
int TestAreaHeight()
{
    return PrimaryScreen::Height();
}
} // namespace WindowDefaults
