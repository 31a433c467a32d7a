// The settings file on the real program: a second program on the same file, a lock left by a
// killed one, the copy of a file that did not load, the end by a signal, and saves that cannot
// succeed (a full disk, a read-only file system). Every case checks the file afterwards, the exit
// code and what the program said on stderr.
#include "tests/support/E2eHarness.h"
#include "tests/support/ScratchMount.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace
{
const QString SettingsFileName = QStringLiteral("SystemConfig.xml");
const QString LockFileName = QStringLiteral("SystemConfig.xml.lock");
const QString BadFileName = QStringLiteral("SystemConfig.xml.bad");
// Every key the program writes.
// The seed's 33 keys and the 36 of the later tests and the default aging program, the HDR steps'
// 4, the wall layout's 6, the bits per colour, the remote control's 2 and the measurement
// program's protocol and port (an empty host is not written), and the gray test's 10-bit
// brightness.
constexpr int SavedKeys = 33 + 36 + 4 + 6 + 1 + 2 + 2 + 1;

QStringList Entries(const QString& pFolder)
{
    return QDir(pFolder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

int KeyCount(const E2eHarness::Settings& pSettings)
{
    int Count = 0;
    for (const auto& Keys : pSettings)
        Count += Keys.size();
    return Count;
}

} // namespace

class SettingsGuardTest : public QObject
{
    Q_OBJECT

  private:
    void ExitWithEscape(E2eHarness& pProgram)
    {
        E2E_VERIFY(pProgram.FocusDisplayWindow(), pProgram);
        E2E_VERIFY(pProgram.Key(QStringLiteral("Escape")), pProgram);
        E2E_VERIFY(pProgram.WaitForExit(), pProgram);
        QCOMPARE(pProgram.ExitStatus(), QProcess::NormalExit);
        QCOMPARE(pProgram.ExitCode(), 0);
    }

    // The whole file the program writes, with all its keys.
    void CheckCompleteFile(const E2eHarness& pProgram)
    {
        E2eHarness::Settings Saved;
        QString Error;
        QVERIFY2(pProgram.ReadSettingsFile(&Saved, &Error), qPrintable(Error));
        QCOMPARE(KeyCount(Saved), SavedKeys);
    }

  private Q_SLOTS:
    // A second program on the same file says so and ends at once, without touching the file;
    // the first one goes on and leaves as usual.
    void SecondProgramOnTheSameFile()
    {
        E2eHarness First;
        E2E_VERIFY(First.Start(), First);
        const QByteArray Before = E2eHarness::FileBytes(First.SettingsPath());
        QVERIFY(QFileInfo::exists(QDir(First.WorkingDirectory()).filePath(LockFileName)));

        QProcess Second;
        Second.setWorkingDirectory(First.WorkingDirectory());
        Second.setProcessChannelMode(QProcess::SeparateChannels);
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        Second.setProcessEnvironment(Environment);
        Second.start(E2eHarness::ProgramPath(), QStringList());
        QVERIFY2(Second.waitForFinished(E2eHarness::DefaultTimeLimit), "the second program did not end");
        const QString Said = QString::fromUtf8(Second.readAllStandardError());
        QCOMPARE(Second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Second.exitCode(), 1);
        QVERIFY2(Said.contains(QStringLiteral("another Lumicheck (process %1) is using \"SystemConfig.xml\"")
                                   .arg(First.ProcessId())),
                 qPrintable(Said));

        QVERIFY(First.IsRunning());
        QCOMPARE(E2eHarness::FileBytes(First.SettingsPath()), Before);
        QVERIFY(QFileInfo::exists(QDir(First.WorkingDirectory()).filePath(LockFileName)));
        ExitWithEscape(First);
        CheckCompleteFile(First);
        QCOMPARE(Entries(First.WorkingDirectory()), QStringList{SettingsFileName});
    }

    // With a settings file of its own, a second program runs as usual beside the first.
    void SecondProgramOnAnotherFile()
    {
        E2eHarness First;
        E2eHarness Second;
        E2E_VERIFY(First.Start(), First);
        E2E_VERIFY(Second.Start(), Second);
        QVERIFY(First.IsRunning());
        ExitWithEscape(Second);
        ExitWithEscape(First);
        for (const E2eHarness* Program : {&First, &Second})
        {
            CheckCompleteFile(*Program);
            QCOMPARE(Entries(Program->WorkingDirectory()), QStringList{SettingsFileName});
            QVERIFY2(!Program->ErrorOutput().contains(QStringLiteral("another Lumicheck")),
                     qPrintable(Program->ErrorOutput()));
        }
    }

    // A lock left by a killed program does not keep the next one out, nor does a lock file
    // that names nobody (a kill between making it and writing it) once it is a few seconds old.
    void StaleLock_data()
    {
        QTest::addColumn<bool>("IsEmpty");
        QTest::newRow("left by a killed program") << false;
        QTest::newRow("empty, a minute old") << true;
    }

    void StaleLock()
    {
        QFETCH(bool, IsEmpty);

        E2eHarness Program;
        const QString Lock = QDir(Program.WorkingDirectory()).filePath(LockFileName);
        if (IsEmpty)
        {
            QFile File(Lock);
            QVERIFY(File.open(QIODevice::WriteOnly));
            QVERIFY(File.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                     QFileDevice::FileModificationTime));
        }
        else
        {
            E2E_VERIFY(Program.Start(), Program);
            Program.Kill();
        }
        QVERIFY2(QFileInfo::exists(Lock), "no stale lock to start from");

        E2E_VERIFY(Program.Start(), Program);
        ExitWithEscape(Program);
        CheckCompleteFile(Program);
        QVERIFY(!QFileInfo::exists(Lock));
        QVERIFY2(!Program.ErrorOutput().contains(QStringLiteral("another Lumicheck")),
                 qPrintable(Program.ErrorOutput()));
    }

    // A file that does not load is kept as "SystemConfig.xml.bad", replacing an older copy,
    // before the save at exit replaces it.
    void RefusedFileIsKept_data()
    {
        QTest::addColumn<QByteArray>("Content");
        QTest::addColumn<bool>("HasOlderCopy");
        QTest::newRow("truncated") << QByteArray("<!DOCTYPE SystemConfig>\n<SystemConfig>\n     <Section Sec")
                                   << false;
        QTest::newRow("NUL bytes after a power cut, older copy")
            << (QByteArray("<!DOCTYPE SystemConfig>\n<SystemConfig/>\n") + QByteArray(64, '\0')) << true;
        QTest::newRow("a bare ampersand")
            << QByteArray("<SystemConfig><Section SectionName=\"R&D\"/></SystemConfig>\n") << false;
    }

    void RefusedFileIsKept()
    {
        QFETCH(QByteArray, Content);
        QFETCH(bool, HasOlderCopy);

        E2eHarness Program;
        const QString Bad = QDir(Program.WorkingDirectory()).filePath(BadFileName);
        QVERIFY(Program.WriteSettingsFile(Content));
        if (HasOlderCopy)
            QVERIFY(E2eHarness::WriteBytes(Bad, "an older copy\n"));
        E2E_VERIFY(Program.Start(), Program);
        QCOMPARE(E2eHarness::FileBytes(Bad), Content);
        ExitWithEscape(Program);
        CheckCompleteFile(Program);
        QCOMPARE(E2eHarness::FileBytes(Bad), Content);
        const QString Said = Program.ErrorOutput();
        QVERIFY2(Said.contains(QStringLiteral("\"SystemConfig.xml\" could not be read; it is kept as "
                                              "\"SystemConfig.xml.bad\"")),
                 qPrintable(Said));
        QCOMPARE(Entries(Program.WorkingDirectory()), (QStringList{SettingsFileName, BadFileName}));
    }

    // A shutdown, Ctrl+C and a closed terminal leave like Esc: the settings are saved, exit code 0.
    void SignalsLeaveInOrder_data()
    {
        QTest::addColumn<int>("Signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void SignalsLeaveInOrder()
    {
        QFETCH(int, Signal);

        // Only one key in the file: the save at exit completes it.
        E2eHarness Program;
        QVERIFY(Program.WriteSettingsFile(
            "<!DOCTYPE SystemConfig>\n<SystemConfig>\n     <Section SectionName=\"GrayTest\">\n"
            "          <Key Name=\"GrayBright\" Value=\"77\"/>\n     </Section>\n</SystemConfig>\n"));
        E2E_VERIFY(Program.Start(), Program);
        QVERIFY(Program.ProcessId() > 0);
        QCOMPARE(::kill(pid_t(Program.ProcessId()), Signal), 0);
        E2E_VERIFY(Program.WaitForExit(), Program);
        QCOMPARE(Program.ExitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.ExitCode(), 0);

        E2eHarness::Settings Saved;
        QString Error;
        QVERIFY2(Program.ReadSettingsFile(&Saved, &Error), qPrintable(Error));
        QCOMPARE(KeyCount(Saved), SavedKeys);
        QCOMPARE(Saved.value(QStringLiteral("GrayTest")).value(QStringLiteral("GrayBright")),
                 QStringLiteral("77"));
        QCOMPARE(Entries(Program.WorkingDirectory()), QStringList{SettingsFileName});
    }

    // Saves that cannot succeed leave the file as it was and say so at exit; a read-only file is
    // still read, and the operator is told at the start that changes will not be kept.
    void SaveFaultsAtExit_data()
    {
        QTest::addColumn<QString>("Fault");
        QTest::addColumn<QString>("SaidAtStart");
        QTest::newRow("full disk") << QStringLiteral("full") << QString();
        QTest::newRow("read-only file system")
            << QStringLiteral("readonly")
            << QStringLiteral("\"SystemConfig.xml\" cannot be written; its settings are shown");
    }

    void SaveFaultsAtExit()
    {
        QFETCH(QString, Fault);
        QFETCH(QString, SaidAtStart);
        if (::geteuid() != 0)
            QSKIP("Mounting a file system needs the superuser (as in CI)");

        // The white gray picture over the whole screen: it shows only when the file was read.
        const QByteArray Stored = E2eHarness::SettingsXml(
            {{QStringLiteral("GlobalSetting"), {{QStringLiteral("TestMode"), QStringLiteral("1")}}},
             {QStringLiteral("GrayTest"),
              {{QStringLiteral("GrayColor"), QStringLiteral("3")},
               {QStringLiteral("GrayBright"), QStringLiteral("255")}}}});
        E2eHarness Program;
        ScratchMount Mount;
        QStringList Expected{SettingsFileName};
        if (Fault == QStringLiteral("full"))
        {
            MOUNT_OR_SKIP(Mount.Tmpfs(Program.WorkingDirectory(), "size=32k"));
            QVERIFY(Program.WriteSettingsFile(Stored));
            QFile Filler(QDir(Program.WorkingDirectory()).filePath(QStringLiteral("filler")));
            QVERIFY(Filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray Block(1024, 'x');
            for (int Count = 0; Count < 128 && Filler.write(Block) == Block.size(); ++Count)
            {
            }
            Filler.close();
            Expected << QStringLiteral("filler");
        }
        else
        {
            QVERIFY(Program.WriteSettingsFile(Stored));
            MOUNT_OR_SKIP(Mount.ReadOnly(Program.WorkingDirectory()));
        }
        const QByteArray Before = E2eHarness::FileBytes(Program.SettingsPath());

        E2E_VERIFY(Program.Start(), Program);
        E2E_VERIFY(Program.MoveMouse(QPoint(2, 2)), Program);
        const QSize Screen = E2eHarness::ScreenSize();
        E2E_VERIFY(Program.WaitForScreen([Screen](const QImage& pScreen) {
            const QPoint Probe(Screen.width() * 3 / 4, Screen.height() / 3);
            return pScreen.pixel(Probe) == qRgb(255, 255, 255) ? QString()
                                                               : QStringLiteral("not the white gray picture");
        }),
                   Program);
        ExitWithEscape(Program);

        QCOMPARE(E2eHarness::FileBytes(Program.SettingsPath()), Before);
        QStringList Left = Entries(Program.WorkingDirectory());
        Left.sort();
        Expected.sort();
        QCOMPARE(Left, Expected);
        const QString Said = Program.ErrorOutput();
        QVERIFY2(Said.contains(QStringLiteral("The settings could not be saved to \"SystemConfig.xml\".")),
                 qPrintable(Said));
        if (!SaidAtStart.isEmpty())
            QVERIFY2(Said.contains(SaidAtStart), qPrintable(Said));
    }
};

QTEST_GUILESS_MAIN(SettingsGuardTest)
#include "tst_settingsguard.moc"
