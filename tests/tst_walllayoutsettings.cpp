// The wall layout's six settings: how the picture control hands them to the module picture, how
// the panel's page shows and stores them, its size presets and its texts in both languages.

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "config/SettingsTable.h"
#include "control/TestPictureControl.h"
#include "pictures/ModuleTestPicture.h"
#include "settings/SettingWindow.h"
#include "settings/WallLayoutPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace
{
// The stored texts of the six keys, in the order of the table.
struct Stored
{
    // A null text stands for a key missing from the settings file, while an empty text would be a
    // stored value. The rows below write {} for null.
    QString NumberingMode;
    QString IsColumnOrder;
    QString IsSerpentine;
    QString ModulesPerPort;
    QString IsPathDisplay;
    QString IsOrientationMark;
};
} // namespace
// The macro specialises a Qt template, which has to happen at global scope, so the unnamed
// namespace is closed before it and opened again after. It lets a Stored travel through a test
// data column and QFETCH.
Q_DECLARE_METATYPE(Stored)
namespace
{

// Writes the raw texts as they are, without checking them, so that a row can hold values the page
// itself would never save. A null field leaves its key out of the document.
void Store(ConfigDocument& pConfig, const Stored& pStored)
{
    const QList<QPair<QString, QString>> Pairs = {
        {Keys::NumberingMode, pStored.NumberingMode}, {Keys::IsColumnOrder, pStored.IsColumnOrder},
        {Keys::IsSerpentine, pStored.IsSerpentine},   {Keys::ModulesPerPort, pStored.ModulesPerPort},
        {Keys::IsPathDisplay, pStored.IsPathDisplay}, {Keys::IsOrientationMark, pStored.IsOrientationMark}};
    // The test is for null and not for empty: Stored{} writes no key at all, which is the
    // "missing" row.
    for (const auto& [Key, Text] : Pairs)
        if (!Text.isNull())
            pConfig.SetString(Sections::ModuleTest, Key, Text);
}

// The six values as "mode,column,serpentine,per port,path,mark".
QString Summary(int pMode, bool pColumn, bool pSerpentine, int pPerPort, bool pPath, bool pMark)
{
    // The booleans become 0 or 1, so (1, true, true, 20, true, true) gives "1,1,1,20,1,1". One
    // string for all six lets a single QCOMPARE show every value when one of them differs.
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(pMode)
        .arg(int(pColumn))
        .arg(int(pSerpentine))
        .arg(pPerPort)
        .arg(int(pPath))
        .arg(int(pMark));
}

// Reads the six keys back from the document in the order of Summary, so the result can be compared
// directly with the expected text and with ShownSummary.
QString SavedSummary(const ConfigDocument& pConfig)
{
    // The fallbacks are deliberately not the defaults, which are 0 and false. A key that was never
    // saved reads as -1 or true and fails the comparison instead of passing for a default.
    return Summary(pConfig.GetInt(Sections::ModuleTest, Keys::NumberingMode, -1),
                   pConfig.GetBool(Sections::ModuleTest, Keys::IsColumnOrder, true),
                   pConfig.GetBool(Sections::ModuleTest, Keys::IsSerpentine, true),
                   pConfig.GetInt(Sections::ModuleTest, Keys::ModulesPerPort, -1),
                   pConfig.GetBool(Sections::ModuleTest, Keys::IsPathDisplay, true),
                   pConfig.GetBool(Sections::ModuleTest, Keys::IsOrientationMark, true));
}

// Looks a widget up by type and object name among all descendants of the panel. A missing one ends
// the whole test program through qFatal, so callers use the result without a null check.
template <typename T> T* Find(const QWidget& pPanel, const char* pName)
{
    T* Widget = pPanel.findChild<T*>(QLatin1String(pName));
    if (Widget == nullptr)
        qFatal("no widget %s", pName);
    return Widget;
}

// The same six values as the page's widgets show them, to be held against what the document and
// the picture have.
QString ShownSummary(const QWidget& pPanel)
{
    // The numbering mode is the index in its combo box. The order of the path is a boolean in the
    // document but a combo box here, where index 1, column by column, means true.
    return Summary(Find<QComboBox>(pPanel, "NumberingCombo")->currentIndex(),
                   Find<QComboBox>(pPanel, "PathOrderCombo")->currentIndex() == 1,
                   Find<QCheckBox>(pPanel, "SerpentineCheck")->isChecked(),
                   Find<QSpinBox>(pPanel, "ModulesPerPortSpinBox")->value(),
                   Find<QCheckBox>(pPanel, "PathDisplayCheck")->isChecked(),
                   Find<QCheckBox>(pPanel, "OrientationMarkCheck")->isChecked());
}
} // namespace

