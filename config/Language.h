#pragma once

#include <QLocale>

// "GlobalSetting" / "Language" holds language numbers of the settings file's own format, which
// are the numbers an older Qt gave its languages: 25 Chinese, 31 English. Qt 6 numbers its
// languages differently, so the system language is converted here and nowhere else.
namespace LanguageSetting
{
constexpr int Chinese = 25;
constexpr int English = 31;

// The stored number for a Qt 6 language: 25 for Chinese, 31 for English, and for every other
// language a number that is neither of the two, so that it reads as "some other language".
int FromLocale(QLocale::Language pLanguage);

// The system language in the file's numbering.
int System();
} // namespace LanguageSetting
