// Where the real program keeps its settings: started as the desktop menu's entry starts it
// (--settings-home), in $XDG_CONFIG_HOME/lumicheck; from a terminal in the working directory or
// the --config file. HOME and XDG_CONFIG_HOME point into a scratch folder for every case.
//
// LUMICHECK_DESKTOP_ENTRY names the desktop entry whose command line is started (by default the
// one in the sources); the package's test points it and LUMICHECK_BINARY into the unpacked package.
#include "tests/support/E2eHarness.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

namespace
{
const QString SettingsFileName = QStringLiteral("SystemConfig.xml");
const QString EntryWord = QStringLiteral("<desktop entry>");

QString DesktopEntry()
{
    const QString Given = qEnvironmentVariable("LUMICHECK_DESKTOP_ENTRY");
    return Given.isEmpty()
               ? QStringLiteral(LUMICHECK_SOURCE_DIR "/resources/desktop/org.example.Lumicheck.desktop")
               : Given;
}

// The arguments of the desktop entry's Exec line, which must start the program by its name.
QStringList EntryArguments(QString* pError)
{
    QStringList Words;
    for (const QByteArray& Line : E2eHarness::FileBytes(DesktopEntry()).split('\n'))
    {
        if (Line.startsWith("Exec="))
            Words = QString::fromUtf8(Line.mid(5)).split(u' ', Qt::SkipEmptyParts);
    }
    if (Words.isEmpty() || Words.first() != QLatin1String("lumicheck"))
    {
        *pError = QStringLiteral("%1 has no Exec line that starts lumicheck").arg(DesktopEntry());
        return {};
    }
    return Words.mid(1);
}
} // namespace

class SettingsHomeE2eTest : public QObject
{
    Q_OBJECT

  private:
    // Home and configuration home of one case, apart from the harness' working directory.
    struct Places
    {
        QTemporaryDir Scratch;
        QString Home() const { return Scratch.filePath(QStringLiteral("home")); }
        QString ConfigHome() const { return Scratch.filePath(QStringLiteral("xdg")); }
        QString Folder() const { return ConfigHome() + QStringLiteral("/lumicheck"); }
        QString DefaultFolder() const { return Home() + QStringLiteral("/.config/lumicheck"); }
    };

