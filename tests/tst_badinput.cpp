// Whatever the operator types into the control panel and whatever the settings file holds, the
// panel stores a plain number and the picture control keeps drawing inside the screen. These
// tests type into the real panel, then drive a picture control on the same document through
// every test, the way the display window does, and render each picture into a back buffer.

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/TestPictureControl.h"
#include "pictures/GrayTestPicture.h"
#include "pictures/TestPicture.h"
#include "screens/PrimaryScreen.h"
#include "settings/SettingWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QtTest>

#include <memory>

namespace
{
// The panel, a picture control and a back buffer sharing one document, wired like the display
// window wires them. The panel reads the document once, when it is built, so a test fills the
// document first.
struct PanelRig
{
    ConfigDocument Document;
    std::unique_ptr<SettingWindow> Panel;
    std::unique_ptr<TestPictureControl> Control;
    QPixmap BackBuffer;
    TestPicture* Shown = nullptr;

    explicit PanelRig(const QMap<QString, QMap<QString, QString>>& pStored = {})
    {
        for (auto Section = pStored.cbegin(); Section != pStored.cend(); ++Section)
            for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
                Document.SetString(Section.key(), Key.key(), Key.value());
        Panel = std::make_unique<SettingWindow>(&Document, nullptr);
    }

    // The picture control and its six screen-sized pictures, only for the tests that draw.
    void AddControl()
    {
        Control = std::make_unique<TestPictureControl>(&Document);
        BackBuffer = QPixmap(PrimaryScreen::Width(), PrimaryScreen::Height());
        QObject::connect(Panel.get(), &SettingWindow::AutoTestStart, Control.get(),
                         &TestPictureControl::AutoTestStart);
        QObject::connect(Panel.get(), &SettingWindow::StaticTestStart, Control.get(),
                         &TestPictureControl::StaticTestStart);
        QObject::connect(Control.get(), &TestPictureControl::DrawTestPicture, Control.get(),
                         [this](TestPicture* pPicture) {
                             Shown = pPicture;
                             pPicture->RenderTo(&BackBuffer);
                         });
    }

    ~PanelRig()
    {
        // The panel writes into the document as it goes, so it goes before the document.
        Control.reset();
        Panel.reset();
    }

    QLineEdit* Edit(const QString& pName) const { return Panel->findChild<QLineEdit*>(pName); }
};

// Replaces the text of an edit the way an operator does: select all, erase, type. Characters
// outside ASCII (an input method's full-width digits) arrive as key events with text only.
void Retype(QLineEdit* pEdit, const QString& pText)
{
    QTest::keyClick(pEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pEdit, Qt::Key_Backspace);
    for (const QChar Character : pText)
    {
        if (Character.unicode() < 0x80)
        {
            QTest::keyClick(pEdit, Character.toLatin1());
            continue;
        }
        QKeyEvent Press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(Character));
        QCoreApplication::sendEvent(pEdit, &Press);
        QKeyEvent Release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(Character));
        QCoreApplication::sendEvent(pEdit, &Release);
    }
}

// A shown picture never reaches past the screen, and the back buffer keeps the screen's size.
QString PictureFault(const PanelRig& pRig, const char* pTest)
{
    const int Width = PrimaryScreen::Width();
    const int Height = PrimaryScreen::Height();
    if (pRig.Shown == nullptr)
        return QStringLiteral("%1: no picture shown").arg(QLatin1String(pTest));
    const TestPicture& Picture = *pRig.Shown;
    const QRect Area(Picture.GetOriginX(), Picture.GetOriginY(), Picture.GetTestAreaWidth(),
                     Picture.GetTestAreaHeight());
    if (Area.isEmpty() || !QRect(0, 0, Width, Height).contains(Area))
        return QStringLiteral("%1: test area (%2,%3 %4x%5) outside the %6x%7 screen")
            .arg(QLatin1String(pTest))
            .arg(Area.x())
            .arg(Area.y())
            .arg(Area.width())
            .arg(Area.height())
            .arg(Width)
            .arg(Height);
    if (pRig.BackBuffer.size() != QSize(Width, Height))
        return QStringLiteral("%1: back buffer is %2x%3")
            .arg(QLatin1String(pTest))
            .arg(pRig.BackBuffer.width())
            .arg(pRig.BackBuffer.height());
    return QString();
}

