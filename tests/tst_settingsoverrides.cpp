/*
 * Checks how the texts of --set and --area become values in a settings document, and which texts
 * are refused. Each data row goes into a fresh SettingsOverrides, which is then applied to an
 * empty ConfigDocument, so whatever the document holds afterwards came from that row. A refused
 * text must give a message that starts with the option's name and must leave the document empty.
 * The last test starts from a document with values in it and checks which source wins when several
 * set the same key.
 */
#include "config/ConfigDocument.h"
#include "config/SettingsOverrides.h"

#include <QApplication>
#include <QTest>

// Run-only settings: what they take and refuse, and what they leave in the document.
class TestSettingsOverrides : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test pairs the slots by name: assignment_data() fills the table and assignment() runs
    // once for each row. Rename both together, or the test finds no data.
    void assignment_data();
    void assignment();
    void area_data();
    void area();
    void laterValuesWin();
};

void TestSettingsOverrides::assignment_data()
{
    QTest::addColumn<QString>("Assignment");
    // Since empty means refused, a row cannot expect an assignment to be taken and stored as an
    // empty string.
    QTest::addColumn<QString>("Stored"); // empty: refused
    QTest::newRow("number") << "GridTest/LineSpace=8"
                            << "8";
    // Numbers are held to a strict spelling: a plus sign with spaces around is refused, while the
    // host further down may have spaces around it.
    QTest::newRow("number with spaces and a sign") << "GridTest/LineSpace= +12 "
                                                   << "";
    // 010 could be read as ten or, in octal, as eight, and it is refused instead of being taken as
    // either.
    QTest::newRow("bit depth with a leading zero") << "DisplaySetting/BitDepth=010"
                                                   << "";
    // Whether a minus sign is allowed depends on the key: -5 is taken here, while GrayBright
    // refuses -1 below.
    QTest::newRow("negative origin is a stored number") << "DisplaySetting/OriginX=-5"
                                                        << "-5";
    QTest::newRow("range low end") << "GrayTest/GrayBright=0"
                                   << "0";
    QTest::newRow("range high end") << "GrayTest/GrayBright=255"
                                    << "255";
    // Stored as the document spells booleans, or its readers take the default instead.
    QTest::newRow("flag as 0") << "ModuleTest/IsNumberDisplay=0"
                               << "FALSE";
    QTest::newRow("flag as 1") << "ModuleTest/IsNumberDisplay=1"
                               << "TRUE";
    QTest::newRow("flag in capitals") << "ModuleTest/IsNumberDisplay=TRUE"
                                      << "TRUE";
    QTest::newRow("flag in lower case") << "ModuleTest/IsNumberDisplay=false"
                                        << "FALSE";
    QTest::newRow("flag in mixed case") << "ModuleTest/IsSerpentine=tRuE"
                                        << "TRUE";
    // Taken values are not one unbroken range: 14 is accepted but 7, which is smaller and
    // positive, is not. A check of lowest and highest alone would let 7 through.
    QTest::newRow("test mode with a picture") << "GlobalSetting/TestMode=14"
                                              << "14";
    QTest::newRow("test mode below any picture") << "GlobalSetting/TestMode=-1"
                                                 << "";
    QTest::newRow("test mode between pictures") << "GlobalSetting/TestMode=7"
                                                << "";
    QTest::newRow("test mode above any picture") << "GlobalSetting/TestMode=42"
                                                 << "";
    QTest::newRow("colour bar level 75") << "ColorBarTest/Level=75"
                                         << "75";
    QTest::newRow("colour bar level between the two") << "ColorBarTest/Level=80"
                                                      << "";
    // The steps have gaps too: 100 and 13 are taken, 50 between them is not.
    QTest::newRow("aging step of solid colour") << "AgingTest/Mode3=100"
                                                << "100";
    QTest::newRow("aging step of a picture") << "AgingTest/Mode1=13"
                                             << "13";
    QTest::newRow("aging step without a picture") << "AgingTest/Mode1=50"
                                                  << "";
    QTest::newRow("below range") << "GrayTest/GrayBright=-1"
                                 << "";
    QTest::newRow("above range") << "GridTest/GridColor=4"
                                 << "";
    // One more than 2147483647, the largest 32-bit int, so the conversion must fail and not wrap
    // round to a negative number.
    QTest::newRow("beyond int") << "GridTest/LineSpace=2147483648"
                                << "";
    QTest::newRow("hexadecimal") << "GridTest/LineSpace=0x10"
                                 << "";
    QTest::newRow("fraction") << "GridTest/LineSpace=1.5"
                              << "";
    QTest::newRow("empty value") << "GridTest/LineSpace="
                                 << "";
    QTest::newRow("flag as yes") << "ModuleTest/IsVerticalAscent=yes"
                                 << "";
    QTest::newRow("no equals sign") << "GridTest/LineSpace"
                                    << "";
    // Section and key must match in case, although the value of a flag need not.
    QTest::newRow("key in the wrong case") << "GridTest/linespace=8"
                                           << "";
    // LineSpace is a known key, but of GridTest; the pair is looked at, not the key alone.
    QTest::newRow("key of another section") << "GrayTest/LineSpace=8"
                                            << "";
    QTest::newRow("no section") << "LineSpace=8"
                                << "";
    // The measurement program's host is taken as --pattern-generator takes it.
    QTest::newRow("host as an IPv4 address") << "PatternGenerator/Host=127.0.0.1"
                                             << "127.0.0.1";
    // Stored without the outer spaces and in lower case, so the expected text differs from the one
    // given.
    QTest::newRow("host as a name, spaces around it") << "PatternGenerator/Host= Wall-PC.local "
                                                      << "wall-pc.local";
    // The brackets are dropped and only the address itself is stored.
    QTest::newRow("host as an IPv6 address") << "PatternGenerator/Host=[::1]"
                                             << "::1";
    QTest::newRow("host with a port") << "PatternGenerator/Host=127.0.0.1:42051"
                                      << "";
    QTest::newRow("host as a URL") << "PatternGenerator/Host=resolve://127.0.0.1"
                                   << "";
    // If the refusal quoted this value unchanged, the text after the break would look like a
    // message line of its own. assignment() therefore checks that the error has no line break.
    QTest::newRow("host with a line break") << "PatternGenerator/Host=a\nlumicheck: forged"
                                            << "";
    QTest::newRow("host with a space inside") << "PatternGenerator/Host=wall pc"
                                              << "";
    QTest::newRow("host of 10,000 characters")
        << "PatternGenerator/Host=" + QString(10000, QLatin1Char('a')) << "";
    // Four labels of 63 characters and three dots make 255. Cut to 253, the last label keeps 61
    // characters, so no label is over 63 and the total length alone is tested: 253 is the longest
    // name taken, and 254 in the next row is refused.
    QTest::newRow("host of 253 characters")
        << "PatternGenerator/Host=" +
               QStringList(4, QString(63, QLatin1Char('a'))).join(QLatin1Char('.')).left(253)
        << QStringList(4, QString(63, QLatin1Char('a'))).join(QLatin1Char('.')).left(253);
    QTest::newRow("host of 254 characters")
        << "PatternGenerator/Host=" +
               QStringList(4, QString(63, QLatin1Char('a'))).join(QLatin1Char('.')).left(254)
        << "";
}

