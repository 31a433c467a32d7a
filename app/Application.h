#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class ConnectionNotice;
class MeasurementLink;
class PanelAway;
struct PatternSource;
class SettingWindowCommands;
class RemoteControl;
class ScreenAwake;
class SettingsOverrides;
class TestWindow;
class WindowPlacement;

// The windowed program as one piece: the display window with its panel and picture control, and
// everything that came after them and only meets them here: the wall's screen and the windows'
// places, the warning about a scaled screen, and the remote control with its notice on the wall.
// main() decides about the run (options, platform, export, the settings file's lock) and builds
// this for a run with a window.
class Application : public QObject
{
    Q_OBJECT

  public:
    // As the display window takes them: its size, and the settings of this run only.
    Application(int pWidth, int pHeight, const SettingsOverrides* pOverrides = nullptr);
    ~Application() override;

    // Shows the display window on the wall's screen; the panel follows once the event loop runs.
    void Show();
    // The command line's --remote: the panel's switch, ticked as the operator would.
    void SwitchRemoteOn();
    // The command line's --pattern-generator: a measurement session for this run only.
    void StartMeasurement(const PatternSource& pSource);

    TestWindow* GetDisplayWindow() const { return DisplayWindow.get(); }
    RemoteControl* GetRemoteControl() const { return Remote; }
    MeasurementLink* GetMeasurement() const { return Measurement; }

  private:
    void WatchScreensEvent();
    // Tells the operator, on the panel and once on stderr, where the screen's scale keeps pattern
    // pixels from being the screen's own pixels.
    void CheckScaleEvent();
    // Keeps the wall's screen on while a long run shows on it, and lets it sleep again after.
    void UpdateScreenAwake();

    std::unique_ptr<TestWindow> DisplayWindow;
    WindowPlacement* Placement = nullptr;
    SettingWindowCommands* RemoteCommands = nullptr;
    RemoteControl* Remote = nullptr;
    ConnectionNotice* Notice = nullptr;
    PanelAway* Away = nullptr;
    MeasurementLink* Measurement = nullptr;
    ScreenAwake* Awake = nullptr;
    // Warnings already written to stderr, so that each is written once.
    QStringList ToldWarnings;
};
