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
    // A key of every step of a list, such as "AgingTest" "Mode": then Key is the stem, the
    // settings file holds it with the step number from 1 appended ("Mode1", "Mode2", ...), and
    // the list's length is the Int setting in the same section named by CountKey.
    QString CountKey;
    // For Int: when not empty, the only values that mean something; the range still bounds them.
    QList<int> Values;
    // For String: when set, the text the setting takes in its stored form, or an empty string for
    // a text it refuses. An empty text is always taken and means the setting is unset.
    QString (*Checked)(const QString& pText) = nullptr;
    bool IsPerStep() const { return !CountKey.isEmpty(); }
    // "Section/Key", the spelling of the command line and the remote interface; for a key of
    // every step, with "{i}" standing for the number, for example "AgingTest/Mode{i}".
    QString Path() const
    {
        return Section + QLatin1Char('/') + Key + (IsPerStep() ? QStringLiteral("{i}") : QString());
    }
    // "Section/Key" of the step pIndex (from 1) of a key of every step.
    QString PathAt(int pIndex) const { return Section + QLatin1Char('/') + Key + QString::number(pIndex); }
};

namespace SettingsTable
{
// In the order of the settings file: sections and keys ascending.
const QList<SettingEntry>& Entries();
// The entry for "Section/Key", or nullptr when the setting is not catalogued. A key of a step
// ("AgingTest/Seconds3") finds its entry if the number lies between 1 and the largest count its
// CountKey accepts; the entry's Default is then that of the first step.
const SettingEntry* Find(const QString& pPath);
// Checks a value given as text against the entry's type and range. Integers are plain decimal
// digits with a minus before a negative one, nothing around them and no leading zero, within the
// range and, where the entry lists its values, one of them; booleans "true", "false", "1" or
// "0" in any case; texts as the entry's check has them. On success pNormalized holds the value as
// plain decimal or "true"/"false"; store it with SetInt or SetBool, never as text: the file spells
// booleans "TRUE" and "FALSE".
bool Accepts(const SettingEntry& pEntry, const QString& pText, QString* pNormalized);
} // namespace SettingsTable
