// The control panel's construction: its widget tree, and the values it loads from the settings
// document and writes back.
#include "config/ConfigDocument.h"
#include "config/Language.h"
#include "config/SettingsCatalogue.h"
#include "control/PictureSettings.h"
#include "screens/PrimaryScreen.h"
#include "settings/GrayTestPage.h"
#include "settings/SettingWindow.h"
#include "style/CustomStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

// The hook that QtTest's own signal dumper uses; exported by QtCore but declared only in a private
// header. It is the one way to see signals that an object emits while it is being constructed.
struct QSignalSpyCallbackSet
{
    // The struct must match QtCore's private one member for member, because QtCore reads the
    // callbacks through a pointer to it. A member added, removed or moved here would make it call
    // the wrong function.
    typedef void (*BeginCallback)(QObject* caller, int signal_or_method_index, void** argv);
    typedef void (*EndCallback)(QObject* caller, int signal_or_method_index);
    // The order is both begin callbacks, signal before slot, then both end callbacks.
    // ConstructionEmitsNothing fills the struct by position and depends on it.
    BeginCallback signal_begin_callback, slot_begin_callback;
    EndCallback signal_end_callback, slot_end_callback;
};
// The hook is global to the process, not tied to one object: QtCore keeps the pointer and calls
// the functions for the signals of every object. Passing nullptr switches it off again.
void Q_CORE_EXPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callback_set);

