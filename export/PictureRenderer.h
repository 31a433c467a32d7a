#pragma once

#include <QImage>
#include <QObject>

class ConfigDocument;
class TestPicture;
class TestPictureControl;
class TestStarter;

// Makes the frames of a settings document's test without a window or a widget: the document read
// by the panel's rules, and the same picture control and pictures as the display window, at the
// size of the primary screen (which the export sets up to be the file's size). A frame is what the display
// window would show at that moment without the cross. Time runs in the control's ticks and only when a frame
// asks for it, so a video frame never depends on how fast it was made.
class PictureRenderer : public QObject
{
    Q_OBJECT

  public:
    // Borrows pConfig, which is completed and rewritten in memory as the panel does in the
    // display window; the caller never saves it.
    explicit PictureRenderer(ConfigDocument* pConfig);
    ~PictureRenderer() override;

    // Starts the test mode the document names as its key does, or with pIsAging the stored
    // aging program as its Start button does; false when the mode has no picture.
    bool Start(bool pIsAging = false);
    // Frame pIndex of a video of pFramesPerSecond; a null image when the mode shows no picture.
    // The moving line steps once a frame, as it does once a refresh on the wall.
    QImage FrameAt(int pIndex, double pFramesPerSecond);
    // The test's first frame.
    QImage Still() { return FrameAt(0, 1.0); }

  private:
    void ShowEvent(TestPicture* pPicture);

    ConfigDocument* Config = nullptr;
    TestStarter* Starter = nullptr;
    TestPictureControl* Control = nullptr;
    // The picture's own pixels, shared with its cache: at 10 bits a colour they are kept as they
    // are, where a pixmap would have the toolkit convert them to 8 bits.
    QImage Frame;
    void Capture(TestPicture* pPicture);
    TestPicture* Shown = nullptr;
    // Time of the frame being made, in milliseconds after the start; aging runs on this clock.
    qint64 Now = 0;
    // Ticks run so far; tick n shows the test at n ticks after the start.
    qint64 Ticks = 0;
};
