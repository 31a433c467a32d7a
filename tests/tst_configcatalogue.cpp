/*
 * Compares the section and key constants of the settings catalogue with literals typed out
 * separately. Entries holds the one table both tests read: names_data turns it into a test row per
 * setting, and names compares the constants with their spellings. everyKeyOnce counts distinct
 * sections and section/key pairs, which catches a row entered twice or two constants that share a
 * text. A new setting therefore needs a row in Entries and a higher count at the end.
 */
#include "config/SettingsCatalogue.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The names are the settings file's format: a misspelt one silently reads its default and loses
// what the operator stored. Each is compared here with its spelling written out once more.
class TestConfigCatalogue : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void names_data();
    void names();
    void everyKeyOnce();

  private:
    struct Entry
    {
        // Section and Key refer to the catalogue's own strings, which must outlive the entry,
        // while the spellings are held by value. The references also make an Entry copyable but
        // not assignable, so a list of them cannot be sorted in place.
        const QString& Section;
        const QString& Key;
        QString SectionSpelling;
        QString KeySpelling;
    };
    static QList<Entry> Entries();
};

QList<TestConfigCatalogue::Entry> TestConfigCatalogue::Entries()
{
    // These literals must stay independent of the Sections constants; taking them from there would
    // make the comparison pass for any spelling.
    const QString Global = u"GlobalSetting"_s;
    const QString Display = u"DisplaySetting"_s;
    const QString Gray = u"GrayTest"_s;
    const QString Gradient = u"GradientTest"_s;
    const QString Module = u"ModuleTest"_s;
    const QString Grid = u"GridTest"_s;
    const QString Remote = u"RemoteControl"_s;
    return {
        {Sections::GlobalSetting, Keys::TestMode, Global, u"TestMode"_s},
        {Sections::GlobalSetting, Keys::Language, Global, u"Language"_s},
        {Sections::GlobalSetting, Keys::IsAllFlash, Global, u"IsAllFlash"_s},
        {Sections::DisplaySetting, Keys::OriginX, Display, u"OriginX"_s},
        {Sections::DisplaySetting, Keys::OriginY, Display, u"OriginY"_s},
        {Sections::DisplaySetting, Keys::TestAreaWidth, Display, u"TestAreaWidth"_s},
        {Sections::DisplaySetting, Keys::TestAreaHeight, Display, u"TestAreaHeight"_s},
        {Sections::DisplaySetting, Keys::Screen, Display, u"Screen"_s},
        {Sections::DisplaySetting, Keys::BitDepth, Display, u"BitDepth"_s},
        {Sections::GrayTest, Keys::GrayColor, Gray, u"GrayColor"_s},
        {Sections::GrayTest, Keys::GrayBright, Gray, u"GrayBright"_s},
        {Sections::GrayTest, Keys::Red, Gray, u"Red"_s},
        {Sections::GrayTest, Keys::Green, Gray, u"Green"_s},
        {Sections::GrayTest, Keys::Blue, Gray, u"Blue"_s},
        {Sections::GradientTest, Keys::GradientColor, Gradient, u"GradientColor"_s},
        {Sections::ModuleTest, Keys::ModuleWidth, Module, u"ModuleWidth"_s},
        {Sections::ModuleTest, Keys::ModuleHeight, Module, u"ModuleHeight"_s},
        {Sections::ModuleTest, Keys::IsNumberDisplay, Module, u"IsNumberDisplay"_s},
        {Sections::ModuleTest, Keys::IsHorizontalAscent, Module, u"IsHorizontalAscent"_s},
        {Sections::ModuleTest, Keys::IsVerticalAscent, Module, u"IsVerticalAscent"_s},
        {Sections::ModuleTest, Keys::Red, Module, u"Red"_s},
        {Sections::ModuleTest, Keys::Green, Module, u"Green"_s},
        {Sections::ModuleTest, Keys::Blue, Module, u"Blue"_s},
        {Sections::ModuleTest, Keys::NumberingMode, Module, u"NumberingMode"_s},
        {Sections::ModuleTest, Keys::IsColumnOrder, Module, u"IsColumnOrder"_s},
        {Sections::ModuleTest, Keys::IsSerpentine, Module, u"IsSerpentine"_s},
        {Sections::ModuleTest, Keys::ModulesPerPort, Module, u"ModulesPerPort"_s},
        {Sections::ModuleTest, Keys::IsPathDisplay, Module, u"IsPathDisplay"_s},
        {Sections::ModuleTest, Keys::IsOrientationMark, Module, u"IsOrientationMark"_s},
        {Sections::GridTest, Keys::GridMode, Grid, u"GridMode"_s},
        {Sections::GridTest, Keys::LineSpace, Grid, u"LineSpace"_s},
        {Sections::GridTest, Keys::GridColor, Grid, u"GridColor"_s},
        {Sections::GridTest, Keys::Red1, Grid, u"Red1"_s},
        {Sections::GridTest, Keys::Green1, Grid, u"Green1"_s},
        {Sections::GridTest, Keys::Blue1, Grid, u"Blue1"_s},
        {Sections::GridTest, Keys::Red2, Grid, u"Red2"_s},
        {Sections::GridTest, Keys::Green2, Grid, u"Green2"_s},
        {Sections::GridTest, Keys::Blue2, Grid, u"Blue2"_s},
        {Sections::GridTest, Keys::Red3, Grid, u"Red3"_s},
        {Sections::GridTest, Keys::Green3, Grid, u"Green3"_s},
        {Sections::GridTest, Keys::Blue3, Grid, u"Blue3"_s},
        {Sections::RemoteControl, Keys::IsEnabled, Remote, u"IsEnabled"_s},
        {Sections::RemoteControl, Keys::Port, Remote, u"Port"_s},
    };
}

