/*
 * Runs the same lists of "Section/Key=Value" texts through two paths, a SettingWindow panel and
 * the widget-free SettingsRules functions, and compares the resulting documents as text. Fill
 * writes a list into a ConfigDocument and Dump turns a document back into lines, so the panel's
 * result serves as the expected value and the rows need none of their own. The starter tests drive
 * TestStarter alone and then through a panel, watching the document and the signals together. The
 * area test needs neither document nor panel. In the panel tests a document is filled before a
 * panel is built on it, because the constructor loads it and saves it back.
 */
#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/SettingsRules.h"
#include "control/TestStarter.h"
#include "settings/SettingWindow.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The rules that read a document without widgets against the panel, whose widgets applied them
// first: whatever a stored document holds, the export (which has no panel) must draw from the same
// values as the display window.
class SettingsRulesTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void completeAsThePanel_data();
    void completeAsThePanel();
    void applyAsThePanel_data();
    void applyAsThePanel();
    void starter_data();
    void starter();
    void panelFollowsTheStarter();
    void areaOnNewScreen_data();
    void areaOnNewScreen();
};

namespace
{
// Each value must have the form "Section/Key=Value". The text is cut at the first '=' and the
// first '/', so a value may contain either sign itself.
void Fill(ConfigDocument& pConfig, const QStringList& pValues)
{
    for (const QString& Value : pValues)
    {
        // For "DisplaySetting/Screen=HDMI-1" this is "DisplaySetting/Screen". The next line takes
        // everything after the first '=' as the value, so "ModuleTest/ModuleWidth=" stores an
        // empty text, which is a different case from a key that is absent.
        const QString Path = Value.section(u'=', 0, 0);
        pConfig.SetString(Path.section(u'/', 0, 0), Path.section(u'/', 1), Value.section(u'=', 1));
    }
}

// One line per key makes a failed comparison print the differing documents in readable form. A
// section without keys leaves no line, so it does not count as a difference.
QString Dump(const ConfigDocument& pConfig)
{
    QString Text;
    const ConfigDocument::SectionMap& Sections = pConfig.Sections();
    for (auto Section = Sections.cbegin(); Section != Sections.cend(); ++Section)
    {
        for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
            Text += Section.key() + u'/' + Key.key() + u'=' + Key.value() + u'\n';
    }
    return Text;
}
} // namespace

