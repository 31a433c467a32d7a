// What the control panel does when the operator uses it: pages, test modes, saves, the two
// signals to the picture control, enabling rules, the colour dialog and the brightness keys.
#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "settings/SettingWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace
{
// Drives a real settings panel by name, clicking its buttons or invoking its slots, and then
// checks the page shown, the test mode, the configuration document and the two start signals. The
// table-driven tests share one order: fill a document, build the panel on it so that it loads
// those values, act, then compare. Where saving is in question the document is cleared between
// building and acting, because building the panel writes to it as well. The helpers read widget
// state without needing the panel on screen, and the colour dialog is answered by a timer while
// the click that opened it is still running.
const QStringList Pages = {"MainPage",  "GrayPage",   "GradientPage", "GridPage",
                           "PointPage", "ModulePage", "DisplayPage"};

// Looks at each page's own hidden flag with isHidden(). With isVisible() a page would count as not
// shown whenever the panel itself is hidden, which is the state most rows of Commands() end in.
// The result follows the order of Pages, and a page name the panel lacks would dereference null
// here.
QStringList ShownPages(const QWidget& pPanel)
{
    QStringList Shown;
    for (const QString& Page : Pages)
        if (!pPanel.findChild<QGroupBox*>(Page)->isHidden())
            Shown << Page;
    return Shown;
}

// Clicks the widget of that name, or, where there is none, calls the slot of that name directly,
// as the display window's actions and shortcuts do: the panel's, or else that of the first page
// that has it.
void Trigger(SettingWindow& pPanel, const QString& pName)
{
    // A button wins over a slot of the same name. click() does nothing on a disabled button and
    // toggles a checkable one, so repeating a check box name in a row switches it back.
    if (auto* Button = pPanel.findChild<QAbstractButton*>(pName))
    {
        Button->click();
        return;
    }
    QObject* Receiver = &pPanel;
    // indexOfMethod() looks for a full signature, so the empty parentheses are needed;
    // invokeMethod() below takes the bare name.
    const QByteArray Signature = pName.toLatin1() + "()";
    if (pPanel.metaObject()->indexOfMethod(Signature) < 0)
    {
        for (QGroupBox* Page : pPanel.findChildren<QGroupBox*>())
        {
            if (Page->metaObject()->indexOfMethod(Signature) >= 0)
            {
                Receiver = Page;
                break;
            }
        }
    }
    // If neither the panel nor a page has the slot, the receiver is still the panel, the call
    // returns false and the row fails with the missing name as its message. The failed check
    // leaves this helper only, so the caller still runs its remaining lines.
    QVERIFY2(QMetaObject::invokeMethod(Receiver, qPrintable(pName)), qPrintable(pName));
}

// Keeps the order of pNames, so an expected list has to be written in that same order to compare
// equal. isEnabled() is also false for a widget inside a disabled parent.
QStringList DisabledOf(const SettingWindow& pPanel, const QStringList& pNames)
{
    QStringList Disabled;
    for (const QString& Name : pNames)
        if (!pPanel.findChild<QWidget*>(Name)->isEnabled())
            Disabled << Name;
    return Disabled;
}

// The Current group follows the state the widget is in, so a disabled button is read with its
// disabled colour.
QColor ButtonColour(const QWidget* pButton)
{
    return pButton->palette().brush(QPalette::Current, QPalette::Button).color();
}

// The caption reads on the colour: white on a dark one (luma 0.299 R + 0.587 G + 0.114 B under
// 128), black on a light one.
QColor ExpectedCaption(const QColor& pColour)
{
    // Pure red gives 0.299 * 255 = 76.2 and pure blue 29.1, so both take white; pure green gives
    // 149.7 and takes black. A luma of exactly 128 takes black.
    const double Luma = 0.299 * pColour.red() + 0.587 * pColour.green() + 0.114 * pColour.blue();
    return Luma < 128 ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QColor CaptionColour(const QWidget* pButton)
{
    return pButton->palette().brush(QPalette::Current, QPalette::ButtonText).color();
}

// Answers the next modal colour dialog: notes the colour it opened with, then picks pColour and
// accepts, or cancels.
class ColourDialogAnswer : public QObject
{
  public:
    // Has to exist before the click that opens the dialog: that click does not return until the
    // dialog closes, so the answer can only come from a timer running in the dialog's own event
    // loop.
    ColourDialogAnswer(const QColor& pColour, bool pIsAccepted) : Colour(pColour), IsAccepted(pIsAccepted)
    {
        Timer.setInterval(10);
        connect(&Timer, &QTimer::timeout, this, [this] {
            // Null both when no modal widget is open yet and when the open one is of another kind;
            // the timer then simply tries again 10 ms later.
            auto* Dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (Dialog == nullptr)
                return;
            // Stopped before answering, so one object answers one dialog.
            Timer.stop();
            // Read before the new colour is set, otherwise it would report the chosen colour and
            // not the one the dialog opened with.
            InitialColour = Dialog->currentColor();
            IsAnswered = true;
            Dialog->setCurrentColor(Colour);
            if (IsAccepted)
                Dialog->accept();
            else
                Dialog->reject();
        });
        Timer.start();
    }

    QColor InitialColour;
    // Stays false when no dialog came up, which tells that case apart from a dialog that opened
    // with an unexpected colour.
    bool IsAnswered = false;

  private:
    QTimer Timer;
    QColor Colour;
    bool IsAccepted;
};
} // namespace

class SettingWindowCommandsTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void Commands_data();
    void Commands();
    void HideButtonHidesPanel();
    void EnablingRules_data();
    void EnablingRules();
    void ColourDialog_data();
    void ColourDialog();
    void BrightnessKeys_data();
    void BrightnessKeys();
    // Last: it ends an event loop of the application.
    void ExitQuits();
};

