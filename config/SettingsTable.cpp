#include "config/SettingsTable.h"

#include "config/SettingsCatalogue.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>

namespace
{
SettingEntry IntEntry(const QString& pSection, const QString& pKey, int pDefault, int pMinimum = INT_MIN,
                      int pMaximum = INT_MAX)
{
    return SettingEntry{pSection, pKey, SettingEntry::Kind::Int, pDefault, pMinimum, pMaximum};
}

SettingEntry BoolEntry(const QString& pSection, const QString& pKey, bool pDefault)
{
    return SettingEntry{pSection, pKey, SettingEntry::Kind::Bool, pDefault ? 1 : 0, 0, 1};
}

SettingEntry ComponentEntry(const QString& pSection, const QString& pKey, int pDefault)
{
    return IntEntry(pSection, pKey, pDefault, 0, 255);
}

QList<SettingEntry> MakeEntries()
{
    namespace D = WindowDefaults;
    QList<SettingEntry> List = {
        IntEntry(Sections::GlobalSetting, Keys::TestMode, D::TestMode),
        IntEntry(Sections::GlobalSetting, Keys::Language, D::Language()),
        BoolEntry(Sections::GlobalSetting, Keys::IsAllFlash, ControlDefaults::IsAllFlash),
        IntEntry(Sections::DisplaySetting, Keys::OriginX, D::OriginX),
        IntEntry(Sections::DisplaySetting, Keys::OriginY, D::OriginY),
        IntEntry(Sections::DisplaySetting, Keys::TestAreaWidth, D::TestAreaWidth()),
        IntEntry(Sections::DisplaySetting, Keys::TestAreaHeight, D::TestAreaHeight()),
        IntEntry(Sections::GrayTest, Keys::GrayColor, D::GrayColor, 0, 6),
        IntEntry(Sections::GrayTest, Keys::GrayBright, D::GrayBright, 0, 255),
        ComponentEntry(Sections::GrayTest, Keys::Red, D::GrayRed),
        ComponentEntry(Sections::GrayTest, Keys::Green, D::GrayGreen),
        ComponentEntry(Sections::GrayTest, Keys::Blue, D::GrayBlue),
        IntEntry(Sections::GradientTest, Keys::GradientColor, D::GradientColor, 0, 5),
        IntEntry(Sections::ModuleTest, Keys::ModuleWidth, D::ModuleWidth),
        IntEntry(Sections::ModuleTest, Keys::ModuleHeight, D::ModuleHeight),
        BoolEntry(Sections::ModuleTest, Keys::IsNumberDisplay, D::IsNumberDisplay),
        BoolEntry(Sections::ModuleTest, Keys::IsHorizontalAscent, D::IsHorizontalAscent),
        BoolEntry(Sections::ModuleTest, Keys::IsVerticalAscent, D::IsVerticalAscent),
        ComponentEntry(Sections::ModuleTest, Keys::Red, D::ModuleRed),
        ComponentEntry(Sections::ModuleTest, Keys::Green, D::ModuleGreen),
        ComponentEntry(Sections::ModuleTest, Keys::Blue, D::ModuleBlue),
        IntEntry(Sections::GridTest, Keys::GridMode, D::GridMode, 0, 5),
        IntEntry(Sections::GridTest, Keys::LineSpace, D::LineSpace),
        IntEntry(Sections::GridTest, Keys::GridColor, D::GridColor, 1, 3),
        ComponentEntry(Sections::GridTest, Keys::Red1, D::Red1),
        ComponentEntry(Sections::GridTest, Keys::Green1, D::Green1),
        ComponentEntry(Sections::GridTest, Keys::Blue1, D::Blue1),
        ComponentEntry(Sections::GridTest, Keys::Red2, D::Red2),
        ComponentEntry(Sections::GridTest, Keys::Green2, D::Green2),
        ComponentEntry(Sections::GridTest, Keys::Blue2, D::Blue2),
        ComponentEntry(Sections::GridTest, Keys::Red3, D::Red3),
        ComponentEntry(Sections::GridTest, Keys::Green3, D::Green3),
        ComponentEntry(Sections::GridTest, Keys::Blue3, D::Blue3),
        // Port 0 lets the system choose a free port, which the panel and stdout then name.
        BoolEntry(Sections::RemoteControl, Keys::IsEnabled, D::IsRemoteEnabled),
        IntEntry(Sections::RemoteControl, Keys::Port, D::RemotePort, 0, 65535),
    };
    std::stable_sort(List.begin(), List.end(), [](const SettingEntry& pLeft, const SettingEntry& pRight) {
        return pLeft.Section != pRight.Section ? pLeft.Section < pRight.Section : pLeft.Key < pRight.Key;
    });
    return List;
}
} // namespace

namespace SettingsTable
{
const QList<SettingEntry>& Entries()
{
    // Built at first use: two defaults are the screen's size, which needs the application.
    static const QList<SettingEntry> List = MakeEntries();
    return List;
}

const SettingEntry* Find(const QString& pPath)
{
    for (const SettingEntry& Entry : Entries())
    {
        if (Entry.Path() == pPath)
            return &Entry;
    }
    return nullptr;
}

bool Accepts(const SettingEntry& pEntry, const QString& pText, QString* pNormalized)
{
    QString Normalized;
    switch (pEntry.Type)
    {
    case SettingEntry::Kind::Int: {
        bool IsNumber = false;
        const qlonglong Value = pText.trimmed().toLongLong(&IsNumber, 10);
        if (!IsNumber || Value < pEntry.Minimum || Value > pEntry.Maximum)
            return false;
        Normalized = QString::number(Value);
        break;
    }
    case SettingEntry::Kind::Bool: {
        const QString Text = pText.trimmed().toLower();
        if (Text == QLatin1String("true") || Text == QLatin1String("1"))
            Normalized = QStringLiteral("true");
        else if (Text == QLatin1String("false") || Text == QLatin1String("0"))
            Normalized = QStringLiteral("false");
        else
            return false;
        break;
    }
    case SettingEntry::Kind::String:
        Normalized = pText;
        break;
    }
    if (pNormalized != nullptr)
        *pNormalized = Normalized;
    return true;
}
} // namespace SettingsTable
