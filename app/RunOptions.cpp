/*
 * Turns the command line into the choices of one run, in stages. AddTo declares the options to the
 * parser; once it has parsed, ReadEarly checks them and fills the members, and ReadSettings then
 * applies the --set assignments that ReadEarly only put aside. An export is gathered in a request
 * of its own and reaches Export after its last check; if --size was not given,
 * SetExportSizeIfUnset completes it afterwards. The first problem ends a stage with false and a
 * message in pError, which must not be null.
 */
#include "app/RunOptions.h"

#include "config/SettingsCatalogue.h"
#include "control/PatternNames.h"
#include "control/TestModeTable.h"
#include "export/VideoFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <cmath>

namespace
{
// The context is written out because the helpers here belong to no class with a tr() of its own. A
// text without a translation comes back unchanged.
QString Tr(const char* pText)
{
    return QCoreApplication::translate("RunOptions", pText);
}

// The names stand without their dashes, as QCommandLineOption takes them; Bad puts the dashes back
// for messages. Declaring, reading and reporting an option share one constant, so a renamed option
// stays consistent.
const QString ConfigName = QStringLiteral("config");
const QString SettingsHomeName = QStringLiteral("settings-home");
const QString PatternName = QStringLiteral("pattern");
const QString AgingName = QStringLiteral("aging");
const QString SetName = QStringLiteral("set");
const QString AreaName = QStringLiteral("area");
const QString ExportName = QStringLiteral("export");
const QString SizeName = QStringLiteral("size");
const QString FramesName = QStringLiteral("frames");
const QString FpsName = QStringLiteral("fps");
const QString GeneratorName = QStringLiteral("pattern-generator");
const QString QuietName = QStringLiteral("quiet");

constexpr int DefaultFramesPerSecond = 60;
// The default length is kept in seconds, so the number of frames follows the rate: 60 frames a
// second give 600 frames, 25 give 250.
constexpr int DefaultSeconds = 10;
// Limits what --frames may ask for. The default length needs no such check: at the highest rate it
// is 1000 x 10 = 10000 frames.
constexpr int MaximumFrames = 1000000;
// Below one frame a second a video's time stamps and the default length stop making sense (and a
// rate near 0 asks for an endless run of ticks).
constexpr double MinimumFramesPerSecond = 1.0;
constexpr double MaximumFramesPerSecond = 1000.0;

// The test modes this build has a picture for.
bool HasPicture(int pTestMode)
{
    return TestModeTable::Find(pTestMode) != nullptr;
}

// "--name: what is wrong".
QString Bad(const QString& pOption, const QString& pText)
{
    // The arg() with two texts fills both places in one pass, so a "%2" inside the operator's own
    // text is not taken for a place marker.
    return QStringLiteral("--%1: %2").arg(pOption, pText);
}

// The folder a file goes into must be there; the file itself need not.
bool IsFolderThere(const QString& pFileName)
{
    // A relative name is resolved against the working directory, so a bare "wall.xml" asks for
    // that directory itself.
    return QFileInfo(pFileName).absoluteDir().exists();
}

// The kernel's views of processes and devices look like files, but a settings file written there
// goes nowhere or changes the system; the type of the file system, or an empty string.
QString VirtualFileSystemOf(const QString& pFileName)
{
    const QFileInfo File(pFileName);
    // The folder answers for a file that is yet to be made. ReadEarly calls this only after it has
    // found the folder to exist.
    QStringList Places{File.absolutePath()};
    // A link in an ordinary folder may lead into /proc, which the folder's own file system would
    // not show; the canonical path follows it. That path is empty for a file that does not exist,
    // hence the condition.
    if (File.exists())
        Places.append(File.canonicalFilePath());
    for (const QString& Place : Places)
    {
        const QByteArray Type = QStorageInfo(Place).fileSystemType();
        if (Type == "proc" || Type == "sysfs")
            return QString::fromLatin1(Type);
    }
    return QString();
}

// Chooses the kind of export by the last suffix, in upper or lower case; no value means that the
// name fits none of them.
std::optional<ExportRequest::Kind> KindOf(const QString& pFileName)
{
    const QString Suffix = QFileInfo(pFileName).suffix().toLower();
    if (Suffix == QLatin1String("png"))
    {
        // A counter in the file's own name makes a numbered sequence; more than one is ambiguous.
        static const QRegularExpression Counter(QStringLiteral("%(0[1-9])?d"));
        // The counter is %d, or %01d to %09d, and may stand once in the file's name but not in its
        // folder. "frame-%05d.png" is a sequence and "frame.png" one picture, while
        // "run%d/frame.png" and "a%d-%d.png" are refused.
        const QFileInfo File(pFileName);
        if (File.path().count(Counter) > 0 || File.fileName().count(Counter) > 1)
            return std::nullopt;
        return File.fileName().count(Counter) == 1 ? ExportRequest::Kind::PngSequence
                                                   : ExportRequest::Kind::Png;
    }
    if (Suffix == QLatin1String("mkv"))
        return ExportRequest::Kind::Lossless;
    if (Suffix == QLatin1String("mp4"))
        return ExportRequest::Kind::Mp4;
    return std::nullopt;
}
} // namespace

