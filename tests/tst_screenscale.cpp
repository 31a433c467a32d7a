/*
 * Checks the verdict on whether one pattern pixel is one screen pixel, from the bare calculation
 * up to the label on the settings page. Table rows feed a geometry, a ratio and hand-built
 * compositor outputs into ScreenScale::Assess, and ScreenScale::Warning turns the report into
 * text. The cases on environment variables change the process itself, so they put an
 * EnvironmentGuard on the stack before their first change. The last case hands made-up reports to
 * a SettingWindow and compares the page's picture before and after.
 */
#include "config/ConfigDocument.h"
#include "config/Language.h"
#include "config/SettingsCatalogue.h"
#include "screens/PixelScaling.h"
#include "screens/ScreenScale.h"
#include "settings/SettingWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <vector>

// addColumn and QFETCH carry the vector by its meta type. The macro has to stand outside any
// namespace and ahead of the first use.
Q_DECLARE_METATYPE(std::vector<CompositorOutput>)

namespace
{
// pMode counts the screen's own pixels, while the geometry in the tables is in the toolkit's
// logical ones. It is given before turning, so a turned output has width and height swapped
// against its geometry.
CompositorOutput Output(const QString& pName, QPoint pPosition, QSize pMode, int pScale = 1,
                        bool pIsTurned = false)
{
    CompositorOutput Result;
    Result.Name = pName;
    Result.Position = pPosition;
    Result.Mode = pMode;
    Result.Scale = pScale;
    Result.IsTurned = pIsTurned;
    return Result;
}

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvironmentGuard
{
  public:
    // Only records the present values; the test makes its changes afterwards. A guard built after
    // the first change would put the changed value back.
    explicit EnvironmentGuard(const QList<QByteArray>& pNames)
    {
        for (const QByteArray& Name : pNames)
            Saved.append({Name, qgetenv(Name.constData()), qEnvironmentVariableIsSet(Name.constData())});
    }
    // Runs also when a failed QCOMPARE leaves the test early, so one failing row does not spoil
    // the next.
    ~EnvironmentGuard()
    {
        for (const Entry& Item : Saved)
        {
            if (Item.IsSet)
                qputenv(Item.Name.constData(), Item.Value);
            else
                qunsetenv(Item.Name.constData());
        }
    }

  private:
    struct Entry
    {
        QByteArray Name;
        QByteArray Value;
        // Needed besides Value, since qgetenv gives an empty array both for an unset variable and
        // for one set to nothing.
        bool IsSet;
    };
    QList<Entry> Saved;
};

// The full sentence for HDMI-1 at factor 1.5, shared by the text test and the page test.
const QString Warning15 = QStringLiteral(
    "Screen HDMI-1 is scaled by 1.5: pattern pixels are not LED pixels. Set this screen's scale to 100 %.");
} // namespace