// Runs every test through the panel's own commands and lets the control tick: a repaint and a
// cached tick for the still pictures, a few colour changes of the grid, the start of the gray
// ramps. Returns what went wrong, or nothing.
QString RunEveryTest(PanelRig& pRig)
{
    struct StillTest
    {
        const char* Name;
        void (SettingWindow::*Command)();
    };
    const StillTest StillTests[] = {
        {"main", &SettingWindow::MainButtonEvent},
        {"gray", &SettingWindow::GrayTestButtonEvent},
        {"gradient", &SettingWindow::GradientTestButtonEvent},
        {"point", &SettingWindow::PointTestButtonEvent},
        {"module", &SettingWindow::ModuleTestButtonEvent},
    };
    for (const StillTest& Test : StillTests)
    {
        pRig.Shown = nullptr;
        (pRig.Panel.get()->*Test.Command)();
        pRig.Control->TimeOut();
        pRig.Control->TimeOut();
        const QString Fault = PictureFault(pRig, Test.Name);
        if (!Fault.isEmpty())
            return Fault;
    }

    pRig.Shown = nullptr;
    pRig.Panel->GridTestButtonEvent();
    // Each grid colour holds for three ticks: four ticks show a change of colour.
    for (int Tick = 0; Tick < 4; ++Tick)
        pRig.Control->TimeOut();
    QString Fault = PictureFault(pRig, "grid auto test");
    if (!Fault.isEmpty())
        return Fault;
    // Every line pattern once, as the operator picks them from the list: the slanting ones cost
    // the most with a fine spacing. The stored mode comes back afterwards.
    auto* const GridModes = pRig.Panel->findChild<QComboBox*>(QStringLiteral("GridModeCombo"));
    if (GridModes == nullptr)
        return QStringLiteral("no GridModeCombo");
    const int StoredMode = GridModes->currentIndex();
    for (int Mode = 0; Mode < GridModes->count(); ++Mode)
    {
        pRig.Shown = nullptr;
        GridModes->setCurrentIndex(Mode);
        pRig.Control->TimeOut();
        Fault = PictureFault(pRig, qPrintable(QStringLiteral("grid mode %1").arg(Mode)));
        if (!Fault.isEmpty())
            return Fault;
    }
    GridModes->setCurrentIndex(StoredMode);

    pRig.Shown = nullptr;
    pRig.Panel->GrayAutoTestStartButtonEvent();
    for (int Tick = 0; Tick < 2; ++Tick)
        pRig.Control->TimeOut();
    Fault = PictureFault(pRig, "gray auto test");
    if (!Fault.isEmpty())
        return Fault;
    pRig.Panel->GrayAutoTestEndButtonEvent();
    pRig.Control->TimeOut();
    return PictureFault(pRig, "gray after the auto test");
}

struct EditKey
{
    const char* Edit;
    const QString* Section;
    const QString* Key;
    bool IsShort; // the display setting edits hold at most five characters
};

const EditKey EditKeys[] = {
    {"OriginXEdit", &Sections::DisplaySetting, &Keys::OriginX, true},
    {"OriginYEdit", &Sections::DisplaySetting, &Keys::OriginY, true},
    {"AreaWidthEdit", &Sections::DisplaySetting, &Keys::TestAreaWidth, true},
    {"AreaHeightEdit", &Sections::DisplaySetting, &Keys::TestAreaHeight, true},
    {"LineSpaceEdit", &Sections::GridTest, &Keys::LineSpace, false},
    {"ModuleWidthEdit", &Sections::ModuleTest, &Keys::ModuleWidth, false},
    {"ModuleHeightEdit", &Sections::ModuleTest, &Keys::ModuleHeight, false},
};
} // namespace

class BadInputTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void TypedTextIsStoredAsItsNumber_data();
    void TypedTextIsStoredAsItsNumber();
    void TypedExtremesStillDraw_data();
    void TypedExtremesStillDraw();
    void ExtremeSettingsStillDraw_data();
    void ExtremeSettingsStillDraw();
    void OutOfRangeColoursAreClamped();
};

