#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "config/SettingsTable.h"
#include "control/AgingProgram.h"
#include "control/TestModeTable.h"
#include "control/TestPictureControl.h"
#include "pictures/TestPicture.h"

#include <QTest>

#include <typeinfo>

using namespace Qt::Literals::StringLiterals;

// The table of test modes against what it must agree with: the catalogue's choice of modes, and
// the picture control that keeps one picture per row, of which only the one shown holds pixels.
class TestModeTableTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void catalogueHasTheTableModes();
    void rows_data();
    void rows();
    void onlyTheShownPictureHoldsPixels();
};

namespace
{
// The modes that may be stored; the patch of a measurement session is shown, never stored.
QList<int> TableModes()
{
    QList<int> Modes;
    for (const TestModeRow& Row : TestModeTable::Rows())
    {
        if (Row.IsStored)
            Modes.append(Row.Mode);
    }
    return Modes;
}
} // namespace

void TestModeTableTest::catalogueHasTheTableModes()
{
    // A row without its number in the catalogue (or the other way round) would be a mode the
    // command line offers but the settings refuse, or one stored that shows nothing.
    const SettingEntry* TestMode = SettingsTable::Find(u"GlobalSetting/TestMode"_s);
    QVERIFY(TestMode != nullptr);
    QCOMPARE(TestMode->Values, TableModes());
    const SettingEntry* StepMode = SettingsTable::Find(u"AgingTest/Mode1"_s);
    QVERIFY(StepMode != nullptr);
    QCOMPARE(StepMode->Values, TableModes() << TestModes::AgingSolidColor);
    for (int Mode = -1; Mode <= TestModes::AgingSolidColor + 1; ++Mode)
        QCOMPARE(AgingProgram::IsValidMode(Mode), StepMode->Values.contains(Mode));
    QVERIFY(TestModeTable::Find(TestModes::Patch) != nullptr);
    QVERIFY(!TestMode->Values.contains(TestModes::Patch));
}

void TestModeTableTest::rows_data()
{
    QTest::addColumn<int>("mode");
    for (const TestModeRow& Row : TestModeTable::Rows())
        QTest::newRow(qPrintable(Row.Name)) << Row.Mode;
}

void TestModeTableTest::rows()
{
    QFETCH(int, mode);
    const TestModeRow* Row = TestModeTable::Find(mode);
    QVERIFY(Row != nullptr);
    QCOMPARE(TestModeTable::FindName(Row->Name), Row);
    QVERIFY(mode < TestModeTable::ModeLimit());

    const std::unique_ptr<TestPicture> Made = Row->Create(64, 48);
    QCOMPARE(Made->GetWidth(), 64);
    QCOMPARE(Made->GetHeight(), 48);
    QCOMPARE(Made->GetBackgroundColor(), QColor(Qt::black));
    QVERIFY(!Made->HasCache());

    // The control's picture of the mode is the row's kind, and the one the still test sets up.
    ConfigDocument Config;
    TestPictureControl Control(&Config);
    TestPicture* Held = Control.GetPicture(mode);
    QVERIFY(Held != nullptr);
    QCOMPARE(typeid(*Held).name(), typeid(*Made).name());
    QCOMPARE(Control.ConfigurePicture(mode), Held);
}

void TestModeTableTest::onlyTheShownPictureHoldsPixels()
{
    ConfigDocument Config;
    TestPictureControl Control(&Config);
    for (int Mode = -1; Mode <= TestModeTable::ModeLimit(); ++Mode)
        QCOMPARE(Control.GetPicture(Mode) != nullptr, TestModeTable::Find(Mode) != nullptr);
    const auto Holders = [&] {
        QList<int> Modes;
        for (const TestModeRow& Row : TestModeTable::Rows())
        {
            if (Control.GetPicture(Row.Mode)->HasCache())
                Modes.append(Row.Mode);
        }
        return Modes;
    };
    QCOMPARE(Holders(), QList<int>());
    Control.ConfigurePicture(TestModes::Checker)->RefreshCache();
    QCOMPARE(Holders(), QList<int>{TestModes::Checker});
    Control.ConfigurePicture(TestModes::Gray)->RefreshCache();
    QCOMPARE(Holders(), QList<int>{TestModes::Gray});
    // Pictures made anew at another size start without pixels as well.
    Control.ResizePictures();
    QCOMPARE(Holders(), QList<int>());
}

QTEST_MAIN(TestModeTableTest)
#include "tst_testmodetable.moc"
