/*
 * Drives TestPictureControl through the settings it reads: a test stores values in a
 * ConfigDocument, triggers a tick, and checks the picture that DrawTestPicture emitted. Two paths
 * are covered. The static path shows the stored mode with its stored values and consumes the
 * redraw request IsAllFlash; the auto path, begun with AutoTestStart, counts ticks and derives the
 * gray or grid colour from that count. Harness joins document, control and signal spy and stops
 * the control's timer, so a test knows exactly how many ticks have passed. Settings lists from the
 * data functions must be stored before the tick that is meant to see them.
 */
#include "config/ConfigDocument.h"
#include "config/Language.h"
#include "config/SettingsCatalogue.h"
#include "control/TestPictureControl.h"
#include "pictures/GradientTestPicture.h"
#include "pictures/GrayTestPicture.h"
#include "pictures/GridTestPicture.h"
#include "pictures/MainTestPicture.h"
#include "pictures/ModuleTestPicture.h"
#include "pictures/PointTestPicture.h"
#include "screens/PrimaryScreen.h"

#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{
// One stored value, written as the settings file holds it.
struct Setting
{
    QString Section;
    QString Key;
    // Kept as text for every type, so a test can also store what the typed helpers would not
    // write, such as the lower-case "true" in RedrawOncePerRequest_data.
    QString Value;
};
using Settings = QList<Setting>;

// The number is not checked here. Values such as 300 for a colour component reach the document as
// they are, and the control and its pictures have to cope with them.
Setting Int(const QString& pSection, const QString& pKey, int pValue)
{
    return {pSection, pKey, QString::number(pValue)};
}

// The upper-case words are the readable form of a flag; with other text the control falls back to
// the default.
Setting Bool(const QString& pSection, const QString& pKey, bool pValue)
{
    return {pSection, pKey, pValue ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
}

// Some loops in the data functions call their variable Mode as well, which hides this helper
// inside the loop.
Setting Mode(int pMode)
{
    return Int(Sections::GlobalSetting, Keys::TestMode, pMode);
}

// Takes any numbers, also an origin off the screen or a size of 0, so that the limits are applied
// by the picture and not by the test.
Settings Area(int pX, int pY, int pWidth, int pHeight)
{
    return {Int(Sections::DisplaySetting, Keys::OriginX, pX),
            Int(Sections::DisplaySetting, Keys::OriginY, pY),
            Int(Sections::DisplaySetting, Keys::TestAreaWidth, pWidth),
            Int(Sections::DisplaySetting, Keys::TestAreaHeight, pHeight)};
}

// An invalid QColor reports 0 for its components and is therefore stored as black.
// AutoGridZeroSpacingDrawsEveryTenthRow uses this for the two colours it does not need.
Settings GridColors(QColor pFirst, QColor pSecond, QColor pThird)
{
    const QString& S = Sections::GridTest;
    return {Int(S, Keys::Red1, pFirst.red()),      Int(S, Keys::Green1, pFirst.green()),
            Int(S, Keys::Blue1, pFirst.blue()),    Int(S, Keys::Red2, pSecond.red()),
            Int(S, Keys::Green2, pSecond.green()), Int(S, Keys::Blue2, pSecond.blue()),
            Int(S, Keys::Red3, pThird.red()),      Int(S, Keys::Green3, pThird.green()),
            Int(S, Keys::Blue3, pThird.blue())};
}

// Writes in list order over what the document holds. InvalidColourKeepsPrevious relies on this
// when it stores a second value under a key already in use.
void Store(ConfigDocument& pConfig, const Settings& pSettings)
{
    for (const Setting& Value : pSettings)
        pConfig.SetString(Value.Section, Value.Key, Value.Value);
}

QImage Render(TestPicture* pPicture)
{
    // One pixel is too small on purpose: RenderTo has to bring the target to the picture's size,
    // or the pixel positions read later would lie outside the image.
    QPixmap Target(1, 1);
    pPicture->RenderTo(&Target);
    return Target.toImage();
}

// Resource paths, compared as text with the main picture's image path; the image itself is not
// looked at.
const QString EnglishBanner = QStringLiteral(":/image/english_background.png");
const QString ChineseBanner = QStringLiteral(":/image/chinese_background.png");
const QColor Black(0, 0, 0);

// A document and a control on it, with the control's own timer stopped so that only the test
// decides when a tick happens.
class Harness
{
  public:
    // The settings are stored after the control was built, which works because the control reads
    // the document at a tick. No event loop runs between building the control and stopping its
    // timer, so no tick can slip in before the test's own.
    explicit Harness(const Settings& pSettings = {})
        : Control(&Config), Spy(&Control, &TestPictureControl::DrawTestPicture)
    {
        Store(Config, pSettings);
        Control.findChild<QTimer*>()->stop();
    }

    // One tick; the picture it emitted, or null when it emitted none.
    TestPicture* Tick()
    {
        // The spy collects signals over the whole life of the harness, so the result is judged by
        // the difference and not by the total.
        const qsizetype Before = Spy.count();
        Control.TimeOut();
        if (Spy.count() == Before)
            return nullptr;
        if (Spy.count() != Before + 1)
            qFatal("one tick emitted more than one picture");
        // The pointer is the control's own picture, not a copy, so its state can change at the
        // next tick. Read what is needed before ticking again.
        return Spy.last().at(0).value<TestPicture*>();
    }

    // Skips ahead without looking at each emission. The spy still records them, as the signal
    // count in AutoGrayRamp shows.
    void Ticks(int pCount)
    {
        for (int Index = 0; Index < pCount; ++Index)
            Control.TimeOut();
    }

    // Gives the expected picture for a mode, to compare with the one emitted. For a mode not
    // listed it returns null, which is also what Tick returns when nothing was emitted.
    const TestPicture* PictureOfMode(int pMode) const
    {
        switch (pMode)
        {
        case TestModes::Main:
            return Control.GetMainPicture();
        case TestModes::Gray:
            return Control.GetGrayPicture();
        case TestModes::Gradient:
            return Control.GetGradientPicture();
        case TestModes::Grid:
            return Control.GetGridPicture();
        case TestModes::Point:
            return Control.GetPointPicture();
        case TestModes::Module:
            return Control.GetModulePicture();
        default:
            return nullptr;
        }
    }

    // Members are built in this order and destroyed in reverse. The control is given the address
    // of Config and the spy watches the control, so neither may outlive what it refers to.
    ConfigDocument Config;
    TestPictureControl Control;
    QSignalSpy Spy;
};
} // namespace

