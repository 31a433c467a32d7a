// Acceptance of the built program on a real X server: the program is started as an operator
// would start it, driven with keys and the mouse, and judged by the pixels on the screen and by
// the settings file it leaves behind.

#include "config/SettingsCatalogue.h"
#include "tests/support/E2eHarness.h"
#include "tests/support/ExpectedScreens.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <initializer_list>

using Settings = E2eHarness::Settings;

namespace
{
// These two numbers also serve to recognise the panel: NoPanel and PanelAt pick it out of the
// program's windows by this size alone, and PanelDifference refuses artwork of another size. A
// change of the panel's layout has to be followed here, or the window checks look for a window
// that is no longer there.
constexpr int PanelWidth = 680;
constexpr int PanelHeight = 339;
// The panel's frame sits this far above the screen's bottom edge.
constexpr int PanelBottomOffset = 379;
// The panel's layout keeps this margin of bare background artwork around its widgets.
constexpr int PanelMargin = 5;
// Centre of the panel's "Exit" button, from the panel's top-left corner.
const QPoint ExitButtonCentre(600, 307);
// Stored language numbers.
constexpr int Chinese = 25;
constexpr int English = 31;

// The colour of both lines of the pointer cross, and of the module picture's first row when a
// screenshot waits for it.
const QRgb White = qRgb(255, 255, 255);

// The source directory is a string fixed when the test is built, so the built test still reads the
// artwork from the source tree at run time and compares the screen with those files.
QString SourcePath(const QString& pRelative)
{
    return QDir(QStringLiteral(LUMICHECK_SOURCE_DIR)).filePath(pRelative);
}

// Stored values are compared as text, so the capitals matter: "true" and "TRUE" count as
// different. One row of SavedFile_data stores the lower-case form and expects the capitals back.
QString BoolText(bool pValue)
{
    return pValue ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// One stored value; integers are written as the program writes them.
struct Entry
{
    // The constructors are left implicit so that a test can write a row as {Section, Key, value}
    // and have the type of the value choose the stored text: 128 becomes "128", true becomes
    // "TRUE".
    Entry(const QString& pSection, const QString& pKey, int pValue)
        : Section(pSection), Key(pKey), Value(QString::number(pValue))
    {
    }
    Entry(const QString& pSection, const QString& pKey, bool pValue)
        : Section(pSection), Key(pKey), Value(BoolText(pValue))
    {
    }
    // Text has to arrive as a QString. A bare string literal converts to bool by a built-in
    // conversion, which ranks before the one to QString, so the bool constructor would be picked
    // instead of this one.
    Entry(const QString& pSection, const QString& pKey, const QString& pValue)
        : Section(pSection), Key(pKey), Value(pValue)
    {
    }
    QString Section;
    QString Key;
    QString Value;
};

// Builds the nested map of section, key and text from a flat list. A section comes into being with
// its first key, and when a list names the same key twice the later entry stays.
Settings Stored(std::initializer_list<Entry> pEntries)
{
    Settings Result;
    for (const Entry& Item : pEntries)
        Result[Item.Section][Item.Key] = Item.Value;
    return Result;
}

// Lays pChanges over pBase key by key; where both hold a key, pChanges wins. The base is taken by
// value, so the caller's settings stay as they are and the calls can be nested.
Settings Merged(Settings pBase, const Settings& pChanges)
{
    // The merge goes down to the single key because both sides often share a section.
    // LaterDefaults, for example, adds GrayBright10 to the GrayTest section of SeedDefaults;
    // replacing whole sections would lose the gray colour and brightness that stand there already.
    for (auto Section = pChanges.cbegin(); Section != pChanges.cend(); ++Section)
        for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
            pBase[Section.key()][Key.key()] = Key.value();
    return pBase;
}

// The test area as stored, with a language so that nothing depends on the system's.
Settings Area(QRect pArea)
{
    // The rectangle is stored as given, without clipping it to the screen, so a test can hand the
    // program a width of 99999 and see what it draws. A test that wants another language merges it
    // over this one.
    return Stored({{Sections::GlobalSetting, Keys::Language, English},
                   {Sections::DisplaySetting, Keys::OriginX, pArea.x()},
                   {Sections::DisplaySetting, Keys::OriginY, pArea.y()},
                   {Sections::DisplaySetting, Keys::TestAreaWidth, pArea.width()},
                   {Sections::DisplaySetting, Keys::TestAreaHeight, pArea.height()}});
}

// Declared ahead because SavedDefaults calls it before its definition. Screen size and language
// are arguments since they are the only two defaults here that depend on where the program runs.
Settings SeedDefaults(QSize pScreen, int pLanguage);

// The defaults of the settings from test mode 10 on (and the gray test's 10-bit brightness), of the
// aging program, of the wall layout, of
// the remote control and of the measurement program (whose empty host the file does not hold).
Settings LaterDefaults()
{
    // None of these values depends on the screen or the language, so the function takes no
    // arguments. CheckSavedFile also counts the keys built here, so a new setting of the program
    // has to be added to this list before the saved file is accepted again.
    Settings Later = Stored({
        {Sections::MovingLineTest, Keys::Direction, 0},
        {Sections::MovingLineTest, Keys::LineWidth, 1},
        {Sections::MovingLineTest, Keys::Speed, 1},
        {Sections::MovingLineTest, Keys::Red, 255},
        {Sections::MovingLineTest, Keys::Green, 255},
        {Sections::MovingLineTest, Keys::Blue, 255},
        {Sections::CheckerTest, Keys::CellSize, 16},
        {Sections::ColorBarTest, Keys::Level, 100},
        {Sections::LowGrayTest, Keys::Channel, 3},
        {Sections::LowGrayTest, Keys::Steps, 16},
        {Sections::HdrTest, Keys::Transfer, 0},
        {Sections::HdrTest, Keys::Nits, 100},
        {Sections::HdrTest, Keys::WindowPercent, 10},
        {Sections::HdrTest, Keys::IsNarrowRange, false},
        {Sections::AgingTest, Keys::StepCount, 5},
        {Sections::ModuleTest, Keys::NumberingMode, 0},
        {Sections::ModuleTest, Keys::IsColumnOrder, false},
        {Sections::ModuleTest, Keys::IsSerpentine, false},
        {Sections::ModuleTest, Keys::ModulesPerPort, 0},
        {Sections::ModuleTest, Keys::IsPathDisplay, false},
        {Sections::ModuleTest, Keys::IsOrientationMark, false},
        {Sections::DisplaySetting, Keys::BitDepth, 8},
        {Sections::RemoteControl, Keys::IsEnabled, false},
        {Sections::RemoteControl, Keys::Port, 8080},
        {Sections::GrayTest, Keys::GrayBright10, -1},
        {Sections::PatternGenerator, Keys::Protocol, 0},
        {Sections::PatternGenerator, Keys::Port, 0},
    });
    // One row of red, green and blue for each aging step, in step order: red, green, blue, white
    // and a middle gray.
    const int Colours[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {128, 128, 128}};
    // Steps are numbered from 1 in the key names while the table starts at 0, hence the Step - 1
    // below: step 4 takes Colours[3], which is white. The upper bound has to agree with the
    // StepCount of 5 stored above.
    for (int Step = 1; Step <= 5; ++Step)
    {
        // The remaining values are put in directly as text, since the key names are put together
        // at run time from a base name and the step number. Each step gets five keys, so the loop
        // writes 25 values.
        Later[Sections::AgingTest][Keys::Step(Keys::Mode, Step)] = QStringLiteral("100");
        Later[Sections::AgingTest][Keys::Step(Keys::Red, Step)] = QString::number(Colours[Step - 1][0]);
        Later[Sections::AgingTest][Keys::Step(Keys::Green, Step)] = QString::number(Colours[Step - 1][1]);
        Later[Sections::AgingTest][Keys::Step(Keys::Blue, Step)] = QString::number(Colours[Step - 1][2]);
        Later[Sections::AgingTest][Keys::Step(Keys::Seconds, Step)] = QStringLiteral("600");
    }
    return Later;
}

// The keys a run leaves in the file when nothing was stored before and nothing was changed: the
// seed's 33, then those of the later tests, the aging program, the wall layout, the bits per colour,
// the remote control and the measurement program.
Settings SavedDefaults(QSize pScreen, int pLanguage)
{
    // The expected content of a file after a run without changes. Tests merge their own changes
    // over it, so they need to name only the values that differ from the defaults.
    return Merged(SeedDefaults(pScreen, pLanguage), LaterDefaults());
}

Settings SeedDefaults(QSize pScreen, int pLanguage)
{
    // The default test area starts at (0,0) and takes the size of the whole screen in pixels. The
    // other values are constants; the line colours are red, green and blue in turn, of which a
    // GridColor of 1 uses the first alone.
    return Stored({
        {Sections::GlobalSetting, Keys::TestMode, 0},
        {Sections::GlobalSetting, Keys::Language, pLanguage},
        {Sections::GlobalSetting, Keys::IsAllFlash, true},
        {Sections::DisplaySetting, Keys::OriginX, 0},
        {Sections::DisplaySetting, Keys::OriginY, 0},
        {Sections::DisplaySetting, Keys::TestAreaWidth, pScreen.width()},
        {Sections::DisplaySetting, Keys::TestAreaHeight, pScreen.height()},
        {Sections::GrayTest, Keys::GrayColor, 0},
        {Sections::GrayTest, Keys::GrayBright, 255},
        {Sections::GrayTest, Keys::Red, 255},
        {Sections::GrayTest, Keys::Green, 255},
        {Sections::GrayTest, Keys::Blue, 255},
        {Sections::GradientTest, Keys::GradientColor, 0},
        {Sections::ModuleTest, Keys::ModuleWidth, 40},
        {Sections::ModuleTest, Keys::ModuleHeight, 30},
        {Sections::ModuleTest, Keys::IsNumberDisplay, true},
        {Sections::ModuleTest, Keys::IsHorizontalAscent, true},
        {Sections::ModuleTest, Keys::IsVerticalAscent, true},
        {Sections::ModuleTest, Keys::Red, 255},
        {Sections::ModuleTest, Keys::Green, 0},
        {Sections::ModuleTest, Keys::Blue, 0},
        {Sections::GridTest, Keys::GridMode, 0},
        {Sections::GridTest, Keys::LineSpace, 10},
        {Sections::GridTest, Keys::GridColor, 1},
        {Sections::GridTest, Keys::Red1, 255},
        {Sections::GridTest, Keys::Green1, 0},
        {Sections::GridTest, Keys::Blue1, 0},
        {Sections::GridTest, Keys::Red2, 0},
        {Sections::GridTest, Keys::Green2, 255},
        {Sections::GridTest, Keys::Blue2, 0},
        {Sections::GridTest, Keys::Red3, 0},
        {Sections::GridTest, Keys::Green3, 0},
        {Sections::GridTest, Keys::Blue3, 255},
    });
}

// Counts the keys over all sections. A section without keys adds nothing, so it does not show in
// the count.
int KeyCount(const Settings& pSettings)
{
    int Count = 0;
    for (const auto& Section : pSettings)
        Count += Section.size();
    return Count;
}

// Empty when the two agree; otherwise the first key that differs.
QString SettingsDifference(const Settings& pActual, const Settings& pExpected)
{
    // The first pass goes over the expected keys and finds those that are missing or hold another
    // text. It stops at the first difference, so the message names one key even when several are
    // wrong.
    for (auto Section = pExpected.cbegin(); Section != pExpected.cend(); ++Section)
        for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
        {
            // A missing section gives an empty map here and a missing key gives the marker text,
            // so both cases end in the same message. A key that is present with an empty value
            // shows as empty, not as missing.
            const QString Actual = pActual.value(Section.key()).value(Key.key(), QStringLiteral("<missing>"));
            if (Actual != Key.value())
                return QStringLiteral("%1/%2 is %3, expected %4")
                    .arg(Section.key(), Key.key(), Actual, Key.value());
        }
    // The second pass looks from the other side. Without it a file with extra keys would count as
    // equal, and the rows of SavedFile_data whose input holds unmanaged keys could not tell
    // whether those were dropped.
    for (auto Section = pActual.cbegin(); Section != pActual.cend(); ++Section)
        for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
            if (!pExpected.value(Section.key()).contains(Key.key()))
                return QStringLiteral("unexpected key %1/%2").arg(Section.key(), Key.key());
    return QString();
}

const QImage& PanelBackground()
{
    // Loaded at the first call and kept for the rest of the run, since PanelDifference asks for it
    // with each capture. The fixed 32-bit format lets pixels be compared directly. A file that
    // cannot be read leaves a null image, which initTestCase and PanelDifference notice by its
    // size.
    static const QImage Image = QImage(SourcePath(QStringLiteral("resources/image/background.png")))
                                    .convertToFormat(QImage::Format_RGB32);
    return Image;
}

QImage Banner(const QString& pName)
{
    // Read from the source tree at each call, so that the expected picture comes from the artwork
    // itself and not from the running program.
    return QImage(SourcePath(QStringLiteral("resources/image/") + pName))
        .convertToFormat(QImage::Format_RGB32);
}

// Empty when the panel's bare margin of background artwork shows at pTopLeft, which places the
// panel there, with its size, above whatever is behind it.
QString PanelDifference(const QImage& pScreen, QPoint pTopLeft)
{
    // The size is checked first because the loop below reads the artwork at each margin position
    // up to (679,338); with a null or smaller image those reads would fall outside it.
    const QImage& Background = PanelBackground();
    if (Background.size() != QSize(PanelWidth, PanelHeight))
        return QStringLiteral("the panel artwork could not be read");
    // Walks over the panel's rectangle but compares the margin alone: columns 0 to 4 and 675 to
    // 679, and rows 0 to 4 and 334 to 338. The widgets inside change from page to page and have no
    // fixed picture to be compared with.
    for (int y = 0; y < PanelHeight; ++y)
        for (int x = 0; x < PanelWidth; ++x)
        {
            const bool IsMargin = x < PanelMargin || y < PanelMargin || x >= PanelWidth - PanelMargin ||
                                  y >= PanelHeight - PanelMargin;
            if (!IsMargin)
                continue;
            const QPoint Screen = pTopLeft + QPoint(x, y);
            // Tested before the pixel is read, so that a panel placed partly off the screen gives
            // a clear message instead of an invalid read.
            if (!pScreen.rect().contains(Screen))
                return QStringLiteral("the panel reaches beyond the screen at (%1,%2)")
                    .arg(Screen.x())
                    .arg(Screen.y());
            // The exclusive-or leaves a bit set wherever the two colours differ, and the mask
            // drops the top byte, so alpha does not take part in the comparison.
            if (((pScreen.pixel(Screen) ^ Background.pixel(x, y)) & 0xFFFFFFu) != 0)
                return QStringLiteral("panel pixel (%1,%2) at screen (%3,%4) is %5, artwork has %6")
                    .arg(x)
                    .arg(y)
                    .arg(Screen.x())
                    .arg(Screen.y())
                    .arg(ExpectedScreens::ColourName(pScreen.pixel(Screen)),
                         ExpectedScreens::ColourName(Background.pixel(x, y)));
        }
    return QString();
}

// The panel stands at the left edge. On a screen 1080 rows high it starts at row 1080 - 379 = 701
// and its last row is 701 + 338 = 1039, which leaves 40 rows free below it.
QRect PanelRect(QSize pScreen)
{
    return QRect(0, pScreen.height() - PanelBottomOffset, PanelWidth, PanelHeight);
}

// A window check in the form the harness waits with: an empty text means the condition holds, any
// other text says what is still wrong. An empty window list passes as well, so a test that cares
// whether the program lives on has to check that separately.
QString NoPanel(const QList<ProgramWindow>& pWindows)
{
    for (const ProgramWindow& Window : pWindows)
        if (Window.Geometry.size() == QSize(PanelWidth, PanelHeight))
            return QStringLiteral("the panel is still shown");
    return QString();
}

// Used in failure messages only; a panel on a 1080-row screen reads "0,701 680x339".
QString RectText(QRect pRect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(pRect.x()).arg(pRect.y()).arg(pRect.width()).arg(pRect.height());
}

// Makes a check for WaitForWindows. The expected rectangle is captured by value because the
// returned function is used after this call has ended. The first window of the panel's size
// decides: at another place the answer is where it is, not that it is missing.
E2eHarness::WindowCheck PanelAt(QRect pGeometry)
{
    return [pGeometry](const QList<ProgramWindow>& pWindows) {
        for (const ProgramWindow& Window : pWindows)
            if (Window.Geometry.size() == QSize(PanelWidth, PanelHeight))
                return Window.Geometry == pGeometry
                           ? QString()
                           : QStringLiteral("the panel is at ") + RectText(Window.Geometry);
        return QStringLiteral("the panel is not shown");
    };
}

// The pixels that a pointer cross at pPointer may cover besides its two lines: its label
// stands in one of the corners around the crossing.
QRegion CrossRegion(QPoint pPointer, QSize pScreen)
{
    // The region starts with the one-pixel column through the pointer; the row and the label's
    // surroundings are added to it. Callers leave it out of their comparison when the cross is not
    // what they test.
    QRegion Region(QRect(pPointer.x(), 0, 1, pScreen.height()));
    Region += QRect(0, pPointer.y(), pScreen.width(), 1);
    // The box reaches 250 pixels to the left and 50 up from the pointer and as far to the other
    // sides less one, so it covers the label in whichever corner the program puts it.
    Region += QRect(pPointer.x() - 250, pPointer.y() - 50, 500, 100);
    return Region;
}

// The label of a pointer cross: the bounding box of every pixel that differs from the
// background colour and lies on neither line of the cross.
QRect LabelBox(const QImage& pScreen, QPoint pPointer, QRgb pBackground)
{
    // Starts as a null rectangle, and uniting that with a pixel gives the pixel's own rectangle.
    // When nothing but the background and the cross is found it stays null, which the caller sees
    // with isEmpty.
    QRect Box;
    for (int y = 0; y < pScreen.height(); ++y)
    {
        if (y == pPointer.y())
            continue;
        // Reading whole rows through a pointer is much quicker than asking for each pixel, but it
        // takes the capture to be in a format of four bytes per pixel.
        const QRgb* Line = reinterpret_cast<const QRgb*>(pScreen.constScanLine(y));
        for (int x = 0; x < pScreen.width(); ++x)
            if (x != pPointer.x() && ((Line[x] ^ pBackground) & 0xFFFFFFu) != 0)
                Box |= QRect(x, y, 1, 1);
    }
    return Box;
}
} // namespace

// Holds the tests as private slots, which Qt Test finds and runs by itself, and plain private
// methods as their helpers. A test creates its own harness for each run of the program, so runs
// share no settings file; only the screen size is common. A failed QVERIFY returns from the method
// it stands in and no further, so after calling a helper a test asks currentTestFailed before it
// goes on.
class E2eTest : public QObject
{
    Q_OBJECT

