// The wall layout on the real program: a stored layout shows the ports' colours, the orientation
// mark and the data path on the screen, the page's button opens the page, and the six settings
// come back in the file. With LUMICHECK_SCREENSHOT_DIR set it also takes the README's picture.

#include "config/SettingsCatalogue.h"
#include "tests/support/E2eHarness.h"

#include <QDir>
#include <QTest>

using Settings = E2eHarness::Settings;

namespace
{
// 64 x 48 modules on the whole 1024 x 768 screen: 16 columns and 16 rows; sequential numbers,
// rows serpentine from the top-left, ports of 12, path and mark on.
Settings Wall(QSize pScreen)
{
    Settings Stored;
    Stored[Sections::GlobalSetting][Keys::Language] = QStringLiteral("31");
    Stored[Sections::GlobalSetting][Keys::TestMode] = QStringLiteral("5");
    Stored[Sections::DisplaySetting][Keys::OriginX] = QStringLiteral("0");
    Stored[Sections::DisplaySetting][Keys::OriginY] = QStringLiteral("0");
    Stored[Sections::DisplaySetting][Keys::TestAreaWidth] = QString::number(pScreen.width());
    Stored[Sections::DisplaySetting][Keys::TestAreaHeight] = QString::number(pScreen.height());
    Stored[Sections::ModuleTest][Keys::ModuleWidth] = QStringLiteral("64");
    Stored[Sections::ModuleTest][Keys::ModuleHeight] = QStringLiteral("48");
    Stored[Sections::ModuleTest][Keys::NumberingMode] = QStringLiteral("1");
    Stored[Sections::ModuleTest][Keys::IsColumnOrder] = QStringLiteral("FALSE");
    Stored[Sections::ModuleTest][Keys::IsSerpentine] = QStringLiteral("TRUE");
    Stored[Sections::ModuleTest][Keys::ModulesPerPort] = QStringLiteral("12");
    Stored[Sections::ModuleTest][Keys::IsPathDisplay] = QStringLiteral("TRUE");
    Stored[Sections::ModuleTest][Keys::IsOrientationMark] = QStringLiteral("TRUE");
    return Stored;
}

const QRgb Port1 = qRgb(0, 114, 178);
const QRgb Port2 = qRgb(230, 120, 0);
const QRgb Port3 = qRgb(0, 150, 100);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Yellow = qRgb(255, 255, 0);

// Empty when the screen shows the wall: each pixel named here, stated from the layout by hand.
QString WallDifference(const QImage& pScreen)
{
    struct Probe
    {
        QPoint At;
        QRgb Colour;
        const char* What;
    };
    const Probe Probes[] = {
        {{5, 40}, Port1, "module 1 in port 1's colour"},
        {{11 * 64 + 5, 40}, Port1, "module 12, the last of port 1"},
        {{12 * 64 + 5, 40}, Port2, "module 13, the first of port 2"},
        // Row 2 runs right to left: module 17 is at the right, module 25 (port 3) in column 8.
        {{15 * 64 + 5, 48 + 40}, Port2, "module 17"},
        {{7 * 64 + 5, 48 + 40}, Port3, "module 25, the first of port 3"},
        {{8 * 64 + 5, 48 + 40}, Port2, "module 24"},
        {{2, 2}, Yellow, "module 1's triangle"},
        {{13, 2}, Yellow, "the triangle's top leg"},
        {{2, 13}, Yellow, "the triangle's left leg"},
        {{62, 7}, Black, "module 1's dot"},
        {{60, 24}, Black, "the path from module 1 to module 2"},
        {{64, 24}, Black, "the path over the line between them"},
        {{11 * 64 + 60, 24}, Port1, "no path from port 1 to port 2"},
        {{15 * 64 + 32, 48}, Black, "the path down from module 16 to module 17"},
    };
    for (const Probe& Each : Probes)
    {
        const QRgb Shown = pScreen.pixel(Each.At) & 0xFFFFFFu;
        if (Shown != (Each.Colour & 0xFFFFFFu))
            return QStringLiteral("%1: pixel (%2,%3) is #%4, expected #%5")
                .arg(QLatin1String(Each.What))
                .arg(Each.At.x())
                .arg(Each.At.y())
                .arg(Shown, 6, 16, QLatin1Char('0'))
                .arg(Each.Colour & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
    }
    return QString();
}
} // namespace

class E2eWallLayoutTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void WallWithPortsAndPath()
    {
        const QSize Screen = E2eHarness::ScreenSize();
        QCOMPARE(Screen, QSize(1024, 768));
        E2eHarness Program;
        const Settings Stored = Wall(Screen);
        QVERIFY(Program.WriteSettingsFile(E2eHarness::SettingsXml(Stored)));
        E2E_VERIFY(Program.Start(), Program);
        E2E_VERIFY(Program.FocusDisplayWindow(), Program);
        // The panel hidden, the wall shows in full.
        E2E_VERIFY(Program.Key(QStringLiteral("F9")), Program);
        E2E_VERIFY(Program.WaitForScreen(WallDifference), Program);