// Each row is a stored document before anything has read it. There is no column for the expected
// result: the rows only choose inputs, and the panel decides what becomes of them.
void SettingsRulesTest::completeAsThePanel_data()
{
    QTest::addColumn<QStringList>("values");
    // With nothing stored, both sides have to supply every key from their own defaults, including
    // those of the default aging steps.
    QTest::newRow("empty") << QStringList();
    // AgingTest is stored in part: two steps are counted but only the mode of the second is given,
    // so both sides must also complete the first step and the rest of the second in the same way.
    QTest::newRow("in range") << QStringList{u"GlobalSetting/TestMode=12"_s,
                                             u"GlobalSetting/Language=31"_s,
                                             u"DisplaySetting/OriginX=20"_s,
                                             u"DisplaySetting/TestAreaWidth=640"_s,
                                             u"DisplaySetting/Screen=HDMI-1"_s,
                                             u"GrayTest/GrayColor=6"_s,
                                             u"DisplaySetting/BitDepth=10"_s,
                                             u"GrayTest/GrayBright=40"_s,
                                             u"GradientTest/GradientColor=5"_s,
                                             u"GridTest/GridMode=5"_s,
                                             u"GridTest/GridColor=3"_s,
                                             u"ModuleTest/IsSerpentine=TRUE"_s,
                                             u"ModuleTest/ModulesPerPort=12"_s,
                                             u"MovingLineTest/Speed=30"_s,
                                             u"ColorBarTest/Level=75"_s,
                                             u"LowGrayTest/Steps=256"_s,
                                             u"RemoteControl/Port=9000"_s,
                                             u"AgingTest/StepCount=2"_s,
                                             u"AgingTest/Mode2=12"_s};
    // 10000 nits and 100 percent sit at the upper ends; the next row goes one past the first of
    // them with 10001.
    QTest::newRow("HDR steps") << QStringList{u"GlobalSetting/TestMode=16"_s,  u"HdrTest/Transfer=1"_s,
                                              u"HdrTest/Nits=10000"_s,         u"HdrTest/WindowPercent=100"_s,
                                              u"HdrTest/IsNarrowRange=TRUE"_s, u"AgingTest/Mode1=16"_s};
    // Many values lie just past a limit, such as 65 steps, a cell size of 4097 or 65536 modules
    // per port, so a bound that differs by one between the panel and the rules shows up. Others,
    // such as GrayColor 4 or Level 80, fall between the choices offered. Whether a value is
    // clamped or replaced by a default is not stated here; both sides must do the same.
    QTest::newRow("out of range") << QStringList{u"DisplaySetting/OriginX=123456"_s,
                                                 u"DisplaySetting/OriginY=-123456"_s,
                                                 u"DisplaySetting/TestAreaWidth=99999"_s,
                                                 u"DisplaySetting/BitDepth=9"_s,
                                                 u"GrayTest/GrayColor=4"_s,
                                                 u"GrayTest/GrayBright=300"_s,
                                                 u"GrayTest/Red=-5"_s,
                                                 u"GrayTest/Green=256"_s,
                                                 u"GradientTest/GradientColor=6"_s,
                                                 u"GridTest/GridMode=6"_s,
                                                 u"GridTest/GridColor=0"_s,
                                                 u"GridTest/Red2=1000"_s,
                                                 u"ModuleTest/Blue=-1"_s,
                                                 u"ModuleTest/NumberingMode=2"_s,
                                                 u"ModuleTest/ModulesPerPort=65536"_s,
                                                 u"MovingLineTest/Direction=2"_s,
                                                 u"MovingLineTest/LineWidth=0"_s,
                                                 u"MovingLineTest/Red=256"_s,
                                                 u"CheckerTest/CellSize=4097"_s,
                                                 u"ColorBarTest/Level=80"_s,
                                                 u"LowGrayTest/Channel=4"_s,
                                                 u"LowGrayTest/Steps=1"_s,
                                                 u"HdrTest/Transfer=2"_s,
                                                 u"HdrTest/Nits=10001"_s,
                                                 u"HdrTest/WindowPercent=0"_s,
                                                 u"RemoteControl/Port=70000"_s,
                                                 u"PatternGenerator/Protocol=3"_s,
                                                 u"GrayTest/GrayBright10=1024"_s,
                                                 u"PatternGenerator/Port=70000"_s,
                                                 u"AgingTest/StepCount=65"_s,
                                                 u"AgingTest/Seconds1=0"_s};
    // Several of these are numbers in another notation, such as "1e3", "0x10" and "75.0". A reader
    // that took the leading digits or accepted hexadecimal on one side only would give two
    // different documents.
    QTest::newRow("not numbers") << QStringList{
        u"GlobalSetting/TestMode=x"_s,   u"DisplaySetting/OriginX=1e3"_s, u"GrayTest/GrayBright=0x10"_s,
        u"GridTest/LineSpace=ten"_s,     u"ModuleTest/ModuleWidth="_s,    u"ModuleTest/IsNumberDisplay=yes"_s,
        u"RemoteControl/IsEnabled=1"_s,  u"ColorBarTest/Level=75.0"_s,    u"AgingTest/Red1=red"_s,
        u"DisplaySetting/BitDepth=ten"_s};
    // The patch of a measurement session cannot be the stored test, even in a file edited by hand.
    QTest::newRow("measurement program and a stored patch")
        << QStringList{u"PatternGenerator/Protocol=2"_s, u"PatternGenerator/Host=10.0.0.5"_s,
                       u"PatternGenerator/Port=8081"_s, u"GlobalSetting/TestMode=15"_s};
    // One entry has an unknown section, the other an unknown key in a known section. The panel
    // drops both when it saves, so Complete must remove keys as well as add them. Mode 7 and
    // language 3 are odd values of known keys, and they too must come out alike.
    QTest::newRow("unknown keys go") << QStringList{u"Elsewhere/Key=1"_s, u"GrayTest/Unknown=2"_s,
                                                    u"GlobalSetting/TestMode=7"_s,
                                                    u"GlobalSetting/Language=3"_s};
}