  private:
    // The size of the X screen in pixels. initTestCase fills it before the first test runs, and
    // the other tests read it.
    QSize Screen;

    // Writes pStored, starts the program and gives its display window the keyboard.
    void StartWith(E2eHarness& pProgram, const Settings& pStored,
                   const QProcessEnvironment& pEnvironment = {})
    {
        // The file has to be in place before the program starts, since that is when the stored
        // values are taken up.
        QVERIFY(pProgram.WriteSettingsFile(E2eHarness::SettingsXml(pStored)));
        E2E_VERIFY(pProgram.Start(pEnvironment), pProgram);
        // Keys are sent to whichever window has the keyboard, so without this step the first key
        // of a test could go elsewhere.
        E2E_VERIFY(pProgram.FocusDisplayWindow(), pProgram);
    }

    void ExitWithEscape(E2eHarness& pProgram)
    {
        // The display window needs the keyboard at this point. The method also stands before each
        // check of the saved file, because the program writes its settings while it leaves;
        // reading the file earlier would show the old content.
        E2E_VERIFY(pProgram.Key(QStringLiteral("Escape")), pProgram);
        E2E_VERIFY(pProgram.WaitForExit(), pProgram);
        // An exit code alone would not tell a crash from an orderly end, so the way the program
        // ended is checked before its code.
        QCOMPARE(pProgram.ExitStatus(), QProcess::NormalExit);
        QCOMPARE(pProgram.ExitCode(), 0);
    }

    void WaitForPattern(E2eHarness& pProgram, const QImage& pExpected, const QRegion& pIgnore = QRegion())
    {
        // The harness's form of a screen check: Difference gives an empty text once the capture
        // matches outside the ignored region, and until then a text that tells what differs.
        // Capturing by reference is enough here, as the wait is over before this method returns.
        const auto ShowsPattern = [&](const QImage& pScreen) {
            return ExpectedScreens::Difference(pScreen, pExpected, pIgnore);
        };
        E2E_VERIFY(pProgram.WaitForScreen(ShowsPattern), pProgram);
    }

