#include "ExpectedScreens.h"
#include "config/SettingsCatalogue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <tuple>

// Black-box tests of the built program on a real Wayland compositor: a headless sway that
// scripts/with-sway.sh starts with the outputs of one of scripts/sway/*.config. The program picks
// its platform itself, keys come through a virtual keyboard (wtype), captures are taken by the
// compositor in the output's own pixels (grim -o). HEADLESS-1 (1920x1080) is the wall.
namespace
{
const QString Wall = QStringLiteral("HEADLESS-1");
const QSize WallPixels(1920, 1080);
const QRgb White = qRgb(255, 255, 255);
const QRgb Yellow = qRgb(255, 255, 0);
// A test area whose edges fall on odd pixels, so that a picture scaled by two would miss them.
const QRect Area(101, 51, 701, 401);

// Runs a helper tool to its end, at most 10 s; its standard output, or a null array on failure.
QByteArray Run(const QString& pProgram, const QStringList& pArguments)
{
    QProcess Tool;
    Tool.start(pProgram, pArguments);
    if (!Tool.waitForFinished(10000) || Tool.exitStatus() != QProcess::NormalExit || Tool.exitCode() != 0)
    {
        Tool.kill();
        Tool.waitForFinished(1000);
        qWarning("%s %s failed: %s", qPrintable(pProgram), qPrintable(pArguments.join(' ')),
                 Tool.readAllStandardError().constData());
        return QByteArray();
    }
    QByteArray Output = Tool.readAllStandardOutput();
    return Output.isNull() ? QByteArray("") : Output;
}

bool Sway(const QString& pCommand)
{
    return !Run(QStringLiteral("swaymsg"), {pCommand}).isNull();
}

// Polls pCheck every 100 ms for at most pMilliseconds; true as soon as it holds.
bool Eventually(const std::function<bool()>& pCheck, int pMilliseconds = 15000)
{
    QElapsedTimer Clock;
    Clock.start();
    for (int Round = 0; Round < 1000; ++Round)
    {
        if (pCheck())
            return true;
        if (Clock.elapsed() > pMilliseconds)
            return false;
        QTest::qWait(100);
    }
    return false;
}

QImage Capture(const QString& pOutput)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("shot.png"));
    if (Run(QStringLiteral("grim"), {QStringLiteral("-o"), pOutput, File}).isNull())
        return QImage();
    return QImage(File).convertToFormat(QImage::Format_RGB32);
}

// The program's windows as sway shows them: each with its output, rectangle (in the layout's
// units) and whether it is full screen.
struct SwayWindow
{
    QString Output;
    QString Title;
    QRect Rect;
    bool IsFullScreen = false;
};