// An option declared with a value name, such as FILE, takes a value; --settings-home, --aging and
// --quiet have none and are plain switches. Ranges are only described here, from the same
// constants that the checks use: the values are first tested in ReadEarly.
void RunOptions::AddTo(QCommandLineParser& pParser)
{
    pParser.addOption(QCommandLineOption(
        ConfigName, Tr("Settings file to read and write instead of ./SystemConfig.xml."), Tr("FILE")));
    pParser.addOption(QCommandLineOption(
        SettingsHomeName,
        Tr("Keep the settings (SystemConfig.xml, its .lock and .bad files) in $XDG_CONFIG_HOME/lumicheck/, "
           "by default ~/.config/lumicheck/, as the desktop menu's entry does; a ~/SystemConfig.xml of an "
           "earlier start is copied there once. --config wins. Without either option the settings are "
           "./SystemConfig.xml in the working directory.")));
    // The list in the help is the filtered one of RunOptions::PatternNames, so it offers just the
    // names that ReadEarly accepts.
    pParser.addOption(QCommandLineOption(
        PatternName,
        Tr("First picture of this run: %1. The grid starts its auto test as F4 does; patch "
           "goes with --pattern-generator.")
            .arg(PatternNames().join(QStringLiteral(", "))),
        Tr("NAME")));
    pParser.addOption(QCommandLineOption(
        GeneratorName,
        Tr("Show the patches of a colour measurement program for this run: resolve://HOST[:PORT] "
           "connects to a program that speaks the Resolve protocol (port %1 by default), web://HOST[:PORT] "
           "to a web display server such as dispcal -dweb (port %2 by default).")
            .arg(PatternProtocols::ResolvePort)
            .arg(PatternProtocols::WebPort),
        Tr("URL")));
    pParser.addOption(QCommandLineOption(
        AgingName, Tr("Start the stored aging program (its steps as the Aging Test page keeps them).")));
    pParser.addOption(QCommandLineOption(
        SetName,
        Tr("A catalogued setting for this run only, e.g. GridTest/LineSpace=8. Repeatable. Reaches the "
           "settings file only if the operator changes something on the panel."),
        Tr("SECTION/KEY=VALUE")));
    pParser.addOption(QCommandLineOption(AreaName, Tr("The test area for this run only, in screen pixels."),
                                         Tr("X,Y,W,H")));
    pParser.addOption(QCommandLineOption(
        ExportName,
        Tr("Write the picture to FILE instead of showing a window: FILE.png for one picture, a name "
           "with a counter such as frame-%05d.png for numbered PNG frames, FILE.mkv for lossless FFV1 "
           "video, FILE.mp4 for H.264 video (H.265 at 10 bits a colour). Needs no display."),
        Tr("FILE")));
    // Each arg() fills the lowest-numbered marker left, wherever it occurs: the first call sets
    // both %1 to the largest side, the second sets %2.
    pParser.addOption(QCommandLineOption(
        SizeName,
        Tr("With --export: the picture's size, 1 to %1 on each side (%2 to %1 for a .mkv or .mp4 video); "
           "default the screen's size.")
            .arg(MaximumSide)
            .arg(MinimumVideoSide),
        Tr("WxH")));
    pParser.addOption(QCommandLineOption(
        FramesName,
        Tr("With --export of a video: number of frames; default %1 seconds' worth.").arg(DefaultSeconds),
        Tr("N")));
    pParser.addOption(
        QCommandLineOption(FpsName,
                           Tr("With --export of a video: frames a second, %1 to %2; default %3.")
                               .arg(MinimumFramesPerSecond)
                               .arg(MaximumFramesPerSecond)
                               .arg(DefaultFramesPerSecond),
                           Tr("F")));
    pParser.addOption(QCommandLineOption(
        QuietName, Tr("With --export: no progress line on the terminal, only the final line. Without a "
                      "terminal (a pipe, a log) there is none anyway.")));
}