    // May be called only after the program has ended. It checks the file in three steps: its first
    // line, the number of its keys, and then each key and value.
    void CheckSavedFile(E2eHarness& pProgram, const Settings& pExpected)
    {
        Settings Saved;
        QString Error;
        QVERIFY2(pProgram.ReadSettingsFile(&Saved, &Error), qPrintable(Error));
        QFile File(pProgram.SettingsPath());
        QVERIFY(File.open(QIODevice::ReadOnly));
        // Compared byte by byte including the line end, since reading the file as settings would
        // not show whether its first line is right.
        QCOMPARE(File.readLine(), QByteArray("<!DOCTYPE SystemConfig>\n"));
        // The count does not depend on pExpected, so an expectation built with a wrong key cannot
        // hide a wrong file. The later defaults give 27 listed entries and 5 keys for each of 5
        // steps, together 52, so a complete file holds 33 + 52 = 85 keys.
        QCOMPARE(KeyCount(Saved), 33 + KeyCount(LaterDefaults()));
        const QString Difference = SettingsDifference(Saved, pExpected);
        QVERIFY2(Difference.isEmpty(), qPrintable(Difference));
    }

    // Shows modules with the given numbering directions and returns the screen once the frame
    // lines are exact and every whole module carries a label.
    void CaptureModules(QRect pArea, QSize pModule, bool pIsHorizontalAscent, bool pIsVerticalAscent,
                        QImage* pScreen)
    {
        // Has to be the same colour as the Red, Green and Blue stored below, because the expected
        // picture and the search for labels are both built on it.
        const QRgb Fill = qRgb(0, 90, 0);
        E2eHarness Program;
        StartWith(
            Program,
            Merged(Area(pArea), Stored({{Sections::ModuleTest, Keys::ModuleWidth, pModule.width()},
                                        {Sections::ModuleTest, Keys::ModuleHeight, pModule.height()},
                                        {Sections::ModuleTest, Keys::IsNumberDisplay, true},
                                        {Sections::ModuleTest, Keys::IsHorizontalAscent, pIsHorizontalAscent},
                                        {Sections::ModuleTest, Keys::IsVerticalAscent, pIsVerticalAscent},
                                        {Sections::ModuleTest, Keys::Red, 0},
                                        {Sections::ModuleTest, Keys::Green, 90},
                                        {Sections::ModuleTest, Keys::Blue, 0}})));
        if (QTest::currentTestFailed())
            return;
        // The expected picture has frames and fill but no labels, so the places where labels may
        // stand are left out of the comparison and looked at on their own.
        const QImage Frame = ExpectedScreens::Modules(Screen, pArea, pModule, Fill);
        // Whole modules only: the division drops what is left over at the right and lower edge.
        // Those cut modules do not enter Labels, so they are compared exactly and must show plain
        // fill inside their frame lines.
        const int Columns = pArea.width() / pModule.width();
        const int Rows = pArea.height() / pModule.height();
        QRegion Labels;
        for (int Column = 0; Column < Columns; ++Column)
            for (int Row = 0; Row < Rows; ++Row)
                Labels += ModuleInside(pArea, pModule, Column, Row);
        // The panel is hidden first, since it would otherwise cover modules in the lower left of
        // the screen.
        E2E_VERIFY(Program.Keys({QStringLiteral("F9"), QStringLiteral("F6")}), Program);
        // The frame is compared before the labels are looked for. While the screen still shows
        // another picture, its pixels differ from the fill too, and without the first step they
        // could pass for labels.
        const auto ShowsLabelledModules = [&](const QImage& pCapture) {
            const QString Difference = ExpectedScreens::Difference(pCapture, Frame, Labels);
            if (!Difference.isEmpty())
                return Difference;
            for (int Column = 0; Column < Columns; ++Column)
                for (int Row = 0; Row < Rows; ++Row)
                {
                    const QRect Inside = ModuleInside(pArea, pModule, Column, Row);
                    // The sense is reversed here: an empty text means that the inside is plain
                    // fill, which is to say that the label is not there yet.
                    if (ExpectedScreens::UniformDifference(pCapture, Inside, Fill).isEmpty())
                        return QStringLiteral("module %1-%2 has no label").arg(Column + 1).arg(Row + 1);
                }
            return QString();
        };
        // LastCapture then gives the picture that passed this check, and that one is handed back.
        // A new capture might show something else.
        E2E_VERIFY(Program.WaitForScreen(ShowsLabelledModules), Program);
        *pScreen = Program.LastCapture();
        ExitWithEscape(Program);
    }

    // A whole module without its frame lines: where its label may show.
    static QRect ModuleInside(QRect pArea, QSize pModule, int pColumn, int pRow)
    {
        // The frame line takes the first column and the first row of a module, so the inside
        // starts one pixel later and is one pixel smaller. With an area at (10,20) and modules of
        // 40x30, the module at column 2, row 1 gives x = 10 + 80 + 1 = 91 and y = 20 + 30 + 1 =
        // 51, with a size of 39x29.
        return QRect(pArea.x() + pColumn * pModule.width() + 1, pArea.y() + pRow * pModule.height() + 1,
                     pModule.width() - 1, pModule.height() - 1);
    }

  private Q_SLOTS:
    // Runs before the other tests, and when it fails they are not run. So a missing display,
    // program or tool gives one clear message here and not a failure in each test.
    void initTestCase()
    {
        Screen = E2eHarness::ScreenSize();
        QVERIFY2(!Screen.isEmpty(), "xdotool cannot reach the X server named by DISPLAY");
        QVERIFY2(QFileInfo(E2eHarness::ProgramPath()).isExecutable(),
                 "LUMICHECK_BINARY must name the built lumicheck program");
        QVERIFY2(!E2eHarness::Capture().isNull(), "ImageMagick's import cannot capture the screen");
        // Makes unreadable or changed panel artwork show at once, before the tests of the panel
        // depend on it.
        QCOMPARE(PanelBackground().size(), QSize(PanelWidth, PanelHeight));
    }

    // Every picture as it reaches the screen, with the panel hidden (F9) and the page chosen
    // with its key.
    void Patterns_data()
    {
        // The column names have to match the names that Patterns fetches. Each row holds what is
        // stored, the key of the page and the complete expected screen, so a new picture needs a
        // new row and no new code.
        QTest::addColumn<Settings>("Store");
        QTest::addColumn<QString>("PageKey");
        QTest::addColumn<QImage>("Expected");
        const QSize S = E2eHarness::ScreenSize();
        const int W = S.width();
        const int H = S.height();
        const QRect Full(0, 0, W, H);

        // GrayColor 3 is white, so a brightness of 128 gives 128 in each of the three channels.
        // The area is well inside the screen, which also shows that nothing outside it is painted.
        QTest::newRow("gray: white 128 in a 200x100 area at (100,50)")
            << Merged(Area(QRect(100, 50, 200, 100)), Stored({{Sections::GrayTest, Keys::GrayColor, 3},
                                                              {Sections::GrayTest, Keys::GrayBright, 128}}))
            << "F2" << ExpectedScreens::Gray(S, QRect(100, 50, 200, 100), qRgb(128, 128, 128));
        // With GrayColor 6 the stored red, green and blue are shown as they are. The brightness of
        // 10 is there to show that it does not darken them.
        QTest::newRow("gray: custom colour over the whole screen")
            << Merged(Area(Full), Stored({{Sections::GrayTest, Keys::GrayColor, 6},
                                          {Sections::GrayTest, Keys::GrayBright, 10},
                                          {Sections::GrayTest, Keys::Red, 12},
                                          {Sections::GrayTest, Keys::Green, 34},
                                          {Sections::GrayTest, Keys::Blue, 56}}))
            << "F2" << ExpectedScreens::Gray(S, Full, qRgb(12, 34, 56));
        // The expected area is cut to what is left of the screen from (300,200). The stored one is
        // not cut, so the program has to cope with the large numbers itself.
        QTest::newRow("gray: an area reaching beyond the screen ends at its edge")
            << Merged(Area(QRect(300, 200, 99999, 99999)),
                      Stored({{Sections::GrayTest, Keys::GrayColor, 1},
                              {Sections::GrayTest, Keys::GrayBright, 200}}))
            << "F2" << ExpectedScreens::Gray(S, QRect(300, 200, W - 300, H - 200), qRgb(0, 200, 0));

        QTest::newRow("gradient: red, green and blue ramps over the whole screen")
            << Merged(Area(Full), Stored({{Sections::GradientTest, Keys::GradientColor, 5}})) << "F3"
            << ExpectedScreens::Gradient(S, Full, 5);
        QTest::newRow("gradient: white ramps in a 600x300 area reach one row below it")
            << Merged(Area(QRect(30, 20, 600, 300)),
                      Stored({{Sections::GradientTest, Keys::GradientColor, 3}}))
            << "F3" << ExpectedScreens::Gradient(S, QRect(30, 20, 600, 300), 3);
        QTest::newRow("gradient: red and green ramps from (7,0)")
            << Merged(Area(QRect(7, 0, W - 7, H)), Stored({{Sections::GradientTest, Keys::GradientColor, 4}}))
            << "F3" << ExpectedScreens::Gradient(S, QRect(7, 0, W - 7, H), 4);

        // Has to agree with the Red1, Green1 and Blue1 that the grid rows below store.
        const QRgb LineColour = qRgb(0, 200, 100);
        struct GridRow
        {
            const char* Name;
            int Mode;
            int Space;
            QRect Area;
        };
        // The numbers after the name are the stored grid mode and line space: 0 and 1 are
        // horizontal and vertical lines, 2 and 3 the two slants, 4 the upright grid and 5 the
        // slanting one. Wide and tall areas are both listed for slanting lines, because these run
        // past a different side in each case.
        const GridRow Grids[] = {
            {"grid: horizontal lines", 0, 10, QRect(20, 10, W - 40, H - 30)},
            {"grid: vertical lines", 1, 7, QRect(20, 10, W - 40, H - 30)},
            {"grid: right slanting lines run on below a wide area", 2, 10, QRect(40, 30, 400, 200)},
            {"grid: left slanting lines run on below a wide area", 3, 10, QRect(40, 30, 400, 200)},
            {"grid: slanting lines run on right of a tall area", 2, 10, QRect(50, 20, 120, 300)},
            {"grid: grid lines", 4, 16, QRect(0, 0, W, H)},
            {"grid: slanting grid over the whole screen", 5, 20, QRect(0, 0, W, H)},
            {"grid: a line space of 0 draws 10 apart", 4, 0, QRect(5, 5, 300, 200)},
        };
        // GridColor 1 keeps the lines in one colour. With two or three colours the picture would
        // change while it is compared with a single expected one; GridColoursAlternate covers that
        // case.
        for (const GridRow& Row : Grids)
            QTest::newRow(Row.Name) << Merged(Area(Row.Area),
                                              Stored({{Sections::GridTest, Keys::GridMode, Row.Mode},
                                                      {Sections::GridTest, Keys::LineSpace, Row.Space},
                                                      {Sections::GridTest, Keys::GridColor, 1},
                                                      {Sections::GridTest, Keys::Red1, 0},
                                                      {Sections::GridTest, Keys::Green1, 200},
                                                      {Sections::GridTest, Keys::Blue1, 100}}))
                                    << "F4"
                                    << ExpectedScreens::Grid(S, Row.Area, Row.Mode, Row.Space, LineColour);

        QTest::newRow("points: lattice at an odd origin")
            << Area(QRect(3, 5, 300, 200)) << "F5" << ExpectedScreens::Points(S, QRect(3, 5, 300, 200));
        QTest::newRow("points: lattice over the whole screen")
            << Area(Full) << "F5" << ExpectedScreens::Points(S, Full);

        // The area is no multiple of the module: 305 / 40 gives 7 whole columns with 25 pixels
        // over, and 215 / 30 gives 7 whole rows with 5 over. So the cut modules at both edges are
        // checked as well.
        QTest::newRow("modules: frames without numbers")
            << Merged(Area(QRect(10, 20, 305, 215)),
                      Stored({{Sections::ModuleTest, Keys::ModuleWidth, 40},
                              {Sections::ModuleTest, Keys::ModuleHeight, 30},
                              {Sections::ModuleTest, Keys::IsNumberDisplay, false},
                              {Sections::ModuleTest, Keys::Red, 0},
                              {Sections::ModuleTest, Keys::Green, 0},
                              {Sections::ModuleTest, Keys::Blue, 200}}))
            << "F6" << ExpectedScreens::Modules(S, QRect(10, 20, 305, 215), QSize(40, 30), qRgb(0, 0, 200));
        // Numbers are switched on here, yet the expected picture has none and the whole screen is
        // compared: a label squeezed into an 8x8 module would be a failure.
        QTest::newRow("modules: too small for numbers")
            << Merged(Area(Full), Stored({{Sections::ModuleTest, Keys::ModuleWidth, 8},
                                          {Sections::ModuleTest, Keys::ModuleHeight, 8},
                                          {Sections::ModuleTest, Keys::IsNumberDisplay, true},
                                          {Sections::ModuleTest, Keys::Red, 200},
                                          {Sections::ModuleTest, Keys::Green, 0},
                                          {Sections::ModuleTest, Keys::Blue, 0}}))
            << "F6" << ExpectedScreens::Modules(S, Full, QSize(8, 8), qRgb(200, 0, 0));

        QTest::newRow("main: English banners, test area ignored")
            << Area(QRect(100, 100, 50, 50)) << "F1"
            << ExpectedScreens::Banners(S, Banner(QStringLiteral("english_background.png")));
        // Area already stores English; the merge puts the Chinese number over it.
        QTest::newRow("main: Chinese banners")
            << Merged(Area(Full), Stored({{Sections::GlobalSetting, Keys::Language, Chinese}})) << "F1"
            << ExpectedScreens::Banners(S, Banner(QStringLiteral("chinese_background.png")));
        // As the panel, which is English then.
        QTest::newRow("main: a language neither Chinese nor English shows the English banners")
            << Merged(Area(Full), Stored({{Sections::GlobalSetting, Keys::Language, 42}})) << "F1"
            << ExpectedScreens::Banners(S, Banner(QStringLiteral("english_background.png")));
    }