void SettingWindowCommandsTest::Commands_data()
{
    // Page and TestMode are separate columns because they move independently: a page button
    // usually changes both, Display Setting changes the page alone, and the auto test buttons
    // change the mode alone. StaticStarts and AutoStarts are exact signal counts, so an extra
    // signal fails a row too.
    QTest::addColumn<QStringList>("Triggers");
    QTest::addColumn<QString>("Page");
    QTest::addColumn<int>("TestMode");
    QTest::addColumn<bool>("IsSaved");
    QTest::addColumn<int>("StaticStarts");
    QTest::addColumn<int>("AutoStarts");
    QTest::addColumn<bool>("IsPanelShown");

    // The panel starts hidden in test mode 4 with the Main page, as a panel the operator hid.
    QTest::newRow("Main") << QStringList{"MainButton"} << "MainPage" << 0 << true << 1 << 0 << false;
    // A second click on the page already shown is not swallowed: it sends the signal again, hence
    // two static starts.
    QTest::newRow("Main again") << QStringList{"MainButton", "MainButton"} << "MainPage" << 0 << true << 2
                                << 0 << false;
    QTest::newRow("Gray Test") << QStringList{"GrayTestButton"} << "GrayPage" << 1 << true << 1 << 0 << false;
    QTest::newRow("Gradient Test") << QStringList{"GradientTestButton"} << "GradientPage" << 2 << true << 1
                                   << 0 << false;
    // The grid page announces itself with the automatic start signal, where the other test pages
    // use the static one.
    QTest::newRow("Grid Test") << QStringList{"GridTestButton"} << "GridPage" << 3 << true << 0 << 1 << false;
    QTest::newRow("Point Test") << QStringList{"PointTestButton"} << "PointPage" << 4 << true << 1 << 0
                                << false;
    QTest::newRow("Module Test") << QStringList{"ModuleTestButton"} << "ModulePage" << 5 << true << 1 << 0
                                 << false;
    // Mode 4 here is just the starting mode left alone. This command shows the panel, and it
    // neither saves nor signals.
    QTest::newRow("Display Setting") << QStringList{"DisplaySettingButton"} << "DisplayPage" << 4 << false
                                     << 0 << 0 << true;

    // The display window's actions call the same slots.
    QTest::newRow("F1") << QStringList{"MainButtonEvent"} << "MainPage" << 0 << true << 1 << 0 << false;
    QTest::newRow("F4") << QStringList{"GridTestButtonEvent"} << "GridPage" << 3 << true << 0 << 1 << false;
    QTest::newRow("F6") << QStringList{"ModuleTestButtonEvent"} << "ModulePage" << 5 << true << 1 << 0
                        << false;
    QTest::newRow("F7") << QStringList{"DisplaySettingButtonEvent"} << "DisplayPage" << 4 << false << 0 << 0
                        << true;

    // The page stays on Main although the mode becomes 1: starting the automatic run does not turn
    // to the gray page.
    QTest::newRow("Start Auto Test") << QStringList{"GrayAutoTestStartButton"} << "MainPage" << 1 << true << 0
                                     << 1 << false;
    // Switches to mode 1 and sends the static signal but writes nothing, so the document stays
    // empty and the mode noted at the signal is not compared.
    QTest::newRow("End Auto Test") << QStringList{"GrayAutoTestEndButton"} << "MainPage" << 1 << false << 1
                                   << 0 << false;
    // Choosing a gray colour enters mode 1 and saves without a start signal, whereas the grid
    // colour count below enters mode 3 and does signal.
    QTest::newRow("gray colour") << QStringList{"GrayGreenRadio"} << "MainPage" << 1 << true << 0 << 0
                                 << false;
    QTest::newRow("number display") << QStringList{"NumberDisplayCheck"} << "MainPage" << 4 << true << 0 << 0
                                    << false;
    QTest::newRow("grid colour count")
        << QStringList{"ThreeColorRadio"} << "MainPage" << 3 << true << 0 << 1 << false;
    // Changing the gradient colour saves but leaves mode 4 in place; it does not enter gradient
    // mode 2.
    QTest::newRow("gradient colour") << QStringList{"GradientWhiteRadio"} << "MainPage" << 4 << true << 0 << 0
                                     << false;
    QTest::newRow("setting change") << QStringList{"TestSettingChangeEvent"} << "MainPage" << 4 << true << 0
                                    << 0 << false;
    // Without a sender there is no button to take a colour from.
    QTest::newRow("colour without sender")
        << QStringList{"SelectCustomColorEvent"} << "MainPage" << 4 << false << 0 << 0 << false;
    // Starting brightness is 100, far from both limits, so an unsaved result comes from the mode
    // being 4 and not from a limit.
    QTest::newRow("Up outside gray") << QStringList{"ShortcutKeyUpEvent"} << "MainPage" << 4 << false << 0
                                     << 0 << false;
    QTest::newRow("Down outside gray")
        << QStringList{"ShortcutKeyDownEvent"} << "MainPage" << 4 << false << 0 << 0 << false;
}