// Makes the list a metatype, by which addColumn and QFETCH identify the type of a column. The
// macro specialises a template of Qt, so it has to stand at global scope, outside the namespace
// above.
Q_DECLARE_METATYPE(Settings)

class TestPictureControlTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs the slots in the order of declaration and calls a slot ending in _data first to
    // fill the table for its test. Each test builds its own document and control, so no result
    // carries over to the next.
    void Construction();
    void EmptyDocumentShowsMainPicture();
    void MainPictureBanner_data();
    void MainPictureBanner();
    void TestArea_data();
    void TestArea();
    void GrayColour_data();
    void GrayColour();
    void InvalidColourKeepsPrevious_data();
    void InvalidColourKeepsPrevious();
    void GradientSettings_data();
    void GradientSettings();
    void ModuleSettings_data();
    void ModuleSettings();
    void ModesWithoutPicture_data();
    void ModesWithoutPicture();
    void RedrawOncePerRequest_data();
    void RedrawOncePerRequest();
    void ChangesBetweenTicksShareOneRedraw();
    void AutoGrayRamp_data();
    void AutoGrayRamp();
    void AutoTestStartRestartsRamp();
    void AutoGridColourRotation_data();
    void AutoGridColourRotation();
    void AutoGridReadsOnlyChosenColour_data();
    void AutoGridReadsOnlyChosenColour();
    void AutoGridSettings_data();
    void AutoGridSettings();
    void AutoGridZeroSpacingDrawsEveryTenthRow();
    void AutoModesWithoutPicture_data();
    void AutoModesWithoutPicture();
    void AutoLeavesRedrawRequestToStaticPath();
    void NullDocument();
};

void TestPictureControlTest::Construction()
{
    ConfigDocument Config;
    TestPictureControl Control(&Config);

    const QList<const TestPicture*> Pictures = {Control.GetGrayPicture(),     Control.GetPointPicture(),
                                                Control.GetGradientPicture(), Control.GetModulePicture(),
                                                Control.GetGridPicture(),     Control.GetMainPicture()};
    for (const TestPicture* Picture : Pictures)
    {
        QVERIFY(Picture != nullptr);
        QCOMPARE(Picture->GetWidth(), PrimaryScreen::Width());
        QCOMPARE(Picture->GetHeight(), PrimaryScreen::Height());
        QCOMPARE(Picture->GetBackgroundColor(), QColor(Qt::black));
    }
    // A new control is on the static path; the count belongs to the auto path and starts at 0.
    QVERIFY(!Control.IsAutoTestRunning());
    QCOMPARE(Control.GetTickCount(), 0);

    const QTimer* Timer = Control.findChild<QTimer*>();
    QVERIFY(Timer != nullptr);
    QVERIFY(Timer->isActive());
    QVERIFY(!Timer->isSingleShot());
    // Milliseconds, so 20 ticks a second. The full gray ramp of 1024 ticks in AutoGrayRamp_data
    // then lasts about 51 seconds.
    QCOMPARE(Timer->interval(), 50);

    // The running timer alone brings the first picture.
    QSignalSpy Spy(&Control, &TestPictureControl::DrawTestPicture);
    // Runs the event loop until the signal arrives, for at most five seconds. The spy misses
    // nothing by being created late, since the timer cannot fire before the event loop runs.
    QVERIFY(Spy.wait(5000));
    QCOMPARE(Spy.first().at(0).value<TestPicture*>(), Control.GetMainPicture());
}

void TestPictureControlTest::EmptyDocumentShowsMainPicture()
{
    Harness H;
    TestPicture* Shown = H.Tick();

    QCOMPARE(Shown, H.Control.GetMainPicture());
    // With no flag stored the control acts as if a redraw had been requested, so the first picture
    // is painted in full.
    QVERIFY(Shown->GetRedraw());
    // Without a stored language the banner follows the system's as the panel does: Chinese only on
    // a Chinese system.
    const bool IsChineseSystem = QLocale::system().language() == QLocale::Chinese;
    QCOMPARE(H.Control.GetMainPicture()->GetImagePath(), IsChineseSystem ? ChineseBanner : EnglishBanner);

    // The consumed redraw request is the only thing written.
    ConfigDocument::SectionMap Expected;
    // The whole document is compared, so a default written back for a setting that was merely read
    // would fail the test.
    Expected[Sections::GlobalSetting][Keys::IsAllFlash] = QStringLiteral("FALSE");
    QCOMPARE(H.Config.Sections(), Expected);
}

void TestPictureControlTest::MainPictureBanner_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("banner");

    // The stored language has a numbering of its own, LanguageSetting, and the rows below tell it
    // apart from QLocale's.
    QTest::newRow("English") << LanguageSetting::English << EnglishBanner;
    QTest::newRow("Chinese") << LanguageSetting::Chinese << ChineseBanner;
    // Qt 6's own numbers for English and Chinese are not the file's; like any other language they
    // read as English, as the panel's texts do.
    QTest::newRow("Qt 6 English number") << static_cast<int>(QLocale::English) << EnglishBanner;
    QTest::newRow("Qt 6 Chinese number") << static_cast<int>(QLocale::Chinese) << EnglishBanner;
    // FromLocale gives the file's number for German, which is valid but neither of the two with a
    // banner.
    QTest::newRow("German") << LanguageSetting::FromLocale(QLocale::German) << EnglishBanner;
    QTest::newRow("zero") << 0 << EnglishBanner;
    QTest::newRow("negative") << -31 << EnglishBanner;
}