namespace
{
// "Section/Key=Value", the form in which the tables below name settings.
QString At(const QString& pSection, const QString& pKey, const QString& pValue)
{
    return pSection + QLatin1Char('/') + pKey + QLatin1Char('=') + pValue;
}

// The document holds text, so a number goes in as its decimal digits, for example -1 as "-1".
QString At(const QString& pSection, const QString& pKey, int pValue)
{
    return At(pSection, pKey, QString::number(pValue));
}

// Sets or replaces one value per entry, and the last entry for a key wins. LoadAndSave uses this
// to lay a row's changes over the default document. Each entry needs both a '/' and an '=', in
// that order.
void Apply(ConfigDocument::SectionMap& pDocument, const QStringList& pEntries)
{
    for (const QString& Entry : pEntries)
    {
        // In "GridTest/GridMode=5" the slash is at 8 and the equals sign at 17. The section is the
        // 8 characters on the left, the key the 17 - 8 - 1 = 8 characters after the slash, and the
        // value the rest, "5".
        const int Slash = Entry.indexOf(QLatin1Char('/'));
        const int Equals = Entry.indexOf(QLatin1Char('='));
        // The map creates a section or key that is not there yet, so entries may name sections the
        // default document lacks, such as "Extra".
        pDocument[Entry.left(Slash)][Entry.mid(Slash + 1, Equals - Slash - 1)] = Entry.mid(Equals + 1);
    }
}

void Fill(ConfigDocument& pConfig, const QStringList& pEntries)
{
    // The entries pass through a map first, so a key named twice reaches the document once, with
    // its last value.
    ConfigDocument::SectionMap Document;
    Apply(Document, pEntries);
    for (auto Section = Document.cbegin(); Section != Document.cend(); ++Section)
        for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
            pConfig.SetString(Section.key(), Key.key(), Key.value());
}

// What the panel writes for an empty document on the 800 x 800 offscreen screen.
ConfigDocument::SectionMap DefaultDocument()
{
    // The expected document is spelled out in full and does not come from the rules or the table,
    // so an error in those cannot hide itself here. Two values depend on the machine: the language
    // is asked from the system, and the area of 800 by 800 is the screen size that initTestCase
    // checks.
    ConfigDocument::SectionMap Document;
    Apply(Document, {
                        At(Sections::GlobalSetting, Keys::TestMode, 0),
                        At(Sections::GlobalSetting, Keys::IsAllFlash, QStringLiteral("TRUE")),
                        At(Sections::GlobalSetting, Keys::Language, LanguageSetting::System()),
                        At(Sections::DisplaySetting, Keys::OriginX, 0),
                        At(Sections::DisplaySetting, Keys::OriginY, 0),
                        At(Sections::DisplaySetting, Keys::TestAreaWidth, 800),
                        At(Sections::DisplaySetting, Keys::TestAreaHeight, 800),
                        At(Sections::DisplaySetting, Keys::Screen, QString()),
                        At(Sections::DisplaySetting, Keys::BitDepth, 8),
                        At(Sections::GrayTest, Keys::GrayColor, 0),
                        At(Sections::GrayTest, Keys::GrayBright, 255),
                        At(Sections::GrayTest, Keys::GrayBright10, -1),
                        At(Sections::GrayTest, Keys::Red, 255),
                        At(Sections::GrayTest, Keys::Green, 255),
                        At(Sections::GrayTest, Keys::Blue, 255),
                        At(Sections::GradientTest, Keys::GradientColor, 0),
                        At(Sections::ModuleTest, Keys::ModuleWidth, 40),
                        At(Sections::ModuleTest, Keys::ModuleHeight, 30),
                        At(Sections::ModuleTest, Keys::IsNumberDisplay, QStringLiteral("TRUE")),
                        At(Sections::ModuleTest, Keys::IsHorizontalAscent, QStringLiteral("TRUE")),
                        At(Sections::ModuleTest, Keys::IsVerticalAscent, QStringLiteral("TRUE")),
                        At(Sections::ModuleTest, Keys::Red, 255),
                        At(Sections::ModuleTest, Keys::Green, 0),
                        At(Sections::ModuleTest, Keys::Blue, 0),
                        At(Sections::ModuleTest, Keys::NumberingMode, 0),
                        At(Sections::ModuleTest, Keys::IsColumnOrder, QStringLiteral("FALSE")),
                        At(Sections::ModuleTest, Keys::IsSerpentine, QStringLiteral("FALSE")),
                        At(Sections::ModuleTest, Keys::ModulesPerPort, 0),
                        At(Sections::ModuleTest, Keys::IsPathDisplay, QStringLiteral("FALSE")),
                        At(Sections::ModuleTest, Keys::IsOrientationMark, QStringLiteral("FALSE")),
                        At(Sections::GridTest, Keys::GridMode, 0),
                        At(Sections::GridTest, Keys::LineSpace, 10),
                        At(Sections::GridTest, Keys::GridColor, 1),
                        At(Sections::GridTest, Keys::Red1, 255),
                        At(Sections::GridTest, Keys::Green1, 0),
                        At(Sections::GridTest, Keys::Blue1, 0),
                        At(Sections::GridTest, Keys::Red2, 0),
                        At(Sections::GridTest, Keys::Green2, 255),
                        At(Sections::GridTest, Keys::Blue2, 0),
                        At(Sections::GridTest, Keys::Red3, 0),
                        At(Sections::GridTest, Keys::Green3, 0),
                        At(Sections::GridTest, Keys::Blue3, 255),
                        At(Sections::MovingLineTest, Keys::Direction, 0),
                        At(Sections::MovingLineTest, Keys::LineWidth, 1),
                        At(Sections::MovingLineTest, Keys::Speed, 1),
                        At(Sections::MovingLineTest, Keys::Red, 255),
                        At(Sections::MovingLineTest, Keys::Green, 255),
                        At(Sections::MovingLineTest, Keys::Blue, 255),
                        At(Sections::CheckerTest, Keys::CellSize, 16),
                        At(Sections::ColorBarTest, Keys::Level, 100),
                        At(Sections::LowGrayTest, Keys::Channel, 3),
                        At(Sections::LowGrayTest, Keys::Steps, 16),
                        At(Sections::HdrTest, Keys::Transfer, 0),
                        At(Sections::HdrTest, Keys::Nits, 100),
                        At(Sections::HdrTest, Keys::WindowPercent, 10),
                        At(Sections::HdrTest, Keys::IsNarrowRange, QStringLiteral("FALSE")),
                        At(Sections::AgingTest, Keys::StepCount, 5),
                        At(Sections::RemoteControl, Keys::IsEnabled, QStringLiteral("FALSE")),
                        At(Sections::RemoteControl, Keys::Port, 8080),
                        At(Sections::PatternGenerator, Keys::Protocol, 0),
                        At(Sections::PatternGenerator, Keys::Host, QString()),
                        At(Sections::PatternGenerator, Keys::Port, 0),
                    });
    // The default aging program: red, green, blue, white and 50 % gray, ten minutes each.
    const int Colours[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {128, 128, 128}};
    // Steps count from 1 in the keys but from 0 in the array: step 5 takes Colours[4], the gray of
    // 128. The number of steps here has to agree with the StepCount of 5 written above.
    for (int Step = 1; Step <= 5; ++Step)
    {
        // The reference points into the map itself, so the step keys join StepCount in the same
        // section.
        QMap<QString, QString>& Aging = Document[Sections::AgingTest];
        Aging[Keys::Step(Keys::Mode, Step)] = QStringLiteral("100");
        Aging[Keys::Step(Keys::Red, Step)] = QString::number(Colours[Step - 1][0]);
        Aging[Keys::Step(Keys::Green, Step)] = QString::number(Colours[Step - 1][1]);
        Aging[Keys::Step(Keys::Blue, Step)] = QString::number(Colours[Step - 1][2]);
        Aging[Keys::Step(Keys::Seconds, Step)] = QStringLiteral("600");
    }
    return Document;
}

// The value a widget shows, as text: edits their text, the spin box its value, lists their
// index, colour buttons the colour of their face.
QString ValueOf(const QWidget* pWidget)
{
    if (const auto* Edit = qobject_cast<const QLineEdit*>(pWidget))
        return Edit->text();
    if (const auto* Spin = qobject_cast<const QSpinBox*>(pWidget))
        return QString::number(Spin->value());
    if (const auto* Combo = qobject_cast<const QComboBox*>(pWidget))
        return QString::number(Combo->currentIndex());
    // QWidget sets the palette's current group from the widget's state. A disabled button, as
    // SecondColorButton is by default, is thus read in the colours it is drawn with.
    const QColor Colour = pWidget->palette().brush(QPalette::Current, QPalette::Button).color();
    // Without this check a colour that was never set would read as 0,0,0 and pass for black.
    if (!Colour.isValid())
        return QStringLiteral("invalid");
    return QStringLiteral("%1,%2,%3").arg(Colour.red()).arg(Colour.green()).arg(Colour.blue());
}

// Matches DefaultDocument, seen from the widgets. Lists give an index and not the stored number,
// so BitDepthCombo is "0" where the document holds 8. Only the widgets named here are looked at,
// plus those a row adds.
QMap<QString, QString> DefaultValues()
{
    // The first entry of the list is Chinese, and any other language shows the second, English.
    // This agrees with the row for a third language in LoadAndSave_data.
    const QString LanguageIndex = LanguageSetting::System() == LanguageSetting::Chinese ? "0" : "1";
    return {{"OriginXEdit", "0"},
            {"OriginYEdit", "0"},
            {"AreaWidthEdit", "800"},
            {"AreaHeightEdit", "800"},
            {"LanguageCombo", LanguageIndex},
            {"BitDepthCombo", "0"},
            {"GrayBrightSpinBox", "255"},
            {"GraySelectColorButton", "255,255,255"},
            {"ModuleWidthEdit", "40"},
            {"ModuleHeightEdit", "30"},
            {"ModuleSelectColorButton", "255,0,0"},
            {"GridModeCombo", "0"},
            {"LineSpaceEdit", "10"},
            {"FirstColorButton", "255,0,0"},
            {"SecondColorButton", "0,255,0"},
            {"ThirdColorButton", "0,0,255"}};
}

// These follow from the defaults: colour 0 for the gray and gradient tests, one grid colour, and
// TRUE for the numbers and both ascents of the module test.
const QStringList DefaultChecked = {"GrayRedRadio",       "GradientRedRadio",      "OneColorRadio",
                                    "NumberDisplayCheck", "HorizontalAscentCheck", "VerticalAscentCheck"};
// The gray colour button waits for the custom colour to be chosen, and the second and third grid
// buttons for two or three colours.
const QStringList DefaultDisabled = {"GraySelectColorButton", "SecondColorButton", "ThirdColorButton"};
// The pages of the later tests, which no row here changes: the moving line is the chosen
// picture, and with no aging program running and no measurement program connected there is
// nothing to stop.
const QStringList LaterChecked = {"MovingLineRadio"};
const QStringList LaterDisabled = {"AgingStopButton", "DisconnectButton"};

// Takes the list by value, so the caller's constants stay as they are while the copy is sorted.
QStringList Sorted(QStringList pList)
{
    pList.sort();
    return pList;
}

// Looks at every kind of button, so a push button that was left checked would be found too. A
// checked button without a name adds an empty entry and makes the comparison fail.
QStringList CheckedButtons(const QWidget& pPanel)
{
    QStringList Names;
    for (const QAbstractButton* Button : pPanel.findChildren<QAbstractButton*>())
        if (Button->isChecked())
            Names << Button->objectName();
    return Sorted(Names);
}

// isEnabled is also false for the children of a disabled widget. Widgets that Qt creates inside
// others have no name or one beginning with "qt_", such as the line edit of a spin box, and are
// passed over so that only the panel's own names remain.
QStringList DisabledWidgets(const QWidget& pPanel)
{
    QStringList Names;
    for (const QWidget* Widget : pPanel.findChildren<QWidget*>())
        if (!Widget->isEnabled() && !Widget->objectName().isEmpty() &&
            !Widget->objectName().startsWith("qt_"))
            Names << Widget->objectName();
    return Sorted(Names);
}

// The new name goes to the end of the list, which does no harm because both sides are sorted
// before they are compared. An empty pNew only removes the old name, as the row for two grid
// colours needs.
QStringList Replace(QStringList pList, const QString& pOld, const QString& pNew)
{
    pList.removeAll(pOld);
    if (!pNew.isEmpty())
        pList << pNew;
    return pList;
}

// The widgets on the pages whose text reads light on the background picture.
const QStringList LightTextWidgets = {"GrayRedRadio",
                                      "GrayGreenRadio",
                                      "GrayBlueRadio",
                                      "GrayWhiteRadio",
                                      "GrayCustomRadio",
                                      "GrayBrightLabel",
                                      "GrayBright10Label",
                                      "GradientRedRadio",
                                      "GradientGreenRadio",
                                      "GradientBlueRadio",
                                      "GradientWhiteRadio",
                                      "GradientRedGreenRadio",
                                      "GradientRedGreenBlueRadio",
                                      "GridModeLabel",
                                      "LineSpaceLabel",
                                      "OneColorRadio",
                                      "TwoColorRadio",
                                      "ThreeColorRadio",
                                      "ModuleWidthLabel",
                                      "ModuleHeightLabel",
                                      "ModuleColorLabel",
                                      "NumberDisplayCheck",
                                      "HorizontalAscentCheck",
                                      "VerticalAscentCheck",
                                      "OriginXLabel",
                                      "OriginYLabel",
                                      "AreaHeightLabel",
                                      "AreaWidthLabel",
                                      "LanguageLabel",
                                      "BitDepthLabel",
                                      "MovingLineRadio",
                                      "CheckerRadio",
                                      "ColorBarRadio",
                                      "LowGrayRadio",
                                      "BorderRadio",
                                      "LineWidthLabel",
                                      "SpeedLabel",
                                      "SpeedTextLabel",
                                      "CellSizeLabel",
                                      "LevelLabel",
                                      "StepsLabel",
                                      "HdrRadio",
                                      "NitsLabel",
                                      "WindowLabel",
                                      "NarrowRangeCheckBox",
                                      "HdrCodeLabel",
                                      "AgingSecondsLabel",
                                      "AgingStatusLabel",
                                      "PresetLabel",
                                      "NumberingLabel",
                                      "PathOrderLabel",
                                      "SerpentineCheck",
                                      "ModulesPerPortLabel",
                                      "PathDisplayCheck",
                                      "OrientationMarkCheck",
                                      "ScreenLabel",
                                      "ScreenNoticeLabel",
                                      "ProtocolLabel",
                                      "HostLabel",
                                      "PatternPortLabel",
                                      "StateLabel",
                                      "StateTextLabel",
                                      "PatchLabel",
                                      "PatchTextLabel"};

// The list has 24 names, and Styles expects as many separate style objects. A newly styled widget
// needs its name here and the number changed there.
const QStringList StyledWidgets = {
    "NavigationBox",  "MainPage",        "GrayPage",          "GradientPage",
    "GridPage",       "PointPage",       "ModulePage",        "DisplayPage",
    "BottomBox",      "MainButton",      "GrayTestButton",    "GradientTestButton",
    "GridTestButton", "PointTestButton", "ModuleTestButton",  "DisplaySettingButton",
    "ExitButton",     "HideButton",      "PatternTestButton", "AgingTestButton",
    "PatternPage",    "AgingPage",       "WallLayoutPage",    "MeasurementPage"};

// The first seven pages in the order of the layout. The pages added after them are named
// separately in LayoutItems_data, and WidgetTree does not check their size or visibility.
const QStringList Pages = {"MainPage",  "GrayPage",   "GradientPage", "GridPage",
                           "PointPage", "ModulePage", "DisplayPage"};

// A layout's items in order: widgets and layouts by name, spacers by size.
QStringList Items(const QLayout* pLayout)
{
    QStringList Names;
    for (int Index = 0; Index < pLayout->count(); ++Index)
    {
        QLayoutItem* Item = pLayout->itemAt(Index);
        if (Item->widget() != nullptr)
            Names << Item->widget()->objectName();
        else if (Item->layout() != nullptr)
            Names << Item->layout()->objectName();
        else if (QSpacerItem* Spacer = Item->spacerItem())
        {
            // A spacer of the right size with another policy would stretch differently. The suffix
            // makes its text differ from the plain "spacer 10x10" in the rows, so the policy is
            // checked without a column for it.
            const QSizePolicy Policy = Spacer->sizePolicy();
            const bool IsMinimum = Policy.horizontalPolicy() == QSizePolicy::Minimum &&
                                   Policy.verticalPolicy() == QSizePolicy::Minimum;
            Names << QStringLiteral("spacer %1x%2%3")
                         .arg(Spacer->sizeHint().width())
                         .arg(Spacer->sizeHint().height())
                         .arg(IsMinimum ? "" : " (not minimum)");
        }
    }
    return Names;
}

// The counters are globals because the callback is a plain function pointer and receives no data
// of the test's own.
int ListenedSignals = 0;
// Signals are numbered through the class hierarchy with the inherited ones first, so an index at
// or above this number belongs to SettingWindow.
int FirstOwnSignal = 0;

// Counts signals of SettingWindow's own (not those inherited from QWidget).
void CountOwnSignal(QObject* pCaller, int pSignalIndex, void**)
{
    // The cast already works while the panel's own constructor is running, because the object is a
    // SettingWindow by then. During the constructor of the QWidget base it would still give null,
    // and there is nothing of the panel's to count at that point. Signals from child widgets fail
    // the cast and are ignored.
    if (qobject_cast<SettingWindow*>(pCaller) != nullptr && pSignalIndex >= FirstOwnSignal)
        ++ListenedSignals;
}
} // namespace