void SettingWindowCommandsTest::Commands()
{
    QFETCH(QStringList, Triggers);
    QFETCH(QString, Page);
    QFETCH(int, TestMode);
    QFETCH(bool, IsSaved);
    QFETCH(int, StaticStarts);
    QFETCH(int, AutoStarts);
    QFETCH(bool, IsPanelShown);

    ConfigDocument Config;
    // The values go in before the panel is built, since the panel takes its starting mode from the
    // document.
    Config.SetInt(Sections::GlobalSetting, Keys::TestMode, 4);
    Config.SetInt(Sections::GrayTest, Keys::GrayBright, 100);
    SettingWindow Panel(&Config, nullptr);
    QVERIFY(!Panel.isVisible());
    QSignalSpy StaticSpy(&Panel, &SettingWindow::StaticTestStart);
    QSignalSpy AutoSpy(&Panel, &SettingWindow::AutoTestStart);

    // The picture control reacts to a signal by reading the document: it must be written first.
    QList<int> ModesAtSignal;
    // Notes the mode stored in the document while the signal is being sent. The fallback of -1 is
    // no valid mode, so a signal sent before the save shows up as a mismatch below.
    const auto NoteMode = [&] {
        ModesAtSignal << Config.GetInt(Sections::GlobalSetting, Keys::TestMode, -1);
    };
    connect(&Panel, &SettingWindow::StaticTestStart, this, NoteMode);
    connect(&Panel, &SettingWindow::AutoTestStart, this, NoteMode);

    // Drops the loaded values and whatever building the panel wrote. After this, any section in
    // the document was put there by the triggers, which is what IsSaved tests.
    Config.Clear();
    for (const QString& Name : Triggers)
        Trigger(Panel, Name);

    // Compares with a list of one page, so a second page left showing fails as well as a wrong
    // one.
    QCOMPARE(ShownPages(Panel), QStringList{Page});
    QCOMPARE(Panel.GetTestMode(), TestMode);
    QCOMPARE(!Config.Sections().isEmpty(), IsSaved);
    if (IsSaved)
    {
        QCOMPARE(Config.GetInt(Sections::GlobalSetting, Keys::TestMode, -1), TestMode);
        // The fallback is false, so a save that leaves this key out fails. It must be true in each
        // row that saves.
        QCOMPARE(Config.GetBool(Sections::GlobalSetting, Keys::IsAllFlash, false), true);
        // Empty, and so passing, for rows that save without a signal; the counts below cover
        // those.
        for (int Mode : ModesAtSignal)
            QCOMPARE(Mode, TestMode);
    }
    QCOMPARE(StaticSpy.count(), StaticStarts);
    QCOMPARE(AutoSpy.count(), AutoStarts);
    QCOMPARE(Panel.isVisible(), IsPanelShown);
}

