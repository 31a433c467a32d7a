// Drawing benchmarks of the test pictures at the primary screen's size. Every time is also given
// as a ratio to the floor F, one QImage::fill of the whole screen measured in the same run, so
// that the figures can be compared across machines and hold on a busy one.
//   lumicheck_bench [--reference] [Google Benchmark options]
// --reference adds the straightforward painter drawing of the costliest patterns for comparison.

#include "app/FrameBuffer.h"
#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/PictureSettings.h"
#include "control/TestModeTable.h"
#include "control/TestPictureControl.h"
#include "pictures/BorderTestPicture.h"
#include "pictures/CheckerTestPicture.h"
#include "pictures/ColorBarTestPicture.h"
#include "pictures/GradientTestPicture.h"
#include "pictures/GrayTestPicture.h"
#include "pictures/GridTestPicture.h"
#include "pictures/HdrTestPicture.h"
#include "pictures/LowGrayTestPicture.h"
#include "pictures/MainTestPicture.h"
#include "pictures/ModuleTestPicture.h"
#include "pictures/MovingLineTestPicture.h"
#include "pictures/PointTestPicture.h"
#include "screens/PrimaryScreen.h"
#include "screens/ScreenDepth.h"

#include <benchmark/benchmark.h>

#include <QBrush>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr int Repetitions = 5;
constexpr double MinSecondsPerRepetition = 0.2;

// The largest ratio to F a case may take on a 3840 x 2160 and on a 1920 x 1080 screen; 0 where
// there is no target.
struct Case
{
    std::string Name;
    double WideTarget;
    double FullHdTarget;
};

std::vector<Case> Cases;