void TestSettingsOverrides::assignment()
{
    QFETCH(QString, Assignment);
    QFETCH(QString, Stored);
    SettingsOverrides Overrides;
    QString Error;
    const bool IsTaken = Overrides.AddAssignment(Assignment, &Error);
    QCOMPARE(IsTaken, !Stored.isEmpty());
    QCOMPARE(Overrides.IsEmpty(), Stored.isEmpty());
    ConfigDocument Config;
    // Applied after a refusal as well, to show that the refused text left nothing behind.
    Overrides.ApplyTo(Config);
    if (!IsTaken)
    {
        QVERIFY2(Error.startsWith(QLatin1String("--set: ")), qPrintable(Error));
        // One line, however the refused value looks.
        QVERIFY2(!Error.contains(QLatin1Char('\n')) && Error.size() < 2000, qPrintable(Error));
        QVERIFY(Config.Sections().isEmpty());
        return;
    }
    // Splits at the first equals sign and then at the first slash, so "GridTest/LineSpace=8" gives
    // section "GridTest" and key "LineSpace".
    const QString Path = Assignment.left(Assignment.indexOf(QLatin1Char('=')));
    const QString Section = Path.section(QLatin1Char('/'), 0, 0);
    const QString Key = Path.section(QLatin1Char('/'), 1);
    // One section with one key: an assignment must not bring other settings, such as defaults,
    // into the document.
    QCOMPARE(Config.Sections().size(), 1);
    QCOMPARE(Config.Sections().value(Section).size(), 1);
    QCOMPARE(Config.GetString(Section, Key, QString()), Stored);
    if (Stored == QLatin1String("TRUE") || Stored == QLatin1String("FALSE"))
    {
        // Read back with the default opposite to the value, so that a value the reader ignores fails.
        const bool Expected = Stored == QLatin1String("TRUE");
        QCOMPARE(Config.GetBool(Section, Key, !Expected), Expected);
    }
}