void TestPictureControlTest::MainPictureBanner()
{
    QFETCH(int, language);
    QFETCH(QString, banner);

    // The language is stored together with the mode, so the banner must be right at the first tick
    // already.
    Harness H({Mode(TestModes::Main), Int(Sections::GlobalSetting, Keys::Language, language)});
    QCOMPARE(H.Tick(), H.Control.GetMainPicture());
    QCOMPARE(H.Control.GetMainPicture()->GetImagePath(), banner);
}

void TestPictureControlTest::TestArea_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QRect>("area");

    // Taken from the screen at run time, so the clamped areas below hold for any screen large
    // enough for them.
    const int Width = PrimaryScreen::Width();
    const int Height = PrimaryScreen::Height();
    const QRect Whole(0, 0, Width, Height);
    for (int Mode : {TestModes::Gray, TestModes::Gradient, TestModes::Point, TestModes::Module})
    {
        const QByteArray Name = QByteArray::number(Mode);
        QTest::newRow(Name + " no area stored") << Mode << Settings() << Whole;
        QTest::newRow(Name + " area") << Mode << Area(100, 50, 200, 100) << QRect(100, 50, 200, 100);
        // The origin goes in first, so the area is clamped to what is left right of it.
        QTest::newRow(Name + " area beyond the right edge")
            << Mode << Area(Width - 100, 0, Width, 10) << QRect(Width - 100, 0, 100, 10);
        // Both coordinates are off the screen, x below 0 and y one past the last row, so the
        // origin becomes (0, 0). The size of 0 then means all that is left, which is the whole
        // screen.
        QTest::newRow(Name + " origin off screen") << Mode << Area(-5, Height, 0, 0) << Whole;
    }
    // The main picture covers the screen even when an area is stored, unlike the four modes in the
    // loop.
    QTest::newRow("main ignores the area") << TestModes::Main << Area(100, 50, 200, 100) << Whole;
}

void TestPictureControlTest::TestArea()
{
    QFETCH(int, mode);
    QFETCH(Settings, settings);
    QFETCH(QRect, area);

    Harness H(settings);
    // The rows carry the area alone, and the mode comes from its own column. The order of storing
    // does not matter as long as both precede the tick.
    H.Config.SetInt(Sections::GlobalSetting, Keys::TestMode, mode);
    const TestPicture* Shown = H.Tick();

    QCOMPARE(Shown, H.PictureOfMode(mode));
    QCOMPARE(QRect(Shown->GetOriginX(), Shown->GetOriginY(), Shown->GetTestAreaWidth(),
                   Shown->GetTestAreaHeight()),
             area);
    QVERIFY(Shown->GetRedraw());
    QCOMPARE(H.Config.GetString(Sections::GlobalSetting, Keys::IsAllFlash, QString()),
             QStringLiteral("FALSE"));
}

void TestPictureControlTest::GrayColour_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QColor>("colour");

    const QString& S = Sections::GrayTest;
    // The first number picks the channel and the second is its brightness: choice 1 at 200 gives
    // (0, 200, 0), and choice 3 puts the value into all three channels.
    auto Gray = [&S](int pChoice, int pBright) -> Settings {
        return {Int(S, Keys::GrayColor, pChoice), Int(S, Keys::GrayBright, pBright)};
    };
    QTest::newRow("nothing stored: full red") << Settings() << QColor(255, 0, 0);
    QTest::newRow("red") << Gray(0, 200) << QColor(200, 0, 0);
    QTest::newRow("green") << Gray(1, 200) << QColor(0, 200, 0);
    QTest::newRow("blue") << Gray(2, 200) << QColor(0, 0, 200);
    QTest::newRow("white at 128") << Gray(3, 128) << QColor(128, 128, 128);
    QTest::newRow("white at 0") << Gray(3, 0) << QColor(0, 0, 0);
    // Choices with no colour of their own end at full red whatever the brightness, so even a
    // brightness of 0 does not give black.
    for (int Choice : {4, 5, -1, 7})
    {
        for (int Bright : {0, 17, 255})
        {
            QTest::addRow("choice %d at %d: pure red", Choice, Bright)
                << Gray(Choice, Bright) << QColor(255, 0, 0);
        }
    }
    QTest::newRow("custom, not scaled")
        << (Gray(6, 100) << Int(S, Keys::Red, 10) << Int(S, Keys::Green, 20) << Int(S, Keys::Blue, 30))
        << QColor(10, 20, 30);
    // A missing component counts as 255, and the brightness of 100 has no effect on the custom
    // choice.
    QTest::newRow("custom without components: white") << Gray(6, 100) << QColor(255, 255, 255);
    // Red 300 would make a custom colour invalid. Choice 1 does not read the components, so the
    // green of 90 still comes through.
    QTest::newRow("custom components unused by other choices")
        << (Gray(1, 90) << Int(S, Keys::Red, 300) << Int(S, Keys::Green, 20)) << QColor(0, 90, 0);
}

void TestPictureControlTest::GrayColour()
{
    QFETCH(Settings, settings);
    QFETCH(QColor, colour);

    Harness H(settings << Mode(TestModes::Gray) << Area(100, 50, 200, 100));
    TestPicture* Shown = H.Tick();
    QCOMPARE(Shown, H.Control.GetGrayPicture());
    QCOMPARE(H.Control.GetGrayPicture()->GetColor(), colour);

    // On the screen: exactly the test area in the colour, the rest black.
    const QImage Image = Render(Shown);
    // The area starts at (100, 50) and measures 200 by 100, so it covers columns 100 to 299 and
    // rows 50 to 149. Two opposite corners are read inside it, then the pixels just left, right
    // and below.
    QCOMPARE(Image.pixelColor(100, 50), colour);
    QCOMPARE(Image.pixelColor(299, 149), colour);
    QCOMPARE(Image.pixelColor(99, 50), Black);
    QCOMPARE(Image.pixelColor(300, 149), Black);
    QCOMPARE(Image.pixelColor(100, 150), Black);
}

