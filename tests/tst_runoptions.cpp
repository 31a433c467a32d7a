// The command line of the built program as a script sees it: exit codes, messages on stderr, and
// the files an export leaves, with and without a display.

#include "pictures/TenBitLevels.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>
#include <csignal>
#include <optional>
#include <unistd.h>

namespace
{
QString ProgramPath()
{
    return qEnvironmentVariable("LUMICHECK_BINARY");
}

// The environment of a script on a desktop: the test's X server, if it has one.
QProcessEnvironment DesktopEnvironment()
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // No session bus daemon autolaunched and left behind by the program.
    Environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    Environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    Environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    return Environment;
}

// Over ssh: no window system at all, and no platform chosen for the program.
QProcessEnvironment NoDisplayEnvironment()
{
    QProcessEnvironment Environment = DesktopEnvironment();
    Environment.remove(QStringLiteral("DISPLAY"));
    Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return Environment;
}

struct Outcome
{
    int ExitCode = -1;
    QByteArray Output;
    QByteArray Errors;
};

Outcome Run(const QString& pProgram, const QStringList& pArguments, const QString& pFolder,
            const QProcessEnvironment& pEnvironment)
{
    QProcess Program;
    Program.setWorkingDirectory(pFolder);
    Program.setProcessEnvironment(pEnvironment);
    Program.start(pProgram, pArguments);
    Outcome Result;
    if (!Program.waitForFinished(120000))
    {
        Program.kill();
        Program.waitForFinished(5000);
        Result.Errors = "did not end within 120 s";
        return Result;
    }
    Result.ExitCode = Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1;
    Result.Output = Program.readAllStandardOutput();
    Result.Errors = Program.readAllStandardError();
    return Result;
}

Outcome RunProgram(const QStringList& pArguments, const QString& pFolder,
                   const QProcessEnvironment& pEnvironment = NoDisplayEnvironment())
{
    return Run(ProgramPath(), pArguments, pFolder, pEnvironment);
}

QStringList Entries(const QString& pFolder)
{
    return QDir(pFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

const QByteArray StoredFile = "<!DOCTYPE SystemConfig>\n<SystemConfig>\n"
                              "     <Section SectionName=\"GlobalSetting\">\n"
                              "          <Key Name=\"TestMode\" Value=\"1\"/>\n"
                              "     </Section>\n"
                              "     <Section SectionName=\"GrayTest\">\n"
                              "          <Key Name=\"GrayColor\" Value=\"6\"/>\n"
                              "          <Key Name=\"Red\" Value=\"10\"/>\n"
                              "          <Key Name=\"Green\" Value=\"20\"/>\n"
                              "          <Key Name=\"Blue\" Value=\"30\"/>\n"
                              "     </Section>\n"
                              "</SystemConfig>\n";

bool WriteFile(const QString& pPath, const QByteArray& pContent)
{
    QFile File(pPath);
    return File.open(QIODevice::WriteOnly) && File.write(pContent) == pContent.size();
}

QByteArray FileBytes(const QString& pPath)
{
    QFile File(pPath);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Decodes a video with ffmpeg into RGB32 frames of pSize.
QList<QImage> DecodedFrames(const QString& pFile, QSize pSize, QString* pError)
{
    QProcess Decoder;
    Decoder.start(QStringLiteral("ffmpeg"),
                  {"-v", "error", "-i", pFile, "-f", "rawvideo", "-pix_fmt", "bgra", "-"});
    QList<QImage> Frames;
    if (!Decoder.waitForFinished(120000) || Decoder.exitCode() != 0)
    {
        *pError = QStringLiteral("ffmpeg failed: %1").arg(QString::fromUtf8(Decoder.readAllStandardError()));
        return Frames;
    }
    const QByteArray Raw = Decoder.readAllStandardOutput();
    const qsizetype FrameBytes = qsizetype(pSize.width()) * pSize.height() * 4;
    if (FrameBytes == 0 || Raw.size() % FrameBytes != 0)
    {
        *pError = QStringLiteral("%1 bytes are no whole number of frames").arg(Raw.size());
        return Frames;
    }
    for (qsizetype Offset = 0; Offset < Raw.size(); Offset += FrameBytes)
    {
        QImage Frame(reinterpret_cast<const uchar*>(Raw.constData() + Offset), pSize.width(), pSize.height(),
                     QImage::Format_ARGB32);
        Frames.append(Frame.convertToFormat(QImage::Format_RGB32));
    }
    return Frames;
}

// The largest difference of one colour component between two images of one size.
int LargestDifference(const QImage& pLeft, const QImage& pRight)
{
    int Largest = 0;
    for (int Y = 0; Y < pLeft.height(); ++Y)
    {
        const QRgb* Left = reinterpret_cast<const QRgb*>(pLeft.constScanLine(Y));
        const QRgb* Right = reinterpret_cast<const QRgb*>(pRight.constScanLine(Y));
        for (int X = 0; X < pLeft.width(); ++X)
        {
            Largest = qMax(Largest, qAbs(qRed(Left[X]) - qRed(Right[X])));
            Largest = qMax(Largest, qAbs(qGreen(Left[X]) - qGreen(Right[X])));
            Largest = qMax(Largest, qAbs(qBlue(Left[X]) - qBlue(Right[X])));
        }
    }
    return Largest;
}

QImage Png(const QString& pPath)
{
    return QImage(pPath).convertToFormat(QImage::Format_RGB32);
}

// A video's frames as ffmpeg decodes them into a planar format of three full planes (gbrp,
// gbrp10le, yuv444p or yuv444p10le), with ffmpeg's own reading of the file's samples.
struct Planes
{
    QByteArray Raw;
    QSize Size;
    int Bytes = 1;

    int Frames() const { return int(Raw.size() / (qsizetype(Size.width()) * Size.height() * 3 * Bytes)); }
    int At(int pFrame, int pPlane, int pX, int pY) const
    {
        const qsizetype Index = ((qsizetype(pFrame) * 3 + pPlane) * Size.height() + pY) * Size.width() + pX;
        const auto* Sample = reinterpret_cast<const uchar*>(Raw.constData()) + Index * Bytes;
        return Bytes == 1 ? Sample[0] : Sample[0] | Sample[1] << 8;
    }
};

Planes DecodedPlanes(const QString& pFile, const QString& pFormat, QSize pSize, QString* pError)
{
    QProcess Decoder;
    Decoder.start(QStringLiteral("ffmpeg"),
                  {"-v", "error", "-i", pFile, "-f", "rawvideo", "-pix_fmt", pFormat, "-"});
    Planes Result;
    Result.Size = pSize;
    Result.Bytes = pFormat.endsWith(QLatin1String("10le")) ? 2 : 1;
    if (!Decoder.waitForFinished(120000) || Decoder.exitCode() != 0)
        *pError = QStringLiteral("ffmpeg failed: %1").arg(QString::fromUtf8(Decoder.readAllStandardError()));
    else
        Result.Raw = Decoder.readAllStandardOutput();
    return Result;
}

// What ffprobe says of a file's video stream: its codec, format and colour tags, as key=value
// pairs separated by |.
QByteArray StreamTags(const QString& pFile)
{
    QProcess Probe;
    Probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-select_streams", "v:0", "-show_entries",
                 "stream=codec_name,profile,pix_fmt,color_range,color_space,color_transfer,color_primaries",
                 "-of", "compact", pFile});
    Probe.waitForFinished(60000);
    return Probe.readAllStandardOutput().trimmed() + '|';
}

// How an export is disturbed while it runs.
enum class Stop
{
    None,
    FullDisk,   // the folder is a small tmpfs, filled up before the export
    TermParent, // a desktop export without --size runs in a second process; SIGTERM to the first
    KillParent, // SIGKILL to the first: nothing is there to pass the stop on
    TermChild,  // SIGTERM to the second
    Term,       // a single export: SIGTERM, SIGINT or SIGHUP once frames are written
    Int,
    Hup
};

// A tmpfs of 64 KiB mounted on a folder for the life of this object, filled to the last byte
// once the files meant to be kept are in it.
class FullDisk
{
  public:
    explicit FullDisk(const QString& pFolder) : Folder(pFolder)
    {
        QProcess Mount;
        Mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", Folder});
        IsMounted = Mount.waitForFinished(10000) && Mount.exitStatus() == QProcess::NormalExit &&
                    Mount.exitCode() == 0;
    }
    ~FullDisk()
    {
        if (!IsMounted)
            return;
        // A process that has only just ended (slower under the sanitizers) can keep the mount busy
        // for a moment; if it still is after a few tries, it is detached now and goes once free,
        // rather than being left mounted on the machine.
        for (int Try = 0; Try < 10; ++Try)
        {
            if (QProcess::execute(QStringLiteral("umount"), {Folder}) == 0)
                return;
            QThread::msleep(100);
        }
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), Folder});
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool IsThere() const { return IsMounted; }
    // True once a file of zeros has taken every block that was left.
    bool Fill() const
    {
        QFile Filler(QDir(Folder).filePath(QStringLiteral("filler")));
        if (!Filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray Block(4096, '\0');
        while (Filler.write(Block) == Block.size())
        {
        }
        const QByteArray Byte(1, '\0');
        while (Filler.write(Byte) == 1)
        {
        }
        return Filler.error() != QFileDevice::NoError;
    }

  private:
    QString Folder;
    bool IsMounted = false;
};