    void Patterns()
    {
        QFETCH(Settings, Store);
        QFETCH(QString, PageKey);
        QFETCH(QImage, Expected);
        E2eHarness Program;
        StartWith(Program, Store);
        if (QTest::currentTestFailed())
            return;
        // The panel is hidden before the page is chosen, so the whole screen can be compared with
        // no region left out.
        E2E_VERIFY(Program.Keys({QStringLiteral("F9"), PageKey}), Program);
        WaitForPattern(Program, Expected);
        ExitWithEscape(Program);
    }

    // The grid runs as a timed test: its lines take the stored colours in turn, each for three
    // ticks, and every picture shows the whole pattern in one of them.
    void GridColoursAlternate_data()
    {
        // The first column is the stored number of colours, the second the colours that may
        // appear, numbered from 1 in the order of their stored keys.
        QTest::addColumn<int>("GridColor");
        QTest::addColumn<QList<int>>("Shown");
        QTest::newRow("one colour") << 1 << QList<int>{1};
        QTest::newRow("two colours") << 2 << QList<int>{1, 2};
        QTest::newRow("three colours") << 3 << QList<int>{1, 2, 3};
        QTest::newRow("a stored 0 is taken as one colour") << 0 << QList<int>{1};
    }

    void GridColoursAlternate()
    {
        QFETCH(int, GridColor);
        QFETCH(QList<int>, Shown);
        const QRect Full(QPoint(0, 0), Screen);
        // In the order of the stored keys Red1, Red2 and Red3 below; the numbers that are compared
        // with Shown are positions in this list plus one.
        const QRgb Colours[] = {qRgb(255, 64, 0), qRgb(0, 255, 128), qRgb(64, 0, 255)};
        // One complete expected picture for each colour. Each capture is compared with all three,
        // also in the rows that allow fewer, so that a colour which should not appear is
        // recognised and named.
        const QImage Pictures[] = {ExpectedScreens::Grid(Screen, Full, 4, 16, Colours[0]),
                                   ExpectedScreens::Grid(Screen, Full, 4, 16, Colours[1]),
                                   ExpectedScreens::Grid(Screen, Full, 4, 16, Colours[2])};
        E2eHarness Program;
        StartWith(Program, Merged(Area(Full), Stored({{Sections::GridTest, Keys::GridMode, 4},
                                                      {Sections::GridTest, Keys::LineSpace, 16},
                                                      {Sections::GridTest, Keys::GridColor, GridColor},
                                                      {Sections::GridTest, Keys::Red1, 255},
                                                      {Sections::GridTest, Keys::Green1, 64},
                                                      {Sections::GridTest, Keys::Blue1, 0},
                                                      {Sections::GridTest, Keys::Red2, 0},
                                                      {Sections::GridTest, Keys::Green2, 255},
                                                      {Sections::GridTest, Keys::Blue2, 128},
                                                      {Sections::GridTest, Keys::Red3, 64},
                                                      {Sections::GridTest, Keys::Green3, 0},
                                                      {Sections::GridTest, Keys::Blue3, 255}})));
        if (QTest::currentTestFailed())
            return;
        E2E_VERIFY(Program.Keys({QStringLiteral("F9"), QStringLiteral("F4")}), Program);
        // The first picture of the grid, in whichever colour it came.
        const auto ShowsGrid = [&](const QImage& pCapture) {
            // A match with any of the three is enough to start from, since the moment of the first
            // capture within the change of colours is not known.
            for (const QImage& Picture : Pictures)
                if (ExpectedScreens::Difference(pCapture, Picture).isEmpty())
                    return QString();
            return QStringLiteral("no grid yet: ") + ExpectedScreens::Difference(pCapture, Pictures[0]);
        };
        E2E_VERIFY(Program.WaitForScreen(ShowsGrid), Program);

        // From here on every capture must be one whole grid in an allowed colour; keep looking
        // until each allowed colour has shown up, and for at least a few periods.
        QList<int> Seen;
        int Captures = 0;
        const QDeadlineTimer Deadline(E2eHarness::DefaultTimeLimit);
        // Two conditions keep the loop going: an allowed colour that has not been seen, or fewer
        // than 8 captures. The second gives the rows with one colour something to test, as they
        // would otherwise end after the first picture without a chance to see a wrong one.
        while ((Seen.size() < Shown.size() || Captures < 8) && !Deadline.hasExpired())
        {
            const QImage Capture = E2eHarness::Capture();
            ++Captures;
            // 0 stands for no match. A capture with lines in two colours, or with part of the grid
            // missing, matches none of the pictures and fails in the check below the loop.
            int Number = 0;
            for (int Index = 0; Index < 3; ++Index)
                if (ExpectedScreens::Difference(Capture, Pictures[Index]).isEmpty())
                    Number = Index + 1;
            QVERIFY2(Number != 0, qPrintable(QStringLiteral("capture %1 is no whole grid in one colour: %2")
                                                 .arg(Captures)
                                                 .arg(ExpectedScreens::Difference(Capture, Pictures[0]))));
            QVERIFY2(Shown.contains(Number), qPrintable(QStringLiteral("colour %1 was shown").arg(Number)));
            if (!Seen.contains(Number))
                Seen.append(Number);
        }
        // The loop also ends when its time is up, and then this is the check that reports a colour
        // that never came.
        QCOMPARE(Seen.size(), Shown.size());
        ExitWithEscape(Program);
    }

    // The numbers of the modules run left to right and top to bottom, or backwards with the
    // ascent switches off: a module then shows the label of its mirror image.
    void ModuleNumbers()
    {
        // The area is chosen so that it leaves room on all sides and need not be a multiple of the
        // module size.
        const QRect ModuleArea(10, 20, Screen.width() - 34, Screen.height() - 68);
        const QSize Module(40, 30);
        // On a screen of 1280x1024 the area is 1246x956, which gives 31 whole columns and 31 whole
        // rows; the remaining 6 columns and 26 rows of pixels belong to cut modules.
        const int Columns = ModuleArea.width() / Module.width();
        const int Rows = ModuleArea.height() / Module.height();
        QImage Ascending;
        QImage ColumnsDescending;
        QImage RowsDescending;
        // Three runs of the program, one for each numbering: the normal one, columns reversed and
        // rows reversed. The first is the reference for the other two, so no knowledge of the
        // label's font is needed.
        CaptureModules(ModuleArea, Module, true, true, &Ascending);
        if (QTest::currentTestFailed())
            return;
        CaptureModules(ModuleArea, Module, false, true, &ColumnsDescending);
        if (QTest::currentTestFailed())
            return;
        CaptureModules(ModuleArea, Module, true, false, &RowsDescending);
        if (QTest::currentTestFailed())
            return;

        // Cuts out one module's inside, so that labels can be compared as pictures.
        auto Label = [&](const QImage& pScreen, int pColumn, int pRow) {
            return pScreen.copy(ModuleInside(ModuleArea, Module, pColumn, pRow));
        };
        // Guards the comparisons below: if all modules carried the same label, each mirror image
        // would match and the reversed numbering would go untested.
        QVERIFY2(Label(Ascending, 0, 0) != Label(Ascending, 1, 0), "modules 1-1 and 2-1 show the same label");
        QVERIFY2(Label(Ascending, 0, 0) != Label(Ascending, 0, 1), "modules 1-1 and 1-2 show the same label");
        for (int Column = 0; Column < Columns; ++Column)
            for (int Row = 0; Row < Rows; ++Row)
            {
                // Column 0 of the reversed run has to look like the last column of the normal one:
                // with 31 columns, 0 pairs with 30 and 15 with itself. The row stays the same,
                // which shows that one switch does not touch the other direction.
                QVERIFY2(Label(ColumnsDescending, Column, Row) == Label(Ascending, Columns - 1 - Column, Row),
                         qPrintable(QStringLiteral("columns descending: module at column %1, row %2")
                                        .arg(Column + 1)
                                        .arg(Row + 1)));
                // The same for rows, with the column unchanged.
                QVERIFY2(Label(RowsDescending, Column, Row) == Label(Ascending, Column, Rows - 1 - Row),
                         qPrintable(QStringLiteral("rows descending: module at column %1, row %2")
                                        .arg(Column + 1)
                                        .arg(Row + 1)));
            }
    }