void SettingsRulesTest::completeAsThePanel()
{
    QFETCH(QStringList, values);
    ConfigDocument ByPanel;
    Fill(ByPanel, values);
    // Building the panel loads and saves the document, and deleting it saves once more. That is
    // all it takes to get the completed document, so the panel is never shown.
    delete new SettingWindow(&ByPanel, nullptr);

    ConfigDocument ByRules;
    Fill(ByRules, values);
    SettingsRules::Complete(ByRules);
    QCOMPARE(Dump(ByRules), Dump(ByPanel));

    // What the rules wrote reads back as itself.
    SettingsRules::Complete(ByRules);
    QCOMPARE(Dump(ByRules), Dump(ByPanel));
}

// These rows are changes sent to a panel that is already open on an empty document, not stored
// documents as above. Keys that a row leaves out keep their defaults.
void SettingsRulesTest::applyAsThePanel_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::newRow("gray custom") << QStringList{u"GrayTest/GrayColor=6"_s, u"GrayTest/Red=10"_s,
                                                u"GrayTest/GrayBright=7"_s};
    QTest::newRow("gray white") << QStringList{u"GrayTest/GrayColor=3"_s};
    QTest::newRow("gray at 10 bits") << QStringList{u"GrayTest/GrayColor=3"_s,
                                                    u"GrayTest/GrayBright10=513"_s};
    // The boolean is given in lower case, while the panel stores its own as upper case. The
    // applied text must therefore be brought to the same spelling on both sides.
    QTest::newRow("grid and module") << QStringList{
        u"GridTest/GridColor=3"_s,      u"GridTest/Blue3=9"_s,
        u"GridTest/LineSpace=4"_s,      u"ModuleTest/IsNumberDisplay=false"_s,
        u"ModuleTest/ModuleWidth=64"_s, u"ModuleTest/ModulesPerPort=3"_s};
    QTest::newRow("area and mode") << QStringList{u"DisplaySetting/OriginX=12"_s,
                                                  u"DisplaySetting/BitDepth=10"_s,
                                                  u"GlobalSetting/TestMode=13"_s, u"LowGrayTest/Steps=32"_s};
    QTest::newRow("language") << QStringList{u"GlobalSetting/Language=25"_s};
    QTest::newRow("HDR steps") << QStringList{u"GlobalSetting/TestMode=16"_s, u"HdrTest/Transfer=1"_s,
                                              u"HdrTest/Nits=400"_s, u"HdrTest/WindowPercent=2"_s,
                                              u"HdrTest/IsNarrowRange=true"_s};
    // The default program has five steps. Raising the count to 7 brings steps 6 and 7 into being,
    // and the same list then sets one key in each of them, so the remaining keys of both steps
    // have to be completed.
    QTest::newRow("aging steps") << QStringList{u"AgingTest/StepCount=7"_s, u"AgingTest/Mode7=12"_s,
                                                u"AgingTest/Seconds6=30"_s};
}

