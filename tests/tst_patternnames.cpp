/*
 * Checks the table of pattern names in both directions, name to test mode and back, and that
 * unknown names give -1 and unknown modes an empty name.
 */
#include "control/PatternNames.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The names are an external interface (command line, remote control): each is written out here
// once more with its test mode.
class TestPatternNames : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void names_data();
    void names();
    void unknown();
};

void TestPatternNames::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    // The modes have a gap: 6 to 9 carry no name, which unknown() checks from the other side.
    const std::pair<const char*, int> Rows[] = {
        {"main", 0},    {"gray", 1},         {"gradient", 2}, {"grid", 3},  {"point", 4},
        {"module", 5},  {"moving-line", 10}, {"checker", 11}, {"bars", 12}, {"low-gray", 13},
        {"border", 14}, {"patch", 15},       {"hdr", 16}};
    for (const auto& Row : Rows)
        QTest::newRow(Row.first) << QString::fromLatin1(Row.first) << Row.second;
}

void TestPatternNames::names()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QCOMPARE(PatternNames::TestModeOf(name), mode);
    QCOMPARE(PatternNames::NameOf(mode), name);
    QVERIFY(PatternNames::All().contains(name));
}

void TestPatternNames::unknown()
{
    // The count catches a name added to the table without a row in names_data().
    QCOMPARE(PatternNames::All().size(), 13);
    // Lookup is exact: a capital letter, an underscore for the hyphen or a mode number as text
    // finds nothing.
    for (const QString& Name : {u"Gray"_s, u""_s, u"moving_line"_s, u"7"_s})
        QCOMPARE(PatternNames::TestModeOf(Name), -1);
    for (const int Mode : {-1, 6, 7, 8, 9, 17})
        QVERIFY(PatternNames::NameOf(Mode).isEmpty());
}

QTEST_APPLESS_MAIN(TestPatternNames)
#include "tst_patternnames.moc"
