// The remote control from a real phone browser: the program runs with the server switched on in
// its settings, the system's headless Chromium opens the page at a phone's size through
// 127.0.0.1, pairs with the code the program printed, taps a picture, and the wall shows it.

#include "tests/support/E2eHarness.h"
#include "tests/support/ExpectedScreens.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

namespace
{
constexpr int PanelBottomOffset = 379;

QString SourcePath(const QString& pRelative)
{
    return QDir(QStringLiteral(LUMICHECK_SOURCE_DIR)).filePath(pRelative);
}
} // namespace

class RemoteBrowserTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void PhonePairsAndPicksThePicture();
};

void RemoteBrowserTest::PhonePairsAndPicksThePicture()
{
    if (!QFile::exists(SourcePath(QStringLiteral("tests/browser/node_modules/puppeteer-core/package.json"))))
        QFAIL("puppeteer-core is missing: run scripts/browser-deps.sh");

    E2eHarness Harness;
    // Port 0: the system picks a free port, which the program prints.
    E2eHarness::Settings Stored;
    Stored[QStringLiteral("RemoteControl")][QStringLiteral("IsEnabled")] = QStringLiteral("TRUE");
    Stored[QStringLiteral("RemoteControl")][QStringLiteral("Port")] = QStringLiteral("0");
    Stored[QStringLiteral("GrayTest")][QStringLiteral("GrayColor")] = QStringLiteral("1");
    Stored[QStringLiteral("GrayTest")][QStringLiteral("GrayBright")] = QStringLiteral("200");
    QVERIFY(Harness.WriteSettingsFile(E2eHarness::SettingsXml(Stored)));
    QVERIFY2(Harness.Start(), qPrintable(Harness.LastError()));

    static const QRegularExpression Line(
        QStringLiteral("Remote control: http://([0-9.]+):([0-9]+)  code ([0-9]{6})"));
    QRegularExpressionMatch Match;
    const QDeadlineTimer Deadline(E2eHarness::DefaultTimeLimit);
    while (!(Match = Line.match(Harness.ErrorOutput())).hasMatch() && !Deadline.hasExpired())
        QThread::msleep(50);
    QVERIFY2(Match.hasMatch(), qPrintable(Harness.ErrorOutput()));
    // The printed address is the network's; the test talks through the loopback only.
    const QString Url = QStringLiteral("http://127.0.0.1:%1").arg(Match.captured(2));

    // The wall shows the main picture, not green, before the tap.
    const QSize Screen = E2eHarness::ScreenSize();
    const QRect Above(0, 0, Screen.width(), Screen.height() - PanelBottomOffset - 10);
    QVERIFY(!ExpectedScreens::UniformDifference(E2eHarness::Capture(), Above, qRgb(0, 200, 0)).isEmpty());

    QProcess Browser;
    Browser.setProcessChannelMode(QProcess::MergedChannels);
    QStringList Arguments = {SourcePath(QStringLiteral("tests/browser/remote-page.mjs")), Url,
                             Match.captured(3), QStringLiteral("gray")};
    const QString Shot = qEnvironmentVariable("LUMICHECK_PHONE_SCREENSHOT");
    if (!Shot.isEmpty())
        Arguments.append(Shot);
    Browser.start(QStringLiteral("node"), Arguments);
    QVERIFY2(Browser.waitForStarted(10000), qPrintable(Browser.errorString()));
    const bool IsDone = Browser.waitForFinished(120000);
    const QString BrowserOutput = QString::fromUtf8(Browser.readAll());
    if (!IsDone)
        Browser.kill();
    QVERIFY2(IsDone && Browser.exitCode() == 0, qPrintable(BrowserOutput));

    // Green at the stored brightness over the whole wall above the panel.
    QVERIFY2(Harness.WaitForScreen([Above](const QImage& pScreen) {
        return ExpectedScreens::UniformDifference(pScreen, Above, qRgb(0, 200, 0));
    }),
             qPrintable(Harness.LastError()));
}

QTEST_GUILESS_MAIN(RemoteBrowserTest)
#include "tst_remotebrowser.moc"
