/*
 * Translates between the settings document and the JSON a phone exchanges, with the settings table
 * deciding which keys exist and what values they take. Reading walks the table and writes each
 * stored value into one flat object, repeating a per-step row for the current number of steps. A
 * change goes the other way: each key is looked up, checked against the step count and the
 * read-only rule, then turned into text that the table normalizes. Nothing here writes to the
 * document; the caller receives the accepted pairs and has to apply them itself.
 */
#include "remote/RemoteSettings.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "config/SettingsTable.h"

#include <algorithm>
#include <cmath>

namespace
{
// The value as SettingsTable reads text, or false when the JSON type does not fit the setting.
bool ValueText(const SettingEntry& pEntry, const QJsonValue& pValue, QString* pText)
{
    switch (pEntry.Type)
    {
    case SettingEntry::Kind::Int: {
        if (!pValue.isDouble())
            return false;
        const double Number = pValue.toDouble();
        // JSON numbers arrive as doubles, so 3.0 passes and becomes "3" while 2.5 is refused. The
        // size limit keeps the cast to qint64 defined; the setting's own range is left to
        // SettingsTable::Accepts.
        if (std::floor(Number) != Number || std::fabs(Number) > 1e10)
            return false;
        *pText = QString::number(qint64(Number));
        return true;
    }
    case SettingEntry::Kind::Bool:
        if (!pValue.isBool())
            return false;
        *pText = pValue.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return true;
    case SettingEntry::Kind::String:
        if (!pValue.isString())
            return false;
        *pText = pValue.toString();
        return true;
    }
    return false;
}

// Always returns false, so a check can set the reason and leave in one statement. pError must not
// be null.
bool Fail(QString* pError, const QString& pMessage)
{
    *pError = pMessage;
    return false;
}
} // namespace

namespace RemoteSettings
{
// The slash belongs to the prefix, so a section whose name merely begins the same way is not
// caught. The last two tests lock a single key and leave the rest of its section open.
bool IsReadOnly(const QString& pPath)
{
    // Nor may a phone make the program connect to a measurement program of its choosing.
    return pPath.startsWith(Sections::RemoteControl + QLatin1Char('/')) ||
           pPath.startsWith(Sections::PatternGenerator + QLatin1Char('/')) ||
           pPath == Sections::GlobalSetting + QLatin1Char('/') + Keys::IsAllFlash ||
           pPath == Sections::DisplaySetting + QLatin1Char('/') + Keys::Screen;
}

QJsonObject Values(const ConfigDocument& pConfig)
{
    QJsonObject Object;
    // The key to read and the path to publish are passed separately because a per-step row
    // supplies its type and default once but has a different key and path for each step.
    auto Insert = [&pConfig, &Object](const SettingEntry& pEntry, const QString& pKey, const QString& pPath) {
        switch (pEntry.Type)
        {
        case SettingEntry::Kind::Int:
            Object.insert(pPath, pConfig.GetInt(pEntry.Section, pKey, pEntry.Default));
            break;
        case SettingEntry::Kind::Bool:
            Object.insert(pPath, pConfig.GetBool(pEntry.Section, pKey, pEntry.Default != 0));
            break;
        case SettingEntry::Kind::String:
            Object.insert(pPath, pConfig.GetString(pEntry.Section, pKey, QString()));
            break;
        }
    };
    for (const SettingEntry& Entry : SettingsTable::Entries())
    {
        if (!Entry.IsPerStep())
        {
            Insert(Entry, Entry.Key, Entry.Path());
            continue;
        }
        // A key of every step is there once per step the program has now.
        const SettingEntry* Count = SettingsTable::Find(Entry.Section + QLatin1Char('/') + Entry.CountKey);
        // A stored count outside the table's limits is clamped, so with a maximum of 8 a stored 20
        // lists 8 steps. A row whose count setting is not in the table lists none.
        const int Steps = Count == nullptr
                              ? 0
                              : std::clamp(pConfig.GetInt(Entry.Section, Entry.CountKey, Count->Default),
                                           Count->Minimum, Count->Maximum);
        for (int Step = 1; Step <= Steps; ++Step)
            Insert(Entry, Keys::Step(Entry.Key, Step), Entry.PathAt(Step));
    }
    return Object;
}

bool ReadChanges(const QJsonObject& pObject, const ConfigDocument& pConfig,
                 QList<std::pair<QString, QString>>* pValues, QString* pError)
{
    // Looks the count up in the whole change, so a step and a new count can arrive together in any
    // key order. A count of the wrong type or refused by the table falls back to the stored one
    // here, and the main loop refuses it when it reaches that key.
    auto StepCount = [&pConfig, &pObject](const SettingEntry& pEntry) {
        const QString CountPath = pEntry.Section + QLatin1Char('/') + pEntry.CountKey;
        const SettingEntry* Count = SettingsTable::Find(CountPath);
        if (Count == nullptr)
            return 0;
        QString Text;
        QString Normalized;
        const auto Given = pObject.constFind(CountPath);
        if (Given != pObject.constEnd() && ValueText(*Count, *Given, &Text) &&
            SettingsTable::Accepts(*Count, Text, &Normalized))
            return Normalized.toInt();
        return std::clamp(pConfig.GetInt(pEntry.Section, pEntry.CountKey, Count->Default), Count->Minimum,
                          Count->Maximum);
    };
    for (auto Item = pObject.constBegin(); Item != pObject.constEnd(); ++Item)
    {
        const SettingEntry* Entry = SettingsTable::Find(Item.key());
        // "AgingTest/Mode{i}" names the table's row, not a setting; the steps are "Mode1", "Mode2", ...
        if (Entry == nullptr || (Entry->IsPerStep() && Item.key() == Entry->Path()))
            return Fail(pError, QStringLiteral("Unknown setting %1.").arg(Item.key()));
        if (Entry->IsPerStep())
        {
            // Cuts off section, slash and key to leave the number: "AgingTest/Mode3" loses 9 + 1 +
            // 4 characters and gives 3.
            const int Step = Item.key().mid(Entry->Section.size() + 1 + Entry->Key.size()).toInt();
            const int Steps = StepCount(*Entry);
            if (Step > Steps)
                return Fail(pError, QStringLiteral("%1 is not a step of the aging program, which has %2.")
                                        .arg(Item.key())
                                        .arg(Steps));
        }
        if (IsReadOnly(Item.key()))
            return Fail(pError, QStringLiteral("%1 is changed at the computer only.").arg(Item.key()));
        QString Text;
        QString Normalized;
        if (!ValueText(*Entry, Item.value(), &Text) || !SettingsTable::Accepts(*Entry, Text, &Normalized))
            return Fail(pError, QStringLiteral("Bad value for %1.").arg(Item.key()));
        // Pairs are appended as the loop goes, so after a later key fails the list still holds the
        // earlier ones. Use it only when the result is true.
        pValues->append({Item.key(), Normalized});
    }
    return true;
}
} // namespace RemoteSettings