// Shows the panel for real first, because hiding one that never appeared would prove nothing. The
// display settings command then has to bring it back with its own page.
void SettingWindowCommandsTest::HideButtonHidesPanel()
{
    ConfigDocument Config;
    SettingWindow Panel(&Config, nullptr);
    Panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Panel));
    Panel.findChild<QPushButton*>("HideButton")->click();
    QVERIFY(!Panel.isVisible());
    Panel.DisplaySettingButtonEvent();
    QVERIFY(Panel.isVisible());
    QCOMPARE(ShownPages(Panel), QStringList{"DisplayPage"});
}

void SettingWindowCommandsTest::EnablingRules_data()
{
    QTest::addColumn<QStringList>("Clicks");
    QTest::addColumn<QStringList>("Disabled");

    // Rows list the disabled names in the order of Watched in EnablingRules(). FirstColorButton
    // appears in no row, which means it has to stay enabled throughout.
    QTest::newRow("as loaded") << QStringList()
                               << QStringList{"GraySelectColorButton", "SecondColorButton",
                                              "ThirdColorButton"};
    // The custom choice swaps two controls: the brightness box goes off and the colour button
    // comes on. Going back to white in the next row swaps them again.
    QTest::newRow("custom gray") << QStringList{"GrayCustomRadio"}
                                 << QStringList{"GrayBrightSpinBox", "SecondColorButton", "ThirdColorButton"};
    QTest::newRow("custom then white")
        << QStringList{"GrayCustomRadio", "GrayWhiteRadio"}
        << QStringList{"GraySelectColorButton", "SecondColorButton", "ThirdColorButton"};
    // One click turns the numbers off, so the box starts checked. The two ascent boxes depend on
    // it, and a second click enables them again.
    QTest::newRow("no numbers") << QStringList{"NumberDisplayCheck"}
                                << QStringList{"GraySelectColorButton", "HorizontalAscentCheck",
                                               "VerticalAscentCheck", "SecondColorButton",
                                               "ThirdColorButton"};
    QTest::newRow("numbers again") << QStringList{"NumberDisplayCheck", "NumberDisplayCheck"}
                                   << QStringList{"GraySelectColorButton", "SecondColorButton",
                                                  "ThirdColorButton"};
    QTest::newRow("two colours") << QStringList{"TwoColorRadio"}
                                 << QStringList{"GraySelectColorButton", "ThirdColorButton"};
    QTest::newRow("three colours") << QStringList{"ThreeColorRadio"} << QStringList{"GraySelectColorButton"};
    QTest::newRow("three then one") << QStringList{"ThreeColorRadio", "OneColorRadio"}
                                    << QStringList{"GraySelectColorButton", "SecondColorButton",
                                                   "ThirdColorButton"};
}

void SettingWindowCommandsTest::EnablingRules()
{
    QFETCH(QStringList, Clicks);
    QFETCH(QStringList, Disabled);

    // An empty document, so the panel starts from its own defaults.
    ConfigDocument Config;
    SettingWindow Panel(&Config, nullptr);
    for (const QString& Name : Clicks)
        Panel.findChild<QAbstractButton*>(Name)->click();

    const QStringList Watched = {"GrayBrightSpinBox",   "GraySelectColorButton", "HorizontalAscentCheck",
                                 "VerticalAscentCheck", "FirstColorButton",      "SecondColorButton",
                                 "ThirdColorButton"};
    QCOMPARE(DisabledOf(Panel, Watched), Disabled);

    // Disabled ascent boxes keep their states and are saved with them.
    QVERIFY(Panel.findChild<QCheckBox*>("HorizontalAscentCheck")->isChecked());
    QVERIFY(Panel.findChild<QCheckBox*>("VerticalAscentCheck")->isChecked());
    // The fallback is false, so a missing key fails. In the row without clicks, the value can only
    // come from building the panel, which therefore writes its defaults to the document.
    QCOMPARE(Config.GetBool(Sections::ModuleTest, Keys::IsHorizontalAscent, false), true);
    QCOMPARE(Config.GetBool(Sections::ModuleTest, Keys::IsVerticalAscent, false), true);
}