// Qt Test runs initTestCase first and the other slots in the order of their declaration, calling a
// test once for each row of the _data slot that bears its name. The tests build their own
// documents and panels, so rows do not affect one another.
class SettingWindowTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void LoadAndSave_data();
    void LoadAndSave();
    void ConstructionEmitsNothing();
    void WidgetTree();
    void LayoutItems_data();
    void LayoutItems();
    void GridCells_data();
    void GridCells();
    void Styles();
    void TextPalettes();
    void Background();
    void HdrCode_data();
    void HdrCode();
    void GrayTenBitLevel();
    void NavigationFits_data();
    void NavigationFits();
    // Last: a null document asks the application to quit.
    void NullDocument();
};

void SettingWindowTest::initTestCase()
{
    // The default area and several expected values are written for a screen of 800 by 800. On
    // another screen they would all be wrong, so this fails first, and Qt Test then skips the
    // remaining tests.
    QCOMPARE(PrimaryScreen::Width(), 800);
    QCOMPARE(PrimaryScreen::Height(), 800);
}

void SettingWindowTest::LoadAndSave_data()
{
    QTest::addColumn<QStringList>("Document");
    QTest::addColumn<QStringList>("Values");   // changes to the widget values of an empty document
    QTest::addColumn<QStringList>("Checked");  // every checked button
    QTest::addColumn<QStringList>("Disabled"); // every disabled widget
    QTest::addColumn<QStringList>("Saved");    // changes to the saved document of an empty one

    // Most rows change only some of the buttons, so they start from these lists and name the
    // difference.
    const QStringList Checked = DefaultChecked;
    const QStringList Disabled = DefaultDisabled;

    // The last column is empty because saving an empty document gives exactly DefaultDocument. The
    // rows below state what differs from that.
    QTest::newRow("empty") << QStringList() << QStringList() << Checked << Disabled << QStringList();

    // Choosing the custom colour enables its button and disables both brightness boxes. Replace
    // swaps the colour button for the 8-bit box in the disabled list, and the 10-bit box is then
    // added to it.
    QTest::newRow("gray custom") << QStringList{At(Sections::GrayTest, Keys::GrayColor, 6)} << QStringList()
                                 << Replace(Checked, "GrayRedRadio", "GrayCustomRadio")
                                 << (Replace(Disabled, "GraySelectColorButton", "GrayBrightSpinBox")
                                     << "GrayBright10SpinBox")
                                 << QStringList{At(Sections::GrayTest, Keys::GrayColor, 6)};
    QTest::newRow("gray white") << QStringList{At(Sections::GrayTest, Keys::GrayColor, 3)} << QStringList()
                                << Replace(Checked, "GrayRedRadio", "GrayWhiteRadio") << Disabled
                                << QStringList{At(Sections::GrayTest, Keys::GrayColor, 3)};
    // The page has no button for 4 or 5, so the first one, red, stays checked. The empty last
    // column says that the saved code goes back to 0.
    QTest::newRow("gray unused 4") << QStringList{At(Sections::GrayTest, Keys::GrayColor, 4)} << QStringList()
                                   << Checked << Disabled << QStringList();
    QTest::newRow("gray unused 5") << QStringList{At(Sections::GrayTest, Keys::GrayColor, 5)} << QStringList()
                                   << Checked << Disabled << QStringList();

    // One colour is stored as 1, so 1 is the valid case and 0 and 7 are the nearest outside cases.
    // All three end with OneColorRadio checked and 1 in the document.
    for (int Code : {0, 1, 7})
        QTest::addRow("grid colour %d", Code) << QStringList{At(Sections::GridTest, Keys::GridColor, Code)}
                                              << QStringList() << Checked << Disabled << QStringList();
    // Only the second colour button becomes available; the third stays disabled.
    QTest::newRow("grid colour 2") << QStringList{At(Sections::GridTest, Keys::GridColor, 2)} << QStringList()
                                   << Replace(Checked, "OneColorRadio", "TwoColorRadio")
                                   << Replace(Disabled, "SecondColorButton", "")
                                   << QStringList{At(Sections::GridTest, Keys::GridColor, 2)};
    // All three grid colours can now be chosen, which leaves the gray colour button as the only
    // default one still disabled.
    QTest::newRow("grid colour 3") << QStringList{At(Sections::GridTest, Keys::GridColor, 3)} << QStringList()
                                   << Replace(Checked, "OneColorRadio", "ThreeColorRadio")
                                   << QStringList{"GraySelectColorButton"}
                                   << QStringList{At(Sections::GridTest, Keys::GridColor, 3)};

    // The ascent boxes are disabled but keep, and save, their own states.
    QTest::newRow("no numbers") << QStringList{At(Sections::ModuleTest, Keys::IsNumberDisplay, "FALSE"),
                                               At(Sections::ModuleTest, Keys::IsVerticalAscent, "FALSE")}
                                << QStringList()
                                << QStringList{"GrayRedRadio", "GradientRedRadio", "OneColorRadio",
                                               "HorizontalAscentCheck"}
                                << (Disabled + QStringList{"HorizontalAscentCheck", "VerticalAscentCheck"})
                                << QStringList{At(Sections::ModuleTest, Keys::IsNumberDisplay, "FALSE"),
                                               At(Sections::ModuleTest, Keys::IsVerticalAscent, "FALSE")};

    QTest::newRow("module height 45")
        << QStringList{At(Sections::ModuleTest, Keys::ModuleHeight, 45)} << QStringList{"ModuleHeightEdit=45"}
        << Checked << Disabled << QStringList{At(Sections::ModuleTest, Keys::ModuleHeight, 45)};

    // A component outside 0 to 255 is clamped on its own; the other two keep their values.
    QTest::newRow("colour component 300")
        << QStringList{At(Sections::ModuleTest, Keys::Green, 300)}
        << QStringList{"ModuleSelectColorButton=255,255,0"} << Checked << Disabled
        << QStringList{At(Sections::ModuleTest, Keys::Red, 255), At(Sections::ModuleTest, Keys::Green, 255),
                       At(Sections::ModuleTest, Keys::Blue, 0)};
    // -5 becomes 0, 77 stays, and the largest 32-bit integer becomes 255. The middle value shows
    // that clamping its neighbours does not disturb it.
    QTest::newRow("colour components below 0 and far beyond")
        << QStringList{At(Sections::GridTest, Keys::Red2, -5), At(Sections::GridTest, Keys::Green2, 77),
                       At(Sections::GridTest, Keys::Blue2, 2147483647)}
        << QStringList{"SecondColorButton=0,77,255"} << Checked << Disabled
        << QStringList{At(Sections::GridTest, Keys::Red2, 0), At(Sections::GridTest, Keys::Green2, 77),
                       At(Sections::GridTest, Keys::Blue2, 255)};
    // A grid mode the list does not have shows the first one, "Horizontal Line", and is saved so.
    for (int Mode : {-1, 6, 2147483647})
        QTest::addRow("grid mode %d", Mode)
            << QStringList{At(Sections::GridTest, Keys::GridMode, Mode)} << QStringList{"GridModeCombo=0"}
            << Checked << Disabled << QStringList{At(Sections::GridTest, Keys::GridMode, 0)};
    QTest::newRow("grid mode 5") << QStringList{At(Sections::GridTest, Keys::GridMode, 5)}
                                 << QStringList{"GridModeCombo=5"} << Checked << Disabled
                                 << QStringList{At(Sections::GridTest, Keys::GridMode, 5)};

    // The document holds a language code and the list an index: 25 is entry 0 and 31 is entry 1.
    // Both rows give the code explicitly, so they hold whatever the system's language is.
    QTest::newRow("Chinese") << QStringList{At(Sections::GlobalSetting, Keys::Language, 25)}
                             << QStringList{"LanguageCombo=0"} << Checked << Disabled
                             << QStringList{At(Sections::GlobalSetting, Keys::Language, 25)};
    QTest::newRow("English") << QStringList{At(Sections::GlobalSetting, Keys::Language, 31)}
                             << QStringList{"LanguageCombo=1"} << Checked << Disabled
                             << QStringList{At(Sections::GlobalSetting, Keys::Language, 31)};
    // 10 bits a colour, or else 8.
    for (const QString& Depth : QStringList{"10", "9", "16", "ten"})
        QTest::addRow("bit depth %s", qPrintable(Depth))
            << QStringList{At(Sections::DisplaySetting, Keys::BitDepth, Depth)}
            << QStringList{Depth == "10" ? "BitDepthCombo=1" : "BitDepthCombo=0"} << Checked << Disabled
            << QStringList{At(Sections::DisplaySetting, Keys::BitDepth, Depth == "10" ? 10 : 8)};
    // A third language shows English but is kept as it is until the operator picks one.
    QTest::newRow("third language") << QStringList{At(Sections::GlobalSetting, Keys::Language, 42)}
                                    << QStringList{"LanguageCombo=1"} << Checked << Disabled
                                    << QStringList{At(Sections::GlobalSetting, Keys::Language, 42)};

    // Each value falls back to its default: the origin to 0, the gradient, whose codes run from 0
    // to 5, to 0, and "yes" to TRUE. The document therefore ends up like an empty one.
    QTest::newRow("not numbers") << QStringList{At(Sections::DisplaySetting, Keys::OriginX, "abc"),
                                                At(Sections::GradientTest, Keys::GradientColor, 9),
                                                At(Sections::ModuleTest, Keys::IsNumberDisplay, "yes")}
                                 << QStringList() << Checked << Disabled << QStringList();

    // The display edits hold five characters.
    QTest::newRow("six digits") << QStringList{At(Sections::DisplaySetting, Keys::TestAreaWidth, 123456)}
                                << QStringList{"AreaWidthEdit=12345"} << Checked << Disabled
                                << QStringList{At(Sections::DisplaySetting, Keys::TestAreaWidth, 12345)};

    // Keys the panel does not manage are dropped; missing ones are completed.
    QTest::newRow("partial and unknown")
        << QStringList{At(Sections::GrayTest, Keys::GrayBright, 100), At(Sections::GridTest, "HandAdded", 1),
                       At("Extra", Keys::TestMode, 3)}
        << QStringList{"GrayBrightSpinBox=100"} << Checked << Disabled
        << QStringList{At(Sections::GrayTest, Keys::GrayBright, 100)};

    // Every value away from its default: a save while loading would lose the later ones.
    const QStringList Everything = {
        At(Sections::GlobalSetting, Keys::TestMode, 7),
        At(Sections::GlobalSetting, Keys::Language, 25),
        At(Sections::DisplaySetting, Keys::OriginX, 12),
        At(Sections::DisplaySetting, Keys::OriginY, 34),
        At(Sections::DisplaySetting, Keys::TestAreaWidth, 640),
        At(Sections::DisplaySetting, Keys::TestAreaHeight, 480),
        At(Sections::DisplaySetting, Keys::Screen, QStringLiteral("HDMI-2")),
        At(Sections::GrayTest, Keys::GrayColor, 2),
        At(Sections::GrayTest, Keys::GrayBright, 17),
        At(Sections::GrayTest, Keys::Red, 1),
        At(Sections::GrayTest, Keys::Green, 2),
        At(Sections::GrayTest, Keys::Blue, 3),
        At(Sections::GradientTest, Keys::GradientColor, 5),
        At(Sections::ModuleTest, Keys::ModuleWidth, 8),
        At(Sections::ModuleTest, Keys::ModuleHeight, 9),
        At(Sections::ModuleTest, Keys::IsHorizontalAscent, "FALSE"),
        At(Sections::ModuleTest, Keys::IsVerticalAscent, "FALSE"),
        At(Sections::ModuleTest, Keys::Red, 4),
        At(Sections::ModuleTest, Keys::Green, 5),
        At(Sections::ModuleTest, Keys::Blue, 6),
        At(Sections::GridTest, Keys::GridMode, 4),
        At(Sections::GridTest, Keys::LineSpace, 22),
        At(Sections::GridTest, Keys::GridColor, 2),
        At(Sections::GridTest, Keys::Red1, 7),
        At(Sections::GridTest, Keys::Green1, 8),
        At(Sections::GridTest, Keys::Blue1, 9),
        At(Sections::GridTest, Keys::Red2, 10),
        At(Sections::GridTest, Keys::Green2, 11),
        At(Sections::GridTest, Keys::Blue2, 12),
        At(Sections::GridTest, Keys::Red3, 13),
        At(Sections::GridTest, Keys::Green3, 14),
        At(Sections::GridTest, Keys::Blue3, 15),
    };
    // The same list is the input and the expected output, so each value must survive loading and
    // saving unchanged. IsNumberDisplay is not in the list and stays TRUE, which keeps both ascent
    // boxes enabled while they are unchecked.
    QTest::newRow("every value") << Everything
                                 << QStringList{"OriginXEdit=12",
                                                "OriginYEdit=34",
                                                "AreaWidthEdit=640",
                                                "AreaHeightEdit=480",
                                                "LanguageCombo=0",
                                                "GrayBrightSpinBox=17",
                                                "GraySelectColorButton=1,2,3",
                                                "ModuleWidthEdit=8",
                                                "ModuleHeightEdit=9",
                                                "ModuleSelectColorButton=4,5,6",
                                                "GridModeCombo=4",
                                                "LineSpaceEdit=22",
                                                "FirstColorButton=7,8,9",
                                                "SecondColorButton=10,11,12",
                                                "ThirdColorButton=13,14,15"}
                                 << QStringList{"GrayBlueRadio", "GradientRedGreenBlueRadio", "TwoColorRadio",
                                                "NumberDisplayCheck"}
                                 << QStringList{"GraySelectColorButton", "ThirdColorButton"} << Everything;
}

