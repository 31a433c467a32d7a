#pragma once

#include <QWidget>

#include <vector>

class QAction;
class QPixmap;
class ConfigDocument;
class ConnectionNotice;
class PanelSettingsPath;
class RemoteControl;
class SettingWindow;
class TestPicture;
class TestPictureControl;
struct ActionEntry;

// The borderless window over the primary screen that the LED wall mirrors. It draws nothing
// itself: the current picture renders into the back buffer, which becomes the window's
// background. It also owns the rest of the program.
class TestWindow : public QWidget
{
    Q_OBJECT

  public:
    TestWindow(QWidget* parent, int width, int height);
    ~TestWindow() override;

    // Re-reads the action texts after the control panel installed another catalogue.
    void RetranslateActions();
    // Writes the document to the settings file while the program runs; on failure a message box
    // tells the operator why. The save at exit tells it on stderr instead.
    bool SaveSettingsFile();

    void SetWindowWidth(int width);
    void SetWindowHeight(int height);

    int GetWindowWidth() const { return WindowWidth; }
    int GetWindowHeight() const { return WindowHeight; }
    TestPicture* GetCurrentPicture() const { return CurrentPicture; }
    SettingWindow* GetSettingPanel() const { return SettingPanel; }
    TestPictureControl* GetPictureControl() const { return PictureControl; }
    ConfigDocument* GetConfig() const { return Config; }
    const QPixmap* GetBackBuffer() const { return BackBuffer; }
    RemoteControl* GetRemoteControl() const { return Remote; }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  public Q_SLOTS:
    void DisplayTestPicture(TestPicture* pTestPicture);

  private:
    void CreateActions();
    void CreateShortcuts();
    // The ten actions in menu order with their source texts and shortcuts.
    std::vector<ActionEntry> ActionTable();

    SettingWindow* SettingPanel = nullptr;
    TestPictureControl* PictureControl = nullptr;
    PanelSettingsPath* RemotePath = nullptr;
    RemoteControl* Remote = nullptr;
    ConnectionNotice* Notice = nullptr;
    ConfigDocument* Config = nullptr;
    TestPicture* CurrentPicture = nullptr;
    QPixmap* BackBuffer = nullptr;
    int WindowWidth = 0;
    int WindowHeight = 0;
    QAction* MainAction = nullptr;
    QAction* GrayTestAction = nullptr;
    QAction* GradientTestAction = nullptr;
    QAction* GridTestAction = nullptr;
    QAction* PointTestAction = nullptr;
    QAction* ModuleTestAction = nullptr;
    QAction* DisplaySettingAction = nullptr;
    QAction* DisplayWindowAction = nullptr;
    QAction* HideWindowAction = nullptr;
    QAction* ExitAction = nullptr;
    QAction* SeparatorAction = nullptr;
    // Where the current picture's cross was when it was last rendered.
    QPoint ShownPointer;
};