void TestPictureControlTest::InvalidColourKeepsPrevious_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Settings>("settings");

    const QString& G = Sections::GrayTest;
    const QString& M = Sections::ModuleTest;
    // Each row stores a single value out of the range 0 to 255. One bad component is enough for
    // the whole colour to be refused; the other two are not taken over either.
    QTest::newRow("gray custom red 300")
        << TestModes::Gray << Settings{Int(G, Keys::GrayColor, 6), Int(G, Keys::Red, 300)};
    QTest::newRow("gray custom blue -1")
        << TestModes::Gray << Settings{Int(G, Keys::GrayColor, 6), Int(G, Keys::Blue, -1)};
    QTest::newRow("gray brightness 256")
        << TestModes::Gray << Settings{Int(G, Keys::GrayColor, 3), Int(G, Keys::GrayBright, 256)};
    QTest::newRow("gray brightness -1")
        << TestModes::Gray << Settings{Int(G, Keys::GrayColor, 0), Int(G, Keys::GrayBright, -1)};
    QTest::newRow("module green 256") << TestModes::Module << Settings{Int(M, Keys::Green, 256)};
    QTest::newRow("module red -5") << TestModes::Module << Settings{Int(M, Keys::Red, -5)};
}

void TestPictureControlTest::InvalidColourKeepsPrevious()
{
    QFETCH(int, mode);
    QFETCH(Settings, settings);

    const QString& G = Sections::GrayTest;
    const QString& M = Sections::ModuleTest;
    // Holds valid colours for both modes, so one harness serves the gray and the module rows: gray
    // 128 by choice 3, and (1, 2, 3) for the modules.
    Harness H({Mode(mode), Int(G, Keys::GrayColor, 3), Int(G, Keys::GrayBright, 128), Int(M, Keys::Red, 1),
               Int(M, Keys::Green, 2), Int(M, Keys::Blue, 3)});
    // Reads the colour afresh at each call, which lets the same check run before and after the bad
    // value is stored.
    auto ColourShown = [&H, mode]() {
        return mode == TestModes::Gray ? H.Control.GetGrayPicture()->GetColor()
                                       : H.Control.GetModulePicture()->GetColor();
    };
    QVERIFY(H.Tick() != nullptr);
    const QColor Previous = ColourShown();
    QCOMPARE(Previous, mode == TestModes::Gray ? QColor(128, 128, 128) : QColor(1, 2, 3));

    Store(H.Config, settings);
    // The first tick has used up the redraw request, so a new one is stored along with the bad
    // value, as in a normal change of settings.
    H.Config.SetBool(Sections::GlobalSetting, Keys::IsAllFlash, true);
    TestPicture* Shown = H.Tick();
    QCOMPARE(Shown, H.PictureOfMode(mode));
    QCOMPARE(ColourShown(), Previous);
    // No area is stored, so the picture fills the screen and (5, 5) lies inside it. This shows
    // that the old colour is also the one painted, not just the one reported.
    QCOMPARE(Render(Shown).pixelColor(5, 5), Previous);
}

void TestPictureControlTest::GradientSettings_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<int>("gradient");

    const QString& S = Sections::GradientTest;
    // Without a stored value the gradient is 0; the other rows show that the stored number reaches
    // the picture unchanged.
    QTest::newRow("nothing stored") << Settings() << 0;
    QTest::newRow("red and green") << Settings{Int(S, Keys::GradientColor, 4)} << 4;
    QTest::newRow("red, green and blue") << Settings{Int(S, Keys::GradientColor, 5)} << 5;
}

void TestPictureControlTest::GradientSettings()
{
    QFETCH(Settings, settings);
    QFETCH(int, gradient);

    Harness H(settings << Mode(TestModes::Gradient));
    QCOMPARE(H.Tick(), H.Control.GetGradientPicture());
    QCOMPARE(H.Control.GetGradientPicture()->GetGradientColor(), gradient);
}

void TestPictureControlTest::ModuleSettings_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QColor>("colour");

    const QString& S = Sections::ModuleTest;
    // The control falls back to white modules, unlike the panel's red.
    QTest::newRow("nothing stored") << Settings() << QSize(40, 30) << true << true << true
                                    << QColor(255, 255, 255);
    // Every value differs from its default, so a setting that was not read, or was mixed up with
    // another, shows in the result.
    QTest::newRow("all stored") << Settings{Int(S, Keys::ModuleWidth, 16),
                                            Int(S, Keys::ModuleHeight, 20),
                                            Bool(S, Keys::IsNumberDisplay, false),
                                            Bool(S, Keys::IsHorizontalAscent, false),
                                            Bool(S, Keys::IsVerticalAscent, false),
                                            Int(S, Keys::Red, 1),
                                            Int(S, Keys::Green, 2),
                                            Int(S, Keys::Blue, 3)}
                                << QSize(16, 20) << false << false << false << QColor(1, 2, 3);
    // Defaults apply to each component on its own: blue is stored as 0 while red and green stay at
    // 255, which gives (255, 255, 0).
    QTest::newRow("only vertical descending")
        << Settings{Bool(S, Keys::IsVerticalAscent, false), Int(S, Keys::Blue, 0)} << QSize(40, 30) << true
        << true << false << QColor(255, 255, 0);
    // A width of 0 and a height of 100000 both end at the size used when nothing is stored, 40 by
    // 30.
    QTest::newRow("size out of range")
        << Settings{Int(S, Keys::ModuleWidth, 0), Int(S, Keys::ModuleHeight, 100000)} << QSize(40, 30) << true
        << true << true << QColor(255, 255, 255);
}

void TestPictureControlTest::ModuleSettings()
{
    QFETCH(Settings, settings);
    QFETCH(QSize, size);
    QFETCH(bool, numbers);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    QFETCH(QColor, colour);

    Harness H(settings << Mode(TestModes::Module));
    QCOMPARE(H.Tick(), H.Control.GetModulePicture());
    const ModuleTestPicture* Module = H.Control.GetModulePicture();
    QCOMPARE(QSize(Module->GetModuleWidth(), Module->GetModuleHeight()), size);
    QCOMPARE(Module->GetNumberDisplay(), numbers);
    QCOMPARE(Module->GetHorizontalAscent(), horizontal);
    QCOMPARE(Module->GetVerticalAscent(), vertical);
    QCOMPARE(Module->GetColor(), colour);
}

