#pragma once

#include "export/VideoSignal.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

// Writes frames as a video file through a GStreamer pipeline fed by appsrc. The file is written
// into a temporary one next to it and appears under its name only when the whole video is done,
// so a failed or cancelled export leaves nothing behind. Present only when the build found
// GStreamer; otherwise every video export reports that.
class VideoFile
{
  public:
    enum class Kind
    {
        // FFV1 in Matroska, straight from the pictures' RGB: every pixel decodes as it was.
        Lossless,
        // MP4 for media players: H.264 in 4:4:4 chroma where the encoder offers it, or H.265
        // 4:4:4 at 10 bits a colour.
        Mp4
    };

    VideoFile();
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    // The slice count FFV1 encodes a frame of pSize at pBits a colour with, or 0 when the encoder
    // takes no frame of that size at all.
    static int LosslessSlices(QSize pSize, int pBits = 8);
    // Whether this build can write video at all.
    static bool IsBuiltIn();
    // Empty when this machine can write the kind of the signal, otherwise what is missing and how
    // to get it.
    static QString Missing(Kind pKind, const VideoSignal& pSignal = VideoSignal());

    // Lets GStreamer release what it keeps for the process (its registry and plugins), once no
    // video file is open any more and none will be; for a clean exit under leak checkers.
    static void ReleaseLibrary();

    // The file says what pSignal says of its pixels. At 10 bits the lossless video keeps every
    // level (FFV1 as gbrp10le) and the MP4 is H.265 4:4:4 at 10 bits.
    bool Open(const QString& pFileName, Kind pKind, QSize pSize, double pFramesPerSecond,
              const VideoSignal& pSignal, QString* pError);
    // Frames must have the size given to Open, and 10 bits a colour (Format_RGB30) where the
    // signal has them.
    bool Write(const QImage& pFrame, QString* pError);
    // Ends the stream, waits for the encoder and puts the file in place.
    bool Finish(QString* pError);
    // A note for the operator about the file written, e.g. that it fell back to 4:2:0.
    QString Remark() const;

  private:
    struct Pipeline;
    std::unique_ptr<Pipeline> Private;
};