void SettingsRulesTest::applyAsThePanel()
{
    // The phone's values go through the document and the rules; the pages then show them. A page
    // that showed a changed document wrongly would save something else.
    QFETCH(QStringList, values);
    // ApplySettings and SettingsRules::Apply take the same list, so a difference in the documents
    // cannot come from how the rows were split.
    QList<std::pair<QString, QString>> Pairs;
    for (const QString& Value : values)
        Pairs.append({Value.section(u'=', 0, 0), Value.section(u'=', 1)});

    ConfigDocument ByPanel;
    SettingWindow Panel(&ByPanel, nullptr);
    QString Error;
    QVERIFY2(Panel.ApplySettings(Pairs, &Error), qPrintable(Error));
    ConfigDocument ByRules;
    // The panel completed its document while it was being built. The other document needs the same
    // starting point before the changes, or it would lack the keys that the row does not name.
    SettingsRules::Complete(ByRules);
    SettingsRules::Apply(ByRules, Pairs);
    // The document is what the rules made of it, not what the widgets made of it again.
    QCOMPARE(Dump(ByPanel), Dump(ByRules));

    // Saved again from the widgets alone.
    Panel.TestSettingChangeEvent();
    QCOMPARE(Dump(ByPanel), Dump(ByRules));
}

// The isAuto column is the second argument of the signal and has a meaning only where isStarted is
// true; the refused rows leave it false and it is not compared.
void SettingsRulesTest::starter_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("isStarted");
    QTest::addColumn<bool>("isAuto");
    QTest::newRow("main") << TestModes::Main << true << false;
    QTest::newRow("grid runs timed") << TestModes::Grid << true << true;
    QTest::newRow("pattern page") << TestModes::ColorBar << true << false;
    QTest::newRow("HDR steps on the pattern page") << TestModes::Hdr << true << false;
    QTest::newRow("unused mode") << 7 << false << false;
    QTest::newRow("aging colour") << TestModes::AgingSolidColor << false << false;
    QTest::newRow("patch without a session") << TestModes::Patch << false << false;
}

// A start has three effects to check: the return value, the document and one signal. A refused
// mode must have none of them.
void SettingsRulesTest::starter()
{
    QFETCH(int, mode);
    QFETCH(bool, isStarted);
    QFETCH(bool, isAuto);
    ConfigDocument Config;
    // Both values differ from what a successful start leaves behind, so a refused start is
    // recognised by finding mode 2 and FALSE untouched.
    Fill(Config, {u"GlobalSetting/TestMode=2"_s, u"GlobalSetting/IsAllFlash=FALSE"_s});
    TestStarter Starter(&Config);
    QSignalSpy Started(&Starter, &TestStarter::TestStarted);
    // The document names the new mode by the time anyone hears of it.
    int SeenMode = -1;
    // The lambda runs inside Start, as sender and receiver live in the same thread. It records the
    // stored mode at the moment of the signal, which a check after Start returns could not tell.
    // If no signal comes, SeenMode stays -1.
    connect(&Starter, &TestStarter::TestStarted, this,
            [&] { SeenMode = Config.GetInt(u"GlobalSetting"_s, u"TestMode"_s, -1); });

    QCOMPARE(Starter.Start(mode), isStarted);
    QCOMPARE(Started.count(), isStarted ? 1 : 0);
    QCOMPARE(Config.GetInt(u"GlobalSetting"_s, u"TestMode"_s, -1), isStarted ? mode : 2);
    // A start switches IsAllFlash on and a refusal leaves it off, so the expected flag is the same
    // as isStarted.
    QCOMPARE(Config.GetBool(u"GlobalSetting"_s, u"IsAllFlash"_s, false), isStarted);
    // Without a signal the spy is empty, and reading its first entry would fail, so the arguments
    // are looked at only after a start.
    if (isStarted)
    {
        QCOMPARE(Started.at(0).at(0).toInt(), mode);
        QCOMPARE(Started.at(0).at(1).toBool(), isAuto);
        QCOMPARE(SeenMode, mode);
    }
}