void TestPictureControlTest::ModesWithoutPicture_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Settings>("flag");

    const Setting Pending = Bool(Sections::GlobalSetting, Keys::IsAllFlash, true);
    const Setting Done = Bool(Sections::GlobalSetting, Keys::IsAllFlash, false);
    // The grid has a picture but is shown by the auto path alone, so on the static path it behaves
    // like the unknown modes 6, 7 and -1.
    for (int Mode : {TestModes::Grid, 6, 7, -1})
    {
        QTest::addRow("mode %d, request pending", Mode) << Mode << Settings{Pending};
        QTest::addRow("mode %d, no request", Mode) << Mode << Settings{Done};
        QTest::addRow("mode %d, nothing stored", Mode) << Mode << Settings();
    }
}

void TestPictureControlTest::ModesWithoutPicture()
{
    QFETCH(int, mode);
    QFETCH(Settings, flag);

    // A picture on the screen first, so that "nothing new" is visible as nothing emitted.
    Harness H({Mode(TestModes::Gray)});
    // This tick also consumes the default redraw request, after which the document is emptied and
    // filled again for the real check.
    QVERIFY(H.Tick() != nullptr);

    H.Config.Clear();
    Store(H.Config, flag << Mode(mode) << Area(10, 10, 10, 10));
    // Taken after the new values are stored. Comparing the whole map later shows that a tick
    // without a picture leaves a pending request in place for a later mode to use.
    const ConfigDocument::SectionMap Before = H.Config.Sections();
    QCOMPARE(H.Tick(), nullptr);
    QCOMPARE(H.Tick(), nullptr);
    QCOMPARE(H.Config.Sections(), Before);
    // The gray picture was not touched either.
    QCOMPARE(H.Control.GetGrayPicture()->GetOriginX(), 0);
}

void TestPictureControlTest::RedrawOncePerRequest_data()
{
    QTest::addColumn<Settings>("flag");
    QTest::addColumn<bool>("redraw");

    const QString& S = Sections::GlobalSetting;
    QTest::newRow("nothing stored") << Settings() << true;
    QTest::newRow("request") << Settings{Bool(S, Keys::IsAllFlash, true)} << true;
    QTest::newRow("no request") << Settings{Bool(S, Keys::IsAllFlash, false)} << false;
    // Lower-case text does not count as a flag, so the default applies and asks for a redraw. The
    // value expected is therefore the same as with nothing stored.
    QTest::newRow("unreadable") << Settings{{S, Keys::IsAllFlash, QStringLiteral("true")}} << true;
}

void TestPictureControlTest::RedrawOncePerRequest()
{
    QFETCH(Settings, flag);
    QFETCH(bool, redraw);

    Harness H(flag << Mode(TestModes::Point));
    // Only this first tick depends on the row; from then on the flag reads FALSE, whatever it was
    // before.
    QCOMPARE(H.Tick()->GetRedraw(), redraw);
    for (int Index = 0; Index < 3; ++Index)
    {
        QCOMPARE(H.Config.GetString(Sections::GlobalSetting, Keys::IsAllFlash, QString()),
                 QStringLiteral("FALSE"));
        QVERIFY(!H.Tick()->GetRedraw());
    }

    // Each new request gives exactly one more redraw.
    for (int Request = 0; Request < 2; ++Request)
    {
        H.Config.SetBool(Sections::GlobalSetting, Keys::IsAllFlash, true);
        QVERIFY(H.Tick()->GetRedraw());
        QVERIFY(!H.Tick()->GetRedraw());
    }
    // One first tick, three without a request and two pairs for the new requests make 1 + 3 + 4 =
    // 8. A picture is emitted at each of them, also when no redraw is due.
    QCOMPARE(H.Spy.count(), 8);
}

void TestPictureControlTest::ChangesBetweenTicksShareOneRedraw()
{
    const QString& G = Sections::GrayTest;
    const Setting Request = Bool(Sections::GlobalSetting, Keys::IsAllFlash, true);
    Harness H({Mode(TestModes::Gray), Int(G, Keys::GrayColor, 0), Int(G, Keys::GrayBright, 255), Request});

    // Stands in for the display window: every emitted picture is rendered into one back buffer.
    QPixmap BackBuffer(1, 1);
    int Redraws = 0;
    // The receiver lives in the same thread, so the lambda runs inside TimeOut. The redraw state
    // is read and the picture rendered before Tick returns.
    QObject::connect(&H.Control, &TestPictureControl::DrawTestPicture, &H.Control,
                     [&BackBuffer, &Redraws](TestPicture* pPicture) {
                         Redraws += pPicture->GetRedraw() ? 1 : 0;
                         pPicture->RenderTo(&BackBuffer);
                     });
    auto Shown = [&BackBuffer]() { return BackBuffer.toImage().pixelColor(400, 400); };

    H.Tick();
    QCOMPARE(Shown(), QColor(255, 0, 0));

    // Two changes, each with its request, before the next tick: one repaint showing both.
    Store(H.Config, {Int(G, Keys::GrayColor, 1), Request});
    // The second request finds the flag already TRUE and changes nothing. Requests are not
    // counted, so one tick settles both: choice 1 at brightness 60 gives (0, 60, 0).
    Store(H.Config, {Int(G, Keys::GrayBright, 60), Request});
    H.Tick();
    QCOMPARE(Redraws, 2);
    QCOMPARE(Shown(), QColor(0, 60, 0));
    H.Tick();
    QCOMPARE(Redraws, 2);
    QCOMPARE(Shown(), QColor(0, 60, 0));

    // A value changed without a request is taken but not painted: the cached pattern stays.
    H.Config.SetInt(G, Keys::GrayBright, 200);
    // The flag is still FALSE from the tick before. The picture takes the new colour for its next
    // redraw, while the back buffer goes on showing the cached one.
    H.Tick();
    QCOMPARE(H.Control.GetGrayPicture()->GetColor(), QColor(0, 200, 0));
    QCOMPARE(Redraws, 2);
    QCOMPARE(Shown(), QColor(0, 60, 0));
}