void TestConfigCatalogue::names_data()
{
    QTest::addColumn<QString>("Section");
    QTest::addColumn<QString>("Key");
    QTest::addColumn<QString>("SectionSpelling");
    QTest::addColumn<QString>("KeySpelling");
    // The row name joins both spellings because the key alone is ambiguous: Red occurs under
    // GrayTest and under ModuleTest. The values are streamed in the order the columns were added,
    // and as the four share one type, a swapped pair would go unnoticed by the compiler.
    for (const Entry& Item : Entries())
        QTest::addRow("%s/%s", qPrintable(Item.SectionSpelling), qPrintable(Item.KeySpelling))
            << Item.Section << Item.Key << Item.SectionSpelling << Item.KeySpelling;
}

void TestConfigCatalogue::names()
{
    QFETCH(QString, Section);
    QFETCH(QString, Key);
    // QTEST looks up the named column of the current row and compares it with the variable, so the
    // expected spellings need no QFETCH. A failure here ends the function before the key is
    // compared.
    QTEST(Section, "SectionSpelling");
    QTEST(Key, "KeySpelling");
}

void TestConfigCatalogue::everyKeyOnce()
{
    QSet<QString> Sections;
    QSet<QString> Pairs;
    for (const Entry& Item : Entries())
    {
        Sections.insert(Item.Section);
        // The section is part of the entry, so Red, Green and Blue may appear in two sections and
        // still count separately.
        Pairs.insert(Item.Section + u'/' + Item.Key);
    }
    // Sets drop duplicates, so this is the number of different section names. It changes only when
    // a row brings in a new section.
    QCOMPARE(Sections.size(), 7);
    // One for each row of Entries: 3 global, 6 display, 5 gray, 1 gradient, 14 module, 12 grid and
    // 2 remote. If a row were repeated, the set would hold 42 and the test would fail.
    QCOMPARE(Pairs.size(), 43);
}

// Runs with a QCoreApplication only, as comparing strings needs no display.
QTEST_GUILESS_MAIN(TestConfigCatalogue)
#include "tst_configcatalogue.moc"