void BadInputTest::TypedTextIsStoredAsItsNumber_data()
{
    QTest::addColumn<QString>("EditName");
    QTest::addColumn<QString>("Section");
    QTest::addColumn<QString>("Key");
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<QString>("Stored");

    // What is typed, and what is stored from an edit that holds five characters and from one
    // without a limit: base 10, white space around the digits allowed, 0 for anything else.
    struct Typing
    {
        QString Typed;
        const char* StoredShort;
        const char* StoredLong;
    };
    const Typing Typings[] = {
        {QStringLiteral("abc"), "0", "0"},
        {QStringLiteral("12ab"), "0", "0"},
        {QStringLiteral("-"), "0", "0"},
        {QStringLiteral("+"), "0", "0"},
        {QStringLiteral("--5"), "0", "0"},
        {QString(), "0", "0"},
        {QStringLiteral("   "), "0", "0"},
        {QStringLiteral("1 2"), "0", "0"},
        {QStringLiteral(" 42 "), "42", "42"},
        {QStringLiteral("0x10"), "0", "0"},
        {QStringLiteral("1e3"), "0", "0"},
        {QStringLiteral("\uFF11\uFF12"), "0", "0"}, // full-width digits are not base-10 text
        {QStringLiteral("+77"), "77", "77"},
        {QStringLiteral("00042"), "42", "42"},
        {QStringLiteral("99999"), "99999", "99999"},
        {QStringLiteral("123456"), "12345", "123456"},
        {QStringLiteral("-9999"), "-9999", "-9999"},
        {QStringLiteral("-12345"), "-1234", "-12345"},
        {QStringLiteral("2147483647"), "21474", "2147483647"},
        {QStringLiteral("2147483648"), "21474", "0"},
        {QStringLiteral("-2147483648"), "-2147", "-2147483648"},
        {QStringLiteral("99999999999999999999"), "99999", "0"},
    };
    for (const EditKey& Edit : EditKeys)
        for (const Typing& Typing : Typings)
            QTest::addRow("%s '%s'", Edit.Edit, qPrintable(Typing.Typed))
                << QString::fromLatin1(Edit.Edit) << *Edit.Section << *Edit.Key << Typing.Typed
                << QString::fromLatin1(Edit.IsShort ? Typing.StoredShort : Typing.StoredLong);
}

void BadInputTest::TypedTextIsStoredAsItsNumber()
{
    QFETCH(QString, EditName);
    QFETCH(QString, Section);
    QFETCH(QString, Key);
    QFETCH(QString, Typed);
    QFETCH(QString, Stored);

    PanelRig Rig;
    QLineEdit* Edit = Rig.Edit(EditName);
    QVERIFY2(Edit != nullptr, qPrintable(EditName));
    Retype(Edit, Typed);

    QCOMPARE(Rig.Document.GetString(Section, Key, QStringLiteral("(missing)")), Stored);
}

void BadInputTest::TypedExtremesStillDraw_data()
{
    QTest::addColumn<QString>("EditName");
    QTest::addColumn<QString>("Section");
    QTest::addColumn<QString>("Key");
    QTest::addColumn<QString>("Typed");

    // The picture control only sees the stored numbers, so the typings that store the same
    // number need not be drawn again: the smallest and largest that each edit lets through,
    // zero, and small negative and one-pixel values.
    for (const EditKey& Edit : EditKeys)
    {
        const QStringList Typings =
            Edit.IsShort
                ? QStringList{QStringLiteral("-9999"), QStringLiteral("-1"), QStringLiteral("abc"),
                              QStringLiteral("1"), QStringLiteral("99999")}
                : QStringList{QStringLiteral("-2147483648"), QStringLiteral("-1"), QStringLiteral("abc"),
                              QStringLiteral("1"), QStringLiteral("2147483647")};
        for (const QString& Typed : Typings)
            QTest::addRow("%s '%s'", Edit.Edit, qPrintable(Typed))
                << QString::fromLatin1(Edit.Edit) << *Edit.Section << *Edit.Key << Typed;
    }
}

void BadInputTest::TypedExtremesStillDraw()
{
    QFETCH(QString, EditName);
    QFETCH(QString, Section);
    QFETCH(QString, Key);
    QFETCH(QString, Typed);

    PanelRig Rig;
    Rig.AddControl();
    QLineEdit* Edit = Rig.Edit(EditName);
    QVERIFY2(Edit != nullptr, qPrintable(EditName));
    Retype(Edit, Typed);
    const QString Stored = Rig.Document.GetString(Section, Key, QString());

    const QString Fault = RunEveryTest(Rig);
    QVERIFY2(Fault.isEmpty(), qPrintable(Fault));
    // The ticks read the document; they must not have turned the value into something else.
    QCOMPARE(Rig.Document.GetString(Section, Key, QString()), Stored);
}

