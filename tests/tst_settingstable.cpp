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
};

void TestSettingsTable::sameKeysAsThePanelWrites()
{
    ConfigDocument Config;
    auto* Panel = new SettingWindow(&Config, nullptr);
    Panel->TestSettingChangeEvent();
    QSet<QString> Written;
    for (auto Section = Config.Sections().cbegin(); Section != Config.Sections().cend(); ++Section)
    {
        for (auto Key = Section.value().cbegin(); Key != Section.value().cend(); ++Key)
            Written.insert(Section.key() + u'/' + Key.key());
    }
    QSet<QString> Catalogued;
    for (const SettingEntry& Entry : SettingsTable::Entries())
        Catalogued.insert(Entry.Path());
    QCOMPARE(Catalogued, Written);
    delete Panel;
}

void TestSettingsTable::pathsUniqueAndInFileOrder()
{
    const QList<SettingEntry>& Entries = SettingsTable::Entries();
    for (qsizetype Index = 1; Index < Entries.size(); ++Index)
    {
        const SettingEntry& Previous = Entries[Index - 1];
        const SettingEntry& Entry = Entries[Index];
        QVERIFY2(Previous.Section < Entry.Section ||
                     (Previous.Section == Entry.Section && Previous.Key < Entry.Key),
                 qPrintable(Entry.Path()));
    }
    for (const SettingEntry& Entry : Entries)
        QCOMPARE(SettingsTable::Find(Entry.Path()), &Entry);
}

void TestSettingsTable::accepts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("normalized");

    QTest::newRow("int") << u"GridTest/LineSpace"_s << u"8"_s << true << u"8"_s;
    QTest::newRow("int with spaces and sign")
        << u"DisplaySetting/OriginX"_s << u" -12 "_s << true << u"-12"_s;
    QTest::newRow("int not a number") << u"GridTest/LineSpace"_s << u"8px"_s << false << QString();
    QTest::newRow("int empty") << u"GridTest/LineSpace"_s << QString() << false << QString();
    QTest::newRow("int beyond 32 bits")
        << u"DisplaySetting/OriginX"_s << u"2147483648"_s << false << QString();
    QTest::newRow("hex is not decimal") << u"GridTest/LineSpace"_s << u"0x10"_s << false << QString();
    QTest::newRow("component at top") << u"GrayTest/Red"_s << u"255"_s << true << u"255"_s;
    QTest::newRow("component above") << u"GrayTest/Red"_s << u"256"_s << false << QString();
    QTest::newRow("component below") << u"ModuleTest/Blue"_s << u"-1"_s << false << QString();
    QTest::newRow("grid mode range") << u"GridTest/GridMode"_s << u"6"_s << false << QString();
    QTest::newRow("bool true") << u"ModuleTest/IsNumberDisplay"_s << u"TRUE"_s << true << u"true"_s;
    QTest::newRow("bool zero") << u"ModuleTest/IsNumberDisplay"_s << u"0"_s << true << u"false"_s;
    QTest::newRow("bool other") << u"ModuleTest/IsNumberDisplay"_s << u"yes"_s << false << QString();
}

void TestSettingsTable::accepts()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, normalized);
    const SettingEntry* Entry = SettingsTable::Find(path);
    QVERIFY(Entry != nullptr);
    QString Result;
    QCOMPARE(SettingsTable::Accepts(*Entry, text, &Result), accepted);
    if (accepted)
        QCOMPARE(Result, normalized);
}

QTEST_MAIN(TestSettingsTable)
#include "tst_settingstable.moc"