void TestSettingsOverrides::area_data()
{
    QTest::addColumn<QString>("Text");
    // QRect() has width and height 0, which is what isNull() tests. A refused row must be given as
    // QRect() and not as the rectangle in its text: QRect(0, 0, 10, 0) is not null and would count
    // as accepted.
    QTest::addColumn<QRect>("Area"); // null: refused
    QTest::newRow("area") << "10,20,300,200" << QRect(10, 20, 300, 200);
    // Spaces around each number are allowed here, and 1 by 1 is a valid area.
    QTest::newRow("spaces") << " 0, 0 ,1,1 " << QRect(0, 0, 1, 1);
    QTest::newRow("beyond the screen is the pictures' to cut")
        << "0,0,99999,99999" << QRect(0, 0, 99999, 99999);
    QTest::newRow("three numbers") << "1,2,3" << QRect();
    QTest::newRow("five numbers") << "1,2,3,4,5" << QRect();
    // Refused as part of an area, although --set takes a negative OriginX.
    QTest::newRow("negative x") << "-1,0,10,10" << QRect();
    QTest::newRow("zero height") << "0,0,10,0" << QRect();
    QTest::newRow("letters") << "a,b,c,d" << QRect();
    QTest::newRow("WxH form") << "10x10" << QRect();
}

void TestSettingsOverrides::area()
{
    QFETCH(QString, Text);
    QFETCH(QRect, Area);
    SettingsOverrides Overrides;
    QString Error;
    QCOMPARE(Overrides.SetArea(Text, &Error), !Area.isNull());
    ConfigDocument Config;
    Overrides.ApplyTo(Config);
    if (Area.isNull())
    {
        QVERIFY2(Error.startsWith(QLatin1String("--area: ")), qPrintable(Error));
        QVERIFY(Config.Sections().isEmpty());
        return;
    }
    // The default of -1 differs from every number in the accepted rows, so a key that was not
    // written fails the comparison.
    QCOMPARE(Config.GetInt("DisplaySetting", "OriginX", -1), Area.x());
    QCOMPARE(Config.GetInt("DisplaySetting", "OriginY", -1), Area.y());
    QCOMPARE(Config.GetInt("DisplaySetting", "TestAreaWidth", -1), Area.width());
    QCOMPARE(Config.GetInt("DisplaySetting", "TestAreaHeight", -1), Area.height());
}

// Values go over what the file holds and keep the rest; the area and the pattern, given by their
// own options, win over --set of the same keys; of two --set, the later wins.
void TestSettingsOverrides::laterValuesWin()
{
    ConfigDocument Config;
    // No override names this key, so its 7 must still be there at the end; the 3 of the next line
    // must give way.
    Config.SetInt("GrayTest", "GrayBright", 7);
    Config.SetInt("GridTest", "LineSpace", 3);
    SettingsOverrides Overrides;
    QString Error;
    QVERIFY(Overrides.AddAssignment("GridTest/LineSpace=8", &Error));
    QVERIFY(Overrides.AddAssignment("GridTest/LineSpace=9", &Error));
    // These two lines set keys that the area and the pattern set again below: 4 must give way to
    // 2, and 50 to the area's x, which is 1.
    QVERIFY(Overrides.AddAssignment("GlobalSetting/TestMode=4", &Error));
    QVERIFY(Overrides.AddAssignment("DisplaySetting/OriginX=50", &Error));
    QVERIFY(Overrides.SetArea("1,2,3,4", &Error));
    Overrides.SetTestMode(2);
    // The overrides have not been given the document until here, so all of them reach it in this
    // one call.
    Overrides.ApplyTo(Config);
    QCOMPARE(Config.GetInt("GridTest", "LineSpace", -1), 9);
    QCOMPARE(Config.GetInt("GrayTest", "GrayBright", -1), 7);
    QCOMPARE(Config.GetInt("GlobalSetting", "TestMode", -1), 2);
    QCOMPARE(Config.GetInt("DisplaySetting", "OriginX", -1), 1);
}

// Creates an application object with GUI support, so a Qt platform plugin has to load. On a
// machine without a display, the "offscreen" platform can serve.
QTEST_MAIN(TestSettingsOverrides)
#include "tst_settingsoverrides.moc"