// Each row is checked three times over: in the widgets after loading, in the document after the
// constructor's save, and in the document after the destructor's save.
void SettingWindowTest::LoadAndSave()
{
    QFETCH(QStringList, Document);
    QFETCH(QStringList, Values);
    QFETCH(QStringList, Checked);
    QFETCH(QStringList, Disabled);
    QFETCH(QStringList, Saved);

    ConfigDocument Config;
    Fill(Config, Document);
    // The expectation is the default document with the row's changes laid over it, so a key that
    // no row mentions is still compared.
    ConfigDocument::SectionMap Expected = DefaultDocument();
    Apply(Expected, Saved);

    // The panel is made with new so that the test can choose the moment of its destruction and
    // look at what the destructor saves.
    auto* Panel = new SettingWindow(&Config, nullptr);

    QMap<QString, QString> ExpectedValues = DefaultValues();
    for (const QString& Value : Values)
        ExpectedValues.insert(Value.section('=', 0, 0), Value.section('=', 1));
    for (auto Value = ExpectedValues.cbegin(); Value != ExpectedValues.cend(); ++Value)
    {
        const QWidget* Widget = Panel->findChild<QWidget*>(Value.key());
        QVERIFY2(Widget != nullptr, qPrintable(Value.key()));
        // The widget's name is added to both sides, so a failure says which widget was wrong and
        // not just which two values differed.
        QCOMPARE(ValueOf(Widget) + " " + Value.key(), Value.value() + " " + Value.key());
    }
    // The buttons of the later pages are added here, because the rows list only those of the
    // earlier pages.
    QCOMPARE(CheckedButtons(*Panel), Sorted(Checked + LaterChecked));
    QCOMPARE(DisabledWidgets(*Panel), Sorted(Disabled + LaterDisabled));
    QCOMPARE(Panel->GetTestMode(), Expected[Sections::GlobalSetting][Keys::TestMode].toInt());
    QCOMPARE(Panel->GetLanguage(), Expected[Sections::GlobalSetting][Keys::Language].toInt());

    // The constructor's final save: exactly the seed's 33 keys and the 36 of the later tests and
    // the default aging program, the HDR steps' 4, the wall layout's 6, the wall's screen, the bits
    // per colour, the remote control's 2 and the measurement program's 3 and the gray test's 10-bit
    // brightness, whatever the document held.
    QCOMPARE(Config.Sections(), Expected);
    // The total is 87: 62 keys listed singly in DefaultDocument and five keys for each of the five
    // aging steps. No row here changes the step count, so the number holds for all of them.
    int KeyCount = 0;
    for (const ConfigDocument::KeyMap& Keys : Config.Sections())
        KeyCount += Keys.size();
    QCOMPARE(KeyCount, 33 + 36 + 4 + 6 + 1 + 1 + 2 + 3 + 1);

    // And the destructor writes the same values once more.
    Config.Clear();
    delete Panel;
    QCOMPARE(Config.Sections(), Expected);
}

