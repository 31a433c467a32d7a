#include "config/SettingsOverrides.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "config/SettingsTable.h"

#include <QCoreApplication>
#include <QStringList>

namespace
{
QString Tr(const char* pText)
{
    return QCoreApplication::translate("SettingsOverrides", pText);
}

// What a setting accepts, for the message about a value it does not.
QString AcceptedValues(const SettingEntry& pEntry)
{
    switch (pEntry.Type)
    {
    case SettingEntry::Kind::Bool:
        return QStringLiteral("true, false, 1 or 0");
    case SettingEntry::Kind::String:
        return Tr("any text");
    case SettingEntry::Kind::Int:
        break;
    }
    return Tr("a whole number from %1 to %2").arg(pEntry.Minimum).arg(pEntry.Maximum);
}
} // namespace

bool SettingsOverrides::AddAssignment(const QString& pAssignment, QString* pError)
{
    const qsizetype Equals = pAssignment.indexOf(QLatin1Char('='));
    if (Equals < 0)
    {
        *pError = Tr("--set: '%1' is not SECTION/KEY=VALUE").arg(pAssignment);
        return false;
    }
    const QString Path = pAssignment.left(Equals);
    const QString Text = pAssignment.mid(Equals + 1);
    const SettingEntry* Entry = SettingsTable::Find(Path);
    if (Entry == nullptr)
    {
        QStringList Known;
        for (const SettingEntry& Each : SettingsTable::Entries())
            Known.append(Each.Path());
        *pError = Tr("--set: '%1' is not a setting; the settings are: %2")
                      .arg(Path, Known.join(QStringLiteral(", ")));
        return false;
    }
    QString Normalized;
    if (!SettingsTable::Accepts(*Entry, Text, &Normalized))
    {
        *pError = Tr("--set: %1 takes %2, not '%3'").arg(Path, AcceptedValues(*Entry), Text);
        return false;
    }
    Values.append(Value{Entry->Section, Entry->Key, Normalized});
    return true;
}

bool SettingsOverrides::SetArea(const QString& pText, QString* pError)
{
    const QStringList Parts = pText.split(QLatin1Char(','));
    int Numbers[4] = {};
    bool IsValid = Parts.size() == 4;
    for (int Index = 0; IsValid && Index < 4; ++Index)
    {
        bool IsNumber = false;
        Numbers[Index] = Parts[Index].trimmed().toInt(&IsNumber, 10);
        // Origin from 0, size from 1 pixel.
        IsValid = IsNumber && Numbers[Index] >= (Index < 2 ? 0 : 1);
    }
    if (!IsValid)
    {
        *pError =
            Tr("--area: '%1' is not X,Y,W,H (whole numbers, X and Y from 0, W and H from 1)").arg(pText);
        return false;
    }
    Area = QRect(Numbers[0], Numbers[1], Numbers[2], Numbers[3]);
    return true;
}

void SettingsOverrides::SetTestMode(int pTestMode)
{
    TestMode = pTestMode;
}

void SettingsOverrides::ApplyTo(ConfigDocument& pConfig) const
{
    for (const Value& Each : Values)
        pConfig.SetString(Each.Section, Each.Key, Each.Text);
    if (Area)
    {
        pConfig.SetInt(Sections::DisplaySetting, Keys::OriginX, Area->x());
        pConfig.SetInt(Sections::DisplaySetting, Keys::OriginY, Area->y());
        pConfig.SetInt(Sections::DisplaySetting, Keys::TestAreaWidth, Area->width());
        pConfig.SetInt(Sections::DisplaySetting, Keys::TestAreaHeight, Area->height());
    }
    if (TestMode)
        pConfig.SetInt(Sections::GlobalSetting, Keys::TestMode, *TestMode);
}