    // The white cross with its coordinate label follows the mouse; the label stands above and
    // right of the crossing, is pushed left at the right edge and drops below the line at the top.
    void CrossHairFollowsMouse()
    {
        // Has to match the stored gray test, GrayColor 2 at 255, because LabelBox takes each pixel
        // of another colour off the cross's lines for a part of the label.
        const QRgb Blue = qRgb(0, 0, 255);
        const int W = Screen.width();
        const int H = Screen.height();
        E2eHarness Program;
        StartWith(Program,
                  Merged(Area(QRect(0, 0, W, H)), Stored({{Sections::GrayTest, Keys::GrayColor, 2},
                                                          {Sections::GrayTest, Keys::GrayBright, 255}})));
        if (QTest::currentTestFailed())
            return;
        E2E_VERIFY(Program.Keys({QStringLiteral("F9"), QStringLiteral("F2")}), Program);
        // No cross before the mouse has moved over the window.
        WaitForPattern(Program, ExpectedScreens::Gray(Screen, QRect(0, 0, W, H), Blue));

        // Where the label is expected relative to the crossing. The two conditions, pushed left
        // and dropped below, are independent, and a corner can need both.
        enum class Place
        {
            AboveRight,
            PushedLeft,
            Below,
            PushedLeftBelow
        };
        struct Position
        {
            const char* Name;
            QPoint Pointer;
            Place Label;
        };
        // The order matters in that each position follows the one before in the same run, so a
        // cross that was not wiped out shows at the next position. The two positions near an edge,
        // 20 columns and 4 rows from it, have room for the lines but not for the label in its
        // usual place.
        const Position Positions[] = {
            {"middle", QPoint(W / 2, H / 2), Place::AboveRight},
            {"right edge", QPoint(W - 1, H / 3), Place::PushedLeft},
            {"near the right edge", QPoint(W - 20, H / 3 + 40), Place::PushedLeft},
            {"top edge", QPoint(W / 3, 0), Place::Below},
            {"near the top edge", QPoint(W / 3 + 50, 4), Place::Below},
            {"top-right corner", QPoint(W - 1, 0), Place::PushedLeftBelow},
            {"bottom-left corner", QPoint(0, H - 1), Place::AboveRight},
        };
        for (const Position& At : Positions)
        {
            const QPoint P = At.Pointer;
            E2E_VERIFY(Program.MoveMouse(P), Program);
            const auto ShowsCross = [&](const QImage& pCapture) {
                // The column is checked over the full height and the row below over the full
                // width, so a line that stops short or is broken by the label fails.
                if (const QString Column =
                        ExpectedScreens::UniformDifference(pCapture, QRect(P.x(), 0, 1, H), White);
                    !Column.isEmpty())
                    return QStringLiteral("%1: vertical line: %2").arg(QLatin1String(At.Name), Column);
                if (const QString Row =
                        ExpectedScreens::UniformDifference(pCapture, QRect(0, P.y(), W, 1), White);
                    !Row.isEmpty())
                    return QStringLiteral("%1: horizontal line: %2").arg(QLatin1String(At.Name), Row);
                // Nothing else but the label: no trace of an earlier cross.
                const QRect Box = LabelBox(pCapture, P, Blue);
                // An empty box means that there is no label yet. The upper limits catch the
                // remains of an earlier cross: a line left behind would stretch the box over the
                // height or width of the screen, far beyond 200x40.
                if (Box.isEmpty() || Box.width() > 200 || Box.height() > 40)
                    return QStringLiteral("%1: label box %2").arg(QLatin1String(At.Name), RectText(Box));
                return QString();
            };
            E2E_VERIFY(Program.WaitForScreen(ShowsCross), Program);
            // Measured again on the capture that has just passed, because the box inside the check
            // is gone once the check returns.
            const QRect Box = LabelBox(Program.LastCapture(), P, Blue);
            const QString Where = QStringLiteral("%1: pointer (%2,%3), label %4")
                                      .arg(QLatin1String(At.Name))
                                      .arg(P.x())
                                      .arg(P.y())
                                      .arg(RectText(Box));
            // The four conditions describe the label's place with a few pixels of tolerance, since
            // its exact size depends on the font. For a pointer at (640,512) the box has to start
            // in columns 641 to 644 and end in rows 506 to 511 to count as above and right.
            const bool IsRightOfLine = Box.left() > P.x() && Box.left() <= P.x() + 4;
            // Pushed left means that the label starts left of the pointer's column yet still ends
            // within the last 40 columns of the screen, so it has been moved no further than the
            // edge requires.
            const bool IsPushedLeft = Box.left() < P.x() && Box.right() >= W - 40;
            const bool IsAbove = Box.bottom() < P.y() && Box.bottom() >= P.y() - 6;
            const bool IsBelow = Box.top() > P.y();
            // Each place is made of one horizontal and one vertical condition, so a label on the
            // right side but at the wrong height still fails.
            switch (At.Label)
            {
            case Place::AboveRight:
                QVERIFY2(IsRightOfLine && IsAbove, qPrintable(Where));
                break;
            case Place::PushedLeft:
                QVERIFY2(IsPushedLeft && IsAbove, qPrintable(Where));
                break;
            case Place::Below:
                QVERIFY2(IsRightOfLine && IsBelow, qPrintable(Where));
                break;
            case Place::PushedLeftBelow:
                QVERIFY2(IsPushedLeft && IsBelow, qPrintable(Where));
                break;
            }
        }
        ExitWithEscape(Program);
    }

    // The panel's place and size, hiding and showing it, and the page keys behind its back.
    void PanelPlaceAndVisibility()
    {
        const QRect Full(QPoint(0, 0), Screen);
        const QRect Panel = PanelRect(Screen);
        const QImage Gray = ExpectedScreens::Gray(Screen, Full, qRgb(100, 100, 100));
        E2eHarness Program;
        StartWith(Program, Merged(Area(Full), Stored({{Sections::GlobalSetting, Keys::TestMode, 1},
                                                      {Sections::GrayTest, Keys::GrayColor, 3},
                                                      {Sections::GrayTest, Keys::GrayBright, 100}})));
        if (QTest::currentTestFailed())
            return;
        // The display window has to cover the screen exactly, since the expected pictures are
        // compared in screen coordinates.
        ProgramWindow Display;
        QVERIFY(Program.FindDisplayWindow(&Display));
        QCOMPARE(Display.Geometry, Full);
        E2E_VERIFY(Program.WaitForWindows(PanelAt(Panel)), Program);
        // Gives back a check for one picture with the panel above it: everything outside the panel
        // must match exactly, and then the panel's margin must show. The picture is captured by
        // value, because the parameter is gone by the time the returned check runs; the rest lives
        // as long as the test.
        auto ShowsPanelOver = [&](const QImage& pPicture) {
            return [&, pPicture](const QImage& pCapture) {
                const QString Outside = ExpectedScreens::Difference(pCapture, pPicture, QRegion(Panel));
                return Outside.isEmpty() ? PanelDifference(pCapture, Panel.topLeft()) : Outside;
            };
        };
        E2E_VERIFY(Program.WaitForScreen(ShowsPanelOver(Gray)), Program);
        // Cut-outs of the panel are kept to tell one page from another. The test does not know
        // what a page looks like, it only needs two of them to differ.
        const QImage MainPage = Program.LastCapture().copy(Panel);

        // F9 hides the panel; page keys then change the picture and leave the panel hidden.
        E2E_VERIFY(Program.Key(QStringLiteral("F9")), Program);
        // The window's disappearance is awaited before the picture is compared, so a failure tells
        // whether the panel stayed or the display behind it was not painted.
        E2E_VERIFY(Program.WaitForWindows(NoPanel), Program);
        WaitForPattern(Program, Gray);
        E2E_VERIFY(Program.Key(QStringLiteral("F3")), Program);
        // No gradient setting was stored, so the expected picture uses the default, GradientColor
        // 0.
        WaitForPattern(Program, ExpectedScreens::Gradient(Screen, Full, 0));
        E2E_VERIFY(Program.Key(QStringLiteral("F5")), Program);
        const QImage Points = ExpectedScreens::Points(Screen, Full);
        WaitForPattern(Program, Points);
        // Asked after the new picture has arrived. By then the program has handled the page key,
        // so a panel brought back by it would have had its chance to show.
        QVERIFY2(NoPanel(Program.Windows()).isEmpty(), "a page key brought the hidden panel back");

        // F8 shows it again where it was.
        E2E_VERIFY(Program.Key(QStringLiteral("F8")), Program);
        E2E_VERIFY(Program.WaitForWindows(PanelAt(Panel)), Program);
        E2E_VERIFY(Program.WaitForScreen(ShowsPanelOver(Points)), Program);
        const QImage PointPage = Program.LastCapture().copy(Panel);
        QVERIFY2(PointPage != MainPage, "the panel did not follow F5 to the point page");

        // F7 brings the hidden panel back on another page and keeps the test running.
        E2E_VERIFY(Program.Key(QStringLiteral("F9")), Program);
        E2E_VERIFY(Program.WaitForWindows(NoPanel), Program);
        E2E_VERIFY(Program.Key(QStringLiteral("F7")), Program);
        E2E_VERIFY(Program.WaitForWindows(PanelAt(Panel)), Program);
        E2E_VERIFY(Program.WaitForScreen(ShowsPanelOver(Points)), Program);
        QVERIFY2(Program.LastCapture().copy(Panel) != PointPage, "F7 did not change the panel's page");

        ExitWithEscape(Program);
        if (QTest::currentTestFailed())
            return;
        Settings Saved;
        QString Error;
        QVERIFY2(Program.ReadSettingsFile(&Saved, &Error), qPrintable(Error));
        // The page keys F1 to F6 stand for the test modes 0 to 5, so F5 stores 4. F7 came after it
        // and opened another page of the panel, but it chose no test and so must leave the 4
        // alone.
        QCOMPARE(Saved[Sections::GlobalSetting][Keys::TestMode], QStringLiteral("4"));
    }