void CollectWindows(const QJsonObject& pNode, const QString& pOutput, QList<SwayWindow>* pWindows)
{
    const QString Type = pNode.value(QStringLiteral("type")).toString();
    const QString Output =
        Type == QLatin1String("output") ? pNode.value(QStringLiteral("name")).toString() : pOutput;
    if (pNode.value(QStringLiteral("app_id")).toString() == QLatin1String("lumicheck"))
    {
        const QJsonObject Rect = pNode.value(QStringLiteral("rect")).toObject();
        pWindows->append(
            {Output, pNode.value(QStringLiteral("name")).toString(),
             QRect(Rect.value(QStringLiteral("x")).toInt(), Rect.value(QStringLiteral("y")).toInt(),
                   Rect.value(QStringLiteral("width")).toInt(), Rect.value(QStringLiteral("height")).toInt()),
             pNode.value(QStringLiteral("fullscreen_mode")).toInt() == 1});
    }
    for (const QString& Children : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")})
        for (const QJsonValue& Child : pNode.value(Children).toArray())
            CollectWindows(Child.toObject(), Output, pWindows);
}

QList<SwayWindow> Windows()
{
    QList<SwayWindow> Found;
    const QByteArray Tree = Run(QStringLiteral("swaymsg"),
                                {QStringLiteral("-t"), QStringLiteral("get_tree"), QStringLiteral("-r")});
    CollectWindows(QJsonDocument::fromJson(Tree).object(), QString(), &Found);
    return Found;
}

QRect OutputRect(const QString& pName)
{
    const QByteArray Outputs =
        Run(QStringLiteral("swaymsg"),
            {QStringLiteral("-t"), QStringLiteral("get_outputs"), QStringLiteral("-r")});
    for (const QJsonValue& Output : QJsonDocument::fromJson(Outputs).array())
        if (Output.toObject().value(QStringLiteral("name")).toString() == pName)
        {
            const QJsonObject Rect = Output.toObject().value(QStringLiteral("rect")).toObject();
            return QRect(Rect.value(QStringLiteral("x")).toInt(), Rect.value(QStringLiteral("y")).toInt(),
                         Rect.value(QStringLiteral("width")).toInt(),
                         Rect.value(QStringLiteral("height")).toInt());
        }
    return QRect();
}

// One run of the program in a folder of its own, with a stored settings file.
class Program
{
  public:
    explicit Program(const QList<std::tuple<QString, QString, int>>& pStored)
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
        Environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        Process.setProcessEnvironment(Environment);
        Process.setProcessChannelMode(QProcess::SeparateChannels);
        Process.start(qEnvironmentVariable("LUMICHECK_BINARY"), QStringList());
    }
    ~Program()
    {
        if (Process.state() != QProcess::NotRunning)
        {
            Process.kill();
            Process.waitForFinished(5000);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Waits for the display window full screen on the wall and the panel beside or above it.
    bool WaitForWindows()
    {
        return Eventually([] {
            const QList<SwayWindow> Found = Windows();
            return Found.size() == 2 &&
                   std::any_of(Found.cbegin(), Found.cend(), [](const SwayWindow& pWindow) {
                       return pWindow.IsFullScreen && pWindow.Output == Wall &&
                              pWindow.Rect == OutputRect(Wall);
                   });
        });
    }

    // Keys through a virtual keyboard; the pauses let the compositor give it focus first.
    bool Keys(const QStringList& pKeys)
    {
        QStringList Arguments{QStringLiteral("-s"), QStringLiteral("300")};
        for (const QString& Key : pKeys)
            Arguments << QStringLiteral("-k") << Key << QStringLiteral("-s") << QStringLiteral("100");
        return !Run(QStringLiteral("wtype"), Arguments).isNull();
    }

    // Presses pKeys until the wall shows pExpected, at most three times: on a loaded machine a
    // virtual keyboard that comes and goes can lose its keys before the program has focus.
    bool ShowPattern(const QStringList& pKeys, const QImage& pExpected, QString* pDifference)
    {
        for (int Attempt = 0; Attempt < 3; ++Attempt)
        {
            Keys(pKeys);
            if (Eventually(
                    [&] {
                        *pDifference = ExpectedScreens::Difference(Capture(Wall), pExpected);
                        return pDifference->isEmpty();
                    },
                    10000))
                return true;
        }
        return false;
    }

    bool IsRunning() const { return Process.state() == QProcess::Running; }

    // Esc, then the exit code; -1 if it did not end after three presses, 10 s each.
    int ExitWithEscape()
    {
        for (int Attempt = 0; Attempt < 3 && Process.state() != QProcess::NotRunning; ++Attempt)
        {
            Keys({QStringLiteral("Escape")});
            Process.waitForFinished(10000);
        }
        if (Process.state() != QProcess::NotRunning)
            return -1;
        return Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
    }

    // Everything the program wrote to stderr so far.
    QString Errors()
    {
        ErrorText += QString::fromLocal8Bit(Process.readAllStandardError());
        return ErrorText;
    }

    QString StoredValue(const QString& pKey) const
    {
        QFile File(Dir.filePath(QStringLiteral("SystemConfig.xml")));
        if (!File.open(QIODevice::ReadOnly))
            return QString();
        const QString Text = QString::fromUtf8(File.readAll());
        const QString Marker = QStringLiteral("<Key Name=\"%1\" Value=\"").arg(pKey);
        const int Start = Text.indexOf(Marker);
        return Start < 0 ? QString() : Text.mid(Start + Marker.size()).section(QLatin1Char('"'), 0, 0);
    }

  private:
    QTemporaryDir Dir;
    QProcess Process;
    QString ErrorText;
};

QList<std::tuple<QString, QString, int>> PatternSettings()
{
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
} // namespace

class WaylandTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), "run inside scripts/with-sway.sh");
        QVERIFY(QFile::exists(qEnvironmentVariable("LUMICHECK_BINARY")));
    }

    // Full screen on the wall's output, and every pattern pixel one pixel of that output at the
    // output's scale: area edges, one-pixel lines, the lattice. Keys work; Esc saves and ends.
    void PatternsInOutputPixels()
    {
        Program Lumicheck(PatternSettings());
        QVERIFY2(Lumicheck.WaitForWindows(), qPrintable(Lumicheck.Errors()));
        QCOMPARE(Capture(Wall).size(), WallPixels);
        QString Difference;
        QVERIFY2(Lumicheck.ShowPattern({QStringLiteral("F9"), QStringLiteral("F2")},
                                       ExpectedScreens::Gray(WallPixels, Area, White), &Difference),
                 qPrintable(Difference));
        QVERIFY2(Lumicheck.ShowPattern({QStringLiteral("F4")},
                                       ExpectedScreens::Grid(WallPixels, Area, 4, 7, Yellow), &Difference),
                 qPrintable(Difference));
        QVERIFY2(Lumicheck.ShowPattern({QStringLiteral("F5")}, ExpectedScreens::Points(WallPixels, Area),
                                       &Difference),
                 qPrintable(Difference));
        // The panel comes back above the pattern on the wall's output (F8).
        QVERIFY(Lumicheck.Keys({QStringLiteral("F8")}));
        QVERIFY(Eventually([] { return Windows().size() == 2; }));
        QCOMPARE(Lumicheck.ExitWithEscape(), 0);
        QCOMPARE(Lumicheck.StoredValue(Keys::TestMode), QString::number(TestModes::Point));
        QCOMPARE(Lumicheck.StoredValue(Keys::OriginX), QString::number(Area.x()));
    }

    // Where the scale is fractional the operator is told once, and the program keeps working.
    void FractionalScaleWarns()
    {
        Program Lumicheck(PatternSettings());
        QVERIFY2(Lumicheck.WaitForWindows(), qPrintable(Lumicheck.Errors()));
        QVERIFY(Lumicheck.Keys(
            {QStringLiteral("F9"), QStringLiteral("F4"), QStringLiteral("F8"), QStringLiteral("F7")}));
        QTest::qWait(500);
        QVERIFY(Lumicheck.IsRunning());
        QCOMPARE(Lumicheck.ExitWithEscape(), 0);
        const QString Warning =
            QStringLiteral("Screen HEADLESS-1 is scaled by 1.5: pattern pixels are not LED "
                           "pixels. Set this screen's scale to 100 %.");
        const QString Errors = Lumicheck.Errors();
        QVERIFY2(Errors.count(Warning) == 1, qPrintable(Errors));
    }

    // Exact scales give no warning.
    void ExactScaleIsQuiet()
    {
        Program Lumicheck(PatternSettings());
        QVERIFY2(Lumicheck.WaitForWindows(), qPrintable(Lumicheck.Errors()));
        QCOMPARE(Lumicheck.ExitWithEscape(), 0);
        const QString Errors = Lumicheck.Errors();
        QVERIFY2(!Errors.contains(QStringLiteral("scaled by")), qPrintable(Errors));
    }

    // Outputs disappear and come back while the program runs: it keeps answering and ends cleanly.
    void OutputUnplugged()
    {
        Program Lumicheck(PatternSettings());
        QVERIFY2(Lumicheck.WaitForWindows(), qPrintable(Lumicheck.Errors()));
        QVERIFY(Sway(QStringLiteral("output HEADLESS-2 disable")));
        QString Difference;
        QVERIFY2(Lumicheck.ShowPattern({QStringLiteral("F9"), QStringLiteral("F4")},
                                       ExpectedScreens::Grid(WallPixels, Area, 4, 7, Yellow), &Difference),
                 qPrintable(Difference));
        QVERIFY(Sway(QStringLiteral("output HEADLESS-2 enable")));
        // The wall's own output goes: the compositor moves the window to the other one.
        QVERIFY(Sway(QStringLiteral("output HEADLESS-1 disable")));
        QTest::qWait(1000);
        QVERIFY(Lumicheck.IsRunning());
        QVERIFY(Lumicheck.Keys({QStringLiteral("F2")}));
        QVERIFY(Sway(QStringLiteral("output HEADLESS-1 enable")));
        QTest::qWait(500);
        QVERIFY(Lumicheck.IsRunning());
        QCOMPARE(Lumicheck.ExitWithEscape(), 0);
        QCOMPARE(Lumicheck.StoredValue(Keys::OriginX), QString::number(Area.x()));
    }
};

QTEST_GUILESS_MAIN(WaylandTest)
#include "tst_wayland.moc"