void TestPictureControlTest::AutoGrayRamp_data()
{
    QTest::addColumn<int>("tick");
    QTest::addColumn<QColor>("colour");

    // The level is the tick modulo 256, and the tick divided by 256 picks red, green, blue or
    // white in turn. Tick 257 gives 257 / 256 = 1, green, at level 1; tick 1024 gives 4, which
    // wraps round to red at level 0.
    QTest::newRow("0: red ramp starts black") << 0 << QColor(0, 0, 0);
    QTest::newRow("1") << 1 << QColor(1, 0, 0);
    QTest::newRow("255: pure red") << 255 << QColor(255, 0, 0);
    QTest::newRow("256: green ramp starts black") << 256 << QColor(0, 0, 0);
    QTest::newRow("257") << 257 << QColor(0, 1, 0);
    QTest::newRow("511") << 511 << QColor(0, 255, 0);
    QTest::newRow("512: blue ramp starts black") << 512 << QColor(0, 0, 0);
    QTest::newRow("513") << 513 << QColor(0, 0, 1);
    QTest::newRow("767") << 767 << QColor(0, 0, 255);
    QTest::newRow("768: white ramp starts black") << 768 << QColor(0, 0, 0);
    QTest::newRow("769") << 769 << QColor(1, 1, 1);
    QTest::newRow("1023") << 1023 << QColor(255, 255, 255);
    QTest::newRow("1024: next cycle") << 1024 << QColor(0, 0, 0);
    QTest::newRow("1025") << 1025 << QColor(1, 0, 0);
}

void TestPictureControlTest::AutoGrayRamp()
{
    QFETCH(int, tick);
    QFETCH(QColor, colour);

    const QString& G = Sections::GrayTest;
    Harness H(Settings{Mode(TestModes::Gray), Int(G, Keys::GrayColor, 2), Int(G, Keys::GrayBright, 10)}
              << Area(100, 50, 200, 100));
    // A static picture first, so that the auto colour must replace the stored one.
    QVERIFY(H.Tick() != nullptr);
    // Choice 2 at brightness 10 is a dark blue that no row expects, so a stored colour left in
    // place by the auto path would be noticed.
    QCOMPARE(H.Control.GetGrayPicture()->GetColor(), QColor(0, 0, 10));

    H.Control.AutoTestStart();
    QVERIFY(H.Control.IsAutoTestRunning());
    // Counting starts at 0, so this runs ticks 0 to tick - 1 and the following call is the one
    // numbered tick.
    H.Ticks(tick);
    TestPicture* Shown = H.Tick();

    QCOMPARE(Shown, H.Control.GetGrayPicture());
    QCOMPARE(H.Control.GetGrayPicture()->GetColor(), colour);
    QVERIFY(Shown->GetRedraw());
    QCOMPARE(QRect(Shown->GetOriginX(), Shown->GetOriginY(), Shown->GetTestAreaWidth(),
                   Shown->GetTestAreaHeight()),
             QRect(100, 50, 200, 100));
    // The static tick at the start is not counted, but it did emit a picture. That is why the
    // signal count below is one higher than the tick count.
    QCOMPARE(H.Control.GetTickCount(), tick + 1);
    QCOMPARE(H.Spy.count(), tick + 2);
}

void TestPictureControlTest::AutoTestStartRestartsRamp()
{
    const QString& G = Sections::GrayTest;
    Harness H({Mode(TestModes::Gray), Int(G, Keys::GrayColor, 2), Int(G, Keys::GrayBright, 10)});
    H.Control.AutoTestStart();
    H.Ticks(300);
    QCOMPARE(H.Control.GetTickCount(), 300);

    // Starting again while the auto test is running sets the count back to 0. Without that the
    // next tick would be number 300, green at level 44, and not black.
    H.Control.AutoTestStart();
    QCOMPARE(H.Control.GetTickCount(), 0);
    H.Tick();
    QCOMPARE(H.Control.GetGrayPicture()->GetColor(), QColor(0, 0, 0));
    H.Tick();
    QCOMPARE(H.Control.GetGrayPicture()->GetColor(), QColor(1, 0, 0));

    // Back on the static path the stored colour returns and the count stands still.
    H.Control.StaticTestStart();
    QVERIFY(!H.Control.IsAutoTestRunning());
    H.Tick();
    QCOMPARE(H.Control.GetGrayPicture()->GetColor(), QColor(0, 0, 10));
    // Two auto ticks followed the restart; the static tick after them adds nothing.
    QCOMPARE(H.Control.GetTickCount(), 2);
}

void TestPictureControlTest::AutoGridColourRotation_data()
{
    QTest::addColumn<Settings>("choice");
    QTest::addColumn<QString>("sequence");

    const QString& S = Sections::GridTest;
    // The sequence has one digit for each tick, the number of the colour expected. A colour stays
    // for three ticks, so nine ticks show three steps, enough to see choice 2 return to colour 1.
    QTest::newRow("nothing stored: colour 1") << Settings() << QStringLiteral("111111111");
    QTest::newRow("1") << Settings{Int(S, Keys::GridColor, 1)} << QStringLiteral("111111111");
    QTest::newRow("2") << Settings{Int(S, Keys::GridColor, 2)} << QStringLiteral("111222111");
    QTest::newRow("3") << Settings{Int(S, Keys::GridColor, 3)} << QStringLiteral("111222333");
    // Any choice other than 1 or 2 goes through all three colours, as 0 and 7 show here and in the
    // next row.
    QTest::newRow("0") << Settings{Int(S, Keys::GridColor, 0)} << QStringLiteral("111222333");
    QTest::newRow("7") << Settings{Int(S, Keys::GridColor, 7)} << QStringLiteral("111222333");
}