// Every case runs the same way: wall-clock time in milliseconds, the best of a few repetitions.
void Register(const std::string& pName, double pWideTarget, double pFullHdTarget,
              std::function<void(benchmark::State&)> pBody)
{
    Cases.push_back({pName, pWideTarget, pFullHdTarget});
    benchmark::RegisterBenchmark(pName.c_str(), pBody)
        ->Repetitions(Repetitions)
        ->MinTime(MinSecondsPerRepetition)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

QSize ScreenSize()
{
    return PrimaryScreen::Geometry().size();
}

void Floor(benchmark::State& pState)
{
    QImage Image(ScreenSize(), QImage::Format_RGB32);
    Image.fill(0u);
    uint Pixel = 0;
    for (auto _ : pState)
    {
        Image.fill(Pixel);
        Pixel ^= 0x00FFFFFFu;
        benchmark::DoNotOptimize(Image.constBits());
        benchmark::ClobberMemory();
    }
}

// One copy of a screen-sized image into another: the least any step that brings a whole frame
// into the back buffer costs, for the rows that do.
void CopyFloor(benchmark::State& pState)
{
    QImage From(ScreenSize(), QImage::Format_RGB32);
    From.fill(0x00808080u);
    QImage To(ScreenSize(), QImage::Format_RGB32);
    To.fill(0u);
    for (auto _ : pState)
    {
        std::memcpy(To.bits(), From.constBits(), static_cast<size_t>(From.sizeInBytes()));
        benchmark::ClobberMemory();
    }
}

// Renders the picture into a target the way the display window does. The first renders run
// before the clock starts, so buffers the picture allocates once are not counted.
void Render(benchmark::State& pState, TestPicture& pPicture, bool pIsRedraw)
{
    QPixmap Target;
    pPicture.SetRedraw(true);
    pPicture.RenderTo(&Target);
    pPicture.RenderTo(&Target);
    pPicture.SetRedraw(pIsRedraw);
    for (auto _ : pState)
    {
        pPicture.RenderTo(&Target);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(Target.cacheKey());
}

// The picture of a test mode as the picture control makes it, at the screen's size.
std::unique_ptr<TestPicture> MakePicture(int pMode)
{
    const QSize Size = ScreenSize();
    return TestModeTable::Find(pMode)->Create(Size.width(), Size.height());
}

// The test modes that have a case of their own.
std::set<int> Measured;

// A render case of a test mode's picture; pSetUp sets it up as the case needs.
template <typename Picture>
void AddRender(int pMode, const std::string& pName, double pWideTarget, double pFullHdTarget,
               std::function<void(Picture&)> pSetUp, bool pIsRedraw = true)
{
    Measured.insert(pMode);
    // These pictures are rendered at 8 bits into a pixmap, which a screen of 10 bits a colour
    // converts to its own format on top: their targets hold on a screen of 8.
    const bool IsEightBitScreen = ScreenDepth::BitsPerColour(QGuiApplication::primaryScreen()) != 10;
    Register(pName, IsEightBitScreen ? pWideTarget : 0, IsEightBitScreen ? pFullHdTarget : 0,
             [pMode, pSetUp, pIsRedraw](benchmark::State& pState) {
                 const std::unique_ptr<TestPicture> Shown = MakePicture(pMode);
                 pSetUp(dynamic_cast<Picture&>(*Shown));
                 Render(pState, *Shown, pIsRedraw);
             });
}

// A test mode without cases of its own is measured as the settings' defaults show it, so that a
// new picture is timed from its first day.
void AddStoredDefaults()
{
    for (const TestModeRow& Row : TestModeTable::Rows())
    {
        if (Measured.count(Row.Mode) != 0)
            continue;
        const int Mode = Row.Mode;
        Register(Row.Name.toStdString() + ", stored defaults", 0, 0, [Mode](benchmark::State& pState) {
            const std::unique_ptr<TestPicture> Shown = MakePicture(Mode);
            const ConfigDocument Config;
            TestModeTable::Find(Mode)->Configure(*Shown, Config, PictureSettings::ReadArea(Config));
            Render(pState, *Shown, true);
        });
    }
}

// A reference drawing straight onto a screen-sized image, for the --reference rows.
template <typename Picture>
void AddReference(int pMode, const std::string& pName, std::function<void(Picture&)> pSetUp)
{
    Register(pName, 0, 0, [pMode, pSetUp](benchmark::State& pState) {
        const QSize Size = ScreenSize();
        const std::unique_ptr<TestPicture> Picked = MakePicture(pMode);
        Picture& Shown = dynamic_cast<Picture&>(*Picked);
        pSetUp(Shown);
        QImage Image(Size, QImage::Format_RGB32);
        for (auto _ : pState)
        {
            Image.fill(Qt::black);
            QPainter Painter(&Image);
            Shown.DrawReference(Painter);
            Painter.end();
            benchmark::ClobberMemory();
        }
    });
}

// One whole static tick: the control reads the settings, configures the gray picture and hands
// it to a slot that renders into a back buffer and installs it as a palette brush, as the display
// window does; the pointer rests on the picture.
void StaticTick(benchmark::State& pState)
{
    ConfigDocument Config;
    Config.SetInt(Sections::GlobalSetting, Keys::TestMode, TestModes::Gray);
    Config.SetInt(Sections::GrayTest, Keys::GrayColor, 3);
    Config.SetInt(Sections::GrayTest, Keys::GrayBright, 128);
    Config.SetBool(Sections::GlobalSetting, Keys::IsAllFlash, true);
    TestPictureControl Control(&Config);
    const QSize Size = ScreenSize();
    QPixmap BackBuffer(Size);
    QPalette Palette;
    QObject::connect(&Control, &TestPictureControl::DrawTestPicture, [&](TestPicture* pPicture) {
        pPicture->SetPointer(Size.width() / 2, Size.height() / 2);
        pPicture->RenderTo(&BackBuffer);
        Palette.setBrush(QPalette::All, QPalette::Window, QBrush(BackBuffer));
    });
    Control.TimeOut();
    Control.TimeOut();
    for (auto _ : pState)
    {
        Control.TimeOut();
        benchmark::ClobberMemory();
    }
}

// A move of the cross as the display window makes it: the pattern comes back from the cache where
// the old cross was, and the new cross is drawn into the back buffer the window shows. The pointer
// goes back and forth, so that every move changes the label too.
void CrossMove(benchmark::State& pState)
{
    const QSize Size = ScreenSize();
    GrayTestPicture Shown(Size.width(), Size.height(), Qt::black);
    Shown.SetColor(QColor(128, 128, 128));
    Shown.SetPointer(Size.width() / 2, Size.height() / 2);
    Shown.RefreshCache();
    Shown.SetRedraw(false);
    FrameBuffer Frame;
    Frame.Prepare(Shown.CachedImage().size(), Shown.CachedImage().format());
    Frame.CopyFrom(Shown.CachedImage(), Frame.Rect());
    QRegion Cross = Shown.PointerRegion();
    int Step = 0;
    for (auto _ : pState)
    {
        Step = (Step + 1) % 64;
        Shown.SetPointer(Size.width() / 2 + Step * 3, Size.height() / 2 - Step);
        Shown.RefreshCache();
        Frame.CopyFrom(Shown.CachedImage(), Cross);
        QImage Canvas = Frame.Canvas();
        Shown.DrawPointer(&Canvas);
        Cross = Shown.PointerRegion();
        benchmark::ClobberMemory();
    }
}

// A new still picture at 10 bits a colour reaching the display window's back buffer: the whole
// frame copied as it is (a screen of depth 30), or rounded to 8 bits on the way (any other
// screen). The picture's own painting is measured by its render cases.
void TenBitFrame(benchmark::State& pState, QImage::Format pFrameFormat)
{
    const QSize Size = ScreenSize();
    CheckerTestPicture Shown(Size.width(), Size.height(), Qt::black);
    Shown.SetBitDepth(10);
    Shown.RefreshCache();
    FrameBuffer Frame;
    Frame.Prepare(Size, pFrameFormat);
    for (auto _ : pState)
    {
        Frame.Prepare(Size, pFrameFormat);
        Frame.CopyFrom(Shown.CachedImage(), Frame.Rect());
        Frame.Publish();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(Frame.Pixmap().cacheKey());
}

// A still picture painted into its cache at 10 bits a colour, as a new picture or a changed
// setting has it painted: its own 10-bit levels, or its 8-bit painting widened.
template <typename Picture>
void AddTenBitPaint(int pMode, const std::string& pName, std::function<void(Picture&)> pSetUp)
{
    Register(pName, 2, 0, [pMode, pSetUp](benchmark::State& pState) {
        const std::unique_ptr<TestPicture> Shown = MakePicture(pMode);
        Shown->SetBitDepth(10);
        pSetUp(dynamic_cast<Picture&>(*Shown));
        Shown->SetRedraw(true);
        Shown->RefreshCache();
        for (auto _ : pState)
        {
            Shown->SetRedraw(true);
            Shown->RefreshCache();
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(Shown->CachedImage().constBits());
    });
}

void RegisterAll(bool pIsReference)
{
    Register("F: QImage::fill of the screen", 0, 0, Floor);

    AddRender<GrayTestPicture>(TestModes::Gray, "gray, whole area", 4, 8,
                               [](GrayTestPicture& p) { p.SetColor(QColor(128, 128, 128)); });
    AddRender<GradientTestPicture>(TestModes::Gradient, "gradient, mode 5", 4, 8,
                                   [](GradientTestPicture& p) { p.SetGradientColor(5); });
    for (int Mode = 0; Mode <= 5; ++Mode)
        AddRender<GridTestPicture>(TestModes::Grid, "grid, mode " + std::to_string(Mode) + ", spacing 10", 4,
                                   8, [Mode](GridTestPicture& p) {
                                       p.SetGridMode(Mode);
                                       p.SetLineSpace(10);
                                   });
    AddRender<GridTestPicture>(TestModes::Grid, "grid, mode 5, spacing 1", 8, 8, [](GridTestPicture& p) {
        p.SetGridMode(5);
        p.SetLineSpace(1);
    });
    AddRender<PointTestPicture>(TestModes::Point, "point", 4, 8, [](PointTestPicture&) {});
    AddRender<ModuleTestPicture>(TestModes::Module, "module 40x30, numbers", 20, 40,
                                 [](ModuleTestPicture&) {});
    AddRender<ModuleTestPicture>(TestModes::Module, "module 8x8, no numbers", 0, 0, [](ModuleTestPicture& p) {
        p.SetModuleWidth(8);
        p.SetModuleHeight(8);
        p.SetNumberDisplay(false);
    });
    // The wall layout's heaviest case: 32,400 modules on a 3840 x 2160 screen, each tinted by its
    // port, numbered, with the path and its arrowheads through all of them.
    AddRender<ModuleTestPicture>(TestModes::Module, "module 16x16, numbers, ports of 20, path", 40, 40,
                                 [](ModuleTestPicture& p) {
                                     p.SetModuleWidth(16);
                                     p.SetModuleHeight(16);
                                     p.SetNumberingMode(1);
                                     p.SetModulesPerPort(20);
                                     p.SetPathDisplay(true);
                                 });
    AddRender<ModuleTestPicture>(TestModes::Module, "module 40x30, numbers, ports of 20, path, marks", 0, 0,
                                 [](ModuleTestPicture& p) {
                                     p.SetNumberingMode(1);
                                     p.SetModulesPerPort(20);
                                     p.SetSerpentine(true);
                                     p.SetPathDisplay(true);
                                     p.SetOrientationMark(true);
                                 });
    AddRender<MainTestPicture>(TestModes::Main, "main picture", 4, 8, [](MainTestPicture& p) {
        p.SetImage(QStringLiteral(":/image/english_background.png"));
    });
    AddRender<GrayTestPicture>(
        TestModes::Gray, "cached tick (no redraw, pointer set)", 4, 8,
        [](GrayTestPicture& p) {
            p.SetColor(QColor(128, 128, 128));
            p.SetPointer(p.GetWidth() / 2, p.GetHeight() / 2);
        },
        false);
    Register("static tick of the picture control", 0, 0, StaticTick);
    Register("cross move in the back buffer", 0, 0, CrossMove);
    // Each way of showing a 10-bit frame is held to its target on the screen that takes it: as it
    // is on a screen of 10 bits a colour, rounded on any other. Elsewhere the toolkit converts the
    // frame on top, which the window never has it do.
    Register("C: one copy of the screen (memcpy)", 0, 0, CopyFloor);
    const bool IsTenBitScreen = ScreenDepth::BitsPerColour(QGuiApplication::primaryScreen()) == 10;
    Register("10-bit frame, shown as it is", IsTenBitScreen ? 2 : 0, IsTenBitScreen ? 2 : 0,
             [](benchmark::State& pState) { TenBitFrame(pState, QImage::Format_RGB30); });
    Register("10-bit frame, rounded to 8 bits", IsTenBitScreen ? 0 : 2, IsTenBitScreen ? 0 : 2,
             [](benchmark::State& pState) { TenBitFrame(pState, QImage::Format_RGB32); });
    AddTenBitPaint<GrayTestPicture>(TestModes::Gray, "10 bits: gray, whole area",
                                    [](GrayTestPicture& p) { p.SetColor(QColor(128, 128, 128)); });
    AddTenBitPaint<GradientTestPicture>(TestModes::Gradient, "10 bits: gradient, mode 5",
                                        [](GradientTestPicture& p) { p.SetGradientColor(5); });
    AddTenBitPaint<LowGrayTestPicture>(TestModes::LowGray, "10 bits: low gray, 256 steps",
                                       [](LowGrayTestPicture& p) { p.SetSteps(256); });
    AddTenBitPaint<HdrTestPicture>(TestModes::Hdr, "10 bits: hdr, code 769, 10 %",
                                   [](HdrTestPicture& p) { p.SetCode(769); });
    // Painted at 8 bits and widened.
    AddTenBitPaint<GridTestPicture>(TestModes::Grid, "10 bits: grid, mode 5, spacing 10",
                                    [](GridTestPicture& p) {
                                        p.SetGridMode(5);
                                        p.SetLineSpace(10);
                                    });

    AddRender<MovingLineTestPicture>(TestModes::MovingLine, "moving line, whole picture", 4, 8,
                                     [](MovingLineTestPicture& p) {
                                         p.SetLineWidth(4);
                                         p.SetFrame(100);
                                     });
    AddRender<CheckerTestPicture>(TestModes::Checker, "checkerboard, cells of 16", 4, 8,
                                  [](CheckerTestPicture&) {});
    AddRender<CheckerTestPicture>(TestModes::Checker, "checkerboard, cells of 1", 4, 8,
                                  [](CheckerTestPicture& p) { p.SetCellSize(1); });
    AddRender<ColorBarTestPicture>(TestModes::ColorBar, "colour bars, 75 %", 4, 8,
                                   [](ColorBarTestPicture& p) { p.SetLevel(75); });
    AddRender<LowGrayTestPicture>(TestModes::LowGray, "low gray, 256 steps", 4, 8,
                                  [](LowGrayTestPicture& p) { p.SetSteps(256); });
    AddRender<BorderTestPicture>(TestModes::Border, "border and size", 4, 8, [](BorderTestPicture&) {});
    // One frame of the moving line as the display window asks for it: the rows left and reached.
    Register("moving line, one frame step (width 4)", 0, 0, [](benchmark::State& pState) {
        const QSize Size = ScreenSize();
        MovingLineTestPicture Line(Size.width(), Size.height(), Qt::black);
        Line.SetLineWidth(4);
        QPixmap Target;
        Line.RenderTo(&Target);
        Target = QPixmap();
        qint64 Frame = 0;
        for (auto _ : pState)
        {
            benchmark::DoNotOptimize(Line.AdvanceTo(++Frame));
            benchmark::ClobberMemory();
        }
    });

    AddStoredDefaults();

    if (pIsReference)
    {
        AddReference<GradientTestPicture>(TestModes::Gradient, "reference: gradient, mode 5",
                                          [](GradientTestPicture& p) { p.SetGradientColor(5); });
        AddReference<GridTestPicture>(TestModes::Grid, "reference: grid, mode 5, spacing 10",
                                      [](GridTestPicture& p) {
                                          p.SetGridMode(5);
                                          p.SetLineSpace(10);
                                      });
        AddReference<PointTestPicture>(TestModes::Point, "reference: point", [](PointTestPicture&) {});
        AddReference<ModuleTestPicture>(TestModes::Module, "reference: module 40x30, numbers",
                                        [](ModuleTestPicture&) {});
        AddReference<ModuleTestPicture>(TestModes::Module,
                                        "reference: module 16x16, numbers, ports of 20, path",
                                        [](ModuleTestPicture& p) {
                                            p.SetModuleWidth(16);
                                            p.SetModuleHeight(16);
                                            p.SetNumberingMode(1);
                                            p.SetModulesPerPort(20);
                                            p.SetPathDisplay(true);
                                        });
    }
}

// Keeps the best repetition of every case: on a shared machine the fastest run is the one least
// disturbed by others.
class BestOfReporter : public benchmark::BenchmarkReporter
{
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& pRuns) override
    {
        for (const Run& Each : pRuns)
        {
            if (Each.run_type != Run::RT_Iteration || Each.error_occurred)
                continue;
            const double Milliseconds = Each.GetAdjustedRealTime() * ToMilliseconds(Each.time_unit);
            const std::string Name = Each.run_name.function_name;
            auto Found = Best.find(Name);
            if (Found == Best.end() || Milliseconds < Found->second)
                Best[Name] = Milliseconds;
            std::fprintf(stderr, ".");
        }
    }
    void Finalize() override { std::fprintf(stderr, "\n"); }

    std::map<std::string, double> Best;

  private:
    static double ToMilliseconds(benchmark::TimeUnit pUnit)
    {
        switch (pUnit)
        {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1;
        default:
            return 1e3;
        }
    }
};

void PrintTable(const std::map<std::string, double>& pBest)
{
    const QSize Size = ScreenSize();
    const bool IsWide = Size == QSize(3840, 2160);
    const bool IsFullHd = Size == QSize(1920, 1080);
    const auto Floor = pBest.find(Cases.front().Name);
    if (Floor == pBest.end() || Floor->second <= 0)
    {
        std::printf("no floor measured\n");
        return;
    }
    const double F = Floor->second;
    std::printf("Screen %dx%d: best of %d repetitions, F = one QImage::fill of the screen = %.3f ms\n",
                Size.width(), Size.height(), Repetitions, F);
    std::printf("%-40s %10s %8s %10s  %s\n", "case", "ms", "x F", "target", "");
    for (const Case& Each : Cases)
    {
        const auto Found = pBest.find(Each.Name);
        if (Found == pBest.end())
            continue;
        const double Ratio = Found->second / F;
        const double Target = IsWide ? Each.WideTarget : (IsFullHd ? Each.FullHdTarget : 0);
        char TargetText[32] = "";
        const char* Verdict = "";
        if (Target > 0)
        {
            std::snprintf(TargetText, sizeof TargetText, "<= %g F", Target);
            Verdict = Ratio <= Target ? "met" : "MISSED";
        }
        std::printf("%-40s %10.3f %8.2f %10s  %s\n", Each.Name.c_str(), Found->second, Ratio, TargetText,
                    Verdict);
    }
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication Application(argc, argv);
    bool IsReference = false;
    std::vector<char*> Arguments;
    for (int i = 0; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--reference") == 0)
            IsReference = true;
        else
            Arguments.push_back(argv[i]);
    }
    int Count = static_cast<int>(Arguments.size());
    benchmark::Initialize(&Count, Arguments.data());

    RegisterAll(IsReference);
    BestOfReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    PrintTable(Reporter.Best);
    return 0;
}