    // Up and Down step the gray brightness only while the gray test is chosen, within 0 to 255.
    void UpDownStepGrayBrightness_data()
    {
        // Shown is the colour on the screen, while SavedBright and SavedMode are read from the
        // file after the exit. Both are needed, as the brightness can change without being
        // visible.
        QTest::addColumn<int>("GrayColor");
        QTest::addColumn<int>("Bright");
        QTest::addColumn<QStringList>("Typed");
        QTest::addColumn<int>("SavedBright");
        QTest::addColumn<int>("SavedMode");
        QTest::addColumn<QRgb>("Shown");
        QTest::newRow("Up raises by one")
            << 3 << 128 << QStringList{"F2", "Up"} << 129 << 1 << qRgb(129, 129, 129);
        // GrayColor 0 is red, so the two steps down from 128 appear in the red channel alone:
        // (126,0,0).
        QTest::newRow("Down twice lowers by two")
            << 0 << 128 << QStringList{"F2", "Down", "Down"} << 126 << 1 << qRgb(126, 0, 0);
        QTest::newRow("Up at 255 stays")
            << 2 << 255 << QStringList{"F2", "Up"} << 255 << 1 << qRgb(0, 0, 255);
        QTest::newRow("Down at 0 stays") << 1 << 0 << QStringList{"F2", "Down"} << 0 << 1 << qRgb(0, 0, 0);
        // The gray page is chosen again at the end, as the brightness can be seen only there. It
        // still being 128 shows that the two Up keys were not counted while the gradient test was
        // chosen.
        QTest::newRow("Up on the gradient test does nothing")
            << 3 << 128 << QStringList{"F3", "Up", "Up", "F2"} << 128 << 1 << qRgb(128, 128, 128);
        QTest::newRow("Down on the grid test does nothing")
            << 3 << 128 << QStringList{"F4", "Down", "F2"} << 128 << 1 << qRgb(128, 128, 128);
        // The custom colour was not stored, so its default of 255 in each channel shows as white.
        // The step to 129 can be seen in the file only.
        QTest::newRow("Up with the custom colour steps the unused brightness")
            << 6 << 128 << QStringList{"F2", "Up"} << 129 << 1 << qRgb(255, 255, 255);
    }

    void UpDownStepGrayBrightness()
    {
        QFETCH(int, GrayColor);
        QFETCH(int, Bright);
        QFETCH(QStringList, Typed);
        QFETCH(int, SavedBright);
        QFETCH(int, SavedMode);
        QFETCH(QRgb, Shown);
        const QRect Full(QPoint(0, 0), Screen);
        E2eHarness Program;
        StartWith(Program, Merged(Area(Full), Stored({{Sections::GrayTest, Keys::GrayColor, GrayColor},
                                                      {Sections::GrayTest, Keys::GrayBright, Bright}})));
        if (QTest::currentTestFailed())
            return;
        // The panel stays up: the keys work with it shown.
        E2E_VERIFY(Program.Keys(Typed), Program);
        // The panel is still shown, so its rectangle is left out of the comparison.
        WaitForPattern(Program, ExpectedScreens::Gray(Screen, Full, Shown), QRegion(PanelRect(Screen)));
        ExitWithEscape(Program);
        if (QTest::currentTestFailed())
            return;
        Settings Saved;
        QString Error;
        QVERIFY2(Program.ReadSettingsFile(&Saved, &Error), qPrintable(Error));
        QCOMPARE(Saved[Sections::GrayTest][Keys::GrayBright], QString::number(SavedBright));
        QCOMPARE(Saved[Sections::GlobalSetting][Keys::TestMode], QString::number(SavedMode));
    }

    // A right click opens the eleven-entry menu at the pointer; Esc closes it and leaves the
    // program running; its entries do what their keys do.
    void ContextMenu()
    {
        const QRect Full(QPoint(0, 0), Screen);
        const QRect Panel = PanelRect(Screen);
        // Well above the panel, so that the click lands on the display window.
        const QPoint Pointer(Screen.width() / 2 + 11, Screen.height() / 5);
        E2eHarness Program;
        StartWith(Program, Merged(Area(Full), Stored({{Sections::GlobalSetting, Keys::TestMode, 1},
                                                      {Sections::GrayTest, Keys::GrayColor, 2},
                                                      {Sections::GrayTest, Keys::GrayBright, 255}})));
        if (QTest::currentTestFailed())
            return;
        // The mouse is placed before the picture is compared. The move brings up the pointer
        // cross, which is why its region joins the panel's in Ignore.
        E2E_VERIFY(Program.MoveMouse(Pointer), Program);
        const QRegion Ignore = QRegion(Panel) + CrossRegion(Pointer, Screen);
        WaitForPattern(Program, ExpectedScreens::Gray(Screen, Full, qRgb(0, 0, 255)), Ignore);

        // Filled in by MenuOpen when it finds the menu, and read by the checks that follow. It has
        // to stay alive and up to date across them, hence the captures by reference.
        QRect Menu;
        // The menu is known by what it is not: a window that neither covers the screen nor has the
        // panel's size. Besides giving its answer, this check notes the window's rectangle in
        // Menu.
        const auto MenuOpen = [&](const QList<ProgramWindow>& pWindows) {
            for (const ProgramWindow& Window : pWindows)
                if (Window.Geometry != Full && Window.Geometry.size() != QSize(PanelWidth, PanelHeight))
                {
                    Menu = Window.Geometry;
                    return QString();
                }
            return QStringLiteral("no menu");
        };
        // A failed check inside this function leaves only the function and not the test, so the
        // first caller asks currentTestFailed afterwards.
        const auto OpenMenu = [&]() {
            E2E_VERIFY(Program.Click(3), Program);
            E2E_VERIFY(Program.WaitForWindows(MenuOpen), Program);
        };
        auto MenuClosed = [&](const QList<ProgramWindow>& pWindows) {
            // Looks for the rectangle that MenuOpen noted, so it says something about that menu
            // only.
            for (const ProgramWindow& Window : pWindows)
                if (Window.Geometry == Menu)
                    return QStringLiteral("the menu is still open");
            return QString();
        };

        OpenMenu();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Menu.topLeft(), Pointer);
        // Wait until the menu has been painted, then walk its entries with Down: the highlight
        // visits the twelve actions and wraps, and the gaps it jumps after the seventh and the ninth
        // are the separators around the aging entries.
        const auto MenuPainted = [&](const QImage& pCapture) {
            return ExpectedScreens::UniformDifference(pCapture, Menu, qRgb(0, 0, 255)).isEmpty()
                       ? QStringLiteral("the menu is not painted")
                       : QString();
        };
        E2E_VERIFY(Program.WaitForScreen(MenuPainted), Program);
        // The menu without a highlight, the picture against which each later capture is compared.
        const QImage Plain = Program.LastCapture().copy(Menu);
        // Finds the highlighted entry as the first and last row in which the menu differs from
        // Plain. -1 stands for nothing found, so a highlight that begins at row 0 is still
        // recognised.
        auto Highlight = [&](const QImage& pMenu) {
            int Top = -1;
            int Bottom = -1;
            for (int y = 0; y < pMenu.height(); ++y)
                for (int x = 0; x < pMenu.width(); ++x)
                    if (pMenu.pixel(x, y) != Plain.pixel(x, y))
                    {
                        Top = Top < 0 ? y : Top;
                        Bottom = y;
                        // One differing pixel is enough to count the row, so the rest of it is
                        // skipped.
                        break;
                    }
            return Top < 0 ? QPair<int, int>(-1, -1) : QPair<int, int>(Top, Bottom);
        };
        // One pair of first and last row for each entry, in the order in which Down reaches them.
        QList<QPair<int, int>> Bands;
        for (int Press = 1; Press <= 13; ++Press)
        {
            // Checks one press and, when the highlight has moved, adds its place to Bands. This
            // happens once for each press because the wait ends with the first empty answer; a
            // capture that still shows the old highlight is turned down before anything is added.
            const auto HighlightMoved = [&](const QImage& pCapture) {
                const QPair<int, int> Band = Highlight(pCapture.copy(Menu));
                if (Band.first < 0)
                    return QStringLiteral("press %1: nothing highlighted").arg(Press);
                // The thirteenth press adds nothing. It must lead back to the band of the first,
                // which shows that there are no entries beyond the twelfth.
                if (Press == 13)
                    return Band == Bands.first() ? QString() : QStringLiteral("the highlight did not wrap");
                if (!Bands.isEmpty() && Band.first <= Bands.last().first)
                    return QStringLiteral("press %1: the highlight did not move down").arg(Press);
                Bands.append(Band);
                return QString();
            };
            E2E_VERIFY(Program.Key(QStringLiteral("Down")), Program);
            E2E_VERIFY(Program.WaitForScreen(HighlightMoved), Program);
        }
        QCOMPARE(Bands.size(), 12);
        // The distance between the first two entries is taken as the normal one, so the test does
        // not depend on the height of the font.
        const int Step = Bands[1].first - Bands[0].first;
        for (int Index = 1; Index < Bands.size(); ++Index)
        {
            const int Gap = Bands[Index].first - Bands[Index - 1].first;
            // Index counts from 0 and each band is compared with the one before it, so 7 is the
            // step from the seventh entry to the eighth and 9 the one from the ninth to the tenth.
            if (Index == 7 || Index == 9)
                QVERIFY2(Gap > Step,
                         qPrintable(QStringLiteral("no separator before entry %1").arg(Index + 1)));
            else
                QVERIFY2(Gap == Step,
                         qPrintable(QStringLiteral("entry %1 is %2 below the previous one, not %3")
                                        .arg(Index + 1)
                                        .arg(Gap)
                                        .arg(Step)));
        }

        // Esc closes the menu only.
        E2E_VERIFY(Program.Key(QStringLiteral("Escape")), Program);
        E2E_VERIFY(Program.WaitForWindows(MenuClosed), Program);
        QVERIFY2(Program.IsRunning(), "Esc in the menu ended the program");
        // Goes on with a key to show that the display window has the keyboard again after the menu
        // has closed.
        E2E_VERIFY(Program.Key(QStringLiteral("F3")), Program);
        WaitForPattern(Program, ExpectedScreens::Gradient(Screen, Full, 0), Ignore);

        // The entries by position: Point Test, Hide Window, Display Window, then Exit.
        auto Choose = [&](int pDowns) {
            // The menu opens with nothing highlighted, so the first Down reaches the first entry
            // and the number of presses equals the entry's position: 5 chooses the fifth.
            OpenMenu();
            QStringList Typed;
            for (int Press = 0; Press < pDowns; ++Press)
                Typed << QStringLiteral("Down");
            Typed << QStringLiteral("Return");
            E2E_VERIFY(Program.Keys(Typed), Program);
        };
        Choose(5);
        WaitForPattern(Program, ExpectedScreens::Points(Screen, Full), Ignore);
        // Hiding comes before showing, because the panel is up at this point and choosing the
        // entry that shows it would change nothing that could be checked.
        Choose(11);
        E2E_VERIFY(Program.WaitForWindows(NoPanel), Program);
        Choose(10);
        E2E_VERIFY(Program.WaitForWindows(PanelAt(Panel)), Program);
        Choose(12);
        // The last entry has ended the program, so no Esc is sent here; the end is checked as
        // after an Esc.
        E2E_VERIFY(Program.WaitForExit(), Program);
        QCOMPARE(Program.ExitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.ExitCode(), 0);
    }