    static QProcessEnvironment Environment(const Places& pPlaces, const QString& pConfigHome)
    {
        QProcessEnvironment Environment;
        Environment.insert(QStringLiteral("HOME"), pPlaces.Home());
        Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pConfigHome);
        return Environment;
    }

    static QByteArray EarlierSettings()
    {
        return E2eHarness::SettingsXml({{QStringLiteral("GrayTest"),
                                         {{QStringLiteral("GrayColor"), QStringLiteral("3")},
                                          {QStringLiteral("GrayBright"), QStringLiteral("77")}}}});
    }

  private Q_SLOTS:
    void SettingsPlace_data()
    {
        QTest::addColumn<QStringList>("Arguments"); // EntryWord: the desktop entry's
        QTest::addColumn<QString>("ConfigHome");    // <xdg>: the scratch configuration home
        QTest::addColumn<bool>("IsLeftInHome");     // ~/SystemConfig.xml of an earlier start
        QTest::addColumn<QString>("Expected");      // <folder>, <default folder>, <config>, <cwd>

        QTest::newRow("desktop entry") << QStringList{EntryWord} << "<xdg>" << false << "<folder>";
        QTest::newRow("relative XDG_CONFIG_HOME ignored")
            << QStringList{QStringLiteral("--settings-home")} << "xdg" << false << "<default folder>";
        QTest::newRow("empty XDG_CONFIG_HOME")
            << QStringList{QStringLiteral("--settings-home")} << "" << false << "<default folder>";
        QTest::newRow("--config wins") << QStringList{QStringLiteral("--settings-home"),
                                                      QStringLiteral("--config"), QStringLiteral("<config>")}
                                       << "<xdg>" << true << "<config>";
        QTest::newRow("copied once from the home folder")
            << QStringList{QStringLiteral("--settings-home")} << "<xdg>" << true << "<folder>";
        QTest::newRow("terminal") << QStringList() << "<xdg>" << true << "<cwd>";
    }

    // Start, Esc, and the saved settings in exactly one place; nothing else made or changed.
    void SettingsPlace()
    {
        QFETCH(QStringList, Arguments);
        QFETCH(QString, ConfigHome);
        QFETCH(bool, IsLeftInHome);
        QFETCH(QString, Expected);
        Places Place;
        QVERIFY(QDir().mkpath(Place.Home()));
        E2eHarness Program;
        const QString ConfigFile = Place.Scratch.filePath(QStringLiteral("wall.xml"));
        const QMap<QString, QString> Paths{
            {QStringLiteral("<folder>"), Place.Folder() + u'/' + SettingsFileName},
            {QStringLiteral("<default folder>"), Place.DefaultFolder() + u'/' + SettingsFileName},
            {QStringLiteral("<config>"), ConfigFile},
            {QStringLiteral("<cwd>"), Program.SettingsPath()}};
        if (Arguments == QStringList{EntryWord})
        {
            QString Error;
            Arguments = EntryArguments(&Error);
            QVERIFY2(Error.isEmpty(), qPrintable(Error));
        }
        Arguments.replaceInStrings(QStringLiteral("<config>"), ConfigFile);
        ConfigHome.replace(QStringLiteral("<xdg>"), Place.ConfigHome());
        const QString Earlier = Place.Home() + u'/' + SettingsFileName;
        if (IsLeftInHome)
            QVERIFY(E2eHarness::WriteBytes(Earlier, EarlierSettings()));

        Program.SetArguments(Arguments);
        E2E_VERIFY(Program.Start(Environment(Place, ConfigHome)), Program);
        E2E_VERIFY(Program.FocusDisplayWindow(), Program);
        E2E_VERIFY(Program.Key(QStringLiteral("Escape")), Program);
        E2E_VERIFY(Program.WaitForExit(), Program);
        QCOMPARE(Program.ExitCode(), 0);

        const QString Output = Program.ErrorOutput();
        for (auto Path = Paths.cbegin(); Path != Paths.cend(); ++Path)
        {
            const bool IsExpected = Path.key() == Expected;
            QVERIFY2(QFileInfo::exists(Path.value()) == IsExpected,
                     qPrintable(QStringLiteral("%1 %2; the program said: %3")
                                    .arg(Path.value(), IsExpected ? "is missing" : "was made", Output)));
            QVERIFY2(QFileInfo::exists(Path.value() + QStringLiteral(".lock")) == false,
                     qPrintable(Path.value() + QStringLiteral(".lock is left")));
        }
        // The relative configuration home means nothing, not a folder below the working directory.
        QVERIFY(!QFileInfo::exists(Program.WorkingDirectory() + QStringLiteral("/xdg")));

        const bool IsCopied = IsLeftInHome && Expected == QLatin1String("<folder>");
        QCOMPARE(Output.contains(QStringLiteral("lumicheck: the settings of an earlier start")), IsCopied);
        if (IsLeftInHome)
            QCOMPARE(E2eHarness::FileBytes(Earlier), EarlierSettings());
        if (IsCopied)
        {
            QVERIFY2(Output.contains(Earlier) && Output.contains(Paths[Expected]), qPrintable(Output));
            E2eHarness::Settings Saved;
            QString Error;
            QVERIFY2(Program.ReadSettingsFile(&Saved, &Error, Paths[Expected]), qPrintable(Error));
            QCOMPARE(Saved[QStringLiteral("GrayTest")][QStringLiteral("GrayBright")], QStringLiteral("77"));
        }
    }

    void ExportWritesNothing_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<int>("Expected"); // the gray level read
        QTest::newRow("--settings-home") << QStringList{QStringLiteral("--settings-home")} << 77;
        QTest::newRow("--settings-home, --config")
            << QStringList{QStringLiteral("--settings-home"), QStringLiteral("--config"),
                           QStringLiteral("<config>")}
            << 255;
    }

    // An export reads the settings a window would read, those of an earlier start included, and
    // makes no folder, no copy and no settings file.
    void ExportWritesNothing()
    {
        QFETCH(QStringList, Arguments);
        QFETCH(int, Expected);
        Places Place;
        QVERIFY(QDir().mkpath(Place.Home()));
        const QString Earlier = Place.Home() + u'/' + SettingsFileName;
        QVERIFY(E2eHarness::WriteBytes(Earlier, EarlierSettings()));
        const QString ConfigFile = Place.Scratch.filePath(QStringLiteral("wall.xml"));
        const QString Picture = Place.Scratch.filePath(QStringLiteral("gray.png"));
        Arguments.replaceInStrings(QStringLiteral("<config>"), ConfigFile);
        // A white gray test for a file without settings, so that the level tells which was read.
        if (Expected == 255)
            Arguments << QStringLiteral("--set") << QStringLiteral("GrayTest/GrayColor=3");
        Arguments << QStringLiteral("--export") << Picture << QStringLiteral("--size")
                  << QStringLiteral("64x64") << QStringLiteral("--pattern") << QStringLiteral("gray");

        QProcess Export;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(SettingsHomeE2eTest::Environment(Place, Place.ConfigHome()));
        Environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        Export.setProcessEnvironment(Environment);
        Export.setWorkingDirectory(Place.Scratch.path());
        Export.setProcessChannelMode(QProcess::MergedChannels);
        Export.start(E2eHarness::ProgramPath(), Arguments);
        QVERIFY(Export.waitForFinished(60000));
        QVERIFY2(Export.exitCode() == 0, Export.readAll().constData());

        const QImage Written(Picture);
        QVERIFY(!Written.isNull());
        QCOMPARE(Written.pixel(32, 32), qRgb(Expected, Expected, Expected));
        QVERIFY(!QFileInfo::exists(Place.ConfigHome()));
        QVERIFY(!QFileInfo::exists(ConfigFile));
        QCOMPARE(E2eHarness::FileBytes(Earlier), EarlierSettings());
        const QStringList Left =
            QDir(Place.Scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(Left, (QStringList{QStringLiteral("gray.png"), QStringLiteral("home")}));
        QCOMPARE(QDir(Place.Home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{SettingsFileName});
    }
};

QTEST_MAIN(SettingsHomeE2eTest)
#include "tst_settingshome_e2e.moc"