void TestPictureControlTest::AutoGridColourRotation()
{
    QFETCH(Settings, choice);
    QFETCH(QString, sequence);

    // Each colour uses a channel and a level of its own, so a wrong colour or a mix of two cannot
    // pass for the right one.
    const QList<QColor> Colours = {QColor(10, 0, 0), QColor(0, 20, 0), QColor(0, 0, 30)};
    Harness H(choice << Mode(TestModes::Grid) << GridColors(Colours[0], Colours[1], Colours[2]));
    H.Control.AutoTestStart();
    for (int Tick = 0; Tick < sequence.size(); ++Tick)
    {
        const TestPicture* Shown = H.Tick();
        QCOMPARE(Shown, H.Control.GetGridPicture());
        QVERIFY(Shown->GetRedraw());
        const int Number = sequence.at(Tick).digitValue();
        // The loop runs within one data row, so the tick is given as the message to tell which
        // step failed.
        QVERIFY2(H.Control.GetGridPicture()->GetColor() == Colours[Number - 1],
                 qPrintable(QString::number(Tick)));
    }
}

void TestPictureControlTest::AutoGridReadsOnlyChosenColour_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QList<QColor>>("colours");

    const QString& S = Sections::GridTest;
    const QColor Dim(10, 0, 0);
    const QColor White(255, 255, 255);
    // A complete first colour. The rows add the choice and whatever they leave out or spoil in the
    // other colours; its zeros are stored because a missing component would count as 255.
    const Settings First = {Int(S, Keys::Red1, 10), Int(S, Keys::Green1, 0), Int(S, Keys::Blue1, 0)};
    // Six ticks are two steps of three, so a switch to a second colour would show in the last
    // three.
    QTest::newRow("one colour, others missing")
        << (Settings(First) << Int(S, Keys::GridColor, 1)) << QList<QColor>(6, Dim);
    // Colours 2 and 3 each hold a component that cannot be used. With one colour chosen they are
    // not needed, so the first must stay on the lines throughout.
    QTest::newRow("one colour, others out of range")
        << (Settings(First) << Int(S, Keys::GridColor, 1) << Int(S, Keys::Red2, 300)
                            << Int(S, Keys::Blue3, -1))
        << QList<QColor>(6, Dim);
    QTest::newRow("two colours, second missing") << (Settings(First) << Int(S, Keys::GridColor, 2))
                                                 << QList<QColor>{Dim, Dim, Dim, White, White, White};
    // Missing components count as 255 one by one: the first colour has only its red stored and
    // becomes (10, 255, 255), the second only its blue and becomes (255, 255, 30).
    QTest::newRow("two colours, components missing")
        << Settings{Int(S, Keys::GridColor, 2), Int(S, Keys::Red1, 10), Int(S, Keys::Blue2, 30)}
        << QList<QColor>{QColor(10, 255, 255), QColor(10, 255, 255), QColor(10, 255, 255),
                         QColor(255, 255, 30), QColor(255, 255, 30), QColor(255, 255, 30)};
    // An out-of-range component of the colour in use leaves the previous colour on the lines.
    QTest::newRow("two colours, second out of range")
        << (Settings(First) << Int(S, Keys::GridColor, 2) << Int(S, Keys::Red2, 256))
        << QList<QColor>(6, Dim);
}

void TestPictureControlTest::AutoGridReadsOnlyChosenColour()
{
    QFETCH(Settings, settings);
    QFETCH(QList<QColor>, colours);

    Harness H(settings << Mode(TestModes::Grid));
    H.Control.AutoTestStart();
    // The length of the list sets the number of ticks. Entry 3 is the first that belongs to the
    // second colour.
    for (int Tick = 0; Tick < colours.size(); ++Tick)
    {
        QCOMPARE(H.Tick(), H.Control.GetGridPicture());
        QVERIFY2(H.Control.GetGridPicture()->GetColor() == colours.at(Tick),
                 qPrintable(QString::number(Tick)));
    }
}

void TestPictureControlTest::AutoGridSettings_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<int>("gridMode");
    QTest::addColumn<int>("lineSpace");
    QTest::addColumn<QRect>("area");

    const QString& S = Sections::GridTest;
    const QRect Whole(0, 0, PrimaryScreen::Width(), PrimaryScreen::Height());
    QTest::newRow("nothing stored") << Settings() << 0 << 10 << Whole;
    QTest::newRow("stored") << (Settings{Int(S, Keys::GridMode, 4), Int(S, Keys::LineSpace, 25)}
                                << Area(100, 50, 200, 100))
                            << 4 << 25 << QRect(100, 50, 200, 100);
    // A spacing of 0 or less is replaced by 10, while 1 is the smallest value kept, as the last
    // row shows. The grid mode stored beside it is still taken.
    QTest::newRow("spacing 0") << Settings{Int(S, Keys::GridMode, 5), Int(S, Keys::LineSpace, 0)} << 5 << 10
                               << Whole;
    QTest::newRow("spacing -3") << Settings{Int(S, Keys::LineSpace, -3)} << 0 << 10 << Whole;
    QTest::newRow("spacing 1") << Settings{Int(S, Keys::LineSpace, 1)} << 0 << 1 << Whole;
}

void TestPictureControlTest::AutoGridSettings()
{
    QFETCH(Settings, settings);
    QFETCH(int, gridMode);
    QFETCH(int, lineSpace);
    QFETCH(QRect, area);

    Harness H(settings << Mode(TestModes::Grid));
    H.Control.AutoTestStart();
    const TestPicture* Shown = H.Tick();
    QCOMPARE(Shown, H.Control.GetGridPicture());
    QCOMPARE(H.Control.GetGridPicture()->GetGridMode(), gridMode);
    QCOMPARE(H.Control.GetGridPicture()->GetLineSpace(), lineSpace);
    // The auto path applies the stored test area just as the static path does.
    QCOMPARE(QRect(Shown->GetOriginX(), Shown->GetOriginY(), Shown->GetTestAreaWidth(),
                   Shown->GetTestAreaHeight()),
             area);
}