// When one pattern pixel is one pixel of the screen, and how the operator is told when it is not.
class ScreenScaleTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // A row is exact when geometry times ratio gives the output's mode. Otherwise the factor is
    // mode over geometry, not mode over buffer: 1280 * 2 = 2560 drawn for 1920 shown is not exact,
    // and the operator is told 1920 / 1280 = 1.5.
    void Assess_data()
    {
        QTest::addColumn<QRect>("Geometry");
        QTest::addColumn<double>("Ratio");
        QTest::addColumn<std::vector<CompositorOutput>>("Outputs");
        QTest::addColumn<bool>("IsCompositorScaling");
        QTest::addColumn<bool>("IsExact");
        QTest::addColumn<double>("Factor");

        const QRect Full(0, 0, 1920, 1080);
        const std::vector<CompositorOutput> Native = {Output("HDMI-1", {0, 0}, {1920, 1080})};
        QTest::newRow("x11 session, no compositor")
            << Full << 1.0 << std::vector<CompositorOutput>() << false << true << 1.0;
        QTest::newRow("wayland scale 1") << Full << 1.0 << Native << true << true << 1.0;
        QTest::newRow("wayland scale 2") << QRect(0, 0, 960, 540) << 2.0 << Native << true << true << 1.0;
        QTest::newRow("wayland scale 3") << QRect(0, 0, 640, 360) << 3.0 << Native << true << true << 1.0;
        // Qt 6.4 draws at the next whole ratio and the compositor shrinks the buffer.
        QTest::newRow("wayland scale 1.5") << QRect(0, 0, 1280, 720) << 2.0 << Native << true << false << 1.5;
        // 1536 * 2 = 3072 does not fit 1920, and 1920 / 1536 = 1.25.
        QTest::newRow("wayland scale 1.25")
            << QRect(0, 0, 1536, 864) << 2.0 << Native << true << false << 1.25;
        // A whole factor is no excuse: only 960 pixels are drawn for 1920, so each covers two.
        QTest::newRow("wayland, buffer not scaled by the toolkit")
            << QRect(0, 0, 960, 540) << 1.0 << Native << true << false << 2.0;
        // With no outputs to compare, the ratio itself decides: 1.5 is not whole and becomes the
        // factor.
        QTest::newRow("fractional ratio from the toolkit")
            << QRect(0, 0, 1280, 720) << 1.5 << std::vector<CompositorOutput>() << true << false << 1.5;
        QTest::newRow("xwayland, native") << Full << 1.0 << Native << false << true << 1.0;
        // The mismatch counts even with IsCompositorScaling false: the mode is twice the geometry
        // at ratio 1.
        QTest::newRow("xwayland, scaled by the compositor")
            << QRect(0, 0, 960, 540) << 1.0 << Native << false << false << 2.0;
        // Unturned, 1080x1920 would not match the 1920x1080 geometry; pIsTurned swaps the sides
        // first.
        QTest::newRow("turned output")
            << Full << 1.0 << std::vector<CompositorOutput>{Output("HDMI-1", {0, 0}, {1080, 1920}, 1, true)}
            << true << true << 1.0;
        // Compositors before wl_output version 4 give no names: matched by position.
        QTest::newRow("unnamed, matched by position")
            << QRect(1920, 0, 1280, 720) << 2.0
            << std::vector<CompositorOutput>{Output("", {0, 0}, {1920, 1080}),
                                             Output("", {1920, 0}, {1920, 1080})}
            << true << false << 1.5;
        // Measured under sway at scale 2: XWayland calls the output XWAYLAND0 and makes it 960x540.
        QTest::newRow("xwayland names its screens")
            << QRect(0, 0, 960, 540) << 1.0
            << std::vector<CompositorOutput>{Output("HEADLESS-1", {0, 0}, {1920, 1080}),
                                             Output("HEADLESS-2", {960, 0}, {1280, 1024})}
            << false << false << 2.0;
        // Neither name nor position fits HDMI-1, so DP-2's mode must not be used: 1920 / 1280
        // would give a false 1.5. The whole ratio 2 alone then counts as exact.
        QTest::newRow("another output elsewhere")
            << QRect(0, 0, 1280, 720) << 2.0
            << std::vector<CompositorOutput>{Output("DP-2", {1920, 0}, {1920, 1080})} << true << true << 1.0;
    }

    void Assess()
    {
        QFETCH(QRect, Geometry);
        QFETCH(double, Ratio);
        QFETCH(std::vector<CompositorOutput>, Outputs);
        QFETCH(bool, IsCompositorScaling);
        QFETCH(bool, IsExact);
        QFETCH(double, Factor);
        const ScreenScale::Report Report =
            ScreenScale::Assess(QStringLiteral("HDMI-1"), Geometry, Ratio, Outputs, IsCompositorScaling);
        QCOMPARE(Report.ScreenName, QStringLiteral("HDMI-1"));
        QCOMPARE(Report.IsExact, IsExact);
        // QCOMPARE allows doubles a small relative error, so a factor got by division need not
        // match to the last bit.
        QCOMPARE(Report.Factor, Factor);
        QCOMPARE(ScreenScale::Warning(Report).isEmpty(), IsExact);
    }

    void WarningTexts()
    {
        ScreenScale::Report Report;
        Report.ScreenName = QStringLiteral("HDMI-1");
        // A fresh report counts as exact with no ignored variables, which is the one state without
        // any text.
        QCOMPARE(ScreenScale::Warning(Report), QString());
        Report.IsExact = false;
        Report.Factor = 1.5;
        QCOMPARE(ScreenScale::Warning(Report), Warning15);
        // The factor is shown with at most two decimals and without trailing zeros: 1.3333333
        // becomes 1.33, and 2.0 below becomes 2.
        Report.Factor = 1.3333333;
        QVERIFY(ScreenScale::Warning(Report).startsWith(QStringLiteral("Screen HDMI-1 is scaled by 1.33: ")));
        Report.Factor = 2.0;
        QVERIFY(ScreenScale::Warning(Report).startsWith(QStringLiteral("Screen HDMI-1 is scaled by 2: ")));
        // Factor is still 2.0 here, yet the text does not mention it: IsExact decides. Ignored
        // variables are told even on an exact screen.
        Report.IsExact = true;
        Report.IgnoredVariables = QStringList{QStringLiteral("QT_SCALE_FACTOR=2")};
        QCOMPARE(ScreenScale::Warning(Report),
                 QStringLiteral("Scaling set outside Lumicheck is ignored: QT_SCALE_FACTOR=2."));
    }

    void VariablesFromOutside_data()
    {
        QTest::addColumn<QByteArray>("Name");
        QTest::addColumn<QByteArray>("Value");
        QTest::addColumn<QStringList>("Found");
        QTest::newRow("factor 2") << QByteArray("QT_SCALE_FACTOR") << QByteArray("2")
                                  << QStringList{QStringLiteral("QT_SCALE_FACTOR=2")};
        QTest::newRow("factor 1 scales nothing")
            << QByteArray("QT_SCALE_FACTOR") << QByteArray("1") << QStringList();
        // One screen with a factor other than 1 is enough, and the value is quoted whole, DP-1=1
        // included.
        QTest::newRow("per screen") << QByteArray("QT_SCREEN_SCALE_FACTORS") << QByteArray("HDMI-1=2;DP-1=1")
                                    << QStringList{QStringLiteral("QT_SCREEN_SCALE_FACTORS=HDMI-1=2;DP-1=1")};
        // The switch carries no factor of its own, so it is not reported, though
        // DisablePixelScaling() overwrites it.
        QTest::newRow("switch only") << QByteArray("QT_ENABLE_HIGHDPI_SCALING") << QByteArray("1")
                                     << QStringList();
        QTest::newRow("empty") << QByteArray("QT_DEVICE_PIXEL_RATIO") << QByteArray("") << QStringList();
    }

    void VariablesFromOutside()
    {
        QFETCH(QByteArray, Name);
        QFETCH(QByteArray, Value);
        QFETCH(QStringList, Found);
        // In the "switch only" row the same name is saved twice. Both copies are taken before any
        // change, so restoring twice gives the same value.
        EnvironmentGuard Guard({Name, "QT_ENABLE_HIGHDPI_SCALING"});
        qputenv(Name.constData(), Value);
        DisablePixelScaling();
        QCOMPARE(ScalingVariablesFromOutside(), Found);
        QCOMPARE(qgetenv("QT_ENABLE_HIGHDPI_SCALING"), QByteArray("0"));
        // The switch is the one variable that must stay set, to 0; a scaling variable has to be
        // gone.
        if (Name != "QT_ENABLE_HIGHDPI_SCALING")
            QVERIFY(!qEnvironmentVariableIsSet(Name.constData()));
        // A second call looks at the environment the first one left, and its findings replace the
        // earlier ones instead of adding to them.
        DisablePixelScaling();
        QCOMPARE(ScalingVariablesFromOutside(), QStringList());
    }

    void ChoosePlatform_data()
    {
        QTest::addColumn<QByteArray>("Platform");
        QTest::addColumn<QByteArray>("Wayland");
        QTest::addColumn<QByteArray>("X11");
        QTest::addColumn<QByteArray>("Chosen");
        // Qt tries the platforms of such a list in order, so xcb is the fallback when the wayland
        // plugin cannot start.
        QTest::newRow("wayland session")
            << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray("wayland;xcb");
        QTest::newRow("wayland session with xwayland")
            << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland;xcb");
        QTest::newRow("x11 session") << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray("xcb");
        QTest::newRow("asked for explicitly")
            << QByteArray("xcb") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("xcb");
        QTest::newRow("no display at all") << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    }

    // The function under test has the same name as this slot. Without the leading :: the slot
    // would call itself without end.
    void ChoosePlatform()
    {
        QFETCH(QByteArray, Platform);
        QFETCH(QByteArray, Wayland);
        QFETCH(QByteArray, X11);
        QFETCH(QByteArray, Chosen);
#ifdef Q_OS_WIN
        // Windows has one window system: nothing is chosen, a platform asked for stays.
        Chosen = Platform;
#endif
        EnvironmentGuard Guard({"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"});
        // An empty column stands for an absent variable. All three are written in every row, so
        // the desktop the test is started from has no influence.
        const auto Set = [](const char* pName, const QByteArray& pValue) {
            if (pValue.isEmpty())
                qunsetenv(pName);
            else
                qputenv(pName, pValue);
        };
        Set("QT_QPA_PLATFORM", Platform);
        Set("WAYLAND_DISPLAY", Wayland);
        Set("DISPLAY", X11);
        ::ChoosePlatform();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), Chosen);
    }

    // The Display Setting page shows the warning in the panel's language and nothing, with no
    // room taken, while the screen is exact.
    void DisplayPageWarning()
    {
        ConfigDocument Config;
        SettingWindow Panel(&Config, nullptr);
        Panel.findChild<QPushButton*>(QStringLiteral("DisplaySettingButton"))->click();
        auto* Page = Panel.findChild<QGroupBox*>(QStringLiteral("DisplayPage"));
        auto* Label = Panel.findChild<QLabel*>(QStringLiteral("ScaleWarningLabel"));
        QVERIFY(Page != nullptr && Label != nullptr);
        // isVisible() is true only when the parents are shown too, so the label checks below need
        // the page opened and the window on screen.
        Panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Panel));
        const QImage Before = Page->grab().toImage();
        QVERIFY(Label->isHidden());

        ScreenScale::Report Report;
        Report.ScreenName = QStringLiteral("HDMI-1");
        Panel.SetScaleReport(Report);
        QVERIFY(Label->isHidden());
        // The equal picture proves more than isHidden(): a gap left in the layout for the label
        // would shift its neighbours.
        QCOMPARE(Page->grab().toImage(), Before);

        Report.IsExact = false;
        Report.Factor = 1.5;
        Panel.SetScaleReport(Report);
        QVERIFY(Label->isVisible());
        QCOMPARE(Label->text(), Warning15);

        auto* Languages = Panel.findChild<QComboBox*>(QStringLiteral("LanguageCombo"));
        // No new report is passed after the switch, so the panel has to keep the last one and word
        // it again.
        Languages->setCurrentIndex(0);
        QCOMPARE(Panel.GetLanguage(), LanguageSetting::Chinese);
        QCOMPARE(Label->text(),
                 QStringLiteral(
                     "屏幕 HDMI-1 的缩放为 1.5：图案像素不是 LED 像素。请把这个屏幕的缩放设为 100 %。"));
        // Back to the language the panel started in; otherwise the last picture could not equal
        // the first.
        Languages->setCurrentIndex(1);
        QCOMPARE(Label->text(), Warning15);

        Report.IsExact = true;
        Panel.SetScaleReport(Report);
        QVERIFY(Label->isHidden());
        QCOMPARE(Page->grab().toImage(), Before);
    }
};

// The application object exists before the first slot runs, as the widgets need it. The platform
// is therefore already chosen when ChoosePlatform() changes the variables.
QTEST_MAIN(ScreenScaleTest)
#include "tst_screenscale.moc"