void SettingWindowCommandsTest::ColourDialog_data()
{
    QTest::addColumn<QString>("Button");
    QTest::addColumn<QString>("Section");
    QTest::addColumn<QStringList>("ColourKeys");
    QTest::addColumn<QColor>("Initial");
    QTest::addColumn<bool>("IsAccepted");

    // Initial is the colour each button has when the document holds none for it. Gray and module
    // use the same three key names, so the section is what keeps their colours apart.
    QTest::newRow("gray") << "GraySelectColorButton" << Sections::GrayTest
                          << QStringList{Keys::Red, Keys::Green, Keys::Blue} << QColor(255, 255, 255) << true;
    QTest::newRow("module") << "ModuleSelectColorButton" << Sections::ModuleTest
                            << QStringList{Keys::Red, Keys::Green, Keys::Blue} << QColor(255, 0, 0) << true;
    QTest::newRow("first") << "FirstColorButton" << Sections::GridTest
                           << QStringList{Keys::Red1, Keys::Green1, Keys::Blue1} << QColor(255, 0, 0) << true;
    QTest::newRow("second") << "SecondColorButton" << Sections::GridTest
                            << QStringList{Keys::Red2, Keys::Green2, Keys::Blue2} << QColor(0, 255, 0)
                            << true;
    QTest::newRow("third") << "ThirdColorButton" << Sections::GridTest
                           << QStringList{Keys::Red3, Keys::Green3, Keys::Blue3} << QColor(0, 0, 255) << true;
    // Same button as the row before, but cancelled: the old colour must stay and nothing may be
    // written.
    QTest::newRow("third cancelled") << "ThirdColorButton" << Sections::GridTest
                                     << QStringList{Keys::Red3, Keys::Green3, Keys::Blue3}
                                     << QColor(0, 0, 255) << false;
}

void SettingWindowCommandsTest::ColourDialog()
{
    QFETCH(QString, Button);
    QFETCH(QString, Section);
    QFETCH(QStringList, ColourKeys);
    QFETCH(QColor, Initial);
    QFETCH(bool, IsAccepted);

    // Every colour button enabled: the custom gray colour and three grid colours.
    ConfigDocument Config;
    // Mode 4 belongs to none of the tests whose colours are changed here, so a switch into gray,
    // grid or module mode would be noticed.
    Config.SetInt(Sections::GlobalSetting, Keys::TestMode, 4);
    // Colour 6 is the custom gray and a grid colour count of 3 uses all three buttons. Without
    // these, click() on a disabled button would do nothing and no dialog would open.
    Config.SetInt(Sections::GrayTest, Keys::GrayColor, 6);
    Config.SetInt(Sections::GridTest, Keys::GridColor, 3);
    SettingWindow Panel(&Config, nullptr);
    QSignalSpy StaticSpy(&Panel, &SettingWindow::StaticTestStart);
    QSignalSpy AutoSpy(&Panel, &SettingWindow::AutoTestStart);
    auto* Sender = Panel.findChild<QPushButton*>(Button);
    QCOMPARE(ButtonColour(Sender), Initial);
    QCOMPARE(CaptionColour(Sender), ExpectedCaption(Initial));

    const QColor Chosen(10, 20, 30);
    // Set up before the click, which blocks until the dialog is answered.
    ColourDialogAnswer Answer(Chosen, IsAccepted);
    Config.Clear();
    Sender->click();

    // Checked first, since the initial colour means nothing if no dialog appeared.
    QVERIFY(Answer.IsAnswered);
    QCOMPARE(Answer.InitialColour, Initial);
    if (IsAccepted)
    {
        QCOMPARE(ButtonColour(Sender), Chosen);
        // Luma of (10, 20, 30) is about 18, so the caption must be white. For the gray and second
        // buttons this is a change from black.
        QCOMPARE(CaptionColour(Sender), QColor(255, 255, 255));
        QCOMPARE(Config.GetInt(Section, ColourKeys[0], -1), 10);
        QCOMPARE(Config.GetInt(Section, ColourKeys[1], -1), 20);
        QCOMPARE(Config.GetInt(Section, ColourKeys[2], -1), 30);
    }
    else
    {
        QCOMPARE(ButtonColour(Sender), Initial);
        QVERIFY(Config.Sections().isEmpty());
    }
    // Only the colour changes: no test mode, no signal.
    QCOMPARE(Panel.GetTestMode(), 4);
    QCOMPARE(StaticSpy.count(), 0);
    QCOMPARE(AutoSpy.count(), 0);
}

