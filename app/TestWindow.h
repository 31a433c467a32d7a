#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <vector>

class QAction;
class QPixmap;
class QTimer;
class ConfigDocument;
class FrameBuffer;
class FramePacer;
class SettingWindow;
class SettingsOverrides;
class TestPicture;
class TestPictureControl;
struct ActionEntry;

// The borderless window over the wall's screen that the LED wall mirrors. It draws nothing
// itself: the current picture renders into the back buffer, which is the window's background.
// A new pattern repaints the whole window; a move of the cross repaints only the pixels the old
// and the new cross cover. It owns the settings document, the panel and the picture control.
class TestWindow : public QWidget
{
    Q_OBJECT

  public:
    // pOverrides, when given, are settings of this run only: they are laid over the loaded file
    // in memory, and the file is written at the end only if the operator changed something on
    // the panel. Their test mode starts as its key would start it.
    TestWindow(QWidget* parent, int width, int height, const SettingsOverrides* pOverrides = nullptr);
    ~TestWindow() override;

    // Re-reads the action texts after the control panel installed another catalogue.
    void RetranslateActions();
    // Writes the document to the settings file while the program runs; on failure a message box
    // tells the operator why. The save at exit tells it on stderr instead.
    bool SaveSettingsFile();
    // Saves what the window would save as it goes, now: the session is ending, and the system may
    // end the program before the window goes.
    void SaveAtSessionEnd();

    // Re-sizes the window's pictures and back buffer to the wall's screen when its size changed.
    void FitToWall();

    void SetWindowWidth(int width);
    void SetWindowHeight(int height);

    int GetWindowWidth() const { return WindowWidth; }
    int GetWindowHeight() const { return WindowHeight; }
    TestPicture* GetCurrentPicture() const { return CurrentPicture; }
    SettingWindow* GetSettingPanel() const { return SettingPanel; }
    TestPictureControl* GetPictureControl() const { return PictureControl; }
    ConfigDocument* GetConfig() const { return Config; }
    // How long the mouse must be still before the cross leaves the wall during an aging run.
    void SetCrossIdleTime(int pMilliseconds);
    bool IsCrossShown() const { return !IsCrossAsleep; }
    // What the window shows: its background pixmap.
    const QPixmap* GetBackBuffer() const;

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  public Q_SLOTS:
    void DisplayTestPicture(TestPicture* pTestPicture);

  Q_SIGNALS:
    // A frame of the moving line went to the window system; for measurements of the pacing.
    void MovingLineFrameShown(qint64 pFrame);

  private Q_SLOTS:
    // The moving line's next frame, at the pace of the screen.
    void ShowMovingLineFrame(qint64 pFrame);
    void AgingRunningEvent(bool pIsRunning);

  private:
    // During an aging run the cross and its label stand on the wall only while the operator uses
    // the mouse: the LEDs under them would age under another picture.
    void SetCrossAsleep(bool pIsAsleep);
    void CreateActions();
    void CreateShortcuts();
    // The actions with their source texts and shortcuts: the ten of the seed, then aging.
    std::vector<ActionEntry> ActionTable();
    // Repaints pFrameRegion of the back buffer on the screen; pixels of the back buffer are the
    // screen's physical pixels.
    void ShowFrameRegion(const QRegion& pFrameRegion);
    // Brings pChanged of the picture's pattern and the pixels under the old cross into the back
    // buffer, draws the cross at the picture's pointer and repaints all of that.
    void ShowPattern(TestPicture& pPicture, const QRegion& pChanged);
    // The back buffer's format for pPattern on the window's screen: the pattern's own, except that
    // a 10-bit pattern is rounded to 8 bits on a screen that shows no more, which the operator is
    // told.
    QImage::Format FrameFormat(const QImage& pPattern);

    SettingWindow* SettingPanel = nullptr;
    TestPictureControl* PictureControl = nullptr;
    ConfigDocument* Config = nullptr;
    TestPicture* CurrentPicture = nullptr;
    FrameBuffer* BackBuffer = nullptr;
    int WindowWidth = 0;
    int WindowHeight = 0;
    bool IsRunOnly = false;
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
    QAction* AgingStartAction = nullptr;
    QAction* AgingStopAction = nullptr;
    QAction* AgingSeparatorAction = nullptr;
    FramePacer* Pacer = nullptr;
    // Where the current picture's cross was when it was last rendered, and the pixels of the back
    // buffer it covers there.
    QPoint ShownPointer;
    // The screen whose 8 bits a colour round the picture now shown; empty while none does.
    QString EightBitScreen;
    QStringList ToldEightBitScreens;
    QRegion ShownCross;
    // The cross is not drawn: an aging run with the mouse still since it started, or for the
    // idle time.
    bool IsCrossAsleep = false;
    QTimer* CrossIdle = nullptr;
    // Where the mouse was at its last move, so that a move event to the same spot (the window
    // system's own, on showing or raising a window) wakes nothing.
    QPointF LastMouse{-1, -1};
};
