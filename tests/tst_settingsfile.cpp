// The settings file of a run: its path, and what the operator is told when it cannot be read or
// kept. stderr is caught in a file for each case.
#include "config/ConfigDocument.h"
#include "config/SettingsFile.h"
#include "tests/support/ScratchMount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace
{
// The value 9 is what the load test looks for, with -1 standing for not loaded.
const QByteArray Good =
    "<!DOCTYPE SystemConfig>\n<SystemConfig>\n     <Section SectionName=\"GrayTest\">\n"
    "          <Key Name=\"GrayBright\" Value=\"9\"/>\n     </Section>\n</SystemConfig>\n";
// Cut off inside an attribute name, so no XML reader can take it for a complete document.
const QByteArray Truncated = "<!DOCTYPE SystemConfig>\n<SystemConfig>\n     <Section SectionNa";

// A file that cannot be opened gives the same empty array as an empty file, so tests that care
// about existence ask QFileInfo as well.
QByteArray ReadBytes(const QString& pPath)
{
    QFile File(pPath);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Creates the file or replaces all it held. The buffered bytes go out when File closes on return.
bool WriteBytes(const QString& pPath, const QByteArray& pBytes)
{
    QFile File(pPath);
    return File.open(QIODevice::WriteOnly) && File.write(pBytes) == pBytes.size();
}

// Everything written to stderr while it lives.
class CaughtErrors
{
  public:
    // Redirects the descriptor, not the stream, so output is caught whichever way it is written.
    // The flush comes first, or text buffered earlier would land in the catching file.
    explicit CaughtErrors(const QString& pFile) : Path(pFile)
    {
        std::fflush(stderr);
        Saved = ::dup(STDERR_FILENO);
        const int Target = ::open(QFile::encodeName(Path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(Target, STDERR_FILENO);
        ::close(Target);
    }
    ~CaughtErrors() { Restore(); }
    // Ends the catching: the file is complete only after the flush in Restore(), and later output
    // goes to the real stderr again.
    QString Text()
    {
        Restore();
        return QString::fromUtf8(ReadBytes(Path));
    }

  private:
    // Called from both Text() and the destructor. Saved is set to -1 after the first call, so the
    // second does not close a descriptor number that may by then belong to another file.
    void Restore()
    {
        if (Saved < 0)
            return;
        // Still goes to the catching file; after the dup2 it would reach the real stderr and be
        // missing from Text().
        std::fflush(stderr);
        ::dup2(Saved, STDERR_FILENO);
        ::close(Saved);
        Saved = -1;
    }
    QString Path;
    int Saved = -1;
};
} // namespace

class SettingsFileTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // The path is shared by the whole process, and Paths() expects the default at its start.
    void cleanup() { SettingsFile::SetPath(u"SystemConfig.xml"_s); }

    void Paths()
    {
        QCOMPARE(SettingsFile::Path(), u"SystemConfig.xml"_s);
        QCOMPARE(SettingsFile::LockPath(), u"SystemConfig.xml.lock"_s);
        QCOMPARE(SettingsFile::BadCopyPath(), u"SystemConfig.xml.bad"_s);
        SettingsFile::SetPath(u"/srv/wall/left.xml"_s);
        QCOMPARE(SettingsFile::Path(), u"/srv/wall/left.xml"_s);
        QCOMPARE(SettingsFile::LockPath(), u"/srv/wall/left.xml.lock"_s);
        QCOMPARE(SettingsFile::BadCopyPath(), u"/srv/wall/left.xml.bad"_s);
        // No path is no settings file: the one set before stays.
        SettingsFile::SetPath(QString());
        QCOMPARE(SettingsFile::Path(), u"/srv/wall/left.xml"_s);
    }

    // Said is a part of the message with %1 for the settings path; empty means stderr must stay
    // silent. An empty BadCopy means that no copy may exist afterwards.
    void LoadTellsTheOperator_data()
    {
        QTest::addColumn<QString>("Case");
        QTest::addColumn<bool>("IsLoaded");
        QTest::addColumn<QString>("Said");
        QTest::addColumn<QByteArray>("BadCopy");

        QTest::newRow("good file") << u"good"_s << true << QString() << QByteArray();
        QTest::newRow("missing file") << u"missing"_s << false << QString() << QByteArray();
        QTest::newRow("empty file: nothing to keep") << u"empty"_s << false << QString() << QByteArray();
        QTest::newRow("truncated file")
            << u"truncated"_s << false << u"could not be read; it is kept as \"%1.bad\""_s << Truncated;
        QTest::newRow("truncated file, older copy replaced")
            << u"older"_s << false << u"could not be read; it is kept as \"%1.bad\""_s << Truncated;
        QTest::newRow("FIFO") << u"fifo"_s << false << u"\"%1\" is not a regular file"_s << QByteArray();
        // The one row that both loads and warns: reading works, only keeping changes will not.
        QTest::newRow("read-only file system")
            << u"readonly"_s << true << u"\"%1\" cannot be written; its settings are shown"_s << QByteArray();
    }

    void LoadTellsTheOperator()
    {
        QFETCH(QString, Case);
        QFETCH(bool, IsLoaded);
        QFETCH(QString, Said);
        QFETCH(QByteArray, BadCopy);

        QTemporaryDir Scratch;
        QVERIFY(Scratch.isValid());
        QVERIFY(QDir(Scratch.path()).mkdir(u"wall"_s));
        const QString Folder = Scratch.filePath(u"wall"_s);
        const QString Path = Folder + u"/Settings.xml"_s;
        const QString Bad = Path + u".bad"_s;
        SettingsFile::SetPath(Path);
        QByteArray Before;
        // Taken away however the case ends, before the scratch folder goes.
        struct Unmount
        {
            // Empty as long as nothing is mounted, which makes the destructor do nothing.
            QByteArray Point;
            ~Unmount()
            {
                if (!Point.isEmpty())
                    ::umount2(Point.constData(), MNT_DETACH);
            }
        } Mounted;
        if (Case == u"good"_s || Case == u"readonly"_s)
            Before = Good;
        else if (Case == u"truncated"_s || Case == u"older"_s)
            Before = Truncated;
        // The "empty" case comes here with Before still empty and gets a file of zero bytes.
        if (Case != u"missing"_s && Case != u"fifo"_s)
            QVERIFY(WriteBytes(Path, Before));
        if (Case == u"older"_s)
            QVERIFY(WriteBytes(Bad, "older copy"));
        // Opening a FIFO for reading normally waits for a writer, and there is none: Load() has to
        // look at the file type first or the test hangs. The final ReadBytes() leaves this case
        // out for the same reason.
        if (Case == u"fifo"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(Path).constData(), 0644), 0);
        if (Case == u"readonly"_s)
        {
            if (::geteuid() != 0)
                QSKIP("A read-only mount needs the superuser (as in CI)");
            const QByteArray Name = QFile::encodeName(Folder);
            // Binding the folder onto itself makes it a mount of its own, so the read-only remount
            // touches this folder and not the file system around it. It takes two calls because
            // Linux does not apply MS_RDONLY while binding.
            MOUNT_OR_SKIP(::mount(Name.constData(), Name.constData(), nullptr, MS_BIND, nullptr) == 0);
            // Set between the two calls, so the bind is undone even when the remount is skipped.
            Mounted.Point = Name;
            MOUNT_OR_SKIP(
                ::mount(nullptr, Name.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0);
        }

        ConfigDocument Document;
        bool IsDone = false;
        QString Text;
        {
            // The catching file lies beside the "wall" folder, not in it, and so stays writable in
            // the read-only case.
            CaughtErrors Errors(Scratch.filePath(u"stderr"_s));
            IsDone = SettingsFile::Load(&Document);
            Text = Errors.Text();
        }
        QCOMPARE(IsDone, IsLoaded);
        // The fallback -1 also shows that a truncated file leaves no half-read value behind.
        QCOMPARE(Document.GetInt(u"GrayTest"_s, u"GrayBright"_s, -1), IsLoaded ? 9 : -1);
        if (Said.isEmpty())
            QCOMPARE(Text, QString());
        else
            QVERIFY2(Text.startsWith(u"lumicheck: "_s) && Text.contains(Said.arg(Path)), qPrintable(Text));
        // Loading never changes the file, and the copy holds exactly what did not load.
        if (Case != u"fifo"_s && Case != u"missing"_s)
            QCOMPARE(ReadBytes(Path), Before);
        QCOMPARE(QFileInfo::exists(Bad), !BadCopy.isEmpty());
        if (!BadCopy.isEmpty())
            QCOMPARE(ReadBytes(Bad), BadCopy);
    }

    void OversizedIsSetAside_data()
    {
        QTest::addColumn<qint64>("Size");
        // The smallest size that must be refused, so a limit that is off by one shows up here.
        QTest::newRow("one byte over the limit") << ConfigDocument::MaximumFileSize + 1;
        QTest::newRow("a gigabyte") << (qint64(1) << 30);
    }

    // A file far too large to be settings is moved aside as it is: the same file under the name
    // of the copy, never read and never copied, and an older copy gives way to it.
    void OversizedIsSetAside()
    {
        QFETCH(qint64, Size);
        QTemporaryDir Scratch;
        QVERIFY(Scratch.isValid());
        const QString Path = Scratch.filePath(u"Settings.xml"_s);
        const QString Bad = Path + u".bad"_s;
        SettingsFile::SetPath(Path);
        QVERIFY(WriteBytes(Bad, "older copy"));
        {
            // Sparse: the test costs no disk space.
            QFile File(Path);
            QVERIFY(File.open(QIODevice::WriteOnly));
            // Starts with valid settings, so that size alone is the reason for refusing it;
            // resize() then extends it with a hole up to Size.
            QVERIFY(File.write(Good) == Good.size());
            QVERIFY(File.resize(Size));
        }
        struct stat Before = {};
        QCOMPARE(::stat(QFile::encodeName(Path).constData(), &Before), 0);

        ConfigDocument Document;
        QString Text;
        {
            CaughtErrors Errors(Scratch.filePath(u"stderr"_s));
            QVERIFY(!SettingsFile::Load(&Document));
            Text = Errors.Text();
        }
        QVERIFY(Document.Sections().isEmpty());
        QVERIFY2(Text.contains(u"\"%1\" is too large to be a settings file"_s.arg(Path)) &&
                     Text.contains(u"kept as \"%1\""_s.arg(Bad)),
                 qPrintable(Text));
        QVERIFY(!QFileInfo::exists(Path));
        struct stat After = {};
        QCOMPARE(::stat(QFile::encodeName(Bad).constData(), &After), 0);
        // The same inode number means the file was renamed. A copy, made while the original was
        // still there, would have another.
        QCOMPARE(After.st_ino, Before.st_ino);
        QCOMPARE(qint64(After.st_size), Size);
    }

    // The sentence for a message box names the file and the reason.
    void SaveMessage()
    {
        QTemporaryDir Scratch;
        QVERIFY(Scratch.isValid());
        const QString Path = Scratch.filePath(u"Folder.xml"_s);
        // A folder in the file's place makes saving fail for the superuser too, where mere
        // permissions would not.
        QVERIFY(QDir(Scratch.path()).mkdir(u"Folder.xml"_s));
        SettingsFile::SetPath(Path);
        ConfigDocument Document;
        Document.SetInt(u"GrayTest"_s, u"GrayBright"_s, 1);
        QString Message;
        QVERIFY(!SettingsFile::Save(&Document, &Message));
        QCOMPARE(Message,
                 u"The settings could not be saved to \"%1\".\nIt is not a regular file."_s.arg(Path));
        // The failed save must not have removed or replaced what stood at the path.
        QVERIFY(QFileInfo(Path).isDir());

        // Emptied by hand, so the check below sees only what the successful save writes into it.
        Message.clear();
        QVERIFY(QDir(Scratch.path()).rmdir(u"Folder.xml"_s));
        QVERIFY(SettingsFile::Save(&Document, &Message));
        QCOMPARE(Message, QString());
        QCOMPARE(ReadBytes(Path), Document.ToXml());
    }
};

// Creates no GUI application, so these tests run without a display.
QTEST_GUILESS_MAIN(SettingsFileTest)
#include "tst_settingsfile.moc"