// The frame file of a sequence name such as f-%05d.png.
QString FrameName(const QString& pPattern, int pIndex)
{
    static const QRegularExpression Counter(QStringLiteral("%(0([1-9]))?d"));
    const QRegularExpressionMatch Match = Counter.match(pPattern);
    const int Width = Match.captured(2).isEmpty() ? 0 : Match.captured(2).toInt();
    QString Name = pPattern;
    return Name.replace(Match.capturedStart(), Match.capturedLength(),
                        QStringLiteral("%1").arg(pIndex, Width, 10, QLatin1Char('0')));
}

// Files anywhere below pFolder, hidden ones included, other than pOld.
int NewFiles(const QString& pFolder, const QStringList& pOld)
{
    int Count = 0;
    QDirIterator Each(pFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (Each.hasNext())
    {
        if (!pOld.contains(QFileInfo(Each.next()).fileName()))
            ++Count;
    }
    return Count;
}

// The process whose parent is pParent, or 0.
pid_t ChildOf(qint64 pParent)
{
    for (const QString& Entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
    {
        QFile Stat(QStringLiteral("/proc/%1/stat").arg(Entry));
        if (!Stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so count from its end.
        const QByteArray Line = Stat.readAll();
        const QList<QByteArray> Fields = Line.mid(Line.lastIndexOf(')') + 2).split(' ');
        if (Fields.size() > 1 && Fields[1].toLongLong() == pParent)
            return static_cast<pid_t>(Entry.toLongLong());
    }
    return 0;
}

// True while pProcess runs (a zombie left to a parent that never reaps it has ended).
bool IsRunning(pid_t pProcess)
{
    QFile Stat(QStringLiteral("/proc/%1/stat").arg(pProcess));
    if (!Stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray Line = Stat.readAll();
    return Line.mid(Line.lastIndexOf(')') + 2, 1) != "Z";
}

// True once pProcess has a handler of its own for SIGTERM, so that a stop reaches the program
// rather than the system's default.
bool CatchesTerm(pid_t pProcess)
{
    QFile Status(QStringLiteral("/proc/%1/status").arg(pProcess));
    if (!Status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& Line : Status.readAll().split('\n'))
    {
        if (Line.startsWith("SigCgt:"))
            return (Line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

// True once pProcess runs a program whose arguments include pArgument. A child between fork
// and exec still has its parent's arguments and signal handlers.
bool RunsWith(pid_t pProcess, const QByteArray& pArgument)
{
    QFile CommandLine(QStringLiteral("/proc/%1/cmdline").arg(pProcess));
    if (!CommandLine.open(QIODevice::ReadOnly))
        return false;
    return CommandLine.readAll().split('\0').contains(pArgument);
}

// Waits up to 60 s for pCondition.
template <typename Condition> bool WaitFor(Condition pCondition)
{
    QElapsedTimer Clock;
    Clock.start();
    while (!pCondition())
    {
        if (Clock.hasExpired(60000))
            return false;
        QThread::msleep(20);
    }
    return true;
}
} // namespace

Q_DECLARE_METATYPE(Stop)

class TestRunOptions : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void badOptions_data();
    void badOptions();
    void helpAndVersion();
    void withoutDisplay_data();
    void withoutDisplay();
    void exportWithoutDisplay();
    void tenBitPngKeepsEveryLevel();
    void onOffSettings_data();
    void onOffSettings();
    void failedExportLeavesNothing_data();
    void failedExportLeavesNothing();
    void unwritableFolder();
    void losslessVideo();
    void h264Video();
    void tenBitVideo();
    void hdrVideo_data();
    void hdrVideo();
    void hdrPng_data();
    void hdrPng();
    void movingLineVideo();
    void agingVideo();
    void exportFaults_data();
    void exportFaults();
    void settingsFolderOfOthers_data();
    void settingsFolderOfOthers();
    void sequenceMakesItsFolder();
    void progressOnTerminal_data();
    void progressOnTerminal();
    void framesOfAKilledExport();
    void leftoverFrames_data();
    void leftoverFrames();
};

void TestRunOptions::initTestCase()
{
    QVERIFY2(QFileInfo(ProgramPath()).isExecutable(),
             "LUMICHECK_BINARY must name the built lumicheck program");
}

// Every bad option ends the run with exit code 2 and a message naming the option and what it
// takes, before anything is shown, and nothing is written: the settings file keeps its bytes and
// no other file appears. The runs see the test's display, so a window could show if one were made.
void TestRunOptions::badOptions_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<QString>("Message");
    const auto Row = [](const char* pName, const QStringList& pArguments, const char* pMessage) {
        QTest::newRow(pName) << pArguments << QString::fromUtf8(pMessage);
    };
    Row("unknown option", {"--bogus"}, "Unknown option 'bogus'");
    Row("stray argument", {"gray"}, "Unexpected argument \"gray\"");
    Row("unknown pattern", {"--pattern", "plaid"},
        "--pattern: unknown pattern 'plaid'; the patterns are: main, gray, gradient, grid, point, module, "
        "moving-line, checker, bars, low-gray, border, patch, hdr");
    Row("pattern name in another case", {"--pattern", "Gray"}, "--pattern: unknown pattern 'Gray'");
    Row("pattern missing its value", {"--pattern"}, "Missing value after '--pattern'");
    Row("aging and a pattern", {"--aging", "--pattern", "gray"},
        "--aging: starts the stored aging program and does not go with --pattern");
    Row("aging with a value", {"--aging=yes"}, "Unexpected value after '--aging'");
    Row("set without equals", {"--set", "GridTest/LineSpace"},
        "--set: 'GridTest/LineSpace' is not SECTION/KEY=VALUE");
    Row("set of an unknown key", {"--set", "GridTest/Spacing=8"},
        "--set: 'GridTest/Spacing' is not a setting; the settings are: AgingTest/Blue{i}, "
        "AgingTest/Green{i}");
    Row("set of an unknown section", {"--set", "Grid/LineSpace=8"},
        "--set: 'Grid/LineSpace' is not a setting");
    Row("set of a text where a number goes", {"--set", "GridTest/LineSpace=eight"},
        "--set: GridTest/LineSpace takes a whole number from -2147483648 to 2147483647, not 'eight'");
    Row("set beyond a range", {"--set", "GrayTest/Red=256"},
        "--set: GrayTest/Red takes a whole number from 0 to 255, not '256'");
    Row("set of a number with a space after it", {"--set", "DisplaySetting/BitDepth=10 "},
        "--set: DisplaySetting/BitDepth takes 8 or 10, not '10 '");
    Row("set of a number with a plus sign", {"--set", "DisplaySetting/BitDepth=+10"},
        "--set: DisplaySetting/BitDepth takes 8 or 10, not '+10'");
    Row("set of a number with a leading zero", {"--set", "DisplaySetting/BitDepth=010"},
        "--set: DisplaySetting/BitDepth takes 8 or 10, not '010'");
    Row("set of a flag", {"--set", "ModuleTest/IsNumberDisplay=yes"},
        "--set: ModuleTest/IsNumberDisplay takes true, false, 1 or 0, not 'yes'");
    Row("set of a test mode without a picture", {"--set", "GlobalSetting/TestMode=42"},
        "--set: GlobalSetting/TestMode takes 0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14 or 16, not '42'");
    Row("set of a colour bar level between the two", {"--set", "ColorBarTest/Level=80"},
        "--set: ColorBarTest/Level takes 75 or 100, not '80'");
    Row("set of an aging step without a picture", {"--set", "AgingTest/Mode2=50"},
        "--set: AgingTest/Mode2 takes 0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 16 or 100, not '50'");
    Row("patch without a measurement program", {"--pattern", "patch"},
        "--pattern: 'patch' shows the patches of a measurement program; give --pattern-generator");
    Row("measurement program of another scheme", {"--pattern-generator", "http://127.0.0.1:8080"},
        "--pattern-generator: 'http://127.0.0.1:8080' is not resolve://HOST[:PORT] or web://HOST[:PORT]");
    Row("measurement program without a host", {"--pattern-generator", "resolve://"},
        "--pattern-generator: 'resolve://' must name a host");
    Row("measurement program with a path", {"--pattern-generator", "web://127.0.0.1:8080/ajax"},
        "--pattern-generator: 'web://127.0.0.1:8080/ajax' must name a host and at most a port");
    Row("measurement program on port 0", {"--pattern-generator", "resolve://127.0.0.1:0"},
        "--pattern-generator: 'resolve://127.0.0.1:0': the port must be from 1 to 65535");
    Row("measurement program on no port", {"--pattern-generator", "resolve://127.0.0.1:70000"},
        "--pattern-generator: 'resolve://127.0.0.1:70000' is not resolve://HOST[:PORT]");
    Row("set of a host with a port", {"--set", "PatternGenerator/Host=127.0.0.1:42051"},
        "--set: PatternGenerator/Host takes a host name or an IP address, not '127.0.0.1:42051'");
    Row("set of a host with a line break", {"--set", "PatternGenerator/Host=wall\nlumicheck: forged"},
        "--set: PatternGenerator/Host takes a host name or an IP address, not 'wall\\u000alumicheck: "
        "forged'");
    Row("set of a host of 10,000 characters", {"--set", "PatternGenerator/Host=" + QString(10000, u'a')},
        "(10000 characters)'");
    Row("measurement program with a host of 255 characters",
        {"--pattern-generator", "resolve://" + QStringList(4, QString(63, u'a')).join(u'.')},
        "must name a host and at most a port");
    Row("set of an unknown measurement protocol", {"--set", "PatternGenerator/Protocol=3"},
        "--set: PatternGenerator/Protocol takes 0, 1 or 2, not '3'");
    Row("export of the measurement patch",
        {"--export", "out.png", "--size", "64x64", "--pattern", "patch", "--pattern-generator",
         "web://127.0.0.1"},
        "--export: the measurement patch exists only while a measurement program sends it");
    Row("export while measuring",
        {"--export", "out.mkv", "--size", "64x64", "--pattern-generator", "resolve://a"},
        "--export: the measurement patch exists only while a measurement program sends it");
    Row("settings file in the kernel's process view", {"--config", "/proc/self/comm"},
        "--config: '/proc/self/comm' is on the kernel's proc file system");
    Row("settings file in the kernel's device view", {"--config", "/sys/kernel/SystemConfig.xml"},
        "--config: '/sys/kernel/SystemConfig.xml' is on the kernel's sysfs file system");
    Row("a bad set among good ones", {"--set", "GrayTest/Red=1", "--set", "GridTest/GridMode=6"},
        "--set: GridTest/GridMode takes a whole number from 0 to 5, not '6'");
    Row("area with three numbers", {"--area", "1,2,3"}, "--area: '1,2,3' is not X,Y,W,H");
    Row("area with a negative origin", {"--area", "-1,0,10,10"}, "--area: '-1,0,10,10' is not X,Y,W,H");
    Row("area of no width", {"--area", "0,0,0,10"}, "--area: '0,0,0,10' is not X,Y,W,H");
    Row("size without export", {"--size", "640x480"}, "--size: only goes with --export FILE");
    Row("quiet without export", {"--quiet"}, "--quiet: only goes with --export FILE");
    Row("frames without export", {"--frames", "10"}, "--frames: only goes with --export FILE");
    Row("fps without export", {"--fps", "30"}, "--fps: only goes with --export FILE");
    Row("export of an unknown type", {"--export", "out.gif", "--size", "64x64"},
        "--export: 'out.gif' must end in .png, .mkv or .mp4");
    Row("export into a missing folder", {"--export", "missing/out.png", "--size", "64x64"},
        "--export: the folder of 'missing/out.png' does not exist");
    Row("export with two counters", {"--export", "f%d-%d.png", "--size", "64x64"},
        "--export: 'f%d-%d.png' must end in");
    Row("size of 0", {"--export", "out.png", "--size", "0x480"},
        "--size: '0x480' is not WxH with W and H from 1 to 16384");
    Row("size beyond 16384", {"--export", "out.png", "--size", "16385x10"},
        "--size: '16385x10' is not WxH with W and H from 1 to 16384");
    Row("size not WxH", {"--export", "out.png", "--size", "640*480"}, "--size: '640*480' is not WxH");
    Row("frames of a still picture", {"--export", "out.png", "--size", "64x64", "--frames", "10"},
        "--frames: only goes with a video export");
    Row("frames of 0", {"--export", "out.mkv", "--size", "64x64", "--frames", "0"},
        "--frames: '0' is not a whole number from 1 to 1000000");
    Row("frames not a number", {"--export", "out.mkv", "--size", "64x64", "--frames", "ten"},
        "--frames: 'ten' is not a whole number");
    Row("fps of 0", {"--export", "out.mkv", "--size", "64x64", "--fps", "0"},
        "--fps: '0' is not a number of frames a second from 1 to 1000");
    Row("fps not a number", {"--export", "out.mp4", "--size", "64x64", "--fps", "fast"},
        "--fps: 'fast' is not a number");
    Row("settings file in a missing folder", {"--config", "missing/settings.xml"},
        "--config: 'missing/settings.xml' is not a file in an existing folder");
    Row("bad set on an export", {"--export", "out.png", "--size", "64x64", "--set", "GrayTest/Blue=-1"},
        "--set: GrayTest/Blue takes a whole number from 0 to 255, not '-1'");
    Row("test mode without a picture on an export",
        {"--export", "out.png", "--size", "64x64", "--set", "GlobalSetting/TestMode=9"},
        "--set: GlobalSetting/TestMode takes 0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14 or 16, not '9'");
}

void TestRunOptions::badOptions()
{
    QFETCH(QStringList, Arguments);
    QFETCH(QString, Message);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QString Settings = Folder.filePath(QStringLiteral("SystemConfig.xml"));
    QVERIFY(WriteFile(Settings, StoredFile));
    const Outcome Result = RunProgram(Arguments, Folder.path(), DesktopEnvironment());
    QVERIFY2(Result.ExitCode == 2, Result.Errors.constData());
    QVERIFY2(QString::fromUtf8(Result.Errors).contains(Message), Result.Errors.constData());
    QCOMPARE(FileBytes(Settings), StoredFile);
    QCOMPARE(Entries(Folder.path()), QStringList{QStringLiteral("SystemConfig.xml")});
}

void TestRunOptions::helpAndVersion()
{
    QTemporaryDir Folder;
    const Outcome Help = RunProgram({"--help"}, Folder.path(), DesktopEnvironment());
    QCOMPARE(Help.ExitCode, 0);
    for (const char* Option :
         {"--config", "--pattern", "--set", "--area", "--export", "--size", "--frames", "--fps"})
        QVERIFY2(Help.Output.contains(Option), Option);
    const Outcome Version = RunProgram({"--version"}, Folder.path(), DesktopEnvironment());
    QCOMPARE(Version.ExitCode, 0);
    QVERIFY(Version.Output.startsWith("lumicheck "));
    QCOMPARE(Entries(Folder.path()), QStringList());
}

// Where no display can be reached (over ssh, say), the options are still checked first (exit 2 for
// a bad one), and then the program says what it looked at and ends with exit code 1: no core
// dump, and the settings file neither read into a window nor written. The toolkit's own options
// stay accepted. The environment column changes the ssh environment ("NAME=VALUE"), or starts
// from the test's display ("desktop").
void TestRunOptions::withoutDisplay_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<QStringList>("Environment");
    QTest::addColumn<int>("ExitCode");
    QTest::addColumn<QStringList>("Messages");
    const QString NoDisplay = QStringLiteral("there is no display to show the test patterns on");
    const QString Export = QStringLiteral("--export FILE --size WxH needs no display");
    QTest::newRow("plain start") << QStringList() << QStringList() << 1
                                 << QStringList{NoDisplay, "DISPLAY is not set", "WAYLAND_DISPLAY is not set",
                                                Export};
    QTest::newRow("screen listing") << QStringList{"--list-screens"} << QStringList() << 1
                                    << QStringList{NoDisplay};
    QTest::newRow("a screen by name")
        << QStringList{"--screen", "HDMI-1"} << QStringList() << 1 << QStringList{NoDisplay};
    QTest::newRow("bad option") << QStringList{"--bogus"} << QStringList() << 2
                                << QStringList{"Unknown option 'bogus'"};
    QTest::newRow("bad option after the toolkit's")
        << QStringList{"-style", "Fusion", "-reverse", "--bogus"} << QStringList() << 2
        << QStringList{"Unknown option 'bogus'"};
    QTest::newRow("bad pattern") << QStringList{"--pattern", "plaid"} << QStringList() << 2
                                 << QStringList{"--pattern: unknown pattern 'plaid'"};
    QTest::newRow("bad set value") << QStringList{"--set", "GrayTest/Red=256"} << QStringList() << 2
                                   << QStringList{"--set: GrayTest/Red takes a whole number from 0 to 255"};
    QTest::newRow("the toolkit's options")
        << QStringList{"-style=Fusion", "--reverse", "-qwindowtitle", "x", "--pattern", "gray"}
        << QStringList() << 1 << QStringList{NoDisplay};
    QTest::newRow("display that cannot be reached")
        << QStringList() << QStringList{"DISPLAY=:1999"} << 1
        << QStringList{"DISPLAY is :1999, which cannot be reached"};
    QTest::newRow("forwarded display that nobody answers")
        << QStringList() << QStringList{"DISPLAY=127.0.0.1:1999"} << 1
        << QStringList{"DISPLAY is 127.0.0.1:1999, which cannot be reached"};
    QTest::newRow("platform from the environment")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=xcb"} << 1
        << QStringList{"QT_QPA_PLATFORM is xcb", "DISPLAY is not set"};
    QTest::newRow("platform as an option") << QStringList{"-platform", "xcb"} << QStringList() << 1
                                           << QStringList{"-platform is xcb", "DISPLAY is not set"};
    QTest::newRow("display as an option on a desktop")
        << QStringList{"-display", ":1999"} << QStringList{"desktop"} << 1
        << QStringList{"-display is :1999, which cannot be reached"};
    QTest::newRow("Wayland socket that is not there")
        << QStringList() << QStringList{"WAYLAND_DISPLAY=wayland-gone", "XDG_RUNTIME_DIR=/tmp"} << 1
        << QStringList{"WAYLAND_DISPLAY is wayland-gone, which cannot be reached", "DISPLAY is not set"};
}

void TestRunOptions::withoutDisplay()
{
    QFETCH(QStringList, Arguments);
    QFETCH(QStringList, Environment);
    QFETCH(int, ExitCode);
    QFETCH(QStringList, Messages);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QString Settings = Folder.filePath(QStringLiteral("SystemConfig.xml"));
    QVERIFY(WriteFile(Settings, StoredFile));
    QProcessEnvironment Changed =
        Environment.contains(QStringLiteral("desktop")) ? DesktopEnvironment() : NoDisplayEnvironment();
    for (const QString& Change : Environment)
    {
        if (Change.contains(QLatin1Char('=')))
            Changed.insert(Change.section(QLatin1Char('='), 0, 0), Change.section(QLatin1Char('='), 1));
    }
    const Outcome Result = RunProgram(Arguments, Folder.path(), Changed);
    QVERIFY2(Result.ExitCode == ExitCode, Result.Errors.constData());
    for (const QString& Message : Messages)
        QVERIFY2(QString::fromUtf8(Result.Errors).contains(Message), Result.Errors.constData());
    QCOMPARE(FileBytes(Settings), StoredFile);
    QCOMPARE(Entries(Folder.path()), QStringList{QStringLiteral("SystemConfig.xml")});
}

// Without DISPLAY, WAYLAND_DISPLAY or a chosen platform the export still runs, at --size, reads
// the settings file (and --config's) with --set on top, and writes nothing but the picture.
// At 10 bits a colour the file has 16, each level scaled so that it reads back exactly: every level of
// the 1024-wide gradient, and an 8-bit value widened.
void TestRunOptions::tenBitPngKeepsEveryLevel()
{
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const auto Run = [&](const QStringList& pArguments, const QString& pName) {
        const Outcome Result = RunProgram(
            QStringList{"--export", pName, "--size", "1024x4", "--set", "DisplaySetting/BitDepth=10"} +
                pArguments,
            Folder.path());
        QImage Picture;
        if (Result.ExitCode == 0)
            Picture.load(Folder.filePath(pName));
        return Picture;
    };
    const QImage Ramp = Run({"--pattern", "gradient", "--set", "GradientTest/GradientColor=3"}, "ramp.png");
    QVERIFY(!Ramp.isNull());
    QCOMPARE(Ramp.depth(), 64);
    for (int X = 0; X < 1024; ++X)
    {
        const QRgba64 Pixel = Ramp.pixelColor(X, 3).rgba64();
        const int Level = TenBitLevels::FromBits(Pixel.red(), 16);
        QCOMPARE(Pixel.red(), quint16(TenBitLevels::ToSixteen(X)));
        QCOMPARE(Level, X);
        QCOMPARE(Pixel.blue(), Pixel.red());
    }
    const QImage Gray =
        Run({"--pattern", "gray", "--set", "GrayTest/GrayColor=1", "--set", "GrayTest/GrayBright=128"},
            "gray.png");
    QVERIFY(!Gray.isNull());
    QCOMPARE(TenBitLevels::FromBits(Gray.pixelColor(500, 2).rgba64().green(), 16),
             TenBitLevels::FromEight(128));
    QCOMPARE(Gray.pixelColor(500, 2).rgba64().red(), quint16(0));
}

void TestRunOptions::exportWithoutDisplay()
{
    QTemporaryDir Folder;
    QVERIFY(WriteFile(Folder.filePath(QStringLiteral("SystemConfig.xml")), StoredFile));
    Outcome Result =
        RunProgram({"--export", "stored.png", "--size", "320x200", "--area", "10,20,100,50"}, Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    QImage Picture = Png(Folder.filePath(QStringLiteral("stored.png")));
    QCOMPARE(Picture.size(), QSize(320, 200));
    // The stored gray page in its custom colour, in the run's area only.
    QCOMPARE(Picture.pixel(10, 20), qRgb(10, 20, 30));
    QCOMPARE(Picture.pixel(109, 69), qRgb(10, 20, 30));
    QCOMPARE(Picture.pixel(110, 69), qRgb(0, 0, 0));
    QCOMPARE(Picture.pixel(9, 20), qRgb(0, 0, 0));
    QCOMPARE(FileBytes(Folder.filePath(QStringLiteral("SystemConfig.xml"))), StoredFile);

    QVERIFY(QDir(Folder.path()).mkdir(QStringLiteral("other")));
    QVERIFY(WriteFile(Folder.filePath(QStringLiteral("other/wall.xml")), StoredFile));
    Result = RunProgram({"--config", "other/wall.xml", "--export", "other/wide.png", "--size", "1000x10",
                         "--set", "GrayTest/Green=99"},
                        Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    Picture = Png(Folder.filePath(QStringLiteral("other/wide.png")));
    QCOMPARE(Picture.size(), QSize(1000, 10));
    // No stored area: the whole picture.
    QCOMPARE(Picture.pixel(999, 9), qRgb(10, 99, 30));
    QCOMPARE(Entries(Folder.path()), (QStringList{"SystemConfig.xml", "other", "stored.png"}));
    QCOMPARE(Entries(Folder.filePath("other")), (QStringList{"wall.xml", "wide.png"}));

    // No settings file at all: the defaults, and still no settings file afterwards.
    QTemporaryDir Empty;
    Result = RunProgram({"--export", "main.png", "--size", "64x48"}, Empty.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    QCOMPARE(Entries(Empty.path()), QStringList{QStringLiteral("main.png")});

    // Without a display there is no screen to take the size from.
    Result = RunProgram({"--export", "nosize.png"}, Empty.path());
    QCOMPARE(Result.ExitCode, 2);
    QVERIFY2(Result.Errors.contains("give --size WxH"), Result.Errors.constData());
}

// An on/off setting given with --set draws exactly as the same value stored in the file, and
// unlike the default, in every spelling --set takes.
void TestRunOptions::onOffSettings_data()
{
    QTest::addColumn<QString>("Key");
    QTest::addColumn<QString>("Given");
    QTest::addColumn<QString>("Stored");
    QTest::newRow("numbers off, lower case") << "IsNumberDisplay"
                                             << "false"
                                             << "FALSE";
    QTest::newRow("numbers off as 0") << "IsNumberDisplay"
                                      << "0"
                                      << "FALSE";
    QTest::newRow("rows descending, mixed case") << "IsVerticalAscent"
                                                 << "False"
                                                 << "FALSE";
    QTest::newRow("columns descending, capitals") << "IsHorizontalAscent"
                                                  << "FALSE"
                                                  << "FALSE";
    QTest::newRow("orientation marks on") << "IsOrientationMark"
                                          << "true"
                                          << "TRUE";
    QTest::newRow("data path on as 1") << "IsPathDisplay"
                                       << "1"
                                       << "TRUE";
}

void TestRunOptions::onOffSettings()
{
    QFETCH(QString, Key);
    QFETCH(QString, Given);
    QFETCH(QString, Stored);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QStringList Picture{"--size", "320x240", "--pattern", "module"};
    Outcome Result = RunProgram(QStringList{"--export", "default.png"} + Picture, Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    Result =
        RunProgram(QStringList{"--export", "given.png", "--set", "ModuleTest/" + Key + "=" + Given} + Picture,
                   Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    const QByteArray File =
        "<!DOCTYPE SystemConfig>\n<SystemConfig>\n     <Section SectionName=\"ModuleTest\">\n"
        "          <Key Name=\"" +
        Key.toUtf8() + "\" Value=\"" + Stored.toUtf8() + "\"/>\n     </Section>\n</SystemConfig>\n";
    QVERIFY(WriteFile(Folder.filePath(QStringLiteral("stored.xml")), File));
    Result =
        RunProgram(QStringList{"--config", "stored.xml", "--export", "stored.png"} + Picture, Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    const QImage Default = Png(Folder.filePath(QStringLiteral("default.png")));
    const QImage FromFile = Png(Folder.filePath(QStringLiteral("stored.png")));
    QVERIFY(!Default.isNull());
    QVERIFY2(FromFile != Default, "the stored value draws like the default");
    QVERIFY2(Png(Folder.filePath(QStringLiteral("given.png"))) == FromFile,
             "--set draws unlike the stored value");
}

// A write that fails half-way (the file size limit stands for a full disk) ends with a non-zero
// exit code, leaves no partial file and no temporary one, and keeps a file of the same name.
void TestRunOptions::failedExportLeavesNothing_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QStringList>("Arguments");
    QTest::newRow("png") << "big.png" << QStringList{"--size", "3840x2160", "--pattern", "gradient"};
    QTest::newRow("png sequence") << "frame-%03d.png" << QStringList{"--size",   "3840x2160", "--pattern",
                                                                     "gradient", "--frames",  "3"};
    QTest::newRow("png sequence into folders it makes")
        << "new/frames/frame-%03d.png"
        << QStringList{"--size", "3840x2160", "--pattern", "gradient", "--frames", "3"};
    QTest::newRow("lossless video") << "big.mkv" << QStringList{"--size",   "1920x1080", "--pattern",
                                                                "gradient", "--frames",  "3"};
    QTest::newRow("h264 video") << "big.mp4"
                                << QStringList{"--size", "1920x1080", "--pattern", "point", "--frames", "30"};
}

void TestRunOptions::failedExportLeavesNothing()
{
    QFETCH(QString, Name);
    QFETCH(QStringList, Arguments);
    QTemporaryDir Folder;
    const QByteArray Old = "an older file of that name\n";
    const bool IsSequence = Name.contains(QLatin1Char('%'));
    const QString Kept = IsSequence ? QStringLiteral("unrelated.png") : Name;
    QVERIFY(WriteFile(Folder.filePath(Kept), Old));
    // 16 KiB of file size at most; the signal the limit raises is ignored, so the write fails.
    QStringList ShellArguments{"-c", "trap '' XFSZ; ulimit -f 16; exec \"$0\" \"$@\"", ProgramPath(),
                               "--export", Name};
    const Outcome Result =
        Run(QStringLiteral("/bin/sh"), ShellArguments + Arguments, Folder.path(), NoDisplayEnvironment());
    QVERIFY2(
        Result.ExitCode == 1,
        qPrintable(
            QStringLiteral("exit code %1: %2").arg(Result.ExitCode).arg(QString::fromUtf8(Result.Errors))));
    QVERIFY2(Result.Errors.contains("cannot write"), Result.Errors.constData());
    QCOMPARE(Entries(Folder.path()), QStringList{Kept});
    QCOMPARE(FileBytes(Folder.filePath(Kept)), Old);
}

// A folder the program may not write into: nothing is written and the exit code says so.
void TestRunOptions::unwritableFolder()
{
    if (::geteuid() == 0)
        QSKIP("root writes into any folder; the file size limit case covers failed writes");
    QTemporaryDir Folder;
    QVERIFY(QDir(Folder.path()).mkdir(QStringLiteral("locked")));
    QFile::setPermissions(Folder.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const Outcome Result = RunProgram({"--export", "locked/out.png", "--size", "64x64"}, Folder.path());
    QFile::setPermissions(Folder.filePath("locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(Result.ExitCode, 1);
    QCOMPARE(Entries(Folder.filePath("locked")), QStringList());
}

// The grid's auto test with three colours as video: each colour holds for three ticks of 50 ms,
// so at 20 frames a second frame n shows colour n / 3 % 3 + 1. Decoded again, the lossless file
// has every frame, the first equal to the still export and the last to the PNG frame export.
void TestRunOptions::losslessVideo()
{
    QTemporaryDir Folder;
    const QStringList Grid{"--size",    "320x240",
                           "--pattern", "grid",
                           "--set",     "GridTest/GridColor=3",
                           "--set",     "GridTest/GridMode=4",
                           "--fps",     "20",
                           "--frames",  "9"};
    const QStringList Still{"--size",    "320x240",
                            "--pattern", "grid",
                            "--set",     "GridTest/GridColor=3",
                            "--set",     "GridTest/GridMode=4"};
    Outcome Result = RunProgram(QStringList{"--export", "grid.mkv"} + Grid, Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    Result = RunProgram(QStringList{"--export", "grid-%02d.png"} + Grid, Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    Result = RunProgram(QStringList{"--export", "first.png"} + Still, Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    QCOMPARE(Entries(Folder.path()).size(), 11);

    QString Error;
    const QList<QImage> Frames = DecodedFrames(Folder.filePath("grid.mkv"), QSize(320, 240), &Error);
    QVERIFY2(Error.isEmpty(), qPrintable(Error));
    QCOMPARE(Frames.size(), 9);
    QCOMPARE(Frames.first(), Png(Folder.filePath("first.png")));
    QCOMPARE(Frames.last(), Png(Folder.filePath("grid-08.png")));
    // The panel's default colours: red, green, blue; a grid line runs along the top row.
    QCOMPARE(Frames[0].pixel(5, 0), qRgb(255, 0, 0));
    QCOMPARE(Frames[3].pixel(5, 0), qRgb(0, 255, 0));
    QCOMPARE(Frames[8].pixel(5, 0), qRgb(0, 0, 255));
    QCOMPARE(Frames[8].pixel(5, 1), qRgb(0, 0, 0));
}

// The MP4 is H.264 High 4:4:4 and its pictures come back within rounding of the colour
// conversion.
void TestRunOptions::h264Video()
{
    QTemporaryDir Folder;
    const QStringList Gray{"--size",    "320x240",
                           "--pattern", "gray",
                           "--set",     "GrayTest/GrayColor=6",
                           "--set",     "GrayTest/Red=200",
                           "--set",     "GrayTest/Green=40",
                           "--set",     "GrayTest/Blue=90",
                           "--area",    "1,1,3,200"};
    Outcome Result = RunProgram(QStringList{"--export", "gray.mp4", "--frames", "12", "--fps", "24"} + Gray,
                                Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    Result = RunProgram(QStringList{"--export", "gray.png"} + Gray, Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());

    QProcess Probe;
    Probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                            "stream=codec_name,profile,pix_fmt,r_frame_rate", "-of",
                                            "compact", Folder.filePath("gray.mp4")});
    QVERIFY(Probe.waitForFinished(60000));
    const QByteArray Streams = Probe.readAllStandardOutput();
    QVERIFY2(Streams.contains("codec_name=h264") && Streams.contains("profile=High 4:4:4") &&
                 Streams.contains("pix_fmt=yuv444p") && Streams.contains("r_frame_rate=24/1"),
             Streams.constData());

    QString Error;
    const QList<QImage> Frames = DecodedFrames(Folder.filePath("gray.mp4"), QSize(320, 240), &Error);
    QVERIFY2(Error.isEmpty(), qPrintable(Error));
    QCOMPARE(Frames.size(), 12);
    const QImage Still = Png(Folder.filePath("gray.png"));
    QVERIFY2(LargestDifference(Frames.first(), Still) <= 3, "the first frame differs from the picture");
    QVERIFY2(LargestDifference(Frames.last(), Still) <= 3, "the last frame differs from the picture");
    // A three-pixel wide coloured column keeps its colour: full chroma.
    const QRgb Column = Frames.last().pixel(2, 100);
    QVERIFY2(qAbs(qRed(Column) - 200) <= 3 && qAbs(qGreen(Column) - 40) <= 3 && qAbs(qBlue(Column) - 90) <= 3,
             qPrintable(QStringLiteral("column colour %1").arg(Column, 8, 16)));
}

// At 10 bits a colour the lossless video keeps every level of the gradient in every frame, and
// the MP4 is H.265 4:4:4 at 10 bits whose gray levels come back at narrow range, one code each.
void TestRunOptions::tenBitVideo()
{
    QTemporaryDir Folder;
    const QSize Size(1024, 16);
    const QStringList Ramp{"--size",    "1024x16",
                           "--pattern", "gradient",
                           "--set",     "GradientTest/GradientColor=3",
                           "--set",     "DisplaySetting/BitDepth=10",
                           "--frames",  "3"};
    for (const char* Name : {"ramp.mkv", "ramp.mp4"})
    {
        const Outcome Result = RunProgram(QStringList{"--export", Name} + Ramp, Folder.path());
        QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    }
    QVERIFY2(
        StreamTags(Folder.filePath("ramp.mkv")).contains("codec_name=ffv1|profile=unknown|pix_fmt=gbrp10le|"),
        StreamTags(Folder.filePath("ramp.mkv")).constData());
    const QByteArray Mp4 = StreamTags(Folder.filePath("ramp.mp4"));
    QVERIFY2(
        Mp4.contains("codec_name=hevc|profile=Rext|pix_fmt=yuv444p10le|color_range=tv|color_space=bt709|"),
        Mp4.constData());

    QString Error;
    const Planes Lossless = DecodedPlanes(Folder.filePath("ramp.mkv"), "gbrp10le", Size, &Error);
    QVERIFY2(Error.isEmpty(), qPrintable(Error));
    QCOMPARE(Lossless.Frames(), 3);
    const Planes Compressed = DecodedPlanes(Folder.filePath("ramp.mp4"), "yuv444p10le", Size, &Error);
    QVERIFY2(Error.isEmpty(), qPrintable(Error));
    QCOMPARE(Compressed.Frames(), 3);
    for (int Frame = 0; Frame < 3; ++Frame)
    {
        for (int X = 0; X < Size.width(); ++X)
        {
            for (int Plane = 0; Plane < 3; ++Plane)
                QCOMPARE(Lossless.At(Frame, Plane, X, 5), X);
            QCOMPARE(Compressed.At(Frame, 0, X, 5), int(std::lround(64 + 876.0 * X / 1023)));
            QCOMPARE(Compressed.At(Frame, 1, X, 5), 512);
            QCOMPARE(Compressed.At(Frame, 2, X, 5), 512);
        }
    }
}

// An export of the HDR steps says BT.2020 and its transfer, and its range as the codes were made;
// the window comes back at its code, narrow-range codes never narrowed a second time. PQ's 1000
// nits is 769; HLG's 1000 nits is the top code, 940 at narrow range. At 8 bits a colour the code
// is rounded as an 8-bit screen shows it.
void TestRunOptions::hdrVideo_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QStringList>("Settings");
    QTest::addColumn<QString>("Format");
    QTest::addColumn<QByteArray>("Tags");
    QTest::addColumn<QList<int>>("Window");
    const QStringList Pq{"--set", "HdrTest/Transfer=0", "--set", "HdrTest/IsNarrowRange=false"};
    const QStringList HlgNarrow{"--set", "HdrTest/Transfer=1", "--set", "HdrTest/IsNarrowRange=true"};
    const QStringList TenBits{"--set", "DisplaySetting/BitDepth=10"};
    QTest::newRow("PQ, lossless, 10 bits")
        << "pq.mkv" << Pq + TenBits << "gbrp10le"
        << QByteArray("pix_fmt=gbrp10le|color_range=pc|color_space=gbr|color_transfer=smpte2084|"
                      "color_primaries=bt2020|")
        << QList<int>{769, 769, 769};
    QTest::newRow("HLG narrow, MP4, 10 bits")
        << "hlg.mp4" << HlgNarrow + TenBits << "yuv444p10le"
        << QByteArray("codec_name=hevc|profile=Rext|pix_fmt=yuv444p10le|color_range=tv|color_space=bt2020nc|"
                      "color_transfer=arib-std-b67|color_primaries=bt2020|")
        << QList<int>{940, 512, 512};
    QTest::newRow("HLG narrow, lossless, 10 bits")
        << "hlg.mkv" << HlgNarrow + TenBits << "gbrp10le"
        << QByteArray("color_range=tv|color_space=gbr|color_transfer=arib-std-b67|color_primaries=bt2020|")
        << QList<int>{940, 940, 940};
    // Full-range 8-bit samples are read as they are (yuvj444p), not converted to narrow range.
    QTest::newRow("PQ, MP4, 8 bits") << "pq.mp4" << Pq << "yuvj444p"
                                     << QByteArray(
                                            "codec_name=h264|profile=High 4:4:4 Predictive|pix_fmt=yuvj444p|"
                                            "color_range=pc|color_space=bt2020nc|color_transfer=smpte2084|"
                                            "color_primaries=bt2020|")
                                     << QList<int>{192, 128, 128};
}

void TestRunOptions::hdrVideo()
{
    QFETCH(QString, Name);
    QFETCH(QStringList, Settings);
    QFETCH(QString, Format);
    QFETCH(QByteArray, Tags);
    QFETCH(QList<int>, Window);
    QTemporaryDir Folder;
    const Outcome Result = RunProgram(QStringList{"--export", Name, "--size", "320x240", "--frames", "2",
                                                  "--pattern", "hdr", "--set", "HdrTest/Nits=1000"} +
                                          Settings,
                                      Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    const QByteArray Stream = StreamTags(Folder.filePath(Name));
    QVERIFY2(Stream.contains(Tags), Stream.constData());

    QString Error;
    const Planes Decoded = DecodedPlanes(Folder.filePath(Name), Format, QSize(320, 240), &Error);
    QVERIFY2(Error.isEmpty(), qPrintable(Error));
    QCOMPARE(Decoded.Frames(), 2);
    for (int Plane = 0; Plane < 3; ++Plane)
        QCOMPARE(Decoded.At(1, Plane, 160, 120), Window[Plane]);
}

// A PNG of the HDR steps carries a cICP chunk right after its header: BT.2020 (9), PQ (16) or
// HLG (18), RGB (0) and the full-range flag, with its CRC; other pictures carry none. The chunks
// below were worked out with zlib's CRC-32.
void TestRunOptions::hdrPng_data()
{
    QTest::addColumn<QStringList>("Settings");
    QTest::addColumn<QByteArray>("Chunk");
    QTest::addColumn<int>("Window");
    // Around the window: the signal's black, 64 at narrow range.
    QTest::addColumn<int>("Black");
    QTest::newRow("PQ full range, 8 bits")
        << QStringList{"--pattern", "hdr", "--set", "HdrTest/Transfer=0"}
        << QByteArray::fromHex("0000000463494350091000014d2323fe") << TenBitLevels::ToEight(520) * 257 << 0;
    QTest::newRow("HLG narrow range, 10 bits") << QStringList{"--pattern", "hdr",
                                                              "--set",     "HdrTest/Transfer=1",
                                                              "--set",     "HdrTest/IsNarrowRange=true",
                                                              "--set",     "HdrTest/Nits=1000",
                                                              "--set",     "DisplaySetting/BitDepth=10"}
                                               << QByteArray::fromHex("00000004634943500912000039a0c706")
                                               << TenBitLevels::ToSixteen(940) << TenBitLevels::ToSixteen(64);
    QTest::newRow("PQ narrow range, 8 bits")
        << QStringList{"--pattern",          "hdr",   "--set",
                       "HdrTest/Transfer=0", "--set", "HdrTest/IsNarrowRange=true"}
        << QByteArray::fromHex("0000000463494350091000003a241368") << -1 << 16 * 257;
    QTest::newRow("gray at 10 bits") << QStringList{"--pattern", "gray", "--set",
                                                    "DisplaySetting/BitDepth=10"}
                                     << QByteArray() << -1 << -1;
}

void TestRunOptions::hdrPng()
{
    QFETCH(QStringList, Settings);
    QFETCH(QByteArray, Chunk);
    QFETCH(int, Window);
    QFETCH(int, Black);
    QTemporaryDir Folder;
    const Outcome Result =
        RunProgram(QStringList{"--export", "still.png", "--size", "64x48"} + Settings, Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    const QByteArray Bytes = FileBytes(Folder.filePath("still.png"));
    QCOMPARE(Bytes.indexOf("cICP"), Chunk.isEmpty() ? -1 : 8 + 25 + 4);
    if (Chunk.isEmpty())
        return;
    QCOMPARE(Bytes.mid(8 + 25, Chunk.size()), Chunk);
    // The file still reads, and the window keeps its code.
    const QImage Picture(Folder.filePath("still.png"));
    QVERIFY(!Picture.isNull());
    if (Window >= 0)
        QCOMPARE(int(Picture.pixelColor(32, 24).rgba64().green()), Window);
    QCOMPARE(int(Picture.pixelColor(1, 1).rgba64().green()), Black);
}

// The moving line steps once a video frame, as it steps once a refresh on the wall.
void TestRunOptions::movingLineVideo()
{
    QTemporaryDir Folder;
    const QStringList Line{"--size",    "64x48",
                           "--pattern", "moving-line",
                           "--set",     "MovingLineTest/Direction=0",
                           "--set",     "MovingLineTest/LineWidth=1",
                           "--set",     "MovingLineTest/Speed=3",
                           "--fps",     "60",
                           "--frames",  "20"};
    const Outcome Result = RunProgram(QStringList{"--export", "line.mkv"} + Line, Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());

    QString Error;
    const QList<QImage> Frames = DecodedFrames(Folder.filePath("line.mkv"), QSize(64, 48), &Error);
    QVERIFY2(Error.isEmpty(), qPrintable(Error));
    QCOMPARE(Frames.size(), 20);
    for (int Index = 0; Index < Frames.size(); ++Index)
    {
        QList<int> LitRows;
        for (int Y = 0; Y < 48; ++Y)
        {
            if (Frames[Index].pixel(10, Y) != qRgb(0, 0, 0))
                LitRows.append(Y);
        }
        // Frame 16 has wrapped past the bottom: 48 rows, 3 a frame.
        QCOMPARE(LitRows, QList<int>{(Index * 3) % 48});
    }
}

// An aging program exported as a video: each step lasts its seconds of video time.
void TestRunOptions::agingVideo()
{
    QTemporaryDir Folder;
    const QByteArray Program = "<!DOCTYPE SystemConfig>\n<SystemConfig>\n"
                               "     <Section SectionName=\"AgingTest\">\n"
                               "          <Key Name=\"StepCount\" Value=\"2\"/>\n"
                               "          <Key Name=\"Mode1\" Value=\"100\"/>\n"
                               "          <Key Name=\"Red1\" Value=\"200\"/>\n"
                               "          <Key Name=\"Green1\" Value=\"0\"/>\n"
                               "          <Key Name=\"Blue1\" Value=\"0\"/>\n"
                               "          <Key Name=\"Seconds1\" Value=\"1\"/>\n"
                               "          <Key Name=\"Mode2\" Value=\"100\"/>\n"
                               "          <Key Name=\"Red2\" Value=\"0\"/>\n"
                               "          <Key Name=\"Green2\" Value=\"0\"/>\n"
                               "          <Key Name=\"Blue2\" Value=\"90\"/>\n"
                               "          <Key Name=\"Seconds2\" Value=\"1\"/>\n"
                               "     </Section>\n"
                               "</SystemConfig>\n";
    QVERIFY(WriteFile(Folder.filePath("SystemConfig.xml"), Program));
    const Outcome Result = RunProgram(
        {"--aging", "--export", "aging-%02d.png", "--size", "32x24", "--fps", "4", "--frames", "10"},
        Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    // Frames 0 to 3 in the first second, 4 to 7 in the second, then the program starts over.
    const QList<QRgb> Expected{qRgb(200, 0, 0), qRgb(200, 0, 0), qRgb(200, 0, 0), qRgb(200, 0, 0),
                               qRgb(0, 0, 90),  qRgb(0, 0, 90),  qRgb(0, 0, 90),  qRgb(0, 0, 90),
                               qRgb(200, 0, 0), qRgb(200, 0, 0)};
    for (int Index = 0; Index < Expected.size(); ++Index)
    {
        const QImage Frame =
            Png(Folder.filePath(QStringLiteral("aging-%1.png").arg(Index, 2, 10, QLatin1Char('0'))));
        QVERIFY2(!Frame.isNull(), qPrintable(QString::number(Index)));
        QCOMPARE(Frame.pixel(16, 12), Expected[Index]);
    }
    // The stored program is read, never written.
    QCOMPARE(FileBytes(Folder.filePath("SystemConfig.xml")), Program);
}

// The ways an export can go wrong, and the limits it checks first. Whatever happens, an export
// that does not end with 0 leaves the folder as it was: the file it would replace keeps its
// bytes, and no frame, temporary file or folder is left, while files of the same name pattern
// that the export does not write stay. A stopped export says "export cancelled" and ends with 1;
// a bad size or rate is refused with 2 before anything starts. Finished videos decode again, a
// lossless one to exactly the PNG export's pixels.
void TestRunOptions::exportFaults_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<Stop>("Disturbance");
    QTest::addColumn<int>("ExitCode");
    QTest::addColumn<QString>("Message");
    const auto Row = [](const char* pName, const char* pFile, const QStringList& pArguments, Stop pStop,
                        int pExitCode, const char* pMessage) {
        QTest::newRow(pName) << QString::fromUtf8(pFile) << pArguments << pStop << pExitCode
                             << QString::fromUtf8(pMessage);
    };
    const auto Rate = [](const char* pRate) {
        return QStringLiteral("--fps: '%1' is not a number of frames a second from 1 to 1000").arg(pRate);
    };
    Row("size 0", "keep.png", {"--size", "0x16"}, Stop::None, 2,
        "--size: '0x16' is not WxH with W and H from 1 to 16384");
    Row("png of 1x1", "keep.png", {"--size", "1x1"}, Stop::None, 0, "wrote keep.png");
    Row("lossless of 15x16", "keep.mkv", {"--size", "15x16", "--frames", "2"}, Stop::None, 2,
        "--size: '15x16' is not WxH with W and H from 16 to 16384 for a .mkv or .mp4 video");
    Row("h264 of 16x16", "keep.mp4", {"--size", "16x16", "--frames", "2", "--pattern", "gradient"},
        Stop::None, 0, "wrote 2 frames");
    Row("png of 16385", "keep.png", {"--size", "16385x16"}, Stop::None, 2,
        "--size: '16385x16' is not WxH with W and H from 1 to 16384");
    Row("lossless of 16385", "keep.mkv", {"--size", "16x16385"}, Stop::None, 2,
        "--size: '16x16385' is not WxH with W and H from 16 to 16384");
    Row("lossless beyond the encoder's picture", "keep.mkv", {"--size", "16384x16384"}, Stop::None, 2,
        "--size: '16384x16384' is not a size the FFV1 encoder takes");
    for (const char* Bad : {"0", "1e-10", "0.000001", "1000.5", "1001"})
        QTest::newRow(qPrintable(QStringLiteral("fps %1").arg(Bad)))
            << QStringLiteral("keep.mkv") << QStringList{"--size", "16x16", "--fps", Bad} << Stop::None << 2
            << Rate(Bad);
    Row("fps of a sequence below 1", "f-%03d.png", {"--size", "16x16", "--fps", "0.5"}, Stop::None, 2,
        "--fps: '0.5' is not a number of frames a second from 1 to 1000");
    Row("fractional fps", "keep.mkv", {"--size", "16x16", "--fps", "29.97", "--frames", "2"}, Stop::None, 0,
        "at 29.97 frames a second");
    // FFV1 takes these only in more slices than a small frame needs.
    Row("lossless 8K", "keep.mkv", {"--size", "7680x4320", "--pattern", "gradient", "--frames", "2"},
        Stop::None, 0, "wrote 2 frames");
    Row("lossless 6000x4000", "keep.mkv", {"--size", "6000x4000", "--pattern", "gradient", "--frames", "1"},
        Stop::None, 0, "wrote 1 frames");

    Row("full disk, png", "keep.png", {"--size", "64x64"}, Stop::FullDisk, 1, "No space left on device");
    Row("full disk, sequence", "f-%03d.png", {"--size", "64x64", "--frames", "5"}, Stop::FullDisk, 1,
        "cannot write");
    // Larger than the file's buffer: the disk refuses the bytes while the picture is written.
    Row("full disk, large png", "keep.png", {"--size", "3840x2160", "--pattern", "gradient"}, Stop::FullDisk,
        1, "cannot write keep.png: No space left on device");
    Row("full disk, sequence of large frames", "f-%03d.png",
        {"--size", "3840x2160", "--pattern", "gradient", "--frames", "2"}, Stop::FullDisk, 1,
        "cannot write f-000.png: No space left on device");
    Row("full disk, lossless", "keep.mkv", {"--size", "64x64", "--frames", "5"}, Stop::FullDisk, 1,
        "cannot write keep.mkv");

    // Long enough that no run ends by itself before its stop.
    const QStringList Long{"--pattern", "moving-line", "--frames", "100000"};
    Row("desktop lossless, first process stopped", "keep.mkv", Long, Stop::TermParent, 1, "export cancelled");
    Row("desktop lossless, second process stopped", "keep.mkv", Long, Stop::TermChild, 1, "export cancelled");
    Row("desktop lossless, first process killed", "keep.mkv", Long, Stop::KillParent, -1, "");
    Row("desktop sequence, first process stopped", "f-%05d.png", Long, Stop::TermParent, 1,
        "export cancelled");
    const QStringList Sequence = QStringList{"--size", "160x120"} + Long;
    Row("sequence, SIGTERM", "f-%05d.png", Sequence, Stop::Term, 1, "export cancelled");
    Row("sequence, SIGINT", "f-%05d.png", Sequence, Stop::Int, 1, "export cancelled");
    Row("sequence, SIGHUP", "f-%05d.png", Sequence, Stop::Hup, 1, "export cancelled");
}

void TestRunOptions::exportFaults()
{
    QFETCH(QString, Name);
    QFETCH(QStringList, Arguments);
    QFETCH(Stop, Disturbance);
    QFETCH(int, ExitCode);
    QFETCH(QString, Message);
    QTemporaryDir Root;
    QVERIFY(Root.isValid());
    const QString Folder = Root.filePath(QStringLiteral("out"));
    QVERIFY(QDir(Root.path()).mkdir(QStringLiteral("out")));
    std::optional<FullDisk> Disk;
    if (Disturbance == Stop::FullDisk)
    {
        Disk.emplace(Folder);
        if (!Disk->IsThere())
            QSKIP("mounting a small tmpfs needs root");
    }

    // The file the export would replace; for a sequence one of its frames, and a file of the
    // same pattern that it never writes.
    const bool IsSequence = Name.contains(QLatin1Char('%'));
    const QByteArray Old = "an older file of that name\n";
    const QStringList Kept =
        IsSequence ? QStringList{FrameName(Name, 3),
                                 QString(Name).replace(QRegularExpression(QStringLiteral("%0\\dd")),
                                                       QStringLiteral("7"))}
                   : QStringList{Name};
    for (const QString& Each : Kept)
        QVERIFY(WriteFile(QDir(Folder).filePath(Each), Old));
    QStringList Before = Kept;
    if (Disk)
    {
        QVERIFY(Disk->Fill());
        Before.append(QStringLiteral("filler"));
    }
    Before.removeDuplicates();
    Before.sort();

    const bool IsDesktop =
        Disturbance == Stop::TermParent || Disturbance == Stop::KillParent || Disturbance == Stop::TermChild;
    QProcess Program;
    Program.setWorkingDirectory(Folder);
    Program.setProcessEnvironment(IsDesktop ? DesktopEnvironment() : NoDisplayEnvironment());
    // Into files, as from a service or a terminal: a pipe that closes with the first process
    // would end a second one that runs on at its next line of output.
    const QString OutputFile = Root.filePath(QStringLiteral("stdout"));
    const QString ErrorFile = Root.filePath(QStringLiteral("stderr"));
    Program.setStandardOutputFile(OutputFile);
    Program.setStandardErrorFile(ErrorFile);
    Program.start(ProgramPath(), QStringList{"--export", Name} + Arguments);
    QVERIFY(Program.waitForStarted(10000));
    pid_t Child = 0;
    if (IsDesktop)
    {
        QVERIFY2(WaitFor([&] { return (Child = ChildOf(Program.processId())) != 0; }),
                 "the export's second process did not start");
        const pid_t Target = Disturbance == Stop::TermChild ? Child : static_cast<pid_t>(Program.processId());
        // The second process gets --size from the first; until it shows it, the handler seen may be
        // the first process's, which the exec drops, and a SIGTERM then would simply end it.
        QVERIFY2(
            WaitFor([&] { return (Target != Child || RunsWith(Target, "--size")) && CatchesTerm(Target); }),
            "the export never takes SIGTERM in hand");
        ::kill(Target, Disturbance == Stop::KillParent ? SIGKILL : SIGTERM);
    }
    else if (Disturbance == Stop::Term || Disturbance == Stop::Int || Disturbance == Stop::Hup)
    {
        // Some frames are written before the stop.
        QVERIFY2(WaitFor([&] { return NewFiles(Folder, Kept) >= 3; }), "no frames were written");
        ::kill(static_cast<pid_t>(Program.processId()),
               Disturbance == Stop::Term ? SIGTERM : (Disturbance == Stop::Int ? SIGINT : SIGHUP));
    }
    if (!Program.waitForFinished(300000))
    {
        Program.kill();
        QFAIL("the export did not end within 300 s");
    }
    const int Code = Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1;
    // Whatever was stopped, no process of the export runs on to write the file later.
    if (Child != 0 && !WaitFor([&] { return !IsRunning(Child); }))
    {
        ::kill(Child, SIGKILL);
        QFAIL("the export's second process runs on");
    }
    const QByteArray Errors = FileBytes(ErrorFile);
    const QByteArray Output = FileBytes(OutputFile);
    QVERIFY2(Code == ExitCode,
             qPrintable(QStringLiteral("exit code %1: %2").arg(Code).arg(QString::fromUtf8(Errors))));
    QVERIFY2(QString::fromUtf8(ExitCode == 0 ? Output : Errors).contains(Message), Errors.constData());

    if (ExitCode != 0)
    {
        QCOMPARE(Entries(Folder), Before);
        for (const QString& Each : Kept)
            QCOMPARE(FileBytes(QDir(Folder).filePath(Each)), Old);
        return;
    }
    QCOMPARE(Entries(Folder), Before);
    const QString File = QDir(Folder).filePath(Name);
    QVERIFY(FileBytes(File) != Old);
    if (!Name.endsWith(QLatin1String(".mkv")) && !Name.endsWith(QLatin1String(".mp4")))
    {
        QVERIFY(!Png(File).isNull());
        return;
    }
    const int SizeAt = Arguments.indexOf(QStringLiteral("--size")) + 1;
    const QStringList Sides = Arguments[SizeAt].split(QLatin1Char('x'));
    const QSize Size(Sides[0].toInt(), Sides[1].toInt());
    const int Frames = Arguments[Arguments.indexOf(QStringLiteral("--frames")) + 1].toInt();
    QString Error;
    const QList<QImage> Decoded = DecodedFrames(File, Size, &Error);
    QVERIFY2(Error.isEmpty(), qPrintable(Error));
    QCOMPARE(Decoded.size(), Frames);
    if (Name.endsWith(QLatin1String(".mp4")))
        return;
    // The still picture of the same test, drawn on its own.
    QStringList Still = Arguments;
    for (const QString& Option : {QStringLiteral("--frames"), QStringLiteral("--fps")})
    {
        const int At = Still.indexOf(Option);
        if (At >= 0)
            Still.remove(At, 2);
    }
    const Outcome Picture = RunProgram(QStringList{"--export", "still.png"} + Still, Root.path());
    QVERIFY2(Picture.ExitCode == 0, Picture.Errors.constData());
    const QImage Expected = Png(Root.filePath(QStringLiteral("still.png")));
    for (const QImage& Frame : Decoded)
        QVERIFY(Frame == Expected);
}

// A settings folder that other users may write is turned away with exit code 1, naming the folder
// and what to do, before anything is shown or written: a link planted there to a file of the user's
// is never followed, by a window or an export.
void TestRunOptions::settingsFolderOfOthers_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::newRow("window") << QStringList{"--settings-home"};
    QTest::newRow("export") << QStringList{"--settings-home", "--export", "out.png", "--size", "16x16"};
}

void TestRunOptions::settingsFolderOfOthers()
{
    QFETCH(QStringList, Arguments);
    QTemporaryDir Home;
    QVERIFY(Home.isValid());
    const QString Folder = Home.filePath(QStringLiteral(".config/lumicheck"));
    QVERIFY(QDir().mkpath(Folder));
    QVERIFY(QFile::setPermissions(Folder, QFileDevice::Permissions(0x7777)));
    const QString Victim = Home.filePath(QStringLiteral("notes.txt"));
    QVERIFY(WriteFile(Victim, "the user's own"));
    QVERIFY(QFile::link(Victim, Folder + QStringLiteral("/SystemConfig.xml")));

    QProcessEnvironment Environment = DesktopEnvironment();
    Environment.insert(QStringLiteral("HOME"), Home.path());
    Environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    const Outcome Result = RunProgram(Arguments, Home.path(), Environment);
    QVERIFY2(Result.ExitCode == 1, Result.Errors.constData());
    QVERIFY2(QString::fromUtf8(Result.Errors)
                 .contains(QStringLiteral("The settings folder \"%1\" can be written by other users. Make it "
                                          "yours alone with: chmod go-w \"%1\"")
                               .arg(Folder)),
             Result.Errors.constData());
    QCOMPARE(FileBytes(Victim), QByteArray("the user's own"));
    QCOMPARE(Entries(Folder), QStringList{QStringLiteral("SystemConfig.xml")});
    QCOMPARE(Entries(Home.path()), (QStringList{QStringLiteral(".config"), QStringLiteral("notes.txt")}));
}

// The README's own example: frames into a folder that is not there yet. The folder is made, and
// without a terminal (here a pipe) nothing but the final line is said.
void TestRunOptions::sequenceMakesItsFolder()
{
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const Outcome Result = RunProgram(
        {"--export", "frames/grid-%05d.png", "--size", "64x48", "--pattern", "grid", "--frames", "3"},
        Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    QCOMPARE(Entries(Folder.filePath(QStringLiteral("frames"))),
             (QStringList{"grid-00000.png", "grid-00001.png", "grid-00002.png"}));
    QCOMPARE(Result.Output, QByteArray("lumicheck: wrote 3 frames as frames/grid-%05d.png\n"));
    QVERIFY2(!Result.Errors.contains("of 3 frames") && !Result.Errors.contains('\r'),
             Result.Errors.constData());
}

// On a terminal a video or sequence export shows how far it is on one line rewritten in place,
// ending with all frames written, and the final line after it; --quiet keeps the terminal to that
// final line. The terminal is a pseudo-terminal of script(1).
void TestRunOptions::progressOnTerminal_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<bool>("IsQuiet");
    QTest::newRow("lossless video") << "out.mkv" << false;
    QTest::newRow("png sequence") << "f-%03d.png" << false;
    QTest::newRow("lossless video, quiet") << "out.mkv" << true;
    QTest::newRow("png sequence, quiet") << "f-%03d.png" << true;
}

void TestRunOptions::progressOnTerminal()
{
    QFETCH(QString, Name);
    QFETCH(bool, IsQuiet);
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        QSKIP("script(1) is not installed");
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    QStringList Command{ProgramPath(), "--export", Name,       "--size", "32x32",
                        "--pattern",   "grid",     "--frames", "5"};
    if (IsQuiet)
        Command << QStringLiteral("--quiet");
    for (QString& Word : Command)
        Word = QLatin1Char('\'') + Word + QLatin1Char('\'');
    const Outcome Result =
        Run(QStringLiteral("script"), {"-qec", Command.join(QLatin1Char(' ')), "/dev/null"}, Folder.path(),
            NoDisplayEnvironment());
    QVERIFY2(Result.ExitCode == 0, Result.Output.constData());
    const QByteArray Seen = Result.Output;
    QVERIFY2(Seen.contains("lumicheck: wrote 5 frames"), Seen.constData());
    if (IsQuiet)
    {
        QVERIFY2(!Seen.contains("of 5 frames") && !Seen.contains("\rlumicheck"), Seen.constData());
        return;
    }
    // The first frame opens the line, the last one ends it, and the final line follows on its own.
    QVERIFY2(Seen.contains("\rlumicheck: 1 of 5 frames"), Seen.constData());
    const qsizetype Last = Seen.lastIndexOf("\rlumicheck: 5 of 5 frames, ");
    QVERIFY2(Last >= 0, Seen.constData());
    QVERIFY2(Seen.indexOf("frames a second, 0 s left", Last) > Last, Seen.constData());
    QVERIFY2(Seen.indexOf("\n", Last) < Seen.indexOf("lumicheck: wrote", Last), Seen.constData());
}

// The hidden folders of sequences in pFolder.
QStringList FrameFolders(const QString& pFolder)
{
    return QDir(pFolder).entryList({QStringLiteral(".lumicheck-frames-*")},
                                   QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// An export killed outright leaves its hidden folder of frames; the next sequence into the same
// folder removes it, since its process is gone.
void TestRunOptions::framesOfAKilledExport()
{
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    QProcess Killed;
    Killed.setWorkingDirectory(Folder.path());
    Killed.setProcessEnvironment(NoDisplayEnvironment());
    Killed.start(ProgramPath(), {"--export", "f-%05d.png", "--size", "160x120", "--pattern", "moving-line",
                                 "--frames", "100000"});
    QVERIFY(Killed.waitForStarted(10000));
    QVERIFY2(WaitFor([&] { return NewFiles(Folder.path(), {}) >= 3; }), "no frames were written");
    Killed.kill();
    QVERIFY(Killed.waitForFinished(10000));
    QCOMPARE(FrameFolders(Folder.path()).size(), 1);

    const Outcome Next =
        RunProgram({"--export", "f-%05d.png", "--size", "16x16", "--frames", "2"}, Folder.path());
    QVERIFY2(Next.ExitCode == 0, Next.Errors.constData());
    QCOMPARE(Entries(Folder.path()), (QStringList{"f-00000.png", "f-00001.png"}));
}

// Only the frames of an export of this computer whose process is gone are removed: not those of an
// export that still runs, nor those of another computer sharing the folder, nor anything the
// name does not account for.
void TestRunOptions::leftoverFrames_data()
{
    QTest::addColumn<QString>("Host");    // empty: this computer
    QTest::addColumn<QString>("Process"); // "gone", "running", or the name's end as it is
    QTest::addColumn<bool>("IsRemoved");
    QTest::newRow("an export that is gone") << QString() << "gone" << true;
    QTest::newRow("an export that still runs") << QString() << "running" << false;
    QTest::newRow("an export of another computer") << "elsewhere"
                                                   << "gone" << false;
    QTest::newRow("a name without a process") << QString() << "" << false;
}

void TestRunOptions::leftoverFrames()
{
    QFETCH(QString, Host);
    QFETCH(QString, Process);
    QFETCH(bool, IsRemoved);
    if (Host.isEmpty())
        Host = QSysInfo::machineHostName().replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._]")),
                                                   QStringLiteral("_"));
    qint64 Id = QCoreApplication::applicationPid();
    if (Process == QLatin1String("gone"))
    {
        QProcess Ended;
        Ended.start(QStringLiteral("true"), QStringList());
        QVERIFY(Ended.waitForStarted(10000));
        Id = Ended.processId();
        QVERIFY(Ended.waitForFinished(10000));
    }
    const QString Name = Process.isEmpty()
                             ? QStringLiteral(".lumicheck-frames-Ab12Cd")
                             : QStringLiteral(".lumicheck-frames-%1-%2-Ab12Cd").arg(Host).arg(Id);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    QVERIFY(QDir(Folder.path()).mkdir(Name));
    QVERIFY(WriteFile(QDir(Folder.filePath(Name)).filePath(QStringLiteral("f-00000.png")), "a frame"));

    const Outcome Result =
        RunProgram({"--export", "f-%05d.png", "--size", "16x16", "--frames", "1"}, Folder.path());
    QVERIFY2(Result.ExitCode == 0, Result.Errors.constData());
    QCOMPARE(FrameFolders(Folder.path()), IsRemoved ? QStringList() : QStringList{Name});
    QVERIFY(QFileInfo::exists(Folder.filePath(QStringLiteral("f-00000.png"))));
}

QTEST_GUILESS_MAIN(TestRunOptions)
#include "tst_runoptions.moc"
