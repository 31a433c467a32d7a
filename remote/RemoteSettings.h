#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <utility>

class ConfigDocument;

// The settings as the phone sees them: every catalogued one by its "Section/Key", and the changes
// it sends, checked against the catalogue before any is applied.
namespace RemoteSettings
{
// Settings that only the operator at the computer changes: the phone cannot move or stop the
// server it talks through nor name a measurement program to connect to, the redraw request belongs to the
// program, and which screen carries the wall is chosen where the screens are.
bool IsReadOnly(const QString& pPath);
// Every catalogued setting with its stored value; a key of every step once per step the aging
// program has now.
QJsonObject Values(const ConfigDocument& pConfig);
// The values of a change as "Section/Key" and text that SettingsTable accepted, all of them, or
// false with the reason in pError. A step's key must name a step of the program as it will be:
// of the length the change gives, or else of the stored one.
bool ReadChanges(const QJsonObject& pObject, const ConfigDocument& pConfig,
                 QList<std::pair<QString, QString>>* pValues, QString* pError);
} // namespace RemoteSettings
