#pragma once

#include <QWidget>

class QAction;
class QPixmap;
class ConfigDocument;
class SettingWindow;
class TestPicture;
class TestPictureControl;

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

    void SetWindowWidth(int width);
    void SetWindowHeight(int height);

    int GetWindowWidth() const { return WindowWidth; }
    int GetWindowHeight() const { return WindowHeight; }
    TestPicture* GetCurrentPicture() const { return CurrentPicture; }
    const QPixmap* GetBackBuffer() const { return BackBuffer; }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  public Q_SLOTS:
    void DisplayTestPicture(TestPicture* pTestPicture);

  private:
    SettingWindow* SettingPanel = nullptr;
    TestPictureControl* PictureControl = nullptr;
    ConfigDocument* Config = nullptr;
    TestPicture* CurrentPicture = nullptr;
    QPixmap* BackBuffer = nullptr;
    int WindowWidth = 0;
    int WindowHeight = 0;
};
