/*
 * Holds the settings table against what a panel saves from an empty document, then tests the
 * table's lookup and its check of values with rows of paths and texts. The key comparison expands
 * entries that stand for one key per aging step by the step count in the saved document, so both
 * sides are sets of plain "Section/Key" paths. The value rows go through Find to reach an entry
 * and then through Accepts, which judges the text and hands back its normalised spelling. A
 * separate test relies on the list being in strict order to show that no path occurs twice.
 */
#include "config/ConfigDocument.h"
#include "config/SettingsTable.h"
#include "settings/SettingWindow.h"

#include <QApplication>
#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The table is what the command line and remote control check names and values against, and what
// they report: a key the panel writes but the table lacks could never be set from outside, and a
// key the table has but the panel never writes would be reported but lost at the next save.
class TestSettingsTable : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void sameKeysAsThePanelWrites();
    void pathsUniqueAndInFileOrder();
    void accepts_data();
    void accepts();
    void stepKeys_data();
    void stepKeys();
};

void TestSettingsTable::sameKeysAsThePanelWrites()
{
    ConfigDocument Config;
    auto* Panel = new SettingWindow(&Config, nullptr);
    Panel->TestSettingChangeEvent();
    // Sets are used because only the names matter here; the order of the entries has its own test.
    QSet<QString> Written;
    for (auto Section = Config.Sections().cbegin(); Section != Config.Sections().cend(); ++Section)
    {
        for (auto Key = Section.value().cbegin(); Key != Section.value().cend(); ++Key)
            Written.insert(Section.key() + u'/' + Key.key());
    }
    QSet<QString> Catalogued;
    for (const SettingEntry& Entry : SettingsTable::Entries())
    {
        if (!Entry.IsPerStep())
        {
            Catalogued.insert(Entry.Path());
            continue;
        }
        // A key of every step stands for as many keys as its count says the panel wrote.
        const int Count = Config.GetInt(Entry.Section, Entry.CountKey, 0);
        QVERIFY2(Count >= 1, qPrintable(Entry.Path()));
        for (int Index = 1; Index <= Count; ++Index)
            Catalogued.insert(Entry.PathAt(Index));
    }
    // Equality covers both directions at once: a key missing from the table and a key the panel
    // never writes each fail here.
    QCOMPARE(Catalogued, Written);
    // The comparison above used the list of entries, not the lookup. This makes sure that a
    // concrete path such as AgingTest/Mode3 is also found.
    for (const QString& Path : Written)
        QVERIFY2(SettingsTable::Find(Path) != nullptr, qPrintable(Path));
    // The destructor saves into Config again, so the panel has to go while Config still exists.
    delete Panel;
}

void TestSettingsTable::pathsUniqueAndInFileOrder()
{
    const QList<SettingEntry>& Entries = SettingsTable::Entries();
    for (qsizetype Index = 1; Index < Entries.size(); ++Index)
    {
        const SettingEntry& Previous = Entries[Index - 1];
        const SettingEntry& Entry = Entries[Index];
        // The comparison is strict, so two equal neighbours fail as well as two in the wrong
        // order. In a strictly rising list no two entries can be equal, however far apart.
        QVERIFY2(Previous.Section < Entry.Section ||
                     (Previous.Section == Entry.Section && Previous.Key < Entry.Key),
                 qPrintable(Entry.Path()));
    }
    // Addresses are compared, not contents: Find must return a pointer into this same list. The
    // loop takes a reference, because a copy would have an address of its own.
    for (const SettingEntry& Entry : Entries)
        QCOMPARE(SettingsTable::Find(Entry.Path()), &Entry);
}

