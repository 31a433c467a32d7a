// The moving line as the program shows it: the display window over the whole screen, the line
// moving at the screen's refresh rate, and the time between frames handed to the window system.
//   lumicheck_framebench [seconds] [line width] [speed]
// Prints the distribution of the intervals against the refresh interval; scripts/frames.sh runs
// it on a private X server.

#include "app/TestWindow.h"
#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "screens/PixelScaling.h"
#include "screens/PrimaryScreen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

// Runs the moving line in a real display window for a set time and turns the frame signals into
// interval statistics. The settings are saved first, to a scratch directory made current, so they
// exist before the window is constructed. While the event loop runs, each signal adds a time stamp
// and a frame number to two vectors that stay in step. The window is destroyed before the vectors
// are read, and one pass then derives intervals and skipped frames.
int main(int argc, char* argv[])
{
    DisablePixelScaling();
    QApplication Application(argc, argv);
    const QStringList Arguments = QApplication::arguments();
    const int Seconds = Arguments.size() > 1 ? Arguments[1].toInt() : 10;
    const int Width = Arguments.size() > 2 ? Arguments[2].toInt() : 1;
    const int Speed = Arguments.size() > 3 ? Arguments[3].toInt() : 1;

    QTemporaryDir Scratch;
    QDir::setCurrent(Scratch.path());
    {
        ConfigDocument Stored;
        Stored.SetInt(Sections::GlobalSetting, Keys::TestMode, TestModes::MovingLine);
        Stored.SetInt(Sections::MovingLineTest, Keys::LineWidth, Width);
        Stored.SetInt(Sections::MovingLineTest, Keys::Speed, Speed);
        Stored.Save(QStringLiteral("SystemConfig.xml"));
    }

    std::vector<qint64> Times;
    std::vector<qint64> Frames;
    // Room for 250 frames a second, 2500 at the default 10 seconds, so that up to this rate no
    // reallocation falls between two stamps.
    Times.reserve(static_cast<size_t>(Seconds) * 250);
    QElapsedTimer Clock;
    Clock.start();
    // Stays at 60 when the window has no screen or the screen reports a rate below 1, which keeps
    // the division for Expected meaningful.
    double Hertz = 60;
    {
        TestWindow DisplayWindow(nullptr, PrimaryScreen::Width(), PrimaryScreen::Height());
        QObject::connect(&DisplayWindow, &TestWindow::MovingLineFrameShown, [&](qint64 pFrame) {
            Times.push_back(Clock.nsecsElapsed());
            Frames.push_back(pFrame);
        });
        DisplayWindow.show();
        if (const QScreen* Screen = DisplayWindow.screen(); Screen != nullptr && Screen->refreshRate() >= 1)
            Hertz = Screen->refreshRate();
        QTimer::singleShot(Seconds * 1000, &Application, &QApplication::quit);
        QApplication::exec();
    }

    // The first second is left out: the window appears and the first frames settle.
    std::vector<double> Intervals;
    qint64 Skipped = 0;
    for (size_t Index = 1; Index < Times.size(); ++Index)
    {
        // The earlier stamp decides: a pair at 0.995 s and 1.012 s is dropped, and the next pair,
        // starting at 1.012 s, is the first counted.
        if (Times[Index - 1] < 1000000000)
            continue;
        Intervals.push_back(static_cast<double>(Times[Index] - Times[Index - 1]) / 1e6);
        // Frame 7 followed by frame 10 adds 2, consecutive frames add 0, and a repeated number
        // would give -1, which is raised to 0.
        Skipped += std::max<qint64>(Frames[Index] - Frames[Index - 1] - 1, 0);
    }
    if (Intervals.empty())
    {
        std::printf("no frames were shown\n");
        return 1;
    }
    const double Expected = 1000.0 / Hertz;
    std::vector<double> Sorted = Intervals;
    std::sort(Sorted.begin(), Sorted.end());
    // Picks by rank without interpolation: with 600 intervals At(0.5) reads index 300. The
    // subtraction relies on the empty case having returned above.
    const auto At = [&](double pShare) {
        return Sorted[std::min(Sorted.size() - 1, static_cast<size_t>(pShare * Sorted.size()))];
    };
    // Both bounds count as inside: at 60 Hz, Within(1) takes intervals from about 15.667 to 17.667
    // ms.
    const auto Within = [&](double pMilliseconds) {
        const auto Count = std::count_if(Intervals.begin(), Intervals.end(), [&](double pInterval) {
            return pInterval >= Expected - pMilliseconds && pInterval <= Expected + pMilliseconds;
        });
        return 100.0 * static_cast<double>(Count) / static_cast<double>(Intervals.size());
    };
    std::printf("frame intervals at %dx%d, %.2f Hz (%.3f ms), line %d px at %d px/frame, %zu intervals\n",
                PrimaryScreen::Width(), PrimaryScreen::Height(), Hertz, Expected, Width, Speed,
                Intervals.size());
    std::printf("  min %.3f  p1 %.3f  p50 %.3f  p99 %.3f  max %.3f ms\n", Sorted.front(), At(0.01), At(0.5),
                At(0.99), Sorted.back());
    std::printf("  within 1 ms of the refresh interval: %.2f %%\n", Within(1));
    std::printf("  within 2 ms: %.2f %%\n", Within(2));
    std::printf("  within 4 ms: %.2f %% (goal: 99 %% on a quiet machine)\n", Within(4));
    std::printf("  frames skipped: %lld\n", static_cast<long long>(Skipped));
    return 0;
}
