/*
 * Runs a program under test on a Wayland compositor and checks what it shows. A Program object
 * writes the settings it is given, such as those of PatternSettings, as XML into its own temporary
 * folder and starts the binary named by LUMICHECK_BINARY there. ShowPattern then types keys
 * through the function given to the constructor and lets Eventually repeat the comparison with the
 * expected picture. ExitWithEscape ends the run, and the destructor kills one that is still going.
 */
#include "tests/support/CompositorProgram.h"

#include "config/SettingsCatalogue.h"
#include "tests/support/ExpectedScreens.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

namespace CompositorTest
{
QByteArray Run(const QString& pProgram, const QStringList& pArguments, const QString& pFolder,
               const QProcessEnvironment& pEnvironment)
{
    QProcess Tool;
    Tool.setWorkingDirectory(pFolder);
    Tool.setProcessEnvironment(pEnvironment);
    Tool.start(pProgram, pArguments);
    // waitForFinished is false both for a tool that could not start and for one still running
    // after 30 s, so this branch covers them together with a crash and a non-zero exit code.
    if (!Tool.waitForFinished(30000) || Tool.exitStatus() != QProcess::NormalExit || Tool.exitCode() != 0)
    {
        Tool.kill();
        Tool.waitForFinished(1000);
        qWarning("%s %s failed: %s", qPrintable(pProgram), qPrintable(pArguments.join(' ')),
                 Tool.readAllStandardError().constData());
        return QByteArray();
    }
    QByteArray Output = Tool.readAllStandardOutput();
    // A null array means failure to the caller, so a tool that succeeded without printing must
    // give an array that is empty but not null.
    return Output.isNull() ? QByteArray("") : Output;
}

bool Eventually(const std::function<bool()>& pCheck, int pMilliseconds)
{
    // Bounded by time alone: on a busy machine each look at the compositor takes longer, and a
    // count of rounds would then end the wait before its time.
    QElapsedTimer Clock;
    Clock.start();
    while (true)
    {
        // The check comes before the look at the clock, so it runs at least once even with a limit
        // of 0.
        if (pCheck())
            return true;
        if (Clock.elapsed() > pMilliseconds)
            return false;
        QTest::qWait(100);
    }
}

StoredSettings PatternSettings()
{
    // Entries of one section must stand next to each other: the Program constructor opens a new
    // Section element whenever the name changes.
    return {{Sections::GlobalSetting, Keys::Language, 31},
            {Sections::GlobalSetting, Keys::TestMode, 0},
            {Sections::DisplaySetting, Keys::OriginX, Area.x()},
            {Sections::DisplaySetting, Keys::OriginY, Area.y()},
            {Sections::DisplaySetting, Keys::TestAreaWidth, Area.width()},
            {Sections::DisplaySetting, Keys::TestAreaHeight, Area.height()},
            {Sections::GrayTest, Keys::GrayColor, 3},
            {Sections::GrayTest, Keys::GrayBright, 255},
            {Sections::GridTest, Keys::GridMode, 4},
            {Sections::GridTest, Keys::LineSpace, 7},
            {Sections::GridTest, Keys::GridColor, 1},
            {Sections::GridTest, Keys::Red1, 255},
            {Sections::GridTest, Keys::Green1, 255},
            {Sections::GridTest, Keys::Blue1, 0}};
}

Program::Program(const StoredSettings& pStored, const QStringList& pArguments, KeyTyper pKeys)
    : TypeKeys(std::move(pKeys))
{
    QString Text = QStringLiteral("<!DOCTYPE SystemConfig>\n<SystemConfig>\n");
    QString Section;
    for (const auto& [Name, Key, Value] : pStored)
    {
        if (Name != Section)
        {
            if (!Section.isEmpty())
                Text += QStringLiteral("     </Section>\n");
            Text += QStringLiteral("     <Section SectionName=\"%1\">\n").arg(Name);
            Section = Name;
        }
        Text += QStringLiteral("          <Key Name=\"%1\" Value=\"%2\"/>\n").arg(Key).arg(Value);
    }
    if (!Section.isEmpty())
        Text += QStringLiteral("     </Section>\n");
    Text += QStringLiteral("</SystemConfig>\n");
    QFile File(Dir.filePath(QStringLiteral("SystemConfig.xml")));
    if (File.open(QIODevice::WriteOnly))
        File.write(Text.toUtf8());
    Process.setWorkingDirectory(Dir.path());
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    // No session bus daemon autolaunched and left behind by the program.
    Environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    Environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    Process.setProcessEnvironment(Environment);
    Process.setProcessChannelMode(QProcess::SeparateChannels);
    Process.start(qEnvironmentVariable("LUMICHECK_BINARY"), pArguments);
}

Program::~Program()
{
    // Dir is declared before Process and so destroyed after it: the folder goes only once the
    // program has been stopped.
    if (Process.state() != QProcess::NotRunning)
    {
        Process.kill();
        Process.waitForFinished(5000);
    }
}

bool Program::ShowPattern(const QStringList& pKeys, const std::function<QImage()>& pCapture,
                          const QImage& pExpected, QString* pDifference) const
{
    // The keys again every 10 s until the deadline: a program started under the sanitizers on a
    // loaded machine may take long before its window has the focus.
    QElapsedTimer Clock;
    Clock.start();
    // A failed round lasts just over 10 s, so 120000 ms allow at most 12 rounds. pDifference must
    // not be null; it keeps the last mismatch on failure and is empty on success.
    do
    {
        Keys(pKeys);
        if (Eventually(
                [&] {
                    *pDifference = ExpectedScreens::Difference(pCapture(), pExpected);
                    return pDifference->isEmpty();
                },
                10000))
            return true;
    } while (Clock.elapsed() < PatternDeadline);
    return false;
}

int Program::ExitWithEscape()
{
    for (int Attempt = 0; Attempt < 3 && Process.state() != QProcess::NotRunning; ++Attempt)
    {
        Keys({QStringLiteral("Escape")});
        Process.waitForFinished(30000);
    }
    if (Process.state() != QProcess::NotRunning)
        return -1;
    // The exit code means something only after a normal exit, so a crash gives -1 too.
    return Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
}

QString Program::Errors()
{
    // Reading empties the process's buffer, so the text is gathered in ErrorText and a later call
    // still returns all of it.
    ErrorText += QString::fromLocal8Bit(Process.readAllStandardError());
    return ErrorText;
}

QString Program::StoredValue(const QString& pKey) const
{
    QFile File(Dir.filePath(QStringLiteral("SystemConfig.xml")));
    if (!File.open(QIODevice::ReadOnly))
        return QString();
    const QString Text = QString::fromUtf8(File.readAll());
    // The marker ends just before the value: in <Key Name="A" Value="4"/> the text after it starts
    // with 4, and cutting at the next quote leaves "4". Sections are not looked at, so the first
    // key of that name counts.
    const QString Marker = QStringLiteral("<Key Name=\"%1\" Value=\"").arg(pKey);
    const int Start = Text.indexOf(Marker);
    return Start < 0 ? QString() : Text.mid(Start + Marker.size()).section(QLatin1Char('"'), 0, 0);
}
} // namespace CompositorTest
