/*
 * Checks a timed sequence of picture steps at three levels: the position arithmetic, its storage
 * as settings, and a picture control that plays it. Most tests share ThreeSteps(), whose 35-second
 * cycle is the basis of the expected numbers. The storage tests write that program into a
 * ConfigDocument, change or clear entries, and read it back, directly or through the settings
 * panel. The control tests replace the clock with a local variable, so time moves by assignment
 * and TimeOut() is called by hand; nothing waits for real time. A program has to be written into
 * the document before AgingStart() for the control to play it.
 */
#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/AgingProgram.h"
#include "control/TestPictureControl.h"
#include "pictures/CheckerTestPicture.h"
#include "pictures/GrayTestPicture.h"
#include "settings/AgingPage.h"
#include "settings/SettingWindow.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, so AgingStep has to be
// declared to it before the table in OutOfRangeFallsBack_data can hold one.
Q_DECLARE_METATYPE(AgingStep)

namespace
{
// A program of three steps: 10 s red, 20 s the checkerboard, 5 s dark blue.
QList<AgingStep> ThreeSteps()
{
    // The fields are mode, red, green, blue and seconds. The steps begin at 0, 10000 and 30000 ms
    // and the cycle ends at 35000 ms; changing a duration here shifts the expected values in
    // several tests below.
    return {{100, 255, 0, 0, 10}, {11, 0, 0, 0, 20}, {100, 0, 0, 64, 5}};
}
} // namespace