// The names keep the order of the full list, less those without a row in the mode table. This
// function shares its name with the scope it reads from: in front of "::" the compiler looks only
// for namespaces and types, so PatternNames::All does not mean this function.
QStringList RunOptions::PatternNames()
{
    QStringList Names;
    for (const QString& Name : PatternNames::All())
    {
        if (HasPicture(PatternNames::TestModeOf(Name)))
            Names.append(Name);
    }
    return Names;
}

// The order of the steps matters: the settings home depends on ConfigFile, and the export request
// copies the aging flag. Members filled before a failing check keep their values, so after false
// the object holds only part of the command line.
bool RunOptions::ReadEarly(const QCommandLineParser& pParser, QString* pError)
{
    if (pParser.isSet(ConfigName))
    {
        ConfigFile = pParser.value(ConfigName);
        // An empty name is refused on its own account, because an empty ConfigFile stands for "no
        // --config" further down. The file need not exist yet, but its folder must, and the name
        // may not be that of a folder.
        if (ConfigFile.isEmpty() || !IsFolderThere(ConfigFile) || QFileInfo(ConfigFile).isDir())
        {
            *pError = Bad(ConfigName, Tr("'%1' is not a file in an existing folder").arg(ConfigFile));
            return false;
        }
        const QString FileSystem = VirtualFileSystemOf(ConfigFile);
        if (!FileSystem.isEmpty())
        {
            *pError =
                Bad(ConfigName, Tr("'%1' is on the kernel's %2 file system, where no settings can be kept")
                                    .arg(ConfigFile, FileSystem));
            return false;
        }
    }

    // A file named on the command line is what the operator asked for in particular.
    IsInSettingsHome = pParser.isSet(SettingsHomeName) && ConfigFile.isEmpty();

    if (pParser.isSet(PatternName))
    {
        const QString Name = pParser.value(PatternName);
        const int TestMode = PatternNames::TestModeOf(Name);
        // Past this check the mode has a row in the table, which is why the result of Find can be
        // used below without a test for null.
        if (!HasPicture(TestMode))
        {
            *pError = Bad(PatternName, Tr("unknown pattern '%1'; the patterns are: %2")
                                           .arg(Name, PatternNames().join(QStringLiteral(", "))));
            return false;
        }
        // A mode that is never stored (the patch) comes from a measurement program: the session
        // shows it from the start.
        if (!TestModeTable::Find(TestMode)->IsStored)
        {
            // A mode that is not stored passes only together with --pattern-generator, and
            // Overrides gets no test mode for it: the measurement program named in Source supplies
            // the picture.
            if (!pParser.isSet(GeneratorName))
            {
                *pError =
                    Bad(PatternName, Tr("'%1' shows the patches of a measurement program; give "
                                        "--pattern-generator resolve://HOST[:PORT] or web://HOST[:PORT]")
                                         .arg(Name));
                return false;
            }
        }
        else
        {
            Overrides.SetTestMode(TestMode);
        }
    }
    if (pParser.isSet(GeneratorName))
    {
        // Parsed into a local first, so that Source is set only by an address that was understood.
        PatternSource Parsed;
        QString Problem;
        if (!PatternSource::Parse(pParser.value(GeneratorName), &Parsed, &Problem))
        {
            *pError = Bad(GeneratorName, Problem);
            return false;
        }
        Source = Parsed;
    }
    if (pParser.isSet(AgingName))
    {
        // Either would be the first picture; which one the operator meant is not for us to guess.
        if (pParser.isSet(PatternName))
        {
            *pError = Bad(AgingName, Tr("starts the stored aging program and does not go with --pattern"));
            return false;
        }
        Overrides.SetAging(true);
    }

    // SetArea puts its own message into pError, so none is added here. Without --area it is not
    // called.
    if (pParser.isSet(AreaName) && !Overrides.SetArea(pParser.value(AreaName), pError))
        return false;
    // Kept as plain text in the order given, repeats included, until ReadSettings applies them.
    Assignments = pParser.values(SetName);

    // Without --export the reading ends here and Export stays unset. The options that only shape
    // an export are refused rather than ignored: --fps 30 alone is an error.
    if (!pParser.isSet(ExportName))
    {
        for (const QString& Name : {SizeName, FramesName, FpsName, QuietName})
        {
            if (pParser.isSet(Name))
            {
                *pError = Bad(Name, Tr("only goes with --export FILE"));
                return false;
            }
        }
        return true;
    }

    // A file holds no measurement program's patches: they exist only while one sends them.
    const TestModeRow* Pattern = TestModeTable::Find(PatternNames::TestModeOf(pParser.value(PatternName)));
    // --pattern patch without a generator was turned away earlier; this also catches a generator
    // given with another pattern or with none. Pattern is tested for null because --pattern may be
    // absent.
    if (pParser.isSet(GeneratorName) || (Pattern != nullptr && !Pattern->IsStored))
    {
        *pError =
            Bad(ExportName, Tr("the measurement patch exists only while a measurement program sends it "
                               "and cannot be exported; leave out --pattern patch and --pattern-generator"));
        return false;
    }

    // A local request collects the values, so a failed check leaves Export unset instead of half
    // filled.
    ExportRequest Request;
    Request.FileName = pParser.value(ExportName);
    const std::optional<ExportRequest::Kind> Kind = KindOf(Request.FileName);
    // The arg() below replaces only the lowest marker, %1, so the %d and %05d of the example reach
    // the operator as written.
    if (!Kind)
    {
        *pError = Bad(ExportName, Tr("'%1' must end in .png, .mkv or .mp4 (a numbered PNG sequence has one "
                                     "counter such as %d or %05d in its file name)")
                                      .arg(Request.FileName));
        return false;
    }
    Request.Type = *Kind;
    Request.IsAging = Overrides.IsAging();
    Request.IsQuiet = pParser.isSet(QuietName);
    // A sequence makes its folder, as frames often get one of their own; one picture or video
    // goes where there is a folder already, so that a slip in its name writes nothing.
    if (Request.Type != ExportRequest::Kind::PngSequence && !IsFolderThere(Request.FileName))
    {
        *pError = Bad(ExportName, Tr("the folder of '%1' does not exist").arg(Request.FileName));
        return false;
    }

    if (pParser.isSet(SizeName))
    {
        // Nine digits at most keep each side below 2147483647, so toInt cannot overflow. Text of
        // another form, such as "1920X1080" or "1920x", becomes 0x0 and is refused along with
        // sizes out of range.
        static const QRegularExpression SizeFormat(QStringLiteral("^([0-9]{1,9})x([0-9]{1,9})$"));
        const QRegularExpressionMatch Match = SizeFormat.match(pParser.value(SizeName));
        const int Width = Match.hasMatch() ? Match.captured(1).toInt() : 0;
        const int Height = Match.hasMatch() ? Match.captured(2).toInt() : 0;
        const QString Problem = SizeProblem(Request.Type, QSize(Width, Height));
        if (!Problem.isEmpty())
        {
            *pError = Bad(SizeName, Tr("'%1' is not %2").arg(pParser.value(SizeName), Problem));
            return false;
        }
        // Without --size the request's size is left as it is, for SetExportSizeIfUnset to fill in.
        Request.Size = QSize(Width, Height);
    }

    // A single picture has neither length nor rate, so --frames and --fps are refused for it. A
    // numbered PNG sequence has both and takes the other branch.
    if (!Request.IsVideo())
    {
        for (const QString& Name : {FramesName, FpsName})
        {
            if (pParser.isSet(Name))
            {
                *pError = Bad(Name, Tr("only goes with a video export: FILE.mkv, FILE.mp4 or a numbered "
                                       "PNG name such as frame-%05d.png"));
                return false;
            }
        }
    }
    else
    {
        Request.FramesPerSecond = DefaultFramesPerSecond;
        if (pParser.isSet(FpsName))
        {
            bool IsNumber = false;
            Request.FramesPerSecond = pParser.value(FpsName).toDouble(&IsNumber);
            // Fractional rates such as 29.97 stay: players and walls run at them.
            if (!IsNumber || !std::isfinite(Request.FramesPerSecond) ||
                Request.FramesPerSecond < MinimumFramesPerSecond ||
                Request.FramesPerSecond > MaximumFramesPerSecond)
            {
                *pError = Bad(FpsName, Tr("'%1' is not a number of frames a second from %2 to %3")
                                           .arg(pParser.value(FpsName))
                                           .arg(MinimumFramesPerSecond)
                                           .arg(MaximumFramesPerSecond));
                return false;
            }
        }
        // Rounded up to whole frames: 29.97 x 10 = 299.7 gives 300. It is worked out after the
        // rate is known and before --frames, which replaces it.
        Request.Frames = static_cast<int>(std::ceil(Request.FramesPerSecond * DefaultSeconds));
        if (pParser.isSet(FramesName))
        {
            bool IsNumber = false;
            // Base 10 is fixed, so "0x10" fails, as do "10.5" and a number too large for an int;
            // IsNumber tells such a failure from a 0 that was typed.
            Request.Frames = pParser.value(FramesName).toInt(&IsNumber, 10);
            if (!IsNumber || Request.Frames < 1 || Request.Frames > MaximumFrames)
            {
                *pError = Bad(FramesName, Tr("'%1' is not a whole number from 1 to %2")
                                              .arg(pParser.value(FramesName))
                                              .arg(MaximumFrames));
                return false;
            }
        }
    }

    // PNG files need no video encoder, so only the two encoded kinds are asked about. VideoFile
    // has a Kind of its own, onto which the request's is mapped; an empty answer means that
    // nothing is missing.
    if (Request.Type == ExportRequest::Kind::Lossless || Request.Type == ExportRequest::Kind::Mp4)
    {
        const QString Missing = VideoFile::Missing(
            Request.Type == ExportRequest::Kind::Mp4 ? VideoFile::Kind::Mp4 : VideoFile::Kind::Lossless);
        if (!Missing.isEmpty())
        {
            *pError = Bad(ExportName, Tr("cannot write '%1': %2").arg(Request.FileName, Missing));
            return false;
        }
    }
    // Reached only when every check has passed; the size alone may still be open.
    Export = Request;
    return true;
}