void TestPictureControlTest::AutoGridZeroSpacingDrawsEveryTenthRow()
{
    const QString& S = Sections::GridTest;
    // No colour choice is stored, so the lines keep the first colour, and the two invalid ones are
    // stored as black without being used.
    Harness H(Settings{Mode(TestModes::Grid), Int(S, Keys::GridMode, 0), Int(S, Keys::LineSpace, 0)}
              << GridColors(QColor(0, 200, 0), QColor(), QColor()));
    H.Control.AutoTestStart();
    const QImage Image = Render(H.Tick());

    // Column 7 is not a multiple of ten, so a vertical line at the same spacing would not cross
    // it. Of the thirty rows, 0, 10 and 20 must be green and the others black.
    for (int Y = 0; Y < 30; ++Y)
        QCOMPARE(Image.pixelColor(7, Y), Y % 10 == 0 ? QColor(0, 200, 0) : Black);
}

void TestPictureControlTest::AutoModesWithoutPicture_data()
{
    QTest::addColumn<int>("mode");

    // The main, gradient, point and module modes have a picture on the static path but none in the
    // auto test; 6 and -1 stand for modes with no picture at all.
    for (int Mode : {TestModes::Main, TestModes::Gradient, TestModes::Point, TestModes::Module, 6, -1})
        QTest::addRow("mode %d", Mode) << Mode;
}

void TestPictureControlTest::AutoModesWithoutPicture()
{
    QFETCH(int, mode);

    Harness H({Mode(mode), Bool(Sections::GlobalSetting, Keys::IsAllFlash, true)});
    // Holds the pending request, so the comparison after the ticks also proves that the auto path
    // did not consume it.
    const ConfigDocument::SectionMap Before = H.Config.Sections();
    H.Control.AutoTestStart();
    for (int Tick = 0; Tick < 5; ++Tick)
        QCOMPARE(H.Tick(), nullptr);
    // Ticks are counted even when they show nothing.
    QCOMPARE(H.Control.GetTickCount(), 5);
    QCOMPARE(H.Config.Sections(), Before);

    // The count kept running: switching to the gray test mid-run continues the ramp.
    H.Config.SetInt(Sections::GlobalSetting, Keys::TestMode, TestModes::Gray);
    QCOMPARE(H.Tick(), H.Control.GetGrayPicture());
    // Ticks 0 to 4 have passed without a picture, so this one is number 5, and the red ramp stands
    // at level 5.
    QCOMPARE(H.Control.GetGrayPicture()->GetColor(), QColor(5, 0, 0));
}

void TestPictureControlTest::AutoLeavesRedrawRequestToStaticPath()
{
    const QString& S = Sections::GlobalSetting;
    Harness H({Mode(TestModes::Gray)});
    QVERIFY(H.Tick()->GetRedraw());
    // The default given is true, so false can only come from an entry that was really written.
    QCOMPARE(H.Config.GetBool(S, Keys::IsAllFlash, true), false);

    // The auto path repaints every tick whatever the flag says, and never touches the flag.
    H.Control.AutoTestStart();
    QVERIFY(H.Tick()->GetRedraw());
    QCOMPARE(H.Config.GetString(S, Keys::IsAllFlash, QString()), QStringLiteral("FALSE"));
    H.Config.SetBool(S, Keys::IsAllFlash, true);
    QVERIFY(H.Tick()->GetRedraw());
    // The grid is checked too, as both modes with an auto picture have to repaint without touching
    // the flag.
    H.Config.SetInt(S, Keys::TestMode, TestModes::Grid);
    QVERIFY(H.Tick()->GetRedraw());
    QCOMPARE(H.Config.GetString(S, Keys::IsAllFlash, QString()), QStringLiteral("TRUE"));

    // The request made during the auto test is consumed by the first static tick.
    H.Config.SetInt(S, Keys::TestMode, TestModes::Gray);
    // The gray mode is set before the switch because the static path has no grid picture, and a
    // tick without a picture would leave the request pending.
    H.Control.StaticTestStart();
    QVERIFY(H.Tick()->GetRedraw());
    QCOMPARE(H.Config.GetString(S, Keys::IsAllFlash, QString()), QStringLiteral("FALSE"));
    QVERIFY(!H.Tick()->GetRedraw());
}

void TestPictureControlTest::NullDocument()
{
    {
        TestPictureControl Control(nullptr);
        Control.findChild<QTimer*>()->stop();
        QSignalSpy Spy(&Control, &TestPictureControl::DrawTestPicture);

        // Without a document a tick must neither emit nor count, first on the static path and then
        // twice after AutoTestStart.
        Control.TimeOut();
        Control.AutoTestStart();
        Control.TimeOut();
        Control.TimeOut();
        QCOMPARE(Spy.count(), 0);
        QCOMPARE(Control.GetTickCount(), 0);
        QVERIFY(!Control.SetConfig(nullptr));

        // A document given later brings the ticks to life.
        ConfigDocument Config;
        // The return value tells whether the document was accepted. The auto test started above is
        // still running, which is why the next tick raises the count to 1.
        QVERIFY(Control.SetConfig(&Config));
        Config.SetInt(Sections::GlobalSetting, Keys::TestMode, TestModes::Gray);
        Control.TimeOut();
        QCOMPARE(Spy.count(), 1);
        QCOMPARE(Control.GetTickCount(), 1);
    }

    // A null document never replaces the one in use.
    Harness H({Mode(TestModes::Point)});
    QVERIFY(!H.Control.SetConfig(nullptr));
    QCOMPARE(H.Tick(), H.Control.GetPointPicture());
    // The tick wrote FALSE into this document, so it is still the one in use after the refused
    // null.
    QCOMPARE(H.Config.GetBool(Sections::GlobalSetting, Keys::IsAllFlash, true), false);
}

// Creates the application that timers, pixmaps and the screen size depend on, then runs the slots.
// The moc file below is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPictureControlTest)
#include "tst_testpicturecontrol.moc"