// A signal during construction would reach nobody, since nothing can be connected yet, and a
// QSignalSpy needs a finished object. The global hook sees it all the same.
void SettingWindowTest::ConstructionEmitsNothing()
{
    FirstOwnSignal = 0;
    // methodCount includes what QWidget inherits from QObject, so the loop counts the signals of
    // both. Slots and invokable methods share the same list and have to be skipped, as the
    // callback's index counts signals alone.
    for (int Index = 0; Index < QWidget::staticMetaObject.methodCount(); ++Index)
        if (QWidget::staticMetaObject.method(Index).methodType() == QMetaMethod::Signal)
            ++FirstOwnSignal;
    ListenedSignals = 0;
    // Only the beginning of a signal is of interest; the null callbacks are not called.
    QSignalSpyCallbackSet Callbacks = {CountOwnSignal, nullptr, nullptr, nullptr};
    // From here on the hook sees every signal in the process, which is why the callback sorts out
    // those of the panel.
    qt_register_signal_spy_callbacks(&Callbacks);

    // Values that make the lists and edits change while they are filled.
    ConfigDocument Config;
    Fill(Config, {At(Sections::GlobalSetting, Keys::Language, 31), At(Sections::GridTest, Keys::GridMode, 3),
                  At(Sections::GrayTest, Keys::GrayBright, 9), At(Sections::GridTest, Keys::LineSpace, 4)});
    {
        // The inner block destroys the panel before the hook is taken away, so the destructor runs
        // under the hook as well, but after the last look at the counter.
        SettingWindow Panel(&Config, nullptr);
        QCOMPARE(ListenedSignals, 0);

        // The counter does see the panel's signals.
        Panel.findChild<QPushButton*>("MainButton")->click();
        // Exactly one signal of the panel's own comes from the click. This shows that the zero
        // above was a real result and not a hook that never worked.
        QCOMPARE(ListenedSignals, 1);
    }
    // Turns the hook off, so the signals of the tests that follow are not counted.
    qt_register_signal_spy_callbacks(nullptr);
}