void BadInputTest::ExtremeSettingsStillDraw_data()
{
    QTest::addColumn<QString>("Section");
    QTest::addColumn<QString>("Key");
    QTest::addColumn<QString>("Value");
    QTest::addColumn<QString>("Stored");

    const QString Width = QString::number(PrimaryScreen::Width());
    const QString Height = QString::number(PrimaryScreen::Height());
    // Values from a hand-edited file go through the panel's edits, which keep five characters.
    QTest::newRow("origin x far right") << Sections::DisplaySetting << Keys::OriginX << "99999"
                                        << "99999";
    QTest::newRow("origin x far left") << Sections::DisplaySetting << Keys::OriginX << "-9999"
                                       << "-9999";
    QTest::newRow("origin y far down") << Sections::DisplaySetting << Keys::OriginY << "99999"
                                       << "99999";
    QTest::newRow("origin y far up") << Sections::DisplaySetting << Keys::OriginY << "-9999"
                                     << "-9999";
    QTest::newRow("origin x one pixel from the edge")
        << Sections::DisplaySetting << Keys::OriginX << QString::number(PrimaryScreen::Width() - 1)
        << QString::number(PrimaryScreen::Width() - 1);
    QTest::newRow("origin x six digits") << Sections::DisplaySetting << Keys::OriginX << "123456"
                                         << "12345";
    QTest::newRow("origin x beyond int") << Sections::DisplaySetting << Keys::OriginX << "99999999999"
                                         << "0";
    QTest::newRow("area width negative") << Sections::DisplaySetting << Keys::TestAreaWidth << "-5"
                                         << "-5";
    QTest::newRow("area width huge") << Sections::DisplaySetting << Keys::TestAreaWidth << "99999"
                                     << "99999";
    QTest::newRow("area height negative") << Sections::DisplaySetting << Keys::TestAreaHeight << "-5"
                                          << "-5";
    QTest::newRow("area height huge") << Sections::DisplaySetting << Keys::TestAreaHeight << "99999"
                                      << "99999";
    QTest::newRow("area width not a number")
        << Sections::DisplaySetting << Keys::TestAreaWidth << "wide" << Width;
    QTest::newRow("area height not a number")
        << Sections::DisplaySetting << Keys::TestAreaHeight << "high" << Height;
    QTest::newRow("line space 1") << Sections::GridTest << Keys::LineSpace << "1"
                                  << "1";
    QTest::newRow("line space 0") << Sections::GridTest << Keys::LineSpace << "0"
                                  << "0";
    QTest::newRow("line space negative") << Sections::GridTest << Keys::LineSpace << "-7"
                                         << "-7";
    QTest::newRow("line space largest int") << Sections::GridTest << Keys::LineSpace << "2147483647"
                                            << "2147483647";
    QTest::newRow("module width 1") << Sections::ModuleTest << Keys::ModuleWidth << "1"
                                    << "1";
    QTest::newRow("module height 1") << Sections::ModuleTest << Keys::ModuleHeight << "1"
                                     << "1";
    QTest::newRow("module width negative") << Sections::ModuleTest << Keys::ModuleWidth << "-40"
                                           << "-40";
    QTest::newRow("module height huge") << Sections::ModuleTest << Keys::ModuleHeight << "99999"
                                        << "99999";
    // An unknown grid mode shows the first entry of the list, and is stored so.
    QTest::newRow("grid mode unknown") << Sections::GridTest << Keys::GridMode << "9"
                                       << "0";
    QTest::newRow("gradient colour unknown") << Sections::GradientTest << Keys::GradientColor << "-3"
                                             << "0";
    QTest::newRow("gray brightness too high") << Sections::GrayTest << Keys::GrayBright << "999"
                                              << "255";
    QTest::newRow("gray brightness negative") << Sections::GrayTest << Keys::GrayBright << "-1"
                                              << "0";
    QTest::newRow("test mode unknown") << Sections::GlobalSetting << Keys::TestMode << "42"
                                       << "42";
}

void BadInputTest::ExtremeSettingsStillDraw()
{
    QFETCH(QString, Section);
    QFETCH(QString, Key);
    QFETCH(QString, Value);
    QFETCH(QString, Stored);

    // Small modules exercise the fit of the labels too: the number display is on by default.
    PanelRig Rig({{Section, {{Key, Value}}}});
    Rig.AddControl();
    if (!Stored.isEmpty())
        QCOMPARE(Rig.Document.GetString(Section, Key, QStringLiteral("(missing)")), Stored);
    // An unknown stored test mode shows no picture until a page is chosen; the first tick may
    // show nothing, which is fine, but it must return.
    Rig.Control->TimeOut();
    const QString Fault = RunEveryTest(Rig);
    QVERIFY2(Fault.isEmpty(), qPrintable(Fault));
}

