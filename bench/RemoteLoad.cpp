// The remote control under load, in the real program's parts: the display window with its
// panel and picture control, the server switched on at a free loopback port. It starts the load
// clients (bench/remote-load-clients.mjs) as a child process, times every tick of the picture
// control while they run, and reads its resident memory before, during and after the load.
//   lumicheck_remoteload CLIENTS SECONDS
// Run by scripts/remote-load.sh, never by ctest.
#include "app/Application.h"
#include "app/TestWindow.h"
#include "control/TestPictureControl.h"
#include "remote/RemoteControl.h"
#include "remote/RemoteServer.h"
#include "settings/SettingWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// Measures how evenly the picture control ticks, and how much memory the process holds, while a
// node child process loads the built-in server. The window, the server and the measuring all share
// the main thread, so every pause is spent processing events instead of sleeping. The server must
// be up before the child starts, because its port and code are passed on the command line. Tick
// periods gather in a signal handler that a flag switches on for the load only, and are sorted and
// judged at the end.
qint64 ResidentKiB()
{
    QFile Status(QStringLiteral("/proc/self/status"));
    if (!Status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& Line : Status.readAll().split('\n'))
    {
        // The six characters of the label are cut off, then the padding, and the first field is
        // the number: "VmRSS:   51200 kB" gives 51200. A result of -1 means that the figure could
        // not be read.
        if (Line.startsWith("VmRSS:"))
            return Line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Each pass handles pending events for up to 10 ms and returns sooner when none are left, hence
// the loop. A slow handler can make the wait longer than asked.
void Wait(int pMilliseconds)
{
    QElapsedTimer Clock;
    Clock.start();
    while (Clock.elapsed() < pMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
} // namespace

// Returns 1 when the server or node does not start, 3 when a tick period fell outside the limits,
// and 0 otherwise.
int main(int argc, char* argv[])
{
    QApplication Toolkit(argc, argv);
    const int Clients = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 16;
    const int Seconds = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 60;
    const QString Script = QString::fromLocal8Bit(qgetenv("LUMICHECK_LOAD_CLIENTS"));

    Application Program(0, 0);
    TestWindow& Window = *Program.GetDisplayWindow();
    Window.show();
    RemoteControl* Remote = Program.GetRemoteControl();
    Remote->SetListenAddress(QHostAddress::LocalHost);
    QString Error;
    // Port 0 lets the system choose a free port, so the real number is asked of Remote when the
    // clients are started.
    Window.GetSettingPanel()->ApplySettings(
        {{QStringLiteral("RemoteControl/IsEnabled"), QStringLiteral("true")},
         {QStringLiteral("RemoteControl/Port"), QStringLiteral("0")},
         {QStringLiteral("GlobalSetting/TestMode"), QStringLiteral("1")}},
        &Error);
    Remote->WatchEvent();
    if (Remote->GetServer() == nullptr)
    {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }

    // Every tick hands a picture out; the time between two is the tick's period.
    QElapsedTimer Clock;
    Clock.start();
    std::vector<double> Periods;
    // -1 means no earlier tick to measure from; the next tick then only sets the starting point.
    qint64 Last = -1;
    bool IsMeasuring = false;
    QObject::connect(Window.GetPictureControl(), &TestPictureControl::DrawTestPicture, [&](TestPicture*) {
        const qint64 Now = Clock.nsecsElapsed();
        if (IsMeasuring && Last >= 0)
            Periods.push_back((Now - Last) / 1e6);
        Last = Now;
    });

    Wait(3000);
    const qint64 Before = ResidentKiB();
    QProcess Load;
    // The child's error output goes straight to this program's own, while its standard output is
    // kept back to be read as the figures.
    Load.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Load.start(QStringLiteral("node"),
               {QStringLiteral("--experimental-websocket"), QStringLiteral("--no-warnings"), Script,
                QStringLiteral("http://127.0.0.1:%1").arg(Remote->GetPort()), Remote->GetServer()->GetCode(),
                QString::number(Clients), QString::number(Seconds)});
    if (!Load.waitForStarted(10000))
    {
        std::fprintf(stderr, "node did not start\n");
        return 1;
    }
    IsMeasuring = true;
    // Waiting for the child to start blocks the event loop, so the gap since the last tick is not
    // a fair period and is discarded here.
    Last = -1;
    Wait(10000);
    const qint64 During = ResidentKiB();
    const int Phones = Remote->GetServer()->PushClients();
    QElapsedTimer Limit;
    Limit.start();
    // The child's exit is noticed through the events that Wait processes. The limit counts from
    // here, after the first 10 s: with SECONDS at 60 it is another 120 s.
    while (Load.state() != QProcess::NotRunning && Limit.elapsed() < (Seconds + 60) * 1000)
        Wait(100);
    IsMeasuring = false;
    const qint64 AtEnd = ResidentKiB();
    const QByteArray Figures = Load.readAllStandardOutput().trimmed();
    // Gives the program time to handle events left over from the load before memory is read for
    // the last time.
    Wait(5000);
    const qint64 After = ResidentKiB();

    // The minimum, median, p99 and maximum below are read by position, so they need ascending
    // order. With 1200 periods, p99 is index 1188.
    std::sort(Periods.begin(), Periods.end());
    const auto Outside = std::count_if(Periods.begin(), Periods.end(),
                                       [](double pPeriod) { return pPeriod < 40.0 || pPeriod > 60.0; });
    double Sum = 0;
    for (double Period : Periods)
        Sum += Period;
    std::printf("clients: %s\n", Figures.constData());
    std::printf("push clients connected at 10 s: %d\n", Phones);
    if (!Periods.empty())
        std::printf(
            "tick period over %zu ticks: min %.2f ms, median %.2f ms, mean %.2f ms, p99 %.2f ms, max %.2f ms;"
            " outside 50 +- 10 ms: %lld\n",
            Periods.size(), Periods.front(), Periods[Periods.size() / 2], Sum / Periods.size(),
            Periods[Periods.size() * 99 / 100], Periods.back(), static_cast<long long>(Outside));
    std::printf(
        "resident memory: before load %lld KiB, at 10 s %lld KiB, at end %lld KiB, 5 s after %lld KiB\n",
        static_cast<long long>(Before), static_cast<long long>(During), static_cast<long long>(AtEnd),
        static_cast<long long>(After));
    return Outside == 0 ? 0 : 3;
}