void SettingWindowTest::WidgetTree()
{
    ConfigDocument Config;
    SettingWindow Panel(&Config, nullptr);

    // The Main page first, and only that one.
    for (const QString& Page : Pages)
        QCOMPARE(Page + " " + (Panel.findChild<QGroupBox*>(Page)->isHidden() ? "hidden" : "shown"),
                 Page + " " + (Page == "MainPage" ? "shown" : "hidden"));

    // Equal minimum and maximum sizes make the box fixed, so no layout can stretch or squeeze it.
    // The pages below are held at 470 by 300 in the same way.
    QCOMPARE(Panel.findChild<QGroupBox*>("NavigationBox")->minimumSize(), QSize(170, 300));
    QCOMPARE(Panel.findChild<QGroupBox*>("NavigationBox")->maximumSize(), QSize(170, 300));
    for (const QString& Page : Pages)
    {
        QCOMPARE(Panel.findChild<QGroupBox*>(Page)->minimumSize(), QSize(470, 300));
        QCOMPARE(Panel.findChild<QGroupBox*>(Page)->maximumSize(), QSize(470, 300));
    }

    // These are upper limits only. The widgets may be smaller, unlike the boxes above, whose
    // minimum is checked too.
    const QList<QPair<QString, QSize>> Limits = {
        {"GraySelectColorButton", {100, 20}}, {"GrayAutoTestStartButton", {110, 20}},
        {"GrayAutoTestEndButton", {110, 20}}, {"GridModeCombo", {120, 20}},
        {"LineSpaceEdit", {120, 20}},         {"ModuleWidthEdit", {100, 20}},
        {"ModuleHeightEdit", {100, 20}},      {"ModuleSelectColorButton", {120, 20}},
        {"WallLayoutButton", {120, 20}},      {"RemoteControlButton", {120, 20}},
        {"OriginXEdit", {100, 20}},           {"OriginYEdit", {100, 20}},
        {"AreaWidthEdit", {100, 20}},         {"AreaHeightEdit", {100, 20}},
        {"LanguageCombo", {100, 20}}};
    for (const auto& Limit : Limits)
        QCOMPARE(Limit.first + QStringLiteral(" %1x%2")
                                   .arg(Panel.findChild<QWidget*>(Limit.first)->maximumWidth())
                                   .arg(Panel.findChild<QWidget*>(Limit.first)->maximumHeight()),
                 Limit.first + QStringLiteral(" %1x%2").arg(Limit.second.width()).arg(Limit.second.height()));

    auto* Spin = Panel.findChild<QSpinBox*>("GrayBrightSpinBox");
    // The range is that of one 8-bit component, so the box itself cannot produce a value that
    // would need clamping.
    QCOMPARE(Spin->minimum(), 0);
    QCOMPARE(Spin->maximum(), 255);
    QCOMPARE(Spin->singleStep(), 1);
    // A minus sign counts as one of the five characters, so a negative origin can have at most
    // four digits, such as -1234.
    for (const char* Name : {"OriginXEdit", "OriginYEdit", "AreaWidthEdit", "AreaHeightEdit"})
        QCOMPARE(Panel.findChild<QLineEdit*>(Name)->maxLength(), 5);

    auto* Languages = Panel.findChild<QComboBox*>("LanguageCombo");
    QCOMPARE(Languages->count(), 2);
    // The document is empty, so the panel opens in the system's language. The two names are
    // expected in English either way.
    QCOMPARE(Languages->itemText(0), QStringLiteral("Chinese"));
    QCOMPARE(Languages->itemText(1), QStringLiteral("English"));
    // Six entries give the modes 0 to 5; a stored 6 is treated as unknown in LoadAndSave_data.
    QCOMPARE(Panel.findChild<QComboBox*>("GridModeCombo")->count(), 6);

    // These labels have their format set to rich text outright, so Qt does not have to guess from
    // the text whether it contains markup. PointTextLabel is left at Qt's default, which does
    // guess.
    for (const char* Name : {"MainTextLabel", "GrayTitleLabel", "GrayFooterLabel", "GradientTitleLabel",
                             "GradientFooterLabel", "GridTitleLabel", "GridFooterLabel", "ModuleTitleLabel",
                             "ModuleFooterLabel", "DisplayTitleLabel", "DisplayFooterLabel"})
        QCOMPARE(Panel.findChild<QLabel*>(Name)->textFormat(), Qt::RichText);
    QCOMPARE(Panel.findChild<QLabel*>("PointTextLabel")->textFormat(), Qt::AutoText);
    // With this off, QLabel does not open a link by itself but emits linkActivated, and the panel
    // can decide what a click does.
    QVERIFY(!Panel.findChild<QLabel*>("LogoLabel")->openExternalLinks());
    QVERIFY(!Panel.findChild<QLabel*>("MainTextLabel")->openExternalLinks());

    QCOMPARE(Panel.findChild<QGroupBox*>("NavigationBox")->alignment(), int(Qt::AlignTop));
    // The alignment is compared as text together with the layout's name, so that a failure in the
    // loop can be traced to one layout.
    for (const char* Name :
         {"NavigationLayout", "MainPageLayout", "GrayPageLayout", "GradientPageLayout", "GradientCellLayout",
          "GridPageLayout", "PointPageLayout", "ModulePageLayout", "ModuleCellLayout", "DisplayPageLayout"})
        QCOMPARE(QString(Name) + " " + QString::number(Panel.findChild<QLayout*>(Name)->alignment()),
                 QString(Name) + " " + QString::number(Qt::AlignTop));
    for (const char* Name : {"GrayPageLayout", "GrayCellLayout", "GridCellLayout", "ModuleCellLayout"})
        QCOMPARE(QString(Name) + " " + QString::number(Panel.findChild<QLayout*>(Name)->spacing()),
                 QString(Name) + " 15");
    QCOMPARE(Panel.findChild<QLayout*>("MainLayout")->contentsMargins(), QMargins(5, 5, 5, 5));
    QCOMPARE(Panel.findChild<QLayout*>("BottomLayout")->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(Panel.cursor().shape(), Qt::ArrowCursor);
}

void SettingWindowTest::LayoutItems_data()
{
    QTest::addColumn<QString>("Layout");
    QTest::addColumn<QStringList>("Items");

    // This is the text that Items builds for a spacer of 10 by 10 with the minimum policy in both
    // directions.
    const QString Spacer = QStringLiteral("spacer 10x10");
    QTest::newRow("window") << "MainLayout" << QStringList{"UpperLayout", "BottomBox"};
    // The wall layout's page comes after the others, its button on the module page; then the
    // measurement page, its button on the pattern page.
    QTest::newRow("upper") << "UpperLayout"
                           << (QStringList{"NavigationBox"} + Pages +
                               QStringList{"PatternPage", "AgingPage", "WallLayoutPage", "MeasurementPage"});
    // The order is the one on screen from top to bottom. NavigationFits checks the same nine
    // buttons by their positions.
    QTest::newRow("navigation") << "NavigationLayout"
                                << QStringList{
                                       "MainButton",           "GrayTestButton",    "GradientTestButton",
                                       "GridTestButton",       "PointTestButton",   "ModuleTestButton",
                                       "DisplaySettingButton", "PatternTestButton", "AgingTestButton"};
    QTest::newRow("main") << "MainPageLayout" << QStringList{"MainTextLabel"};
    QTest::newRow("gray") << "GrayPageLayout"
                          << QStringList{"GrayTitleLabel", "GrayCellLayout", Spacer, "GrayFooterLabel"};
    // These four pages share one pattern, so "Grid" expands to GridTitleLabel, a spacer,
    // GridCellLayout, a spacer and GridFooterLabel. The gray page has no spacer under its title
    // and therefore needs its own row.
    for (const char* Page : {"Gradient", "Grid", "Module", "Display"})
        QTest::newRow(Page) << QString(Page) + "PageLayout"
                            << QStringList{QString(Page) + "TitleLabel", Spacer, QString(Page) + "CellLayout",
                                           Spacer, QString(Page) + "FooterLabel"};
    QTest::newRow("point") << "PointPageLayout" << QStringList{"PointTextLabel"};
    QTest::newRow("bottom") << "BottomLayout"
                            << QStringList{"LogoLabel", "spacer 170x20", "HideButton", "ExitButton"};
}

void SettingWindowTest::LayoutItems()
{
    QFETCH(QString, Layout);
    QFETCH(QStringList, Items);

    ConfigDocument Config;
    SettingWindow Panel(&Config, nullptr);
    const QLayout* Found = Panel.findChild<QLayout*>(Layout);
    QVERIFY(Found != nullptr);
    // The fetched column is also called Items and hides the helper function, so the function is
    // reached through the global scope.
    QCOMPARE(::Items(Found), Items);
}

void SettingWindowTest::GridCells_data()
{
    QTest::addColumn<QString>("Layout");
    QTest::addColumn<QString>("Widget");
    QTest::addColumn<QList<int>>("Cell"); // row, column, row span, column span

    // A list of tuples keeps one widget per line; the loop below turns it into rows. The last
    // number pair of a cell is its span, so {1, 1, 1, 2} means row 1, column 1, one row high and
    // two columns wide.
    const QList<std::tuple<const char*, const char*, QList<int>>> Cells = {
        {"GrayCellLayout", "GrayRedRadio", {0, 0, 1, 1}},
        {"GrayCellLayout", "GrayGreenRadio", {0, 1, 1, 1}},
        {"GrayCellLayout", "GrayBlueRadio", {0, 2, 1, 1}},
        {"GrayCellLayout", "GrayWhiteRadio", {0, 3, 1, 1}},
        {"GrayCellLayout", "GrayBrightLabel", {0, 4, 1, 1}},
        {"GrayCellLayout", "GrayBrightSpinBox", {0, 5, 1, 1}},
        {"GrayCellLayout", "GrayCustomRadio", {1, 0, 1, 1}},
        {"GrayCellLayout", "GraySelectColorButton", {1, 1, 1, 2}},
        {"GrayCellLayout", "GrayAutoTestStartButton", {2, 0, 2, 2}},
        {"GrayCellLayout", "GrayAutoTestEndButton", {2, 2, 2, 2}},
        {"GradientCellLayout", "GradientRedRadio", {1, 0, 1, 1}},
        {"GradientCellLayout", "GradientGreenRadio", {1, 1, 1, 1}},
        {"GradientCellLayout", "GradientBlueRadio", {1, 2, 1, 1}},
        {"GradientCellLayout", "GradientWhiteRadio", {1, 3, 1, 1}},
        {"GradientCellLayout", "GradientRedGreenRadio", {1, 4, 1, 1}},
        {"GradientCellLayout", "GradientRedGreenBlueRadio", {1, 5, 1, 1}},
        {"GridCellLayout", "GridModeLabel", {0, 0, 1, 1}},
        {"GridCellLayout", "GridModeCombo", {0, 1, 1, 1}},
        {"GridCellLayout", "LineSpaceLabel", {0, 2, 1, 1}},
        {"GridCellLayout", "LineSpaceEdit", {0, 3, 1, 1}},
        {"GridCellLayout", "OneColorRadio", {1, 0, 1, 1}},
        {"GridCellLayout", "FirstColorButton", {1, 1, 1, 1}},
        {"GridCellLayout", "TwoColorRadio", {2, 0, 1, 1}},
        {"GridCellLayout", "SecondColorButton", {2, 1, 1, 1}},
        {"GridCellLayout", "ThreeColorRadio", {3, 0, 1, 1}},
        {"GridCellLayout", "ThirdColorButton", {3, 1, 1, 1}},
        {"ModuleCellLayout", "ModuleWidthLabel", {0, 0, 1, 1}},
        {"ModuleCellLayout", "ModuleWidthEdit", {0, 1, 1, 1}},
        {"ModuleCellLayout", "ModuleHeightLabel", {0, 2, 1, 1}},
        {"ModuleCellLayout", "ModuleHeightEdit", {0, 3, 1, 1}},
        {"ModuleCellLayout", "ModuleColorLabel", {1, 0, 1, 1}},
        {"ModuleCellLayout", "ModuleSelectColorButton", {1, 1, 1, 1}},
        {"ModuleCellLayout", "WallLayoutButton", {1, 3, 1, 1}},
        {"ModuleCellLayout", "NumberDisplayCheck", {2, 0, 2, 2}},
        {"ModuleCellLayout", "HorizontalAscentCheck", {3, 0, 3, 2}},
        {"ModuleCellLayout", "VerticalAscentCheck", {4, 0, 4, 2}},
        {"DisplayCellLayout", "OriginXLabel", {0, 0, 1, 1}},
        {"DisplayCellLayout", "OriginXEdit", {0, 1, 1, 1}},
        {"DisplayCellLayout", "OriginYLabel", {0, 2, 1, 1}},
        {"DisplayCellLayout", "OriginYEdit", {0, 3, 1, 1}},
        {"DisplayCellLayout", "AreaWidthLabel", {1, 0, 1, 1}},
        {"DisplayCellLayout", "AreaWidthEdit", {1, 1, 1, 1}},
        {"DisplayCellLayout", "AreaHeightLabel", {1, 2, 1, 1}},
        {"DisplayCellLayout", "AreaHeightEdit", {1, 3, 1, 1}},
        {"DisplayCellLayout", "LanguageLabel", {2, 0, 1, 1}},
        {"DisplayCellLayout", "LanguageCombo", {2, 1, 1, 1}},
        {"DisplayCellLayout", "RemoteControlButton", {2, 3, 1, 1}},
        {"PatternCellLayout", "MeasurementButton", {6, 3, 1, 1}},
        {"PatternCellLayout", "HdrRadio", {7, 0, 1, 1}},
        {"PatternCellLayout", "NitsSpinBox", {7, 3, 1, 1}},
        {"PatternCellLayout", "NarrowRangeCheckBox", {8, 0, 1, 1}},
        {"PatternCellLayout", "WindowSpinBox", {8, 3, 1, 1}},
    };
    // The widget's name serves as the row's name, so a failure names the widget and a single one
    // can be run from the command line.
    for (const auto& [Layout, Widget, Cell] : Cells)
        QTest::newRow(Widget) << QString(Layout) << QString(Widget) << Cell;
}

void SettingWindowTest::GridCells()
{
    QFETCH(QString, Layout);
    QFETCH(QString, Widget);
    QFETCH(QList<int>, Cell);

    ConfigDocument Config;
    SettingWindow Panel(&Config, nullptr);
    auto* Grid = Panel.findChild<QGridLayout*>(Layout);
    QVERIFY(Grid != nullptr);
    // indexOf gives -1 for a widget that is not in this layout. A widget that exists but was put
    // into another grid fails on the next line.
    const int Index = Grid->indexOf(Panel.findChild<QWidget*>(Widget));
    QVERIFY(Index >= 0);
    // getItemPosition fills these in. No real cell has -1, so a value that was not written could
    // not match by chance.
    int Row = -1, Column = -1, RowSpan = -1, ColumnSpan = -1;
    Grid->getItemPosition(Index, &Row, &Column, &RowSpan, &ColumnSpan);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE((QList<int>{Row, Column, RowSpan, ColumnSpan}), Cell);
    // Each grid holds exactly the widgets of the table.
    const QMap<QString, int> Counts = {{"GrayCellLayout", 12},    {"GradientCellLayout", 6},
                                       {"GridCellLayout", 10},    {"ModuleCellLayout", 10},
                                       {"DisplayCellLayout", 11}, {"PatternCellLayout", 27}};
    // The total catches an item that no row names. It can be higher than the number of rows: the
    // gray grid has ten rows above but holds twelve items, and the pattern grid has five of its
    // 27.
    QCOMPARE(Grid->count(), Counts.value(Layout));
}

// A style set on one widget does not pass to its children, so every widget has to be looked at by
// itself: the listed ones must have the custom style and all other named ones the application's.
void SettingWindowTest::Styles()
{
    ConfigDocument Config;
    SettingWindow Panel(&Config, nullptr);

    QSet<const QStyle*> Instances;
    for (const QWidget* Widget : Panel.findChildren<QWidget*>())
    {
        const QString Name = Widget->objectName();
        if (Name.isEmpty() || Name.startsWith("qt_"))
            continue;
        if (StyledWidgets.contains(Name))
        {
            QVERIFY2(qobject_cast<CustomStyle*>(Widget->style()) != nullptr, qPrintable(Name));
            // The set keeps each style object once, so styles shared between widgets would make it
            // smaller.
            Instances.insert(Widget->style());
        }
        else
        {
            // Colour buttons in particular: their caption shows the chosen colour.
            QVERIFY2(!Widget->testAttribute(Qt::WA_SetStyle), qPrintable(Name));
            QVERIFY2(Widget->style() == QApplication::style(), qPrintable(Name));
        }
    }
    // As many style objects as there are styled widgets means that no two of them share one.
    QCOMPARE(Instances.size(), 24);
    // The panel itself is not among its own children, so the loop did not cover it.
    QVERIFY(!Panel.testAttribute(Qt::WA_SetStyle));
}

void SettingWindowTest::TextPalettes()
{
    ConfigDocument Config;
    SettingWindow Panel(&Config, nullptr);

    // The colour includes its alpha of 255, so a translucent text of the same shade would not
    // match.
    const QColor Light(235, 235, 235, 255);
    QStringList Found;
    for (const QWidget* Widget : Panel.findChildren<QWidget*>())
    {
        const QPalette& Palette = Widget->palette();
        bool IsLight = true;
        // All three groups must have the colour. If it were set for the active group alone, the
        // text would change as soon as the window lost the focus or the widget was disabled.
        for (QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            IsLight = IsLight && Palette.brush(Group, QPalette::WindowText) == QBrush(Light);
        // An unnamed widget with light text adds an empty name, so it also shows up as a
        // difference in the final comparison.
        if (IsLight)
            Found << Widget->objectName();
    }
    // This loop gives a readable message for a missing name. The comparison after it covers the
    // other direction, a widget that is light without being listed.
    for (const QString& Name : LightTextWidgets)
        QVERIFY2(Found.contains(Name), qPrintable(Name + QStringLiteral(" is not light")));
    QCOMPARE(Sorted(Found), Sorted(LightTextWidgets));
}

void SettingWindowTest::HdrCode_data()
{
    QTest::addColumn<int>("transfer");
    QTest::addColumn<int>("nits");
    QTest::addColumn<bool>("isNarrowRange");
    QTest::addColumn<QString>("code");
    // Transfer 0 is PQ, whose signal for 1000 nits is about 0.752 of its range. In full range that
    // gives 0.752 * 1023, or 769.
    QTest::newRow("PQ 1000 nits") << 0 << 1000 << false << "Code: 769 (10-bit)";
    // 10000 nits is the top of PQ. In narrow range the signal runs from 64 to 940, so the peak is
    // 940 and not 1023.
    QTest::newRow("PQ 10000 nits narrow") << 0 << 10000 << true << "Code: 940 (10-bit)";
    // For HLG, 1000 nits is already the full signal, which is why the code reaches 1023 here while
    // PQ is still at 769.
    QTest::newRow("HLG 1000 nits") << 1 << 1000 << false << "Code: 1023 (10-bit)";
    // Zero light gives the lower end of the narrow range, 64, and not 0.
    QTest::newRow("HLG black narrow") << 1 << 0 << true << "Code: 64 (10-bit)";
}

void SettingWindowTest::HdrCode()
{
    // The label follows each of the three settings the code depends on, and every change is saved.
    QFETCH(int, transfer);
    QFETCH(int, nits);
    QFETCH(bool, isNarrowRange);
    QFETCH(QString, code);
    ConfigDocument Config;
    // The label's text is translated, so the language is fixed before the panel is built;
    // otherwise the comparison would depend on the system.
    Config.SetInt(Sections::GlobalSetting, Keys::Language, LanguageSetting::English);
    SettingWindow Panel(&Config, nullptr);
    auto* Label = Panel.findChild<QLabel*>("HdrCodeLabel");
    auto* Transfer = Panel.findChild<QComboBox*>("TransferCombo");
    auto* Nits = Panel.findChild<QSpinBox*>("NitsSpinBox");
    auto* Narrow = Panel.findChild<QCheckBox*>("NarrowRangeCheckBox");
    QVERIFY(Label != nullptr && Transfer != nullptr && Nits != nullptr && Narrow != nullptr);
    // The defaults are PQ, 100 nits and full range. The PQ signal for 100 nits is about 0.508, and
    // 0.508 * 1023 is close to 520.
    QCOMPARE(Label->text(), "Code: 520 (10-bit)");

    // A widget whose value does not change emits nothing, as with index 0 here. The document then
    // still holds the value from the constructor's save, so the check is valid for both cases.
    Transfer->setCurrentIndex(transfer);
    QCOMPARE(Config.GetInt(Sections::HdrTest, Keys::Transfer, -1), transfer);
    Nits->setValue(nits);
    QCOMPARE(Config.GetInt(Sections::HdrTest, Keys::Nits, -1), nits);
    Narrow->setChecked(isNarrowRange);
    // The fallback is the opposite of the expected value, so a missing key fails instead of
    // passing by chance. The -1 used for the two numbers serves the same purpose.
    QCOMPARE(Config.GetBool(Sections::HdrTest, Keys::IsNarrowRange, !isNarrowRange), isNarrowRange);
    QCOMPARE(Label->text(), code);

    // A panel opened on the saved document shows the same code.
    SettingWindow Reopened(&Config, nullptr);
    QCOMPARE(Reopened.findChild<QLabel*>("HdrCodeLabel")->text(), code);
}

void SettingWindowTest::GrayTenBitLevel()
{
    // The 10-bit level is its own setting until the 8-bit brightness changes; Up and Down then step
    // it, and the picture shows it.
    ConfigDocument Config;
    Config.SetInt(Sections::GlobalSetting, Keys::TestMode, TestModes::Gray);
    // Colour 3 is white, where all three components have the same level. The arrays compared below
    // rely on this.
    Config.SetInt(Sections::GrayTest, Keys::GrayColor, 3);
    SettingWindow Panel(&Config, nullptr);
    auto* Bright = Panel.findChild<QSpinBox*>("GrayBrightSpinBox");
    auto* Level = Panel.findChild<QSpinBox*>("GrayBright10SpinBox");
    QVERIFY(Bright != nullptr && Level != nullptr);
    // Hidden on a wall driven at 8 bits: the page stays as it was; shown once the wall takes 10.
    QVERIFY(Level->isHidden());
    auto* Depth = Panel.findChild<QComboBox*>("BitDepthCombo");
    QVERIFY(Depth != nullptr);
    // The entry is found by the number stored with it, not by its position. If there were no entry
    // for 10, findData would give -1 and the next check would fail.
    Depth->setCurrentIndex(Depth->findData(10));
    QCOMPARE(Config.GetInt(Sections::DisplaySetting, Keys::BitDepth, 0), 10);
    QVERIFY(!Level->isHidden());
    // No level of its own is stored yet, so the box shows the 8-bit brightness converted: 255 *
    // 1023 / 255 = 1023.
    QCOMPARE(Level->value(), 1023);

    Level->setValue(513);
    // 513 is stored as it is and not reduced to an 8-bit value, so the finer step is not lost.
    QCOMPARE(Config.GetInt(Sections::GrayTest, Keys::GrayBright10, 0), 513);
    // The shortcut moves the 10-bit level by one, from 513 to 514. The 8-bit brightness stays at
    // 255, since changing it would discard the level that was just set.
    Panel.ShortcutKeyUpEvent();
    QCOMPARE(Config.GetInt(Sections::GrayTest, Keys::GrayBright10, 0), 514);
    QCOMPARE(Bright->value(), 255);
    // The picture takes the level as it is stored. The extra parentheses again protect the commas
    // from the macro.
    QCOMPARE(PictureSettings::StaticGrayTenBit(Config), (std::array<int, 3>{514, 514, 514}));

    Bright->setValue(100);
    // -1 means that there is no separate level any more. The panel and the picture then derive it
    // from the brightness: 100 * 1023 / 255 = 401.2, shown as 401.
    QCOMPARE(Config.GetInt(Sections::GrayTest, Keys::GrayBright10, 0), -1);
    QCOMPARE(Level->value(), 401);
    QCOMPARE(PictureSettings::StaticGrayTenBit(Config), (std::array<int, 3>{401, 401, 401}));
}

void SettingWindowTest::Background()
{
    ConfigDocument Config;
    SettingWindow Panel(&Config, nullptr);

    // Both images are brought to the same pixel format, because QImage compares formats as well as
    // pixels, and a pixmap may store the picture in another format than the file.
    const QImage Expected =
        QImage(QStringLiteral(":/image/background.png")).convertToFormat(QImage::Format_ARGB32);
    // A missing resource gives a null image. It is caught here, so the comparison below always has
    // a real picture on one side.
    QVERIFY(!Expected.isNull());
    // The picture has to be in every colour group, or the background would change when the window
    // becomes inactive.
    for (QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    {
        const QBrush Brush = Panel.palette().brush(Group, QPalette::Window);
        QCOMPARE(Brush.style(), Qt::TexturePattern);
        QCOMPARE(Brush.texture().toImage().convertToFormat(QImage::Format_ARGB32), Expected);
    }
}

void SettingWindowTest::NavigationFits_data()
{
    QTest::addColumn<int>("Language");
    // The stored code of the language, 31 for English and 25 for Chinese, goes straight into the
    // document.
    QTest::newRow("English") << 31;
    // Chinese captions come in a fallback font with taller lines.
    QTest::newRow("Chinese") << 25;
}

// Every navigation button stands whole inside the navigation box, one below the other, in
// either language: none slides under the logo bar.
void SettingWindowTest::NavigationFits()
{
    QFETCH(int, Language);
    ConfigDocument Config;
    Config.SetInt(Sections::GlobalSetting, Keys::Language, Language);
    SettingWindow Panel(&Config, nullptr);
    // As the display window makes it.
    Panel.setFixedSize(680, 339);
    // The layouts give the widgets their final places when the window is shown. Before that the
    // geometry read below would not be meaningful.
    Panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Panel));
    const auto* Box = Panel.findChild<QGroupBox*>(QStringLiteral("NavigationBox"));
    const auto* Bar = Panel.findChild<QGroupBox*>(QStringLiteral("BottomBox"));
    QVERIFY(Box != nullptr && Bar != nullptr);
    // The order matters: each button is compared with the one before it.
    const QStringList Names{"MainButton",           "GrayTestButton",    "GradientTestButton",
                            "GridTestButton",       "PointTestButton",   "ModuleTestButton",
                            "DisplaySettingButton", "PatternTestButton", "AgingTestButton"};
    // -1 lets the first button start at row 0 of the box.
    int Below = -1;
    for (const QString& Name : Names)
    {
        const auto* Button = Panel.findChild<QPushButton*>(Name);
        QVERIFY2(Button != nullptr, qPrintable(Name));
        // A widget's geometry is given in the coordinates of its parent. The checks below treat it
        // as relative to the box, which is right only if the box is the parent.
        QCOMPARE(Button->parentWidget(), Box);
        const QRect Shown = Button->geometry();
        QVERIFY2(Box->rect().contains(Shown), qPrintable(Name));
        // Above the bar with the logo, which lies over the box's lower end.
        QVERIFY2(Box->mapTo(&Panel, Shown.bottomLeft()).y() < Bar->y(), qPrintable(Name));
        // QRect::bottom is the last row inside the rectangle. A button of height 20 at row 10 ends
        // at row 29, so the next may start at 30 without a gap, while an overlap of one row fails.
        QVERIFY2(Shown.top() > Below, qPrintable(Name));
        // Tall enough for a line of its caption.
        QVERIFY2(Shown.height() >= Button->fontMetrics().height(), qPrintable(Name));
        // Kept for the next button; each one is compared with its predecessor only, which is
        // enough because the order has to rise throughout.
        Below = Shown.bottom();
    }
}

void SettingWindowTest::NullDocument()
{
    // Nothing is read or written; the panel shows its own defaults and stays usable.
    auto* Panel = new SettingWindow(nullptr, nullptr);
    // The widgets start with the same defaults that the panel uses for an empty document, even
    // though there is none to complete.
    QCOMPARE(ValueOf(Panel->findChild<QWidget*>("ModuleWidthEdit")), QStringLiteral("40"));
    QCOMPARE(CheckedButtons(*Panel), Sorted(DefaultChecked + LaterChecked));
    QCOMPARE(DisabledWidgets(*Panel), Sorted(DefaultDisabled + LaterDisabled));
    // Refusing null is reported by the return value, and the panel goes on without a document.
    QVERIFY(!Panel->SetConfig(nullptr));
    QSignalSpy StaticSpy(Panel, &SettingWindow::StaticTestStart);
    // The click has to start the gray test as usual: one signal for a still picture, and mode 1
    // kept in the panel itself, since there is no document to hold it.
    Panel->findChild<QPushButton*>("GrayTestButton")->click();
    QCOMPARE(StaticSpy.count(), 1);
    QCOMPARE(Panel->GetTestMode(), 1);
    // The edit's change arrives while there is nothing to write to. The text stays in the widget
    // and is what the check at the end looks for.
    Panel->findChild<QLineEdit*>("LineSpaceEdit")->setText(QStringLiteral("5"));

    // A document handed over later is written from then on.
    ConfigDocument Config;
    // The new document is empty. If handing it over reset the widgets to its values, the edit
    // would go back to 10 and the 5 would be lost.
    QVERIFY(Panel->SetConfig(&Config));
    // The destructor saves at the latest, so the document has to hold the 5 by the time it is
    // read. The fallback of 0 would show a key that was not written.
    delete Panel;
    QCOMPARE(Config.GetInt(Sections::GridTest, Keys::LineSpace, 0), 5);
}

// Creates the QApplication that the widgets, palettes and styles need and runs the slots above.
// The moc file below is included here because the test class is declared in this source file.
QTEST_MAIN(SettingWindowTest)
#include "tst_settingwindow.moc"
