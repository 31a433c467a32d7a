// The settings' folder in the configuration home (--settings-home): where it is for each
// XDG_CONFIG_HOME, its making, and the one copy of the settings an earlier start left in the home
// folder. HOME and XDG_CONFIG_HOME point into a scratch folder for every case.
#include "config/SettingsHome.h"
#include "config/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace
{
// The two texts are the same empty document and differ only in the trailing comment, so comparing
// bytes shows which file some contents came from.
const QByteArray Earlier = "<!DOCTYPE SystemConfig>\n<SystemConfig/>\n<!-- earlier start -->\n";
const QByteArray Current = "<!DOCTYPE SystemConfig>\n<SystemConfig/>\n<!-- the folder's own -->\n";

// Gives empty bytes for a file that cannot be opened, so a missing file compares equal to an empty
// QByteArray; the "first start" row of Prepare_data() counts on that.
QByteArray ReadBytes(const QString& pPath)
{
    QFile File(pPath);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Replaces what the file held, since WriteOnly alone truncates. False for a failed open or a short
// write, so callers wrap it in QVERIFY. The file is closed on return and can be read at once.
bool WriteBytes(const QString& pPath, const QByteArray& pBytes)
{
    QFile File(pPath);
    return File.open(QIODevice::WriteOnly) && File.write(pBytes) == pBytes.size();
}
} // namespace

// Qt Test calls init() before each test function and again before each data row. HOME and
// XDG_CONFIG_HOME belong to the whole process, so a row may change them freely only because init()
// sets them anew for the next one.
class SettingsHomeTest : public QObject
{
    Q_OBJECT

  private:
    // Made once for the test object and deleted with it. Only the home folder inside it is emptied
    // between rows, so files a case puts elsewhere in it would still be there for later rows.
    QTemporaryDir Scratch;
    QString Home;

    // The scratch home with the files of the case; the folder is under the default place.
    void Lay(bool pIsLeftInHome, bool pIsInFolder)
    {
        // A failed QVERIFY in here marks the test as failed but returns only from Lay(); the
        // calling test goes on. The paths come from the environment, so HOME and XDG_CONFIG_HOME
        // must be final before the call.
        QVERIFY(pIsLeftInHome ? WriteBytes(SettingsHome::LeftInHome(), Earlier) : true);
        if (pIsInFolder)
        {
            // The user's alone whatever the umask, as the program makes them.
            QVERIFY(QDir().mkpath(SettingsHome::Folder()));
            // With a umask of 002, mkpath() would leave the folder at 0775, writable by the group,
            // which is a state that Refused() expects to be turned down. The file below gets its
            // mode set for the same reason.
            QVERIFY(::chmod(QFile::encodeName(SettingsHome::Folder()).constData(), 0700) == 0);
            QVERIFY(WriteBytes(SettingsHome::FilePath(), Current));
            QVERIFY(::chmod(QFile::encodeName(SettingsHome::FilePath()).constData(), 0600) == 0);
        }
    }

  private Q_SLOTS:
    void init()
    {
        QVERIFY(Scratch.isValid());
        Home = Scratch.path() + QStringLiteral("/home");
        // Takes away what the row before left, such as a settings folder, a link or a .bad file,
        // so that no row depends on the order they run in.
        QDir(Home).removeRecursively();
        QVERIFY(QDir().mkpath(Home));
        qputenv("HOME", QFile::encodeName(Home));
        qunsetenv("XDG_CONFIG_HOME");
    }

    void Folder_data()
    {
        QTest::addColumn<QByteArray>("ConfigHome");
        // The tail that test Folder() appends to the scratch path, which has a different name in
        // each run. For the same reason "<scratch>" in ConfigHome is a placeholder, replaced just
        // before the variable is set.
        QTest::addColumn<QString>("Expected"); // below the scratch folder
        QTest::addColumn<bool>("IsSet");
        QTest::newRow("unset") << QByteArray() << "/home/.config/lumicheck" << false;
        // Same bytes as the row above; only IsSet tells a variable that is set to nothing from one
        // that is absent. Both must give the default place.
        QTest::newRow("empty") << QByteArray() << "/home/.config/lumicheck" << true;
        QTest::newRow("relative") << QByteArray("config") << "/home/.config/lumicheck" << true;
        QTest::newRow("relative with dot") << QByteArray("./xdg") << "/home/.config/lumicheck" << true;
        QTest::newRow("absolute") << QByteArray("<scratch>/xdg") << "/xdg/lumicheck" << true;
        // The slash at the end must not show up as a double slash in the result.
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
        // The file left in the home folder hangs on HOME alone, so this holds for each row,
        // whatever XDG_CONFIG_HOME says.
        QCOMPARE(SettingsHome::LeftInHome(), Home + QStringLiteral("/SystemConfig.xml"));
    }

    // A service started without HOME still finds the user's own folder, not one below "/".
    void HomeFromUserDatabase_data()
    {
        QTest::addColumn<bool>("IsSet");
        QTest::newRow("HOME unset") << false;
        QTest::newRow("HOME empty") << true;
    }

    // The paths here lie in the real home folder of whoever runs the tests, not in the scratch
    // folder. Compare paths only: Lay() or Prepare() called from here would work on that person's
    // own files.
    void HomeFromUserDatabase()
    {
        QFETCH(bool, IsSet);
        if (IsSet)
            qputenv("HOME", QByteArray());
        else
            qunsetenv("HOME");
        const passwd* Entry = ::getpwuid(::getuid());
        QVERIFY(Entry != nullptr);
        const QString Expected = QDir::cleanPath(QFile::decodeName(Entry->pw_dir));
        QCOMPARE(UserFiles::Home(), Expected);
        // Cleaned once more after joining, for an account whose home is "/": there the joined text
        // is "//.config/lumicheck", and cleaning makes it "/.config/lumicheck".
        QCOMPARE(SettingsHome::Folder(), QDir::cleanPath(Expected + QStringLiteral("/.config/lumicheck")));
        QCOMPARE(SettingsHome::LeftInHome(), QDir::cleanPath(Expected + QStringLiteral("/SystemConfig.xml")));
    }

    // A folder or file that anybody but the user may change is refused before anything is
    // written: no copy of the settings left in the home folder, nothing through a planted link.
    void Refused_data()
    {
        // Refused() picks its steps by the spelling of Case. A name starting with "file" gets a
        // settings file first, and one ending in "owner", or "planted", needs the superuser. Keep
        // to these patterns when adding a row.
        QTest::addColumn<QString>("Case");
        QTest::addColumn<bool>("IsAboutFolder");
        QTest::addColumn<QString>("Said");
        QTest::newRow("folder writable by the group") << u"folder g+w"_s << true << u"chmod go-w"_s;
        QTest::newRow("folder writable by all") << u"folder o+w"_s << true << u"chmod go-w"_s;
        QTest::newRow("folder of another user") << u"folder owner"_s << true << u"belongs to"_s;
        // Several things are wrong at once here. The expected text is the one about the folder's
        // owner, so that is reported ahead of the open mode and of the link inside.
        QTest::newRow("folder of another user, writable by all, with a link planted")
            << u"planted"_s << true << u"belongs to"_s;
        QTest::newRow("file writable by others") << u"file o+w"_s << false << u"chmod go-w"_s;
        QTest::newRow("file of another user") << u"file owner"_s << false << u"belongs to"_s;
        QTest::newRow("link at the file's name") << u"link"_s << false << u"is a link"_s;
        // A check that follows links would report that no file exists here, while a plain write
        // would create the link's target. So the link itself has to be noticed.
        QTest::newRow("link at the file's name to nothing") << u"dangling link"_s << false << u"is a link"_s;
    }

    void Refused()
    {
        QFETCH(QString, Case);
        QFETCH(bool, IsAboutFolder);
        QFETCH(QString, Said);
        // Only the superuser can give a file away, as CI runs the tests.
        const uid_t Other = 65534;
        if (Case.endsWith(u"owner"_s) || Case == u"planted"_s)
        {
            // Skips only the current row; the rows that need no change of owner still run for an
            // ordinary user.
            if (::geteuid() != 0)
                QSKIP("Giving a folder to another user needs the superuser (as in CI)");
        }
        // The links of "planted" and "link" point at this file, so its bytes at the end show
        // whether anything was written through them.
        const QString Victim = Home + QStringLiteral("/victim.txt");
        QVERIFY(WriteBytes(Victim, "the user's own"));
        // Leaves settings in the home folder, so that Prepare() has something it would copy if it
        // did not refuse.
        Lay(true, false);
        const QString Folder = SettingsHome::Folder();
        const QString File = SettingsHome::FilePath();
        QVERIFY(QDir().mkpath(Folder));
        const QByteArray FolderName = QFile::encodeName(Folder);
        const QByteArray FileName = QFile::encodeName(File);
        // Starts from a folder that would be accepted, whatever the umask, so that a refusal can
        // come only from what the case changes below.
        QVERIFY(::chmod(FolderName.constData(), 0700) == 0);
        if (Case.startsWith(u"file"_s))
        {
            QVERIFY(WriteBytes(File, Current));
            QVERIFY(::chmod(FileName.constData(), 0600) == 0);
        }
        // 0770 adds the write bit of the group alone and 0707 that of all others alone, so each of
        // the two bits is tested apart from the other.
        if (Case == u"folder g+w"_s)
            QVERIFY(::chmod(FolderName.constData(), 0770) == 0);
        else if (Case == u"folder o+w"_s)
            QVERIFY(::chmod(FolderName.constData(), 0707) == 0);
        else if (Case == u"folder owner"_s)
            QVERIFY(::chown(FolderName.constData(), Other, Other) == 0);
        else if (Case == u"planted"_s)
        {
            QVERIFY(::symlink(QFile::encodeName(Victim).constData(), FileName.constData()) == 0);
            QVERIFY(::chown(FolderName.constData(), Other, Other) == 0);
            QVERIFY(::chmod(FolderName.constData(), 0777) == 0);
        }
        else if (Case == u"file o+w"_s)
            QVERIFY(::chmod(FileName.constData(), 0602) == 0);
        else if (Case == u"file owner"_s)
            QVERIFY(::chown(FileName.constData(), Other, Other) == 0);
        else if (Case == u"link"_s)
            QVERIFY(::symlink(QFile::encodeName(Victim).constData(), FileName.constData()) == 0);
        else if (Case == u"dangling link"_s)
            QVERIFY(::symlink(QFile::encodeName(Home + QStringLiteral("/nothing")).constData(),
                              FileName.constData()) == 0);
        // QDir leaves out links whose target is missing unless System is asked for, and Hidden
        // brings in names that start with a dot. With both, the comparison below also notices a
        // stray temporary file.
        const QStringList Before = QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

        QCOMPARE(SettingsHome::Refusal().isEmpty(), false);
        QStringList Notes;
        QString Refusal;
        // A refusal is told apart from other trouble by the empty path: the caller gets no file
        // name to work with, and the reason goes to the second argument, not to the notes.
        QCOMPARE(SettingsHome::Prepare(&Notes, &Refusal), QString());
        const QString Named = IsAboutFolder ? u"The settings folder \"%1\""_s.arg(Folder)
                                            : u"The settings file \"%1\""_s.arg(File);
        QVERIFY2(Refusal.startsWith(Named) && Refusal.contains(Said), qPrintable(Refusal));
        // Asking beforehand through Refusal() and running into it in Prepare() must give the same
        // words.
        QCOMPARE(Refusal, SettingsHome::Refusal());
        QVERIFY2(Notes.isEmpty(), qPrintable(Notes.join(u'\n')));
        QCOMPARE(QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), Before);
        QCOMPARE(ReadBytes(Victim), QByteArray("the user's own"));
        QVERIFY(!QFileInfo::exists(Home + QStringLiteral("/nothing")));
        if (Case.startsWith(u"file"_s))
            QCOMPARE(ReadBytes(File), Current);
    }

    // The user's own folder may be a link to a folder of theirs elsewhere.
    void FolderLinkOfTheUser()
    {
        const QString Elsewhere = Home + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(Elsewhere));
        QVERIFY(::chmod(QFile::encodeName(Elsewhere).constData(), 0700) == 0);
        // Only the parent is made. The name "lumicheck" itself must stay free, or the link could
        // not be created there.
        QVERIFY(QDir().mkpath(Home + QStringLiteral("/.config")));
        QVERIFY(QFile::link(Elsewhere, SettingsHome::Folder()));
        QStringList Notes;
        QString Refusal;
        QCOMPARE(SettingsHome::Prepare(&Notes, &Refusal), SettingsHome::FilePath());
        QCOMPARE(Refusal, QString());
    }

    // Covers the four combinations of a file in the home folder and one in the settings folder. A
    // copy is expected in just one of them: when the folder has no file of its own, so that newer
    // settings are not overwritten by the earlier ones.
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
        // Qt's permissions hold a digit each for owner, current user, group and others. The mask
        // 0x7077 drops the current user's digit, and the rest must be 0x7000, the same as mode
        // 0700. Skipped where Lay() made the folder, because it sets that mode itself.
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
        // Changes the copy as a save by the program would. If the second Prepare() copied again,
        // Earlier would be back in the file and the last comparison would fail.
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
            // The inner block closes the file before Prepare() runs. Resizing gives it a length of
            // 1 GiB without writing the data, which takes hardly any room on file systems with
            // sparse files.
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
        // A rename keeps the inode number while a copy would have got a new one, so equal numbers
        // show that the large file was moved and not read through.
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
        // Unlike a refusal, this still returns the path of the file; the failure is told in the
        // single note, which names the folder.
        QCOMPARE(SettingsHome::Prepare(&Notes), SettingsHome::FilePath());
        QCOMPARE(Notes.size(), 1);
        QVERIFY2(Notes.first().contains(SettingsHome::Folder()), qPrintable(Notes.first()));
    }

    // With no settings anywhere, the folder's path is still the answer although no file is there.
    // The file in the home folder is named only while the folder has none of its own.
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
        // The folder exists afterwards only if Lay() made it, so asking for the path has created
        // nothing.
        QCOMPARE(QFileInfo::exists(SettingsHome::Folder()), IsInFolder);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(SettingsHomeTest)
#include "tst_settingshome.moc"
