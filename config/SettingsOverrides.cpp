/*
 * Collects the settings given for one run and writes them over a loaded ConfigDocument.
 * AddAssignment looks each name up in SettingsTable, has the value checked there and keeps the
 * normalised text; SetArea checks its four numbers itself. Nothing reaches a document until
 * ApplyTo, which writes the assignments in the order given, then the area, then the test mode. A
 * refused input leaves what was collected before unchanged.
 */
#include "config/SettingsOverrides.h"

#include "config/ConfigDocument.h"
#include "config/HostName.h"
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
        // The entry's check function tells a host setting from free text; both have the String
        // kind.
        return pEntry.Checked == &HostName::Checked ? Tr("a host name or an IP address") : Tr("any text");
    case SettingEntry::Kind::Int:
        break;
    }
    if (!pEntry.Values.isEmpty())
    {
        QStringList Values;
        for (const int Each : pEntry.Values)
            Values.append(QString::number(Each));
        // The last value is taken off to follow the "or": 75 and 100 give "75 or 100". The list is
        // known not to be empty here.
        const QString Last = Values.takeLast();
        return Tr("%1 or %2").arg(Values.join(QStringLiteral(", ")), Last);
    }
    // An entry without limits of its own names the whole int range, -2147483648 to 2147483647.
    return Tr("a whole number from %1 to %2").arg(pEntry.Minimum).arg(pEntry.Maximum);
}
} // namespace

bool SettingsOverrides::AddAssignment(const QString& pAssignment, QString* pError)
{
    // Split at the first "=", so a value may hold more of them: "S/K=a=b" gives the path "S/K" and
    // the text "a=b". pError must not be null, as it is written unchecked on each failure.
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
        // The refused text may hold line breaks, which would forge lines of their own.
        *pError =
            Tr("--set: %1 takes %2, not '%3'").arg(Path, AcceptedValues(*Entry), HostName::Printable(Text));
        return false;
    }
    // The key as given: a step's key carries its number ("Mode3"), which the table's entry does not.
    const QString Key = Path.mid(Entry->Section.size() + 1);
    // The same key given twice is kept twice; ApplyTo writes the later one last.
    Values.append(Value{Entry->Section, Key, Normalized, Entry->Type == SettingEntry::Kind::Bool});
    return true;
}

bool SettingsOverrides::SetArea(const QString& pText, QString* pError)
{
    const QStringList Parts = pText.split(QLatin1Char(','));
    int Numbers[4] = {};
    // The count is checked before the loop, which therefore never reads past the end of Parts.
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

// Stored without a look at the table, so the caller has to pass a mode that is valid.
void SettingsOverrides::SetTestMode(int pTestMode)
{
    TestMode = pTestMode;
}

void SettingsOverrides::ApplyTo(ConfigDocument& pConfig) const
{
    for (const Value& Each : Values)
    {
        // The document reads only its own spelling of a boolean, "TRUE" or "FALSE".
        if (Each.IsBool)
            pConfig.SetBool(Each.Section, Each.Key, Each.Text == QLatin1String("true"));
        else
            pConfig.SetString(Each.Section, Each.Key, Each.Text);
    }
    // Without --area the document keeps its own origin and size, or those a --set gave.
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