    // What the program leaves in "SystemConfig.xml": always the same keys, with what the
    // operator changed, whatever the file held before.
    void SavedFile_data()
    {
        // Changed holds only what differs from the defaults; SavedFile merges it over them to get
        // the whole expected file.
        QTest::addColumn<QByteArray>("Before"); // a null array: no file at all
        QTest::addColumn<QStringList>("Typed");
        QTest::addColumn<bool>("IsExitButton");
        QTest::addColumn<Settings>("Changed");
        QTest::newRow("no file, Esc") << QByteArray() << QStringList() << false << Settings();
        // Contrast is an unknown key in a known section and Extra an unknown section. Neither is
        // in the expected settings, so either one left in the saved file is reported as
        // unexpected.
        Settings WithStrangers =
            Stored({{Sections::GlobalSetting, Keys::Language, English},
                    {Sections::GrayTest, Keys::GrayColor, 3},
                    {Sections::GrayTest, Keys::GrayBright, 100},
                    {Sections::GrayTest, QStringLiteral("Contrast"), 5},
                    {QStringLiteral("Extra"), QStringLiteral("Kept"), QStringLiteral("no")}});
        // The brightness starts at 100 and is raised twice to 102 on the gray page. F5 then
        // chooses the point test, which is stored as 4.
        QTest::newRow("keys, then the Exit button; unmanaged keys dropped")
            << E2eHarness::SettingsXml(WithStrangers) << QStringList{"F2", "Up", "Up", "F5"} << true
            << Stored({{Sections::GrayTest, Keys::GrayColor, 3},
                       {Sections::GrayTest, Keys::GrayBright, 102},
                       {Sections::GlobalSetting, Keys::TestMode, 4}});
        // The text ends before its section and root are closed. The value 7 in it must not be
        // taken over: nothing is listed as changed, so the default brightness of 255 is expected.
        QTest::newRow("a broken file is replaced")
            << QByteArray("<!DOCTYPE SystemConfig>\n<SystemConfig>\n     <Section SectionName=\"GrayTest\">\n"
                          "          <Key Name=\"GrayBright\" Value=\"7\"/>\n")
            << QStringList() << false << Settings();
        QTest::newRow("an empty file is replaced") << QByteArray("") << QStringList() << false << Settings();
        // What is not listed as changed is expected at its default: GrayColor 4 and GradientColor
        // 9 come back as 0, GridColor 0 as 1, and the lower-case "true" as "TRUE". TestMode 7 and
        // the module height of 45 are kept as they were stored.
        QTest::newRow("values the panel cannot show are written back as it shows them")
            << E2eHarness::SettingsXml(
                   Stored({{Sections::GlobalSetting, Keys::Language, English},
                           {Sections::GlobalSetting, Keys::TestMode, 7},
                           {Sections::GrayTest, Keys::GrayColor, 4},
                           {Sections::GradientTest, Keys::GradientColor, 9},
                           {Sections::GridTest, Keys::GridColor, 0},
                           {Sections::ModuleTest, Keys::ModuleHeight, 45},
                           {Sections::ModuleTest, Keys::IsNumberDisplay, QStringLiteral("true")}}))
            << QStringList() << true
            << Stored({{Sections::GlobalSetting, Keys::TestMode, 7},
                       {Sections::ModuleTest, Keys::ModuleHeight, 45}});
        // The module page is opened here and the program left from it, to show that displaying the
        // height of 45 does not alter it. The origin of 12 has to come through in the same way.
        QTest::newRow("the module page keeps its height")
            << E2eHarness::SettingsXml(Stored({{Sections::GlobalSetting, Keys::Language, English},
                                               {Sections::ModuleTest, Keys::ModuleHeight, 45},
                                               {Sections::DisplaySetting, Keys::OriginX, 12}}))
            << QStringList{"F6"} << false
            << Stored({{Sections::GlobalSetting, Keys::TestMode, 5},
                       {Sections::ModuleTest, Keys::ModuleHeight, 45},
                       {Sections::DisplaySetting, Keys::OriginX, 12}});
    }

    void SavedFile()
    {
        QFETCH(QByteArray, Before);
        QFETCH(QStringList, Typed);
        QFETCH(bool, IsExitButton);
        QFETCH(Settings, Changed);
        E2eHarness Program;
        // A null array stands for no file and nothing is written then. An array that is empty but
        // not null still creates a file, so the two cases stay apart.
        if (!Before.isNull())
            QVERIFY(Program.WriteSettingsFile(Before));
        E2E_VERIFY(Program.Start(), Program);
        E2E_VERIFY(Program.FocusDisplayWindow(), Program);
        if (!Typed.isEmpty())
            E2E_VERIFY(Program.Keys(Typed), Program);
        if (IsExitButton)
        {
            // The panel's actual place is asked for and the button's offset added to it, so the
            // click does not depend on where the panel was put.
            ProgramWindow Panel;
            QVERIFY(Program.FindPanelWindow(&Panel));
            E2E_VERIFY(Program.MoveMouse(Panel.Geometry.topLeft() + ExitButtonCentre), Program);
            E2E_VERIFY(Program.Click(1), Program);
            E2E_VERIFY(Program.WaitForExit(), Program);
            QCOMPARE(Program.ExitStatus(), QProcess::NormalExit);
            QCOMPARE(Program.ExitCode(), 0);
        }
        else
        {
            ExitWithEscape(Program);
        }
        if (QTest::currentTestFailed())
            return;
        // English is expected in each row, also in those that give the program no language to
        // read.
        CheckSavedFile(Program, Merged(SavedDefaults(Screen, English), Changed));
    }

