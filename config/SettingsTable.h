#pragma once

#include <QList>
#include <QString>

// Every catalogued setting with its type, the panel's default and the values it accepts, in one
// table. Tools that take settings from outside the panel (the command line, remote control)
// check names and values against it, and report the whole state from it. The panel and the
// picture control keep reading through the named keys and defaults of SettingsCatalogue.h; a new
// key goes into both places.
struct SettingEntry
{
    enum class Kind
    {
        Int,
        Bool,
        String
    };
    QString Section;
    QString Key;
    Kind Type = Kind::Int;
    // For Int: the panel's default and the inclusive range a value from outside must lie in.
    // For Bool: Default is 0 or 1. For String: both are unused.
    int Default = 0;
    int Minimum = 0;
    int Maximum = 0;
    // "Section/Key", the spelling of the command line and the remote interface.
    QString Path() const { return Section + QLatin1Char('/') + Key; }
};

namespace SettingsTable
{
// In the order of the settings file: sections and keys ascending.
const QList<SettingEntry>& Entries();
// The entry for "Section/Key", or nullptr when the setting is not catalogued.
const SettingEntry* Find(const QString& pPath);
// Checks a value given as text against the entry's type and range. Integers are decimal within
// the range; booleans "true", "false", "1" or "0" in any case. On success pNormalized holds the
// value as plain decimal or "true"/"false"; store it with SetInt or SetBool.
bool Accepts(const SettingEntry& pEntry, const QString& pText, QString* pNormalized);
} // namespace SettingsTable