// Each function builds its own document and panel, so no setting carries over from one test or
// data row to the next. Qt Test pairs a function with the one of the same name ending in _data and
// runs it once per row.
class WallLayoutSettingsTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // Stored values as the settings file may hold them, and what the module picture, the panel
    // and the next save make of them: values out of range fall back to the defaults.
    void StoredValues_data()
    {
        QTest::addColumn<Stored>("Values");
        QTest::addColumn<QString>("Expected");
        const QString Defaults = Summary(0, false, false, 0, false, false);
        QTest::newRow("missing") << Stored{} << Defaults;
        QTest::newRow("all on") << Stored{"1", "TRUE", "TRUE", "20", "TRUE", "TRUE"}
                                << Summary(1, true, true, 20, true, true);
        // 65535 is the largest count that is kept; the row with 65536 below marks the other side
        // of the limit.
        QTest::newRow("column-row, ports of 65535") << Stored{"0", "FALSE", "TRUE", "65535", "FALSE", "TRUE"}
                                                    << Summary(0, false, true, 65535, false, true);
        // Each key falls back by itself: the mode 2 becomes 0, but the valid 4 modules per port
        // beside it stay.
        QTest::newRow("numbering 2") << Stored{"2", {}, {}, "4", {}, {}}
                                     << Summary(0, false, false, 4, false, false);
        QTest::newRow("numbering -1") << Stored{"-1", {}, {}, {}, {}, {}} << Defaults;
        QTest::newRow("numbering text") << Stored{"sequential", {}, {}, {}, {}, {}} << Defaults;
        // A negative count becomes 0 and is not turned positive, and the valid mode 1 is kept.
        QTest::newRow("ports negative")
            << Stored{"1", {}, {}, "-20", {}, {}} << Summary(1, false, false, 0, false, false);
        // One past the limit gives the default 0, not the nearest allowed value 65535.
        QTest::newRow("ports too many") << Stored{{}, {}, {}, "65536", {}, {}} << Defaults;
        // This number does not fit a 32-bit int, whose largest value is 2147483647, and must end
        // as the default too.
        QTest::newRow("ports beyond int") << Stored{{}, {}, {}, "99999999999", {}, {}} << Defaults;
        // Words and digits that other programs may read as true count as no boolean here, so even
        // "yes", "1" and "on" give false.
        QTest::newRow("booleans not booleans") << Stored{{}, "yes", "1", {}, "on", "maybe"} << Defaults;
    }

    // Feeds the same texts to two separate documents, one for the picture control and one for the
    // panel. The panel writes corrected values back, so with a shared document the control might
    // no longer meet the raw ones.
    void StoredValues()
    {
        QFETCH(Stored, Values);
        QFETCH(QString, Expected);

        // The picture control, at its next tick on the module test.
        ConfigDocument Config;
        Config.SetInt(Sections::GlobalSetting, Keys::TestMode, TestModes::Module);
        Store(Config, Values);
        TestPictureControl Control(&Config);
        // The tick is called directly, so the test needs no event loop and no waiting.
        Control.TimeOut();
        const ModuleTestPicture* Picture = Control.GetModulePicture();
        QCOMPARE(Summary(Picture->GetNumberingMode(), Picture->GetColumnOrder(), Picture->GetSerpentine(),
                         Picture->GetModulesPerPort(), Picture->GetPathDisplay(),
                         Picture->GetOrientationMark()),
                 Expected);

        // The panel shows them and saves them back, in range.
        ConfigDocument PanelConfig;
        Store(PanelConfig, Values);
        {
            // The inner block ends the panel's life before the last comparison, and the document
            // outlives the panel that points to it.
            SettingWindow Panel(&PanelConfig, nullptr);
            QCOMPARE(ShownSummary(Panel), Expected);
            // Nothing has been clicked or typed yet: building the panel is enough to put the
            // corrected values into the document.
            QCOMPARE(SavedSummary(PanelConfig), Expected);
        }
        // Compared again once the panel is destroyed, so that its closing down cannot bring back
        // or change a value unnoticed.
        QCOMPARE(SavedSummary(PanelConfig), Expected);
        // Whatever was saved, the table that tools from outside check against accepts it.
        for (const QString& Key : {Keys::NumberingMode, Keys::IsColumnOrder, Keys::IsSerpentine,
                                   Keys::ModulesPerPort, Keys::IsPathDisplay, Keys::IsOrientationMark})
        {
            // The table is searched by the full name, section and key joined by a slash.
            const SettingEntry* Entry = SettingsTable::Find(Sections::ModuleTest + QLatin1Char('/') + Key);
            QVERIFY(Entry != nullptr);
            QVERIFY(SettingsTable::Accepts(
                *Entry, PanelConfig.GetString(Sections::ModuleTest, Key, QString()), nullptr));
        }
    }

    // Changing a value on the page reaches the document at once; the picture control takes it
    // from there.
    void PageChangesSave()
    {
        // An empty document, so the page starts from the defaults. The clicks below rely on this:
        // click() toggles, and a box ends up on only because it was off.
        ConfigDocument Config;
        SettingWindow Panel(&Config, nullptr);
        Find<QComboBox>(Panel, "NumberingCombo")->setCurrentIndex(1);
        Find<QComboBox>(Panel, "PathOrderCombo")->setCurrentIndex(1);
        Find<QCheckBox>(Panel, "SerpentineCheck")->click();
        Find<QSpinBox>(Panel, "ModulesPerPortSpinBox")->setValue(24);
        Find<QCheckBox>(Panel, "PathDisplayCheck")->click();
        Find<QCheckBox>(Panel, "OrientationMarkCheck")->click();
        QCOMPARE(SavedSummary(Config), Summary(1, true, true, 24, true, true));
        // No line here sets this key, and the fallback is false, so it passes only if working on
        // the page has stored it as true.
        QVERIFY(Config.GetBool(Sections::GlobalSetting, Keys::IsAllFlash, false));
    }

    // The page's button shows the module test with the page beside it.
    void ButtonStartsModuleTest()
    {
        ConfigDocument Config;
        SettingWindow Panel(&Config, nullptr);
        // The spy has to exist before the click, as it counts only signals sent after it was made.
        QSignalSpy Static(&Panel, &SettingWindow::StaticTestStart);
        Find<QPushButton>(Panel, "WallLayoutButton")->click();
        QCOMPARE(Static.count(), 1);
        QCOMPARE(Panel.GetTestMode(), TestModes::Module);
        QCOMPARE(Config.GetInt(Sections::GlobalSetting, Keys::TestMode, -1), TestModes::Module);
        // The panel is never shown, so isVisible() would be false for every page. isHidden() tells
        // whether the page itself was hidden, whatever its parent's state.
        QVERIFY(!Find<QGroupBox>(Panel, "WallLayoutPage")->isHidden());
        QVERIFY(Find<QGroupBox>(Panel, "ModulePage")->isHidden());
        // And the other pages' buttons hide it again.
        Find<QPushButton>(Panel, "ModuleTestButton")->click();
        QVERIFY(Find<QGroupBox>(Panel, "WallLayoutPage")->isHidden());
        QVERIFY(!Find<QGroupBox>(Panel, "ModulePage")->isHidden());
    }

    // A preset fills in the module size; a size typed on the module page picks its preset, or
    // "Custom" when there is none.
    void Presets()
    {
        ConfigDocument Config;
        SettingWindow Panel(&Config, nullptr);
        auto* Combo = Find<QComboBox>(Panel, "PresetCombo");
        auto* Width = Find<QLineEdit>(Panel, "ModuleWidthEdit");
        auto* Height = Find<QLineEdit>(Panel, "ModuleHeightEdit");
        QCOMPARE(Combo->currentIndex(), 0); // 40 x 30 is no common size
        // One item more than there are presets, for "Custom" at index 0. The loop therefore starts
        // at 1.
        QCOMPARE(Combo->count(), WallLayoutPage::Presets().size() + 1);
        for (int Index = 1; Index < Combo->count(); ++Index)
        {
            const QString Item = Combo->itemText(Index);
            Combo->setCurrentIndex(Index);
            // setCurrentIndex() does not send activated, which Qt keeps for a choice made by the
            // user, so the test sends it itself.
            Q_EMIT Combo->activated(Index);
            QCOMPARE(Width->text() + QStringLiteral(" x ") + Height->text(), Item);
            QCOMPARE(Config.GetInt(Sections::ModuleTest, Keys::ModuleWidth, -1), Width->text().toInt());
            QCOMPARE(Config.GetInt(Sections::ModuleTest, Keys::ModuleHeight, -1), Height->text().toInt());
            // Filling in the size also makes the page look for a matching preset, and that must
            // end on the one just chosen.
            QCOMPARE(Combo->currentIndex(), Index);
        }
        // The fields change one after the other, so only the size after both counts: 64 and 32
        // select their preset, then 33 has none and leads back to index 0.
        Width->setText(QStringLiteral("64"));
        Height->setText(QStringLiteral("32"));
        QCOMPARE(Combo->currentText(), QStringLiteral("64 x 32"));
        Height->setText(QStringLiteral("33"));
        QCOMPARE(Combo->currentIndex(), 0);
        // The common sizes the list must offer.
        for (const char* Size : {"32 x 16", "64 x 32", "128 x 64", "160 x 80", "128 x 128", "192 x 192",
                                 "256 x 128", "320 x 160"})
            QVERIFY2(Combo->findText(QLatin1String(Size)) > 0, Size);
    }

    // The page's texts in both languages.
    void Texts_data()
    {
        // Holds the object name of a widget, or for a combo box item the name, a colon and the
        // item's index.
        QTest::addColumn<QString>("Widget");
        QTest::addColumn<QString>("English");
        QTest::addColumn<QString>("Chinese");
        QTest::newRow("button") << "WallLayoutButton"
                                << "Wall Layout"
                                << "屏体布局";
        // text() returns a label's rich text with its markup, so the row has to hold the tags as
        // well.
        QTest::newRow("title") << "WallTitleLabel"
                               << "<font size = '10' color='#FFFFFF'><b>Wall Layout</b></font>"
                               << "<font size = '10' color='#FFFFFF'><b>屏体布局</b></font>";
        QTest::newRow("preset") << "PresetLabel"
                                << "Size Preset:"
                                << "尺寸预设：";
        QTest::newRow("numbering") << "NumberingLabel"
                                   << "Numbering:"
                                   << "编号方式：";
        QTest::newRow("path order") << "PathOrderLabel"
                                    << "Data Path:"
                                    << "数据走线：";
        QTest::newRow("serpentine") << "SerpentineCheck"
                                    << "Serpentine"
                                    << "蛇形";
        QTest::newRow("ports") << "ModulesPerPortLabel"
                               << "Modules per Port:"
                               << "每网口模组数：";
        QTest::newRow("path") << "PathDisplayCheck"
                              << "Show Data Path"
                              << "显示走线";
        QTest::newRow("mark") << "OrientationMarkCheck"
                              << "Orientation Mark"
                              << "方向标记";
        QTest::newRow("custom") << "PresetCombo:0"
                                << "Custom"
                                << "自定义";
        QTest::newRow("column-row") << "NumberingCombo:0"
                                    << "Column-Row"
                                    << "列-行";
        QTest::newRow("sequential") << "NumberingCombo:1"
                                    << "Sequential"
                                    << "顺序编号";
        QTest::newRow("rows") << "PathOrderCombo:0"
                              << "Row by Row"
                              << "逐行";
        QTest::newRow("columns") << "PathOrderCombo:1"
                                 << "Column by Column"
                                 << "逐列";
        // This is the text a QSpinBox shows in place of the number when it stands at its minimum.
        QTest::newRow("ports off") << "ModulesPerPortSpinBox"
                                   << "Off"
                                   << "关";
    }

    void Texts()
    {
        QFETCH(QString, Widget);
        QFETCH(QString, English);
        QFETCH(QString, Chinese);
        // 31 is the stored language number for the English texts and 25 the one for the Chinese.
        for (const auto& [Language, Text] :
             {std::pair<int, QString>{31, English}, std::pair<int, QString>{25, Chinese}})
        {
            ConfigDocument Config;
            // The language is stored before the panel is built, and each language gets a new
            // panel, so this covers the texts a panel starts with and not a change while it is
            // open.
            Config.SetInt(Sections::GlobalSetting, Keys::Language, Language);
            SettingWindow Panel(&Config, nullptr);
            // Where the text is read depends on the widget: "NumberingCombo:1" is split into the
            // combo box name and item 1, and other names are tried as spin box, label and button
            // in turn. A name that fits none of these three leaves the text empty, and the
            // comparison fails.
            QString Shown;
            if (Widget.contains(QLatin1Char(':')))
                Shown = Panel.findChild<QComboBox*>(Widget.section(':', 0, 0))
                            ->itemText(Widget.section(':', 1).toInt());
            else if (auto* Spin = Panel.findChild<QSpinBox*>(Widget))
                Shown = Spin->specialValueText();
            else if (auto* Label = Panel.findChild<QLabel*>(Widget))
                Shown = Label->text();
            else if (auto* Button = Panel.findChild<QAbstractButton*>(Widget))
                Shown = Button->text();
            QCOMPARE(Shown, Text);
        }
    }
};

QTEST_MAIN(WallLayoutSettingsTest)
#include "tst_walllayoutsettings.moc"