    // A settings path that cannot be written (here a directory) is neither read nor replaced,
    // and nothing else is left in the working directory; the program runs on its defaults.
    void UnwritableSettingsPath()
    {
        E2eHarness Program;
        QDir Scratch(Program.WorkingDirectory());
        // A directory takes the place of the file, so the name exists but can be neither read nor
        // written as a file.
        QVERIFY(Scratch.mkdir(QStringLiteral("SystemConfig.xml")));
        QFile Inside(Scratch.filePath(QStringLiteral("SystemConfig.xml/inside.txt")));
        QVERIFY(Inside.open(QIODevice::WriteOnly));
        Inside.write("kept\n");
        // Closed before the program starts, so that the content is on disk and the later check
        // reads what was there during the run.
        Inside.close();

        E2E_VERIFY(Program.Start(), Program);
        E2E_VERIFY(Program.FocusDisplayWindow(), Program);
        // English system, no settings: the main picture with the English banner.
        WaitForPattern(Program,
                       ExpectedScreens::Banners(Screen, Banner(QStringLiteral("english_background.png"))),
                       QRegion(PanelRect(Screen)));
        ExitWithEscape(Program);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFileInfo(Program.SettingsPath()).isDir());
        // Hidden entries are listed too, since temporary files might carry such names. The list
        // has to hold this one name, so a lock file left after the orderly exit would fail here as
        // well.
        QCOMPARE(Scratch.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("SystemConfig.xml")});
        QCOMPARE(
            QDir(Program.SettingsPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("inside.txt")});
        // The content is compared as well as the name, because a file emptied or written anew
        // would still be listed.
        QVERIFY(Inside.open(QIODevice::ReadOnly));
        QCOMPARE(Inside.readAll(), QByteArray("kept\n"));
    }

    // With a window manager: the panel's frame sits at the corner and the panel stays above the
    // display window, and the keys reach the program after the operator clicked on the display
    // window.
    void UnderWindowManager()
    {
        QProcess Manager;
        Manager.setStandardOutputFile(QProcess::nullDevice());
        Manager.setStandardErrorFile(QProcess::nullDevice());
        Manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY2(Manager.waitForStarted(), "openbox does not start");
        // A started process does not yet manage windows. A program window that appeared before the
        // manager was ready could be handled in another way, so the test waits for the property
        // that a window manager sets on the root window.
        const QDeadlineTimer Deadline(E2eHarness::DefaultTimeLimit);
        QByteArray Check;
        while (!Check.contains("window id") && !Deadline.hasExpired())
        {
            E2eHarness::RunTool(QStringLiteral("xprop"),
                                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                                &Check);
            QThread::msleep(40);
        }
        QVERIFY2(Check.contains("window id"), "openbox did not take over the screen");

        // Kept in a method of its own: a failed check in there returns to this point, and the
        // window manager is still ended below. Left running, it would frame the windows of the
        // tests that follow.
        RunUnderWindowManager();

        // Asks politely first and ends the process by force only when it does not leave in time.
        Manager.terminate();
        if (!Manager.waitForFinished(E2eHarness::DefaultTimeLimit))
            Manager.kill();
    }

    // QT_SCALE_FACTOR must not make pattern pixels larger than screen pixels.
    void ScaleFactorTwo()
    {
        const QRect Full(QPoint(0, 0), Screen);
        const QRgb Yellow = qRgb(255, 255, 0);
        E2eHarness Program;
        QProcessEnvironment Scaled;
        Scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        // Start() itself waits for a display window over the whole screen and a 680x339 panel.
        StartWith(Program,
                  Stored({{Sections::GlobalSetting, Keys::Language, English},
                          {Sections::GridTest, Keys::GridMode, 4},
                          {Sections::GridTest, Keys::LineSpace, 10},
                          {Sections::GridTest, Keys::GridColor, 1},
                          {Sections::GridTest, Keys::Red1, 255},
                          {Sections::GridTest, Keys::Green1, 255},
                          {Sections::GridTest, Keys::Blue1, 0}}),
                  Scaled);
        if (QTest::currentTestFailed())
            return;
        // The panel too is expected at its unscaled size and place.
        E2E_VERIFY(Program.WaitForWindows(PanelAt(PanelRect(Screen))), Program);
        E2E_VERIFY(Program.Keys({QStringLiteral("F9"), QStringLiteral("F4")}), Program);
        const QImage Grid = ExpectedScreens::Grid(Screen, Full, 4, 10, Yellow);
        WaitForPattern(Program, Grid);

        // The mouse is measured in screen pixels too: the cross sits on the pixel under it.
        const QPoint Pointer(Screen.width() * 3 / 4 + 3, Screen.height() / 3 + 5);
        E2E_VERIFY(Program.MoveMouse(Pointer), Program);
        // The label stands above and right of the crossing; everything else, including the
        // columns on either side of the vertical line, still shows the grid.
        const QRegion Cross = QRegion(Pointer.x(), 0, 1, Screen.height()) +
                              QRegion(0, Pointer.y(), Screen.width(), 1) +
                              QRegion(Pointer.x() + 1, Pointer.y() - 50, 250, 50);
        // The column is checked to be white at one pixel's width first. Then the rest of the
        // screen is compared with the grid, so a line two pixels wide would show as a difference
        // beside it.
        const auto ShowsThinCross = [&](const QImage& pCapture) {
            const QString Column = ExpectedScreens::UniformDifference(
                pCapture, QRect(Pointer.x(), 0, 1, Screen.height()), White);
            return Column.isEmpty() ? ExpectedScreens::Difference(pCapture, Grid, Cross) : Column;
        };
        E2E_VERIFY(Program.WaitForScreen(ShowsThinCross), Program);
        ExitWithEscape(Program);
        if (QTest::currentTestFailed())
            return;
        Settings Saved;
        QString Error;
        QVERIFY2(Program.ReadSettingsFile(&Saved, &Error), qPrintable(Error));
        // No area was stored, so the file shows the default the program worked out itself. On a
        // screen 1280 wide it has to be 1280; counted in scaled units it would be 640.
        QCOMPARE(Saved[Sections::DisplaySetting][Keys::TestAreaWidth], QString::number(Screen.width()));
        QCOMPARE(Saved[Sections::DisplaySetting][Keys::TestAreaHeight], QString::number(Screen.height()));
    }

    // Not part of the suite: take-screenshots.sh runs this to refresh the pictures of the README.
    void TakeScreenshots()
    {
        const QString Target = qEnvironmentVariable("LUMICHECK_SCREENSHOT_DIR");
        // Without the target directory the test is reported as skipped, not as failed, so a normal
        // run of the suite passes over it.
        if (Target.isEmpty())
            QSKIP("LUMICHECK_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(Target));
        const QRect Full(QPoint(0, 0), Screen);
        const QRegion Panel(PanelRect(Screen));
        struct Shot
        {
            // One picture for the README: the name of the file, what to store, the key that opens
            // the page, and the expected screen. A null Picture marks a screen that has no exact
            // expectation.
            const char* File;
            Settings Store;
            const char* Key;
            QImage Picture;
        };
        // Each entry is taken in a fresh run of the program, so what one stores does not reach the
        // next.
        const Shot Shots[] = {
            {"main.png", Area(Full), "F1",
             ExpectedScreens::Banners(Screen, Banner(QStringLiteral("english_background.png")))},
            {"gray-test.png",
             Merged(Area(QRect(0, 0, Screen.width(), Screen.height())),
                    Stored({{Sections::GrayTest, Keys::GrayColor, 3},
                            {Sections::GrayTest, Keys::GrayBright, 160}})),
             "F2", ExpectedScreens::Gray(Screen, Full, qRgb(160, 160, 160))},
            {"gradient-test.png",
             Merged(Area(Full), Stored({{Sections::GradientTest, Keys::GradientColor, 5}})), "F3",
             ExpectedScreens::Gradient(Screen, Full, 5)},
            {"grid-test.png",
             Merged(Area(Full), Stored({{Sections::GridTest, Keys::GridMode, 4},
                                        {Sections::GridTest, Keys::LineSpace, 32},
                                        {Sections::GridTest, Keys::GridColor, 1}})),
             "F4", ExpectedScreens::Grid(Screen, Full, 4, 32, qRgb(255, 0, 0))},
            {"point-test.png", Area(Full), "F5", ExpectedScreens::Points(Screen, Full)},
            {"module-test.png",
             Merged(Area(Full), Stored({{Sections::ModuleTest, Keys::ModuleWidth, 64},
                                        {Sections::ModuleTest, Keys::ModuleHeight, 48}})),
             "F6", QImage()},
            {"display-setting.png",
             Merged(Area(Full), Stored({{Sections::GlobalSetting, Keys::TestMode, 4}})), "F7",
             ExpectedScreens::Points(Screen, Full)},
        };
        for (const Shot& Item : Shots)
        {
            E2eHarness Program;
            StartWith(Program, Item.Store);
            if (QTest::currentTestFailed())
                return;
            E2E_VERIFY(Program.Key(QString::fromLatin1(Item.Key)), Program);
            // The module picture carries labels; for it, wait for its first frame line.
            const auto FrameLine = [&](const QImage& pCapture) {
                // The module area starts at (0,0), so the first row of the screen is a frame line
                // over its full width and turns white when the module picture is there.
                return ExpectedScreens::UniformDifference(pCapture, QRect(0, 0, Screen.width(), 1), White);
            };
            // The panel is meant to be in the photograph, so it stays up and is left out of the
            // comparison.
            if (!Item.Picture.isNull())
                WaitForPattern(Program, Item.Picture, Panel);
            else
                E2E_VERIFY(Program.WaitForScreen(FrameLine), Program);
            // Let the panel finish painting the new page before it is photographed.
            const QImage First = Program.LastCapture();
            const auto Settled = [&](const QImage& pCapture) {
                return pCapture == First ? QString() : QStringLiteral("still changing");
            };
            E2E_VERIFY(Program.WaitForScreen(Settled), Program);
            // Quality 0 asks for the strongest PNG compression; the pixels stay exact.
            QVERIFY(Program.LastCapture().save(QDir(Target).filePath(QLatin1String(Item.File)), "PNG", 0));
            ExitWithEscape(Program);
        }
    }

  private:
    // Not a slot, so Qt Test does not run it by itself; it needs the window manager that
    // UnderWindowManager starts.
    void RunUnderWindowManager()
    {
        const QRect Full(QPoint(0, 0), Screen);
        const QRect PanelFrame = PanelRect(Screen);
        E2eHarness Program;
        // The steps of StartWith are written out here without its last one. The keyboard is not
        // handed to the display window, because this test is about the operator's click doing
        // that.
        QVERIFY(Program.WriteSettingsFile(E2eHarness::SettingsXml(
            Merged(Area(Full), Stored({{Sections::GlobalSetting, Keys::TestMode, 1},
                                       {Sections::GrayTest, Keys::GrayColor, 3},
                                       {Sections::GrayTest, Keys::GrayBright, 100}})))));
        E2E_VERIFY(Program.Start(), Program);
        ProgramWindow Panel;
        QVERIFY(Program.FindPanelWindow(&Panel));
        // The window manager frames the panel; its frame, not its inside, sits at the corner.
        QByteArray Extents;
        QVERIFY(E2eHarness::RunTool(QStringLiteral("xprop"),
                                    {QStringLiteral("-id"), Panel.Id, QStringLiteral("_NET_FRAME_EXTENTS")},
                                    &Extents));
        // The property lists the widths of the frame in the order left, right, top, bottom, as in
        // "= 1, 1, 20, 5". When the window has no frame the answer has no such list, the split
        // does not give four parts, and the check below stops the test before they are read.
        const QList<QByteArray> Parts = Extents.mid(Extents.indexOf('=') + 1).split(',');
        QCOMPARE(Parts.size(), 4);
        const int Left = Parts[0].trimmed().toInt();
        const int Right = Parts[1].trimmed().toInt();
        const int Top = Parts[2].trimmed().toInt();
        const int Bottom = Parts[3].trimmed().toInt();
        // Panel.Geometry is the inside of the window, so the frame's corner lies further out by
        // the left and top widths. With a frame of 1 and 20, an inside at (1,721) puts the frame
        // at (0,701).
        QCOMPARE(Panel.Geometry.topLeft() - QPoint(Left, Top), PanelFrame.topLeft());
        const QRect Inside = Panel.Geometry;
        const QRegion Framed(Inside.adjusted(-Left, -Top, Right, Bottom));
        // A variable of its own, since the cross's region is added to it later. PanelAbove
        // captures it by reference and so takes that addition into account.
        QRegion Ignore = Framed;
        const auto PanelAbove = [&](const QImage& pPicture) {
            // The picture is captured by value because callers pass temporary images, while Ignore
            // and Inside are read from the test itself when the check runs.
            return [&, pPicture](const QImage& pCapture) {
                const QString Outside = ExpectedScreens::Difference(pCapture, pPicture, Ignore);
                return Outside.isEmpty() ? PanelDifference(pCapture, Inside.topLeft()) : Outside;
            };
        };
        const QImage Gray = ExpectedScreens::Gray(Screen, Full, qRgb(100, 100, 100));
        // From the start the panel stands above the display window.
        E2E_VERIFY(Program.WaitForScreen(PanelAbove(Gray)), Program);

        // The operator clicks on the display window, which takes the keyboard and is raised;
        // the panel stays above it.
        const QPoint Pointer(Screen.width() - 60, 40);
        E2E_VERIFY(Program.MoveMouse(Pointer), Program);
        E2E_VERIFY(Program.Click(1), Program);
        // The pointer now stands over the display window, so from here on its cross is part of the
        // screen.
        Ignore += CrossRegion(Pointer, Screen);
        E2E_VERIFY(Program.Key(QStringLiteral("F3")), Program);
        // The gradient proves two things at once: the key reached the program after the click, and
        // the panel's margin still shows above the display window that was clicked.
        E2E_VERIFY(Program.WaitForScreen(PanelAbove(ExpectedScreens::Gradient(Screen, Full, 0))), Program);

        E2E_VERIFY(Program.Key(QStringLiteral("F9")), Program);
        E2E_VERIFY(Program.WaitForWindows(NoPanel), Program);
        E2E_VERIFY(Program.Key(QStringLiteral("F5")), Program);
        // Only the cross is left out here, not the framed area, so a frame that stayed behind
        // after its panel was hidden would be found.
        WaitForPattern(Program, ExpectedScreens::Points(Screen, Full), CrossRegion(Pointer, Screen));
        E2E_VERIFY(Program.Key(QStringLiteral("F8")), Program);
        // The panel has to come back at the same inside position. One placed without regard to its
        // frame would be off by the frame's widths.
        E2E_VERIFY(Program.WaitForWindows(PanelAt(Inside)), Program);
        E2E_VERIFY(Program.WaitForScreen(PanelAbove(ExpectedScreens::Points(Screen, Full))), Program);
        // A second click on the display window raises it, yet the panel stays above.
        E2E_VERIFY(Program.Click(1), Program);
        // Another page is chosen after the click, so the check cannot pass on a picture from
        // before it.
        E2E_VERIFY(Program.Key(QStringLiteral("F2")), Program);
        E2E_VERIFY(Program.WaitForScreen(PanelAbove(Gray)), Program);
        ExitWithEscape(Program);
    }
};

// The test itself opens no window and works on images and external tools, so it gets an
// application object without a graphical part. The connection to the X server is that of the tools
// and the tested program.
QTEST_GUILESS_MAIN(E2eTest)
#include "tst_e2e.moc"