        // The panel back on the module page (F8, F6); its "Wall Layout" button, in the cell beside
        // the colour, opens the page.
        E2E_VERIFY(Program.Keys({QStringLiteral("F8"), QStringLiteral("F6")}), Program);
        ProgramWindow Panel;
        E2E_VERIFY(Program.WaitForWindows([&](const QList<ProgramWindow>&) {
            return Program.FindPanelWindow(&Panel) ? QString() : QStringLiteral("no panel");
        }),
                   Program);
        // Settled: the panel looks the same in two captures in a row.
        QImage Previous;
        const auto Settled = [&](const QImage& pScreen) {
            const QImage Now = pScreen.copy(Panel.Geometry);
            const bool IsSame = Now == Previous;
            Previous = Now;
            return IsSame ? QString() : QStringLiteral("the panel is still changing");
        };
        E2E_VERIFY(Program.WaitForScreen(Settled), Program);
        const QImage MainPage = Previous;
        E2E_VERIFY(Program.MoveMouse(Panel.Geometry.topLeft() + QPoint(605, 110)), Program);
        E2E_VERIFY(Program.Click(1), Program);
        E2E_VERIFY(Program.WaitForScreen([&](const QImage& pScreen) {
            return pScreen.copy(Panel.Geometry) != MainPage ? QString()
                                                            : QStringLiteral("the page did not change");
        }),
                   Program);
        // Settled, with the wall beside the panel still there: the button keeps the module test.
        Previous = QImage();
        E2E_VERIFY(Program.WaitForScreen([&](const QImage& pScreen) {
            const QString Wall = WallDifference(pScreen);
            return Wall.isEmpty() ? Settled(pScreen) : Wall;
        }),
                   Program);
        const QString Target = qEnvironmentVariable("LUMICHECK_SCREENSHOT_DIR");
        if (!Target.isEmpty())
        {
            QVERIFY(QDir().mkpath(Target));
            QVERIFY(Program.LastCapture().save(QDir(Target).filePath(QStringLiteral("wall-layout.png"))));
        }

        E2E_VERIFY(Program.FocusDisplayWindow(), Program);
        E2E_VERIFY(Program.Key(QStringLiteral("Escape")), Program);
        E2E_VERIFY(Program.WaitForExit(), Program);
        QCOMPARE(Program.ExitCode(), 0);
        Settings Saved;
        QString Error;
        QVERIFY2(Program.ReadSettingsFile(&Saved, &Error), qPrintable(Error));
        for (const QString& Key : {Keys::NumberingMode, Keys::IsColumnOrder, Keys::IsSerpentine,
                                   Keys::ModulesPerPort, Keys::IsPathDisplay, Keys::IsOrientationMark})
            QCOMPARE(Saved.value(Sections::ModuleTest).value(Key),
                     Stored.value(Sections::ModuleTest).value(Key));
    }
};

QTEST_GUILESS_MAIN(E2eWallLayoutTest)
#include "tst_e2e_walllayout.moc"