void SettingsRulesTest::panelFollowsTheStarter()
{
    // A start from outside the panel (the phone, the command line) shows the test's page and
    // reaches the picture control through the panel's own signals, as the test's button does.
    ConfigDocument Config;
    SettingWindow Panel(&Config, nullptr);
    QSignalSpy Still(&Panel, &SettingWindow::StaticTestStart);
    QSignalSpy Timed(&Panel, &SettingWindow::AutoTestStart);

    QVERIFY(Panel.GetTestStarter()->Start(TestModes::LowGray));
    QCOMPARE(Panel.GetTestMode(), TestModes::LowGray);
    // The panel is never shown in this test, so isVisible would be false for every page. isHidden
    // tells whether the page itself was switched off.
    QVERIFY(!Panel.findChild<QWidget*>(u"PatternPage"_s)->isHidden());
    QCOMPARE(Still.count(), 1);
    // A start from outside counts as a change by the operator too.
    QVERIFY(Panel.IsChangedByOperator());

    // This goes in through the panel's own method instead of the starter. The grid runs timed, so
    // it is the other signal that must come, once.
    QVERIFY(Panel.StartTestMode(TestModes::Grid));
    QVERIFY(!Panel.findChild<QWidget*>(u"GridPage"_s)->isHidden());
    QCOMPARE(Timed.count(), 1);
    QCOMPARE(Config.GetInt(u"GlobalSetting"_s, u"TestMode"_s, -1), TestModes::Grid);

    // The HDR steps' own radio button on the pattern page, as a click on it shows them.
    QVERIFY(Panel.GetTestStarter()->Start(TestModes::Hdr));
    QVERIFY(!Panel.findChild<QWidget*>(u"PatternPage"_s)->isHidden());
    QVERIFY(Panel.findChild<QRadioButton*>(u"HdrRadio"_s)->isChecked());
}

// The rows describe one rule: an area that covers the old screen exactly, from its corner at 0,0,
// grows or shrinks with the screen, and any other area is left as the operator set it.
void SettingsRulesTest::areaOnNewScreen_data()
{
    QTest::addColumn<QRect>("Area");
    QTest::addColumn<QSize>("Old");
    QTest::addColumn<QSize>("New");
    QTest::addColumn<QRect>("Expected");
    const QSize Full(1920, 1080);
    const QSize Wall(3840, 2160);
    QTest::newRow("the whole old screen")
        << QRect(0, 0, 1920, 1080) << Full << Wall << QRect(0, 0, 3840, 2160);
    QTest::newRow("to a smaller screen")
        << QRect(0, 0, 3840, 2160) << Wall << Full << QRect(0, 0, 1920, 1080);
    QTest::newRow("smaller, by hand") << QRect(0, 0, 1280, 720) << Full << Wall << QRect(0, 0, 1280, 720);
    // The size matches the old screen but the origin does not, so the area was placed by hand and
    // stays at 10,0.
    QTest::newRow("moved, by hand") << QRect(10, 0, 1920, 1080) << Full << Wall << QRect(10, 0, 1920, 1080);
    // 1079 rows instead of 1080 are enough for the area to count as set by hand; there is no
    // tolerance.
    QTest::newRow("one row short") << QRect(0, 0, 1920, 1079) << Full << Wall << QRect(0, 0, 1920, 1079);
    // A default QSize is invalid, with -1 for width and height. The area must not take that size,
    // although it covers the old screen exactly.
    QTest::newRow("no new screen") << QRect(0, 0, 1920, 1080) << Full << QSize() << QRect(0, 0, 1920, 1080);
}

void SettingsRulesTest::areaOnNewScreen()
{
    QFETCH(QRect, Area);
    QFETCH(QSize, Old);
    QFETCH(QSize, New);
    QFETCH(QRect, Expected);
    const TestArea Fitted =
        SettingsRules::AreaOnNewScreen(TestArea{Area.x(), Area.y(), Area.width(), Area.height()}, Old, New);
    // Comparing as one QRect makes a failure print all four numbers together.
    QCOMPARE(QRect(Fitted.X, Fitted.Y, Fitted.Width, Fitted.Height), Expected);
}

// The panel is made of widgets, which need a QApplication; the macro creates one when Qt Widgets
// is in use. The moc file is included below because the test class is declared in this source file
// and not in a header.
QTEST_MAIN(SettingsRulesTest)
#include "tst_settingsrules.moc"
