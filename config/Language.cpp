#include "config/Language.h"

namespace LanguageSetting
{
int FromLocale(QLocale::Language pLanguage)
{
    if (pLanguage == QLocale::Chinese)
        return Chinese;
    if (pLanguage == QLocale::English)
        return English;
    const int Number = static_cast<int>(pLanguage);
    // Qt 6 gives two other languages the numbers that mean Chinese and English in the file.
    if (Number == Chinese || Number == English)
        return static_cast<int>(QLocale::AnyLanguage);
    return Number;
}

int System()
{
    return FromLocale(QLocale::system().language());
}
} // namespace LanguageSetting