// The aging program: where a run stands after a given time, what it stores, and a run of the
// picture control on a clock the test turns by hand.
class AgingProgramTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void DefaultProgram()
    {
        // With nothing read from a document, the program is five solid colours of 600 s: 5 * 600 *
        // 1000 = 3000000 ms. The fallback cases further down rely on these same values.
        const AgingProgram Program;
        const QList<AgingStep> Expected = {{100, 255, 0, 0, 600},
                                           {100, 0, 255, 0, 600},
                                           {100, 0, 0, 255, 600},
                                           {100, 255, 255, 255, 600},
                                           {100, 128, 128, 128, 600}};
        QCOMPARE(Program.Steps(), Expected);
        QCOMPARE(Program.CycleMilliseconds(), 3000000);
    }

    void PositionAfterTime_data()
    {
        QTest::addColumn<qint64>("Elapsed");
        QTest::addColumn<int>("Step");
        QTest::addColumn<qint64>("Left");
        QTest::addColumn<qint64>("Cycle");
        // A step owns its first moment but not its end: 9999 ms is still step 0 with 1 ms left,
        // while 10000 ms is already step 1 with its full 20000 ms.
        QTest::newRow("start") << qint64(0) << 0 << qint64(10000) << qint64(0);
        QTest::newRow("last moment of the first step") << qint64(9999) << 0 << qint64(1) << qint64(0);
        QTest::newRow("second step begins") << qint64(10000) << 1 << qint64(20000) << qint64(0);
        QTest::newRow("third step") << qint64(31000) << 2 << qint64(4000) << qint64(0);
        QTest::newRow("round again") << qint64(35000) << 0 << qint64(10000) << qint64(1);
        // A week is 604800000 ms, exactly 17280 cycles of 35000 ms. The extra 12000 ms lies 2000
        // ms into step 1, which leaves 18000. The qint64 factor comes first so that the whole
        // product is computed in 64 bits.
        QTest::newRow("a week later")
            << qint64(7) * 24 * 3600 * 1000 + 12000 << 1 << qint64(18000) << qint64(17280);
        QTest::newRow("before the start counts as the start")
            << qint64(-5) << 0 << qint64(10000) << qint64(0);
    }

    void PositionAfterTime()
    {
        QFETCH(qint64, Elapsed);
        QFETCH(int, Step);
        QFETCH(qint64, Left);
        QFETCH(qint64, Cycle);
        AgingProgram Program;
        QVERIFY(Program.SetSteps(ThreeSteps()));
        const AgingProgram::Position Where = Program.At(Elapsed);
        QCOMPARE(Where.Step, Step);
        QCOMPARE(Where.Left, Left);
        QCOMPARE(Where.Cycle, Cycle);
    }

    void WriteAndReadBack()
    {
        AgingProgram Program;
        QVERIFY(Program.SetSteps(ThreeSteps()));
        // An empty list is refused, and the refusal leaves the earlier three steps in place, as
        // the StepCount of 3 below shows.
        QVERIFY(!Program.SetSteps({}));
        ConfigDocument Config;
        Program.Write(Config);
        QCOMPARE(Config.GetInt(Sections::AgingTest, u"StepCount"_s, -1), 3);
        // Stored keys number the steps from 1, so Mode2 belongs to Steps().at(1).
        QCOMPARE(Config.GetInt(Sections::AgingTest, u"Mode2"_s, -1), 11);
        QCOMPARE(Config.GetInt(Sections::AgingTest, u"Blue3"_s, -1), 64);
        QCOMPARE(Config.GetInt(Sections::AgingTest, u"Seconds1"_s, -1), 10);
        QCOMPARE(AgingProgram::Read(Config).Steps(), ThreeSteps());
    }

    // Each bad value falls back to the same key of the default program's step at that place.
    void OutOfRangeFallsBack_data()
    {
        QTest::addColumn<QString>("Key");
        QTest::addColumn<QString>("Value");
        QTest::addColumn<int>("Count");
        QTest::addColumn<AgingStep>("Second");
        const AgingStep Kept{11, 0, 0, 0, 20};
        // A bad count brings back the default count of five, yet the steps that are stored keep
        // their values; the second is still the checkerboard.
        QTest::newRow("count 0") << u"StepCount"_s << u"0"_s << 5 << Kept;
        QTest::newRow("count 65") << u"StepCount"_s << u"65"_s << 5 << Kept;
        QTest::newRow("count not a number") << u"StepCount"_s << u"many"_s << 5 << Kept;
        QTest::newRow("count 2") << u"StepCount"_s << u"2"_s << 2 << Kept;
        // Only the bad key is replaced. The default second step is {100, 0, 255, 0, 600}, so the
        // mode becomes 100 while the stored black and 20 seconds stay.
        QTest::newRow("unused mode 7") << u"Mode2"_s << u"7"_s << 3 << AgingStep{100, 0, 0, 0, 20};
        QTest::newRow("mode 101") << u"Mode2"_s << u"101"_s << 3 << AgingStep{100, 0, 0, 0, 20};
        QTest::newRow("red 256") << u"Red2"_s << u"256"_s << 3 << AgingStep{11, 0, 0, 0, 20};
        QTest::newRow("green -1") << u"Green2"_s << u"-1"_s << 3 << AgingStep{11, 0, 255, 0, 20};
        QTest::newRow("0 seconds") << u"Seconds2"_s << u"0"_s << 3 << AgingStep{11, 0, 0, 0, 600};
        // The limit is inclusive: 604800 seconds, seven days, is kept, and one second more falls
        // back to the default 600.
        QTest::newRow("beyond a week") << u"Seconds2"_s << u"604801"_s << 3 << AgingStep{11, 0, 0, 0, 600};
        QTest::newRow("a week") << u"Seconds2"_s << u"604800"_s << 3 << AgingStep{11, 0, 0, 0, 604800};
    }

    void OutOfRangeFallsBack()
    {
        QFETCH(QString, Key);
        QFETCH(QString, Value);
        QFETCH(int, Count);
        QFETCH(AgingStep, Second);
        AgingProgram Program;
        Program.SetSteps(ThreeSteps());
        ConfigDocument Config;
        Program.Write(Config);
        // One key is overwritten after a valid write, so whatever differs from ThreeSteps() comes
        // from that key alone.
        Config.SetString(Sections::AgingTest, Key, Value);
        const AgingProgram Read = AgingProgram::Read(Config);
        QCOMPARE(Read.Steps().size(), Count);
        QCOMPARE(Read.Steps().at(1), Second);
        // The document holds keys for three steps, so with a count of five the last one has
        // nothing stored and must be the default.
        if (Count == 5)
            QCOMPARE(Read.Steps().at(4), AgingProgram::DefaultStep(4));
    }

    // The panel shows the stored program and writes it back unchanged, whatever its length.
    void PanelRoundTrip()
    {
        ConfigDocument Config;
        AgingProgram Program;
        QList<AgingStep> Steps = ThreeSteps();
        Steps.append({14, 1, 2, 3, 86400});
        Program.SetSteps(Steps);
        Program.Write(Config);
        auto* Panel = new SettingWindow(&Config, nullptr);
        QCOMPARE(Panel->GetAgingPage()->GetProgram().Steps(), Steps);
        // Emptying the document first makes sure that the steps read back come from the panel and
        // are not left over from the earlier write.
        Config.Clear();
        Panel->TestSettingChangeEvent();
        QCOMPARE(AgingProgram::Read(Config).Steps(), Steps);
        // One StepCount, plus mode, red, green, blue and seconds for four steps: 21 keys.
        QCOMPARE(Config.Sections().value(Sections::AgingTest).size(), 1 + 5 * 4);
        delete Panel;
    }

    void Durations()
    {
        // Part seconds are cut off, not rounded, so 59999 ms shows 59 seconds. Hours run on past
        // 24 instead of turning into days.
        QCOMPARE(AgingPage::Duration(0), u"0:00:00"_s);
        QCOMPARE(AgingPage::Duration(59999), u"0:00:59"_s);
        QCOMPARE(AgingPage::Duration(3600000), u"1:00:00"_s);
        QCOMPARE(AgingPage::Duration(qint64(50) * 3600000 + 61000), u"50:01:01"_s);
    }

    // A run on the control, with a clock the test moves: step order, durations, loop, and what
    // the panel gets told.
    void ControlFollowsTheClock()
    {
        ConfigDocument Config;
        AgingProgram Program;
        Program.SetSteps(ThreeSteps());
        Program.Write(Config);
        Config.SetInt(Sections::GlobalSetting, Keys::TestMode, TestModes::Gray);
        TestPictureControl Control(&Config);
        // A start far from zero shows that the control counts from the moment of AgingStart(), not
        // from the clock's own origin.
        qint64 Now = 1000000;
        Control.SetClock([&Now] { return Now; });
        QSignalSpy Drawn(&Control, &TestPictureControl::DrawTestPicture);
        QSignalSpy Running(&Control, &TestPictureControl::AgingRunningChanged);
        QSignalSpy Progress(&Control, &TestPictureControl::AgingProgress);

        Control.AgingStart();
        QVERIFY(Control.IsAgingRunning());
        QCOMPARE(Running.count(), 1);
        QCOMPARE(Running.last().at(0).toBool(), true);
        // Takes the picture from the latest DrawTestPicture signal, so at least one must have been
        // sent. The cast to a const base pointer gives QCOMPARE the same type on both sides.
        const auto Shown = [&] {
            return static_cast<const TestPicture*>(Drawn.last().at(0).value<TestPicture*>());
        };
        const TestPicture* Gray = Control.GetGrayPicture();
        const TestPicture* Checker = Control.GetCheckerPicture();
        QCOMPARE(Shown(), Gray);
        QCOMPARE(Control.GetGrayPicture()->GetColor(), QColor(255, 0, 0));
        QVERIFY(Shown()->GetRedraw());
        QCOMPARE(Control.ShownTestMode(), TestModes::AgingSolidColor);

        // Ticks within a step repaint nothing, whatever their number.
        Now += 9999;
        for (int Tick = 0; Tick < 5; ++Tick)
            Control.TimeOut();
        QCOMPARE(Shown(), Gray);
        QVERIFY(!Shown()->GetRedraw());
        // The arguments checked here are the step's index, the number of steps, the milliseconds
        // left in the step (10000 - 9999 = 1) and the 9999 ms run so far.
        QCOMPARE(Progress.last().at(0).toInt(), 0);
        QCOMPARE(Progress.last().at(1).toInt(), 3);
        QCOMPARE(Progress.last().at(2).toLongLong(), 1);
        QCOMPARE(Progress.last().at(3).toLongLong(), 9999);

        Now += 1;
        Control.TimeOut();
        QCOMPARE(Shown(), Checker);
        QVERIFY(Shown()->GetRedraw());
        QCOMPARE(Control.ShownTestMode(), TestModes::Checker);

        // A late tick after a stall lands in the step the clock says, not the next in turn.
        Now += 20000 + 5000 + 3000;
        // The run is now at 38000 ms, 3000 ms into the second cycle: step 0 with 7000 ms left.
        // Moving on one step per tick would show step 2 here.
        Control.TimeOut();
        QCOMPARE(Progress.last().at(0).toInt(), 0);
        QCOMPARE(Progress.last().at(2).toLongLong(), 7000);
        QCOMPARE(Control.GetGrayPicture()->GetColor(), QColor(255, 0, 0));

        // 38000 + 27000 = 65000 ms, which is 30000 ms into the second cycle, the first moment of
        // the dark blue step.
        Now += 7000 + 20000;
        Control.TimeOut();
        QCOMPARE(Control.GetGrayPicture()->GetColor(), QColor(0, 0, 64));

        Control.AgingStop();
        QVERIFY(!Control.IsAgingRunning());
        QCOMPARE(Running.count(), 2);
        // The stored test comes back, painted in full.
        QCOMPARE(Control.ShownTestMode(), TestModes::Gray);
        // Stopping switches the mode back at once; this tick does the painting. The gray picture
        // last held the dark blue step, so red proves that the gray test's own colour was loaded
        // again.
        Control.TimeOut();
        QCOMPARE(Shown(), Gray);
        QCOMPARE(Control.GetGrayPicture()->GetColor(), QColor(255, 0, 0));
        QVERIFY(Shown()->GetRedraw());
    }

    void AnotherTestStopsAging()
    {
        ConfigDocument Config;
        TestPictureControl Control(&Config);
        Control.AgingStart();
        QVERIFY(Control.IsAgingRunning());
        Control.StaticTestStart();
        QVERIFY(!Control.IsAgingRunning());
        // A second run is needed because the still test has ended the first.
        Control.AgingStart();
        Control.AutoTestStart();
        QVERIFY(!Control.IsAgingRunning());
    }

    // An aging step's colour, the step of a test mode and the auto test are all shown at the
    // stored bits per colour, as a still test is.
    void StepsShowAtTheStoredBits()
    {
        ConfigDocument Config;
        AgingProgram Program;
        Program.SetSteps(ThreeSteps());
        Program.Write(Config);
        // The depth is stored before the control is built, and the same value is expected for a
        // solid step, a checkerboard step and the auto test.
        Config.SetInt(Sections::DisplaySetting, Keys::BitDepth, 10);
        TestPictureControl Control(&Config);
        qint64 Now = 0;
        Control.SetClock([&Now] { return Now; });
        QSignalSpy Drawn(&Control, &TestPictureControl::DrawTestPicture);
        const auto ShownBits = [&] { return Drawn.last().at(0).value<TestPicture*>()->GetBitDepth(); };
        Control.AgingStart();
        QCOMPARE(Control.ShownTestMode(), TestModes::AgingSolidColor);
        QCOMPARE(ShownBits(), 10);
        Now += 10000;
        Control.TimeOut();
        QCOMPARE(Control.ShownTestMode(), TestModes::Checker);
        QCOMPARE(ShownBits(), 10);
        Control.AgingStop();
        Config.SetInt(Sections::GlobalSetting, Keys::TestMode, TestModes::Grid);
        Control.AutoTestStart();
        Control.TimeOut();
        QCOMPARE(ShownBits(), 10);
    }

    // An export asks for any moment without a run.
    void PictureForAnyMoment()
    {
        ConfigDocument Config;
        TestPictureControl Control(&Config);
        // One millisecond into the fourth default step, which is white. The second call asks for
        // the last millisecond of the cycle, still the fifth step's gray.
        Control.ConfigureAgingPicture(3 * 600 * 1000 + 1);
        QCOMPARE(Control.GetGrayPicture()->GetColor(), QColor(255, 255, 255));
        Control.ConfigureAgingPicture(5 * 600 * 1000 - 1);
        QCOMPARE(Control.GetGrayPicture()->GetColor(), QColor(128, 128, 128));
        QVERIFY(!Control.IsAgingRunning());
    }
};

// The panel test creates widgets, so it needs the application object that this macro's main() sets
// up. The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(AgingProgramTest)
#include "tst_agingprogram.moc"
