#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <tuple>

// What the black-box tests on Wayland compositors share: running helper tools, waiting with a
// limit, the stored settings of their patterns, and one run of the program. Each compositor
// brings its own way of typing keys and of capturing an output.
namespace CompositorTest
{
const QRgb White = qRgb(255, 255, 255);
const QRgb Yellow = qRgb(255, 255, 0);
// A test area whose edges fall on odd pixels, so that a picture scaled by two would miss them.
const QRect Area(101, 51, 701, 401);

// How long a window, an output or a pattern may take to appear. Generous: the program may run
// under the sanitizers beside a full build on two cores, and a slow machine must give a slow run,
// never a failed one. A wait ends as soon as what it waits for is there.
constexpr int WindowDeadline = 120000;
constexpr int PatternDeadline = 120000;

// Runs a helper tool to its end, at most 30 s; its standard output, or a null array on failure.
QByteArray Run(const QString& pProgram, const QStringList& pArguments, const QString& pFolder = QString(),
               const QProcessEnvironment& pEnvironment = QProcessEnvironment::systemEnvironment());
// Polls pCheck every 100 ms for at most pMilliseconds; true as soon as it holds.
bool Eventually(const std::function<bool()>& pCheck, int pMilliseconds = WindowDeadline);

// Section, key and value of a stored setting.
using StoredSettings = QList<std::tuple<QString, QString, int>>;
// The main picture first; the gray test white and the grid test 1-px yellow lines 7 apart in Area.
StoredSettings PatternSettings();

// One run of the program in a folder of its own, with a stored settings file.
class Program
{
  public:
    using KeyTyper = std::function<bool(const QStringList&)>;

    Program(const StoredSettings& pStored, const QStringList& pArguments, KeyTyper pKeys);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Keys(const QStringList& pKeys) const { return TypeKeys(pKeys); }
    // Presses pKeys until pCapture shows pExpected, at most three times: keys typed before the
    // program's window has the compositor's focus are lost.
    bool ShowPattern(const QStringList& pKeys, const std::function<QImage()>& pCapture,
                     const QImage& pExpected, QString* pDifference) const;
    bool IsRunning() const { return Process.state() == QProcess::Running; }
    // Esc, then the exit code; -1 if it did not end after three presses, 10 s each.
    int ExitWithEscape();
    // Everything the program wrote to stderr so far.
    QString Errors();
    QString StoredValue(const QString& pKey) const;

  private:
    QTemporaryDir Dir;
    QProcess Process;
    QString ErrorText;
    KeyTyper TypeKeys;
};
} // namespace CompositorTest