void SettingWindowCommandsTest::BrightnessKeys_data()
{
    QTest::addColumn<int>("TestMode");
    QTest::addColumn<int>("GrayColor");
    QTest::addColumn<int>("Bright");
    QTest::addColumn<QString>("Key");
    QTest::addColumn<int>("Expected");

    // Both keys move by one and act in mode 1. Rows that start at a limit or run in another mode
    // expect the old value back.
    QTest::newRow("up") << 1 << 0 << 100 << "ShortcutKeyUpEvent" << 101;
    QTest::newRow("down") << 1 << 0 << 100 << "ShortcutKeyDownEvent" << 99;
    QTest::newRow("up at 255") << 1 << 0 << 255 << "ShortcutKeyUpEvent" << 255;
    QTest::newRow("down at 0") << 1 << 0 << 0 << "ShortcutKeyDownEvent" << 0;
    // Reaching the limit is still a change and must be saved, unlike the row that starts at 255.
    QTest::newRow("up from 254") << 1 << 0 << 254 << "ShortcutKeyUpEvent" << 255;
    QTest::newRow("down from 1") << 1 << 0 << 1 << "ShortcutKeyDownEvent" << 0;
    // A disabled spin box (custom colour) still takes the step.
    QTest::newRow("up with custom colour") << 1 << 6 << 100 << "ShortcutKeyUpEvent" << 101;
    QTest::newRow("up in grid test") << 3 << 0 << 100 << "ShortcutKeyUpEvent" << 100;
    QTest::newRow("down in main") << 0 << 0 << 100 << "ShortcutKeyDownEvent" << 100;
}

void SettingWindowCommandsTest::BrightnessKeys()
{
    QFETCH(int, TestMode);
    QFETCH(int, GrayColor);
    QFETCH(int, Bright);
    QFETCH(QString, Key);
    QFETCH(int, Expected);

    ConfigDocument Config;
    Config.SetInt(Sections::GlobalSetting, Keys::TestMode, TestMode);
    Config.SetInt(Sections::GrayTest, Keys::GrayColor, GrayColor);
    Config.SetInt(Sections::GrayTest, Keys::GrayBright, Bright);
    SettingWindow Panel(&Config, nullptr);
    QSignalSpy StaticSpy(&Panel, &SettingWindow::StaticTestStart);
    QSignalSpy AutoSpy(&Panel, &SettingWindow::AutoTestStart);

    // Removes the brightness set above, so finding the key afterwards proves that the key press
    // saved it.
    Config.Clear();
    QVERIFY(QMetaObject::invokeMethod(&Panel, qPrintable(Key)));

    QCOMPARE(Panel.findChild<QSpinBox*>("GrayBrightSpinBox")->value(), Expected);
    // Saved exactly when the value changed.
    if (Expected == Bright)
        QVERIFY(Config.Sections().isEmpty());
    else
        QCOMPARE(Config.GetInt(Sections::GrayTest, Keys::GrayBright, -1), Expected);
    QCOMPARE(Panel.GetTestMode(), TestMode);
    // Counts cannot be negative, so a sum of zero means neither signal was sent.
    QCOMPARE(StaticSpy.count() + AutoSpy.count(), 0);
}

void SettingWindowCommandsTest::ExitQuits()
{
    ConfigDocument Config;
    SettingWindow Panel(&Config, nullptr);
    Config.Clear();
    // Delayed until the event loop runs, because a quit requested before exec() has nothing to
    // end. Using the panel as context cancels both timers once it is destroyed.
    QTimer::singleShot(0, &Panel, [&Panel] { Panel.findChild<QPushButton*>("ExitButton")->click(); });
    // A panel that fails to quit would leave the loop running; end it with another code then.
    QTimer::singleShot(10000, &Panel, [] { QCoreApplication::exit(1); });
    // A normal exit returns 0 and the ten-second fallback returns 1, so a panel that does not quit
    // fails here and does not hang the run.
    QCOMPARE(QApplication::exec(), 0);
    // Leaving writes nothing by itself; the display window's shutdown does.
    QVERIFY(Config.Sections().isEmpty());
}

// Creates the QApplication that the widgets need and runs the slots in the order they are
// declared, which is what keeps ExitQuits() last.
QTEST_MAIN(SettingWindowCommandsTest)
#include "tst_settingwindowcommands.moc"