// Returns an empty text for a size that fits, or else a description of the sizes that do, worded
// to follow "is not" in the caller's message. Lossless video has a limit on top of the sides: by
// the formula in its message 16384x16128 gives 16512 x 16256 = 268419072, just below the bound,
// while 16384x16384 gives 272646144, above it.
QString RunOptions::SizeProblem(ExportRequest::Kind pKind, QSize pSize)
{
    // A numbered PNG sequence has frames like a video but is written as single pictures, so it
    // keeps their lower limit of 1.
    const bool IsEncoded = pKind == ExportRequest::Kind::Lossless || pKind == ExportRequest::Kind::Mp4;
    const int Smallest = IsEncoded ? MinimumVideoSide : 1;
    if (pSize.width() < Smallest || pSize.height() < Smallest || pSize.width() > MaximumSide ||
        pSize.height() > MaximumSide)
    {
        if (!IsEncoded)
            return Tr("WxH with W and H from 1 to %1").arg(MaximumSide);
        return Tr("WxH with W and H from %1 to %2 for a .mkv or .mp4 video").arg(Smallest).arg(MaximumSide);
    }
    // The largest frames fit neither the FFV1 encoder's picture nor its slices.
    if (pKind == ExportRequest::Kind::Lossless && VideoFile::LosslessSlices(pSize) == 0)
        return Tr("a size the FFV1 encoder takes: (W + 128) x (H + 128) must stay below 268435455, such as "
                  "16384x16128");
    return QString();
}

// Needs the assignments that ReadEarly stored; before that there are none and it succeeds without
// doing anything. It stops at the first one that AddAssignment refuses, with that function's
// message, and those before it stay in Overrides.
bool RunOptions::ReadSettings(QString* pError)
{
    for (const QString& Assignment : Assignments)
    {
        if (!Overrides.AddAssignment(Assignment, pError))
            return false;
    }
    return true;
}

void RunOptions::SetExportSizeIfUnset(QSize pSize)
{
    // A size from --size wins, and a run without an export is left alone. The limits of
    // SizeProblem are not applied here, so the caller has to see to them.
    if (Export && Export->Size.isEmpty())
        Export->Size = pSize;
}