// Refused rows leave "normalized" empty, since the result is compared only for accepted texts.
void TestSettingsTable::accepts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("normalized");

    QTest::newRow("int") << u"GridTest/LineSpace"_s << u"8"_s << true << u"8"_s;
    QTest::newRow("negative int") << u"DisplaySetting/OriginX"_s << u"-12"_s << true << u"-12"_s;
    QTest::newRow("zero") << u"DisplaySetting/OriginX"_s << u"0"_s << true << u"0"_s;
    // Only the spelling the file holds: what a slip of the hand adds is refused, not guessed at.
    QTest::newRow("int with spaces") << u"DisplaySetting/OriginX"_s << u" -12 "_s << false << QString();
    QTest::newRow("space before") << u"DisplaySetting/BitDepth"_s << u" 10"_s << false << QString();
    QTest::newRow("space after") << u"DisplaySetting/BitDepth"_s << u"10 "_s << false << QString();
    QTest::newRow("tab after") << u"GridTest/LineSpace"_s << u"8\t"_s << false << QString();
    QTest::newRow("leading zero") << u"DisplaySetting/BitDepth"_s << u"010"_s << false << QString();
    QTest::newRow("plus sign") << u"DisplaySetting/BitDepth"_s << u"+10"_s << false << QString();
    QTest::newRow("minus zero") << u"DisplaySetting/OriginX"_s << u"-0"_s << false << QString();
    QTest::newRow("minus where the range has none")
        << u"GrayTest/GrayBright"_s << u"-1"_s << false << QString();
    // -1 is a stored value for this key: the panel writes it while the 10-bit level follows the
    // 8-bit brightness. The 8-bit key has no such value and refuses the same text.
    QTest::newRow("minus where the range allows it")
        << u"GrayTest/GrayBright10"_s << u"-1"_s << true << u"-1"_s;
    // U+0668 is the Arabic-Indic digit eight. Unicode counts it as a digit, so a check by
    // character class alone would let it through.
    QTest::newRow("digits of another script") << u"GridTest/LineSpace"_s << u"\u0668"_s << false << QString();
    QTest::newRow("int not a number") << u"GridTest/LineSpace"_s << u"8px"_s << false << QString();
    QTest::newRow("int empty") << u"GridTest/LineSpace"_s << QString() << false << QString();
    // This is 2 to the power of 31, one more than the largest signed 32-bit integer.
    QTest::newRow("int beyond 32 bits")
        << u"DisplaySetting/OriginX"_s << u"2147483648"_s << false << QString();
    QTest::newRow("hex is not decimal") << u"GridTest/LineSpace"_s << u"0x10"_s << false << QString();
    QTest::newRow("component at top") << u"GrayTest/Red"_s << u"255"_s << true << u"255"_s;
    QTest::newRow("component above") << u"GrayTest/Red"_s << u"256"_s << false << QString();
    QTest::newRow("component below") << u"ModuleTest/Blue"_s << u"-1"_s << false << QString();
    QTest::newRow("grid mode range") << u"GridTest/GridMode"_s << u"6"_s << false << QString();
    // The case of the input does not matter and the result is lower case, as it is for a 0 in the
    // next row.
    QTest::newRow("bool true") << u"ModuleTest/IsNumberDisplay"_s << u"TRUE"_s << true << u"true"_s;
    QTest::newRow("bool zero") << u"ModuleTest/IsNumberDisplay"_s << u"0"_s << true << u"false"_s;
    QTest::newRow("bool other") << u"ModuleTest/IsNumberDisplay"_s << u"yes"_s << false << QString();
    QTest::newRow("direction") << u"MovingLineTest/Direction"_s << u"2"_s << false << QString();
    QTest::newRow("line width 0") << u"MovingLineTest/LineWidth"_s << u"0"_s << false << QString();
    QTest::newRow("speed") << u"MovingLineTest/Speed"_s << u"4096"_s << true << u"4096"_s;
    QTest::newRow("cell size") << u"CheckerTest/CellSize"_s << u"7"_s << true << u"7"_s;
    QTest::newRow("level 75") << u"ColorBarTest/Level"_s << u"75"_s << true << u"75"_s;
    QTest::newRow("level 74") << u"ColorBarTest/Level"_s << u"74"_s << false << QString();
    QTest::newRow("steps 1") << u"LowGrayTest/Steps"_s << u"1"_s << false << QString();
    QTest::newRow("steps 256") << u"LowGrayTest/Steps"_s << u"256"_s << true << u"256"_s;
    QTest::newRow("channel 4") << u"LowGrayTest/Channel"_s << u"4"_s << false << QString();
    QTest::newRow("step count 64") << u"AgingTest/StepCount"_s << u"64"_s << true << u"64"_s;
    QTest::newRow("step count 65") << u"AgingTest/StepCount"_s << u"65"_s << false << QString();
    // 100 is the mode that the default aging program stores for its plain colour steps, so the
    // range for a step's mode has to reach it.
    QTest::newRow("solid colour step") << u"AgingTest/Mode7"_s << u"100"_s << true << u"100"_s;
    QTest::newRow("step seconds 0") << u"AgingTest/Seconds2"_s << u"0"_s << false << QString();
}

// Keys of a step resolve to their entry for every step number the count allows, and only in the
// file's own spelling.
void TestSettingsTable::stepKeys_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("entry");
    QTest::newRow("first step") << u"AgingTest/Mode1"_s << u"AgingTest/Mode{i}"_s;
    QTest::newRow("last step") << u"AgingTest/Seconds64"_s << u"AgingTest/Seconds{i}"_s;
    QTest::newRow("beyond the count") << u"AgingTest/Seconds65"_s << QString();
    QTest::newRow("step 0") << u"AgingTest/Red0"_s << QString();
    QTest::newRow("leading zero") << u"AgingTest/Red01"_s << QString();
    QTest::newRow("sign") << u"AgingTest/Red+1"_s << QString();
    QTest::newRow("no number") << u"AgingTest/Blue"_s << QString();
    QTest::newRow("trailing text") << u"AgingTest/Blue2x"_s << QString();
    QTest::newRow("other section") << u"GridTest/Mode1"_s << QString();
    // Find also takes the pattern's own name, which the test of the file order needs when it looks
    // up each entry by its Path.
    QTest::newRow("the pattern itself") << u"AgingTest/Mode{i}"_s << u"AgingTest/Mode{i}"_s;
}

void TestSettingsTable::stepKeys()
{
    QFETCH(QString, path);
    QFETCH(QString, entry);
    const SettingEntry* Found = SettingsTable::Find(path);
    // A null result becomes an empty text, so found and not found can be compared in one step.
    QCOMPARE(Found == nullptr ? QString() : Found->Path(), entry);
}

void TestSettingsTable::accepts()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, normalized);
    const SettingEntry* Entry = SettingsTable::Find(path);
    // A misspelt path in a row stops here, so it cannot pass for a value that was correctly
    // refused.
    QVERIFY(Entry != nullptr);
    QString Result;
    QCOMPARE(SettingsTable::Accepts(*Entry, text, &Result), accepted);
    if (accepted)
        QCOMPARE(Result, normalized);
}

// sameKeysAsThePanelWrites builds widgets, so the program needs the QApplication that this macro
// sets up.
QTEST_MAIN(TestSettingsTable)
#include "tst_settingstable.moc"
