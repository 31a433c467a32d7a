// The settings' folder in the configuration home (--settings-home): where it is for each
// XDG_CONFIG_HOME, its making, and the one copy of the settings an earlier start left in the home
// folder. HOME and XDG_CONFIG_HOME point into a scratch folder for every case.
#include "config/SettingsHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace
{
const QByteArray Earlier = "<!DOCTYPE SystemConfig>\n<SystemConfig/>\n<!-- earlier start -->\n";
const QByteArray Current = "<!DOCTYPE SystemConfig>\n<SystemConfig/>\n<!-- the folder's own -->\n";

QByteArray ReadBytes(const QString& pPath)
{
    QFile File(pPath);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool WriteBytes(const QString& pPath, const QByteArray& pBytes)
{
    QFile File(pPath);
    return File.open(QIODevice::WriteOnly) && File.write(pBytes) == pBytes.size();
}
} // namespace

class SettingsHomeTest : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir Scratch;
    QString Home;

    // The scratch home with the files of the case; the folder is under the default place.
    void Lay(bool pIsLeftInHome, bool pIsInFolder)
    {
        QVERIFY(pIsLeftInHome ? WriteBytes(SettingsHome::LeftInHome(), Earlier) : true);
        if (pIsInFolder)
        {
            QVERIFY(QDir().mkpath(SettingsHome::Folder()));
            QVERIFY(WriteBytes(SettingsHome::FilePath(), Current));
        }
    }

  private Q_SLOTS:
    void init()
    {
        QVERIFY(Scratch.isValid());
        Home = Scratch.path() + QStringLiteral("/home");
        QDir(Home).removeRecursively();
        QVERIFY(QDir().mkpath(Home));
        qputenv("HOME", QFile::encodeName(Home));
        qunsetenv("XDG_CONFIG_HOME");
    }

    void Folder_data()
    {
        QTest::addColumn<QByteArray>("ConfigHome");
        QTest::addColumn<QString>("Expected"); // below the scratch folder
        QTest::addColumn<bool>("IsSet");
        QTest::newRow("unset") << QByteArray() << "/home/.config/lumicheck" << false;
        QTest::newRow("empty") << QByteArray() << "/home/.config/lumicheck" << true;
        QTest::newRow("relative") << QByteArray("config") << "/home/.config/lumicheck" << true;
        QTest::newRow("relative with dot") << QByteArray("./xdg") << "/home/.config/lumicheck" << true;
        QTest::newRow("absolute") << QByteArray("<scratch>/xdg") << "/xdg/lumicheck" << true;
        QTest::newRow("absolute, trailing slash") << QByteArray("<scratch>/xdg/") << "/xdg/lumicheck" << true;
    }

    void Folder()
    {
        QFETCH(QByteArray, ConfigHome);
        QFETCH(QString, Expected);
        QFETCH(bool, IsSet);
        if (IsSet)
            qputenv("XDG_CONFIG_HOME", ConfigHome.replace("<scratch>", QFile::encodeName(Scratch.path())));
        QCOMPARE(SettingsHome::Folder(), Scratch.path() + Expected);
        QCOMPARE(SettingsHome::FilePath(), Scratch.path() + Expected + QStringLiteral("/SystemConfig.xml"));
        QCOMPARE(SettingsHome::LeftInHome(), Home + QStringLiteral("/SystemConfig.xml"));
    }

    void Prepare_data()
    {
        QTest::addColumn<bool>("IsLeftInHome");
        QTest::addColumn<bool>("IsInFolder");
        QTest::addColumn<QByteArray>("Expected"); // the folder's file afterwards, empty for none
        QTest::addColumn<bool>("IsCopied");
        QTest::newRow("first start") << false << false << QByteArray() << false;
        QTest::newRow("left in home") << true << false << Earlier << true;
        QTest::newRow("folder has its own") << true << true << Current << false;
        QTest::newRow("folder only") << false << true << Current << false;
    }

    // Prepare() twice: a copy is made once, and the file left in the home folder stays as it was.
    void Prepare()
    {
        QFETCH(bool, IsLeftInHome);
        QFETCH(bool, IsInFolder);
        QFETCH(QByteArray, Expected);
        QFETCH(bool, IsCopied);
        Lay(IsLeftInHome, IsInFolder);
        // A read-only file left behind still gives a copy that the program can save to.
        if (IsLeftInHome)
            QVERIFY(QFile::setPermissions(SettingsHome::LeftInHome(), QFileDevice::ReadOwner));

        QStringList Notes;
        QCOMPARE(SettingsHome::Prepare(&Notes), SettingsHome::FilePath());
        QVERIFY(QFileInfo(SettingsHome::Folder()).isDir());
        if (!IsInFolder)
            QCOMPARE(QFileInfo(SettingsHome::Folder()).permissions() & QFileDevice::Permissions(0x7077),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(ReadBytes(SettingsHome::FilePath()), Expected);
        QCOMPARE(Notes.size(), IsCopied ? 1 : 0);
        if (IsCopied)
        {
            QVERIFY2(Notes.first().contains(SettingsHome::LeftInHome()) &&
                         Notes.first().contains(SettingsHome::FilePath()),
                     qPrintable(Notes.first()));
            QVERIFY(QFileInfo(SettingsHome::FilePath()).isWritable());
        }
        if (IsLeftInHome)
            QCOMPARE(ReadBytes(SettingsHome::LeftInHome()), Earlier);

        Notes.clear();
        QVERIFY(!IsCopied || WriteBytes(SettingsHome::FilePath(), Current));
        SettingsHome::Prepare(&Notes);
        QVERIFY2(Notes.isEmpty(), qPrintable(Notes.join(u'\n')));
        QCOMPARE(ReadBytes(SettingsHome::FilePath()), IsCopied ? Current : Expected);
    }

    // Settings left in the home folder that are far too large to be settings are set aside there,
    // renamed rather than copied, and the next start finds nothing to copy.
    void PrepareSetsAsideOversized()
    {
        {
            QFile File(SettingsHome::LeftInHome());
            QVERIFY(File.open(QIODevice::WriteOnly));
            QVERIFY(File.resize(qint64(1) << 30));
        }
        const QString Bad = SettingsHome::LeftInHome() + QStringLiteral(".bad");
        struct stat Before = {};
        QCOMPARE(::stat(QFile::encodeName(SettingsHome::LeftInHome()).constData(), &Before), 0);
        QStringList Notes;
        QCOMPARE(SettingsHome::Prepare(&Notes), SettingsHome::FilePath());
        QCOMPARE(Notes.size(), 1);
        QVERIFY2(Notes.first().contains(QStringLiteral("too large")) && Notes.first().contains(Bad),
                 qPrintable(Notes.first()));
        QVERIFY(!QFileInfo::exists(SettingsHome::FilePath()));
        QVERIFY(!QFileInfo::exists(SettingsHome::LeftInHome()));
        struct stat After = {};
        QCOMPARE(::stat(QFile::encodeName(Bad).constData(), &After), 0);
        QCOMPARE(After.st_ino, Before.st_ino);

        Notes.clear();
        SettingsHome::Prepare(&Notes);
        QVERIFY2(Notes.isEmpty(), qPrintable(Notes.join(u'\n')));
    }

    void PrepareWithoutFolder()
    {
        // A file where the folder should be: nothing can be kept, and the operator is told.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home + QStringLiteral("/blocked")));
        QVERIFY(WriteBytes(Home + QStringLiteral("/blocked"), "x"));
        QVERIFY(WriteBytes(SettingsHome::LeftInHome(), Earlier));
        QStringList Notes;
        QCOMPARE(SettingsHome::Prepare(&Notes), SettingsHome::FilePath());
        QCOMPARE(Notes.size(), 1);
        QVERIFY2(Notes.first().contains(SettingsHome::Folder()), qPrintable(Notes.first()));
    }

    void ReadOnlyPath_data()
    {
        QTest::addColumn<bool>("IsLeftInHome");
        QTest::addColumn<bool>("IsInFolder");
        QTest::addColumn<bool>("IsFolderFile");
        QTest::newRow("nothing yet") << false << false << true;
        QTest::newRow("left in home") << true << false << false;
        QTest::newRow("folder has its own") << true << true << true;
    }

    // What an export reads: the same settings a window would show, with nothing made for them.
    void ReadOnlyPath()
    {
        QFETCH(bool, IsLeftInHome);
        QFETCH(bool, IsInFolder);
        QFETCH(bool, IsFolderFile);
        Lay(IsLeftInHome, IsInFolder);
        QCOMPARE(SettingsHome::ReadOnlyPath(),
                 IsFolderFile ? SettingsHome::FilePath() : SettingsHome::LeftInHome());
        QCOMPARE(QFileInfo::exists(SettingsHome::Folder()), IsInFolder);
    }
};

QTEST_GUILESS_MAIN(SettingsHomeTest)
#include "tst_settingshome.moc"
