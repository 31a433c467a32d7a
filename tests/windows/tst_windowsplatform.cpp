// What only the Windows build does: the power manager held during long runs, through the
// program's own record of its requests, since Wine only stores the flags and no display sleeps
// under it.
#include "app/Application.h"
#include "app/MeasurementLink.h"
#include "app/TestWindow.h"
#include "config/ConfigDocument.h"
#include "config/SettingsFile.h"
#include "control/TestPictureControl.h"
#include "measure/MeasurementSession.h"
#include "measure/PatternSource.h"
#include "screens/ExecutionState.h"
#include "screens/ScreenAwake.h"
#include "settings/SettingWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

class WindowsPlatformTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void init()
    {
        QVERIFY(Folder.isValid());
        QVERIFY(QDir::setCurrent(Folder.path()));
    }

    void cleanup() { QVERIFY(QDir::setCurrent(QDir::tempPath())); }

    void holdAndRelease()
    {
        ScreenAwake Awake;
        QVERIFY(!ExecutionState::IsKeptAwake());
        Awake.Hold(nullptr, QStringLiteral("Aging run"));
        QVERIFY(ExecutionState::IsKeptAwake());
        // A second hold while held asks nothing new, and one release gives it back.
        Awake.Hold(nullptr, QStringLiteral("Aging run"));
        Awake.Release();
        QVERIFY(!ExecutionState::IsKeptAwake());
        Awake.Hold(nullptr, QStringLiteral("Aging run"));
        QVERIFY(ExecutionState::IsKeptAwake());
    }

    void agingRunAndSession()
    {
        QVERIFY(!ExecutionState::IsKeptAwake());
        {
            Application Program(640, 480);
            Program.Show();
            TestPictureControl* Control = Program.GetDisplayWindow()->GetPictureControl();
            Program.GetDisplayWindow()->GetSettingPanel()->StartStoredAging();
            QVERIFY(Control->IsAgingRunning());
            QVERIFY(ExecutionState::IsKeptAwake());
            Control->AgingStop();
            QVERIFY(!ExecutionState::IsKeptAwake());

            // A session holds it from its start, connected or not, to its end.
            QTcpServer Generator;
            QVERIFY(Generator.listen(QHostAddress::LocalHost));
            PatternSource Source;
            QString Error;
            QVERIFY2(
                PatternSource::Parse(QStringLiteral("resolve://127.0.0.1:%1").arg(Generator.serverPort()),
                                     &Source, &Error),
                qPrintable(Error));
            Program.StartMeasurement(Source);
            QTRY_VERIFY(Program.GetMeasurement()->GetSession()->IsOpen());
            QVERIFY(ExecutionState::IsKeptAwake());
            Program.GetMeasurement()->GetSession()->Stop();
            QTRY_VERIFY(!ExecutionState::IsKeptAwake());

            // An aging run that is going when the program ends is given back too.
            Program.GetDisplayWindow()->GetSettingPanel()->StartStoredAging();
            QVERIFY(ExecutionState::IsKeptAwake());
        }
        QVERIFY(!ExecutionState::IsKeptAwake());
    }

    void remoteControlMissing()
    {
        Application Program(640, 480);
        auto* Button = Program.GetDisplayWindow()->GetSettingPanel()->findChild<QPushButton*>(
            QStringLiteral("RemoteControlButton"));
        QVERIFY(Button != nullptr);
        QVERIFY(!Button->isEnabled());
        QVERIFY(Button->toolTip().contains(QStringLiteral("no remote control")));
    }

    // A settings file that Windows keeps read-only is left as it was, and the save says why.
    void readOnlySettingsFileKept()
    {
        const QString Path = QDir::current().filePath(QStringLiteral("SystemConfig.xml"));
        const QByteArray Before = "<!DOCTYPE SystemConfig>\n<SystemConfig/>\n";
        QFile File(Path);
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write(Before);
        File.close();
        QVERIFY(QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        SettingsFile::SetPath(Path);
        ConfigDocument Config;
        QVERIFY(Config.Load(Path));
        QVERIFY(Config.SetInt(QStringLiteral("GrayTest"), QStringLiteral("GrayBright"), 99));
        QString Message;
        const bool IsSaved = SettingsFile::Save(&Config, &Message);
        QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(!IsSaved);
        QVERIFY2(Message.contains(QDir::toNativeSeparators(Path)) || Message.contains(Path),
                 qPrintable(Message));
        QVERIFY(File.open(QIODevice::ReadOnly));
        QCOMPARE(File.readAll(), Before);
    }

    // The Chinese panel on the Windows platform: every character of its texts has a glyph in
    // some font, so that none shows as the empty box. Only there: the offscreen platform reads
    // fonts its own way.
    void chineseGlyphs()
    {
        if (QGuiApplication::platformName() != QLatin1String("windows"))
            QSKIP("needs the windows platform");
        QFile Settings(QStringLiteral("SystemConfig.xml"));
        QVERIFY(Settings.open(QIODevice::WriteOnly));
        Settings.write("<!DOCTYPE SystemConfig>\n<SystemConfig>\n"
                       "     <Section SectionName=\"GlobalSetting\">\n"
                       "          <Key Name=\"Language\" Value=\"25\"/>\n"
                       "     </Section>\n</SystemConfig>\n");
        Settings.close();
        Application Program(640, 480);
        SettingWindow* Panel = Program.GetDisplayWindow()->GetSettingPanel();
        QVERIFY(Panel->GetLanguage() == 25);
        int Checked = 0;
        QStringList Missing;
        const auto Check = [&](const QString& pText, const QFont& pFont) {
            QTextLayout Layout(pText, pFont);
            Layout.beginLayout();
            while (Layout.createLine().isValid())
            {
            }
            Layout.endLayout();
            for (const QGlyphRun& Run : Layout.glyphRuns())
                for (const quint32 Glyph : Run.glyphIndexes())
                    if (Glyph == 0 && !Missing.contains(pText))
                        Missing.append(pText);
            ++Checked;
        };
        for (const QLabel* Label : Panel->findChildren<QLabel*>())
            if (Label->textFormat() != Qt::RichText && !Label->text().contains(QLatin1Char('<')))
                Check(Label->text(), Label->font());
        for (const QAbstractButton* Button : Panel->findChildren<QAbstractButton*>())
            Check(Button->text(), Button->font());
        QVERIFY(Checked > 20);
        QVERIFY2(Missing.isEmpty(), qPrintable(Missing.join(QStringLiteral(" | "))));
        // The texts were Chinese.
        const auto* Exit = Panel->findChild<QPushButton*>(QStringLiteral("ExitButton"));
        QVERIFY(Exit != nullptr);
        QCOMPARE(Exit->text(), QStringLiteral("退出系统"));
    }

  private:
    QTemporaryDir Folder;
};

QTEST_MAIN(WindowsPlatformTest)
#include "tst_windowsplatform.moc"
