#include "config/SettingsCatalogue.h"
#include "tests/support/CompositorProgram.h"
#include "tests/support/ExpectedScreens.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// Black-box tests of the built program on a real Wayland compositor: a headless sway that
// scripts/with-sway.sh starts with the outputs of one of scripts/sway/*.config. The program picks
// its platform itself, keys come through a virtual keyboard (wtype), captures are taken by the
// compositor in the output's own pixels (grim -o). HEADLESS-1 (1920x1080) is the wall.
using namespace CompositorTest;

namespace
{
const QString Wall = QStringLiteral("HEADLESS-1");
const QSize WallPixels(1920, 1080);

bool Sway(const QString& pCommand)
{
    return !Run(QStringLiteral("swaymsg"), {pCommand}).isNull();
}

QImage Capture(const QString& pOutput)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("shot.png"));
    if (Run(QStringLiteral("grim"), {QStringLiteral("-o"), pOutput, File}).isNull())
        return QImage();
    return QImage(File).convertToFormat(QImage::Format_RGB32);
}

// The program's windows as sway shows them: each with its output, rectangle (in the layout's
// units), whether it is full screen and whether it can be seen (sway hides what lies under a
// full-screen window unless it belongs to that window).
struct SwayWindow
{
    QString Output;
    QString Title;
    QRect Rect;
    bool IsFullScreen = false;
    bool IsVisible = false;
    // An idle inhibitor of the window's holds the outputs awake while it shows.
    bool IsInhibitingIdle = false;
};

void CollectWindows(const QJsonObject& pNode, const QString& pOutput, QList<SwayWindow>* pWindows)
{
    const QString Type = pNode.value(QStringLiteral("type")).toString();
    const QString Output =
        Type == QLatin1String("output") ? pNode.value(QStringLiteral("name")).toString() : pOutput;
    if (pNode.value(QStringLiteral("app_id")).toString() == QLatin1String("lumicheck"))
    {
        const QJsonObject Rect = pNode.value(QStringLiteral("rect")).toObject();
        pWindows->append(
            {Output, pNode.value(QStringLiteral("name")).toString(),
             QRect(Rect.value(QStringLiteral("x")).toInt(), Rect.value(QStringLiteral("y")).toInt(),
                   Rect.value(QStringLiteral("width")).toInt(), Rect.value(QStringLiteral("height")).toInt()),
             pNode.value(QStringLiteral("fullscreen_mode")).toInt() == 1,
             pNode.value(QStringLiteral("visible")).toBool(),
             pNode.value(QStringLiteral("inhibit_idle")).toBool()});
    }
    for (const QString& Children : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")})
        for (const QJsonValue& Child : pNode.value(Children).toArray())
            CollectWindows(Child.toObject(), Output, pWindows);
}

QList<SwayWindow> Windows()
{
    QList<SwayWindow> Found;
    const QByteArray Tree = Run(QStringLiteral("swaymsg"),
                                {QStringLiteral("-t"), QStringLiteral("get_tree"), QStringLiteral("-r")});
    CollectWindows(QJsonDocument::fromJson(Tree).object(), QString(), &Found);
    return Found;
}

QRect OutputRect(const QString& pName)
{
    const QByteArray Outputs =
        Run(QStringLiteral("swaymsg"),
            {QStringLiteral("-t"), QStringLiteral("get_outputs"), QStringLiteral("-r")});
    for (const QJsonValue& Output : QJsonDocument::fromJson(Outputs).array())
        if (Output.toObject().value(QStringLiteral("name")).toString() == pName)
        {
            const QJsonObject Rect = Output.toObject().value(QStringLiteral("rect")).toObject();
            return QRect(Rect.value(QStringLiteral("x")).toInt(), Rect.value(QStringLiteral("y")).toInt(),
                         Rect.value(QStringLiteral("width")).toInt(),
                         Rect.value(QStringLiteral("height")).toInt());
        }
    return QRect();
}

// Waits for the display window full screen on pWallOutput and the panel beside or above it.
bool WaitForWindows(const QString& pWallOutput = Wall)
{
    return Eventually([&] {
        const QList<SwayWindow> Found = Windows();
        return Found.size() == 2 && std::any_of(Found.cbegin(), Found.cend(), [&](const SwayWindow& pWindow) {
                   return pWindow.IsFullScreen && pWindow.Output == pWallOutput &&
                          pWindow.Rect == OutputRect(pWallOutput);
               });
    });
}

// Waits until the panel is the only other window, on pOutput and in sight.
bool WaitForPanel(const QString& pOutput)
{
    return Eventually([&] {
        const QList<SwayWindow> Found = Windows();
        return Found.size() == 2 && std::any_of(Found.cbegin(), Found.cend(), [&](const SwayWindow& pWindow) {
                   return !pWindow.IsFullScreen && pWindow.Output == pOutput && pWindow.IsVisible;
               });
    });
}

// Keys through a virtual keyboard; the pauses let the compositor give it focus first.
bool TypeKeys(const QStringList& pKeys)
{
    QStringList Arguments{QStringLiteral("-s"), QStringLiteral("300")};
    for (const QString& Key : pKeys)
        Arguments << QStringLiteral("-k") << Key << QStringLiteral("-s") << QStringLiteral("100");
    return !Run(QStringLiteral("wtype"), Arguments).isNull();
}

QImage CaptureWall()
{
    return Capture(Wall);
}
} // namespace

class WaylandTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), "run inside scripts/with-sway.sh");
        QVERIFY(QFile::exists(qEnvironmentVariable("LUMICHECK_BINARY")));
    }

    // Full screen on the wall's output, and every pattern pixel one pixel of that output at the
    // output's scale: area edges, one-pixel lines, the lattice. Keys work; Esc saves and ends.
    void PatternsInOutputPixels()
    {
        Program Lumicheck(PatternSettings(), {}, TypeKeys);
        QVERIFY2(WaitForWindows(), qPrintable(Lumicheck.Errors()));
        QCOMPARE(Capture(Wall).size(), WallPixels);
        QString Difference;
        QVERIFY2(Lumicheck.ShowPattern({QStringLiteral("F9"), QStringLiteral("F2")}, CaptureWall,
                                       ExpectedScreens::Gray(WallPixels, Area, White), &Difference),
                 qPrintable(Difference));
        QVERIFY2(Lumicheck.ShowPattern({QStringLiteral("F4")}, CaptureWall,
                                       ExpectedScreens::Grid(WallPixels, Area, 4, 7, Yellow), &Difference),
                 qPrintable(Difference));
        QVERIFY2(Lumicheck.ShowPattern({QStringLiteral("F5")}, CaptureWall,
                                       ExpectedScreens::Points(WallPixels, Area), &Difference),
                 qPrintable(Difference));
        // The panel comes back above the pattern on the wall's output (F8).
        QVERIFY(Lumicheck.Keys({QStringLiteral("F8")}));
        QVERIFY(Eventually([] { return Windows().size() == 2; }));
        QVERIFY2(Lumicheck.ExitWithEscape() == 0, qPrintable(Lumicheck.Errors().right(4000)));
        QCOMPARE(Lumicheck.StoredValue(Keys::TestMode), QString::number(TestModes::Point));
        QCOMPARE(Lumicheck.StoredValue(Keys::OriginX), QString::number(Area.x()));
    }

    // With two outputs the panel opens where the operator works (sway: the focused output), not on
    // the wall's; where the operator works on the wall's output it is above the pattern, there
    // also after F9 and F8.
    void PanelWhereOperatorWorks_data()
    {
        QTest::addColumn<QString>("WallOutput");
        QTest::addColumn<QString>("Focused");
        QTest::addColumn<QString>("PanelOutput");
        QTest::newRow("wall first, operator beside")
            << Wall << QStringLiteral("HEADLESS-2") << QStringLiteral("HEADLESS-2");
        QTest::newRow("wall second, operator beside") << QStringLiteral("HEADLESS-2") << Wall << Wall;
        QTest::newRow("operator on the wall's output") << Wall << Wall << Wall;
    }

    void PanelWhereOperatorWorks()
    {
        QFETCH(QString, WallOutput);
        QFETCH(QString, Focused);
        QFETCH(QString, PanelOutput);
        QVERIFY(Sway(QStringLiteral("focus output %1").arg(Focused)));
        Program Lumicheck(PatternSettings(), {QStringLiteral("--screen"), WallOutput}, TypeKeys);
        QVERIFY2(WaitForWindows(WallOutput), qPrintable(Lumicheck.Errors()));
        QVERIFY2(WaitForPanel(PanelOutput), qPrintable(Lumicheck.Errors()));
        if (PanelOutput == WallOutput)
        {
            QVERIFY(Lumicheck.Keys({QStringLiteral("F9")}));
            QVERIFY(Eventually([] { return Windows().size() == 1; }));
            QVERIFY(Lumicheck.Keys({QStringLiteral("F8")}));
            QVERIFY2(WaitForPanel(PanelOutput), qPrintable(Lumicheck.Errors()));
        }
        QVERIFY2(Lumicheck.ExitWithEscape() == 0, qPrintable(Lumicheck.Errors().right(4000)));
    }

    // An aging run holds the outputs awake through an idle inhibitor on the display window, and a
    // test started by its key ends the run and the hold.
    void IdleInhibitedDuringAging()
    {
        const auto IsInhibiting = [] {
            const QList<SwayWindow> Found = Windows();
            return std::any_of(Found.cbegin(), Found.cend(), [](const SwayWindow& pWindow) {
                return pWindow.IsFullScreen && pWindow.IsInhibitingIdle;
            });
        };
        Program Lumicheck(PatternSettings(), {QStringLiteral("--aging")}, TypeKeys);
        QVERIFY2(WaitForWindows(), qPrintable(Lumicheck.Errors()));
        QVERIFY2(Eventually(IsInhibiting), qPrintable(Lumicheck.Errors()));
        // Keys typed before the window has the compositor's focus are lost: up to three tries.
        bool IsReleased = false;
        for (int Press = 0; Press < 3 && !IsReleased; ++Press)
        {
            QVERIFY(Lumicheck.Keys({QStringLiteral("F2")}));
            IsReleased = Eventually([&] { return !IsInhibiting(); }, 5000);
        }
        QVERIFY2(IsReleased, qPrintable(Lumicheck.Errors()));
        QVERIFY2(Lumicheck.ExitWithEscape() == 0, qPrintable(Lumicheck.Errors().right(4000)));
        QVERIFY2(!Lumicheck.Errors().contains(QStringLiteral("idle inhibitor")),
                 qPrintable(Lumicheck.Errors()));
    }

    // Where the scale is fractional the operator is told once, and the program keeps working.
    void FractionalScaleWarns()
    {
        Program Lumicheck(PatternSettings(), {}, TypeKeys);
        QVERIFY2(WaitForWindows(), qPrintable(Lumicheck.Errors()));
        QVERIFY(Lumicheck.Keys(
            {QStringLiteral("F9"), QStringLiteral("F4"), QStringLiteral("F8"), QStringLiteral("F7")}));
        QTest::qWait(500);
        QVERIFY(Lumicheck.IsRunning());
        QVERIFY2(Lumicheck.ExitWithEscape() == 0, qPrintable(Lumicheck.Errors().right(4000)));
        const QString Warning =
            QStringLiteral("Screen HEADLESS-1 is scaled by 1.5: pattern pixels are not LED "
                           "pixels. Set this screen's scale to 100 %.");
        const QString Errors = Lumicheck.Errors();
        QVERIFY2(Errors.count(Warning) == 1, qPrintable(Errors));
    }

    // The toolkit gives a Wayland window 8 bits a colour: 10-bit pictures are rounded to them, the
    // same pixels as at 8 bits, and the operator is told once.
    void TenBitsAreRounded()
    {
        Program Lumicheck(PatternSettings(),
                          {QStringLiteral("--set"), QStringLiteral("DisplaySetting/BitDepth=10")}, TypeKeys);
        QVERIFY2(WaitForWindows(), qPrintable(Lumicheck.Errors()));
        QString Difference;
        QVERIFY2(Lumicheck.ShowPattern({QStringLiteral("F9"), QStringLiteral("F2")}, CaptureWall,
                                       ExpectedScreens::Gray(WallPixels, Area, White), &Difference),
                 qPrintable(Difference));
        QVERIFY2(Lumicheck.ShowPattern({QStringLiteral("F4")}, CaptureWall,
                                       ExpectedScreens::Grid(WallPixels, Area, 4, 7, Yellow), &Difference),
                 qPrintable(Difference));
        QVERIFY2(Lumicheck.ExitWithEscape() == 0, qPrintable(Lumicheck.Errors().right(4000)));
        const QString Warning =
            QStringLiteral("Screen HEADLESS-1 shows 8 bits per colour: 10-bit levels are rounded.");
        const QString Errors = Lumicheck.Errors();
        QVERIFY2(Errors.count(Warning) == 1, qPrintable(Errors));
    }

    // Exact scales give no warning.
    void ExactScaleIsQuiet()
    {
        Program Lumicheck(PatternSettings(), {}, TypeKeys);
        QVERIFY2(WaitForWindows(), qPrintable(Lumicheck.Errors()));
        QVERIFY2(Lumicheck.ExitWithEscape() == 0, qPrintable(Lumicheck.Errors().right(4000)));
        const QString Errors = Lumicheck.Errors();
        QVERIFY2(!Errors.contains(QStringLiteral("scaled by")), qPrintable(Errors));
    }

    // Outputs disappear and come back while the program runs: it keeps answering and ends cleanly.
    void OutputUnplugged()
    {
        Program Lumicheck(PatternSettings(), {}, TypeKeys);
        QVERIFY2(WaitForWindows(), qPrintable(Lumicheck.Errors()));
        QVERIFY(Sway(QStringLiteral("output HEADLESS-2 disable")));
        QString Difference;
        QVERIFY2(Lumicheck.ShowPattern({QStringLiteral("F9"), QStringLiteral("F4")}, CaptureWall,
                                       ExpectedScreens::Grid(WallPixels, Area, 4, 7, Yellow), &Difference),
                 qPrintable(Difference));
        QVERIFY(Sway(QStringLiteral("output HEADLESS-2 enable")));
        // The wall's own output goes: the compositor moves the window to the other one.
        QVERIFY(Sway(QStringLiteral("output HEADLESS-1 disable")));
        QTest::qWait(1000);
        QVERIFY(Lumicheck.IsRunning());
        QVERIFY(Lumicheck.Keys({QStringLiteral("F2")}));
        QVERIFY(Sway(QStringLiteral("output HEADLESS-1 enable")));
        QTest::qWait(500);
        QVERIFY(Lumicheck.IsRunning());
        QVERIFY2(Lumicheck.ExitWithEscape() == 0, qPrintable(Lumicheck.Errors().right(4000)));
        QCOMPARE(Lumicheck.StoredValue(Keys::OriginX), QString::number(Area.x()));
    }
};

QTEST_GUILESS_MAIN(WaylandTest)
#include "tst_wayland.moc"