void BadInputTest::OutOfRangeColoursAreClamped()
{
    // A component outside 0 to 255 is clamped on its own; the other two keep their values, and
    // the pictures keep their last valid colour meanwhile.
    PanelRig Rig({{Sections::GrayTest,
                   {{Keys::GrayColor, QStringLiteral("6")},
                    {Keys::Red, QStringLiteral("-1")},
                    {Keys::Green, QStringLiteral("10")},
                    {Keys::Blue, QStringLiteral("20")}}},
                  {Sections::ModuleTest, {{Keys::Red, QStringLiteral("256")}}},
                  {Sections::GridTest,
                   {{Keys::Green1, QStringLiteral("-1")},
                    {Keys::Blue2, QStringLiteral("256")},
                    {Keys::Red3, QStringLiteral("300")}}}});
    Rig.AddControl();

    struct Stored
    {
        const QString* Section;
        const QString* Red;
        const QString* Green;
        const QString* Blue;
        QColor Expected;
    };
    const Stored Colours[] = {
        {&Sections::GrayTest, &Keys::Red, &Keys::Green, &Keys::Blue, QColor(0, 10, 20)},
        {&Sections::ModuleTest, &Keys::Red, &Keys::Green, &Keys::Blue, QColor(255, 0, 0)},
        {&Sections::GridTest, &Keys::Red1, &Keys::Green1, &Keys::Blue1, QColor(255, 0, 0)},
        {&Sections::GridTest, &Keys::Red2, &Keys::Green2, &Keys::Blue2, QColor(0, 255, 255)},
        {&Sections::GridTest, &Keys::Red3, &Keys::Green3, &Keys::Blue3, QColor(255, 0, 255)},
    };
    for (const Stored& Colour : Colours)
    {
        const QString Name = *Colour.Section + QLatin1Char('/') + *Colour.Red;
        QVERIFY2(Rig.Document.GetInt(*Colour.Section, *Colour.Red, -2) == Colour.Expected.red(),
                 qPrintable(Name));
        QVERIFY2(Rig.Document.GetInt(*Colour.Section, *Colour.Green, -2) == Colour.Expected.green(),
                 qPrintable(Name));
        QVERIFY2(Rig.Document.GetInt(*Colour.Section, *Colour.Blue, -2) == Colour.Expected.blue(),
                 qPrintable(Name));
    }

    // A bad component reaching the picture control leaves the picture in its last good colour.
    const QColor Good(10, 20, 30);
    Rig.Document.SetInt(Sections::GrayTest, Keys::Red, Good.red());
    Rig.Document.SetInt(Sections::GrayTest, Keys::Green, Good.green());
    Rig.Document.SetInt(Sections::GrayTest, Keys::Blue, Good.blue());
    Rig.Document.SetInt(Sections::GlobalSetting, Keys::TestMode, TestModes::Gray);
    Rig.Document.SetBool(Sections::GlobalSetting, Keys::IsAllFlash, true);
    Rig.Control->TimeOut();
    QCOMPARE(Rig.Control->GetGrayPicture()->GetColor(), Good);

    Rig.Document.SetInt(Sections::GrayTest, Keys::Red, 256);
    Rig.Document.SetBool(Sections::GlobalSetting, Keys::IsAllFlash, true);
    Rig.Control->TimeOut();
    QCOMPARE(Rig.Control->GetGrayPicture()->GetColor(), Good);
    QCOMPARE(Rig.BackBuffer.toImage().pixelColor(0, 0), Good);

    Rig.Document.SetInt(Sections::GridTest, Keys::Red1, -1);
    Rig.Document.SetInt(Sections::GlobalSetting, Keys::TestMode, TestModes::Grid);
    Rig.Control->AutoTestStart();
    for (int Tick = 0; Tick < 4; ++Tick)
        Rig.Control->TimeOut();
    const QString Fault = PictureFault(Rig, "grid with a bad colour");
    QVERIFY2(Fault.isEmpty(), qPrintable(Fault));
}

QTEST_MAIN(BadInputTest)
#include "tst_badinput.moc"
