#pragma once

#include "export/VideoFile.h"
#include "export/VideoSignal.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <deque>
#include <utility>

#include <gst/gst.h>
#include <gst/video/video.h>

// The encoding behind VideoFile where the build found GStreamer: appsrc, the encoder and the
// muxer, writing to a file that VideoFile opened and puts in place. The pipeline knows nothing of
// the file's name; it only writes to its descriptor.
class GStreamerPipeline
{
  public:
    GStreamerPipeline() = default;
    ~GStreamerPipeline();
    GStreamerPipeline(const GStreamerPipeline&) = delete;
    GStreamerPipeline& operator=(const GStreamerPipeline&) = delete;

    // Whether GStreamer has an element factory of that name on this machine.
    static bool HasElement(const char* pName);

    // Builds the pipeline of pKind for frames of pSize and pSignal and starts it, writing to
    // pDescriptor, which must be open for writing and seekable: the muxers go back to the start
    // to complete the header.
    bool Start(int pDescriptor, VideoFile::Kind pKind, QSize pSize, double pFramesPerSecond,
               const VideoSignal& pSignal, QString* pError);
    // Hands a frame to the encoder, waiting while it is behind. The frame must have the size and
    // the bits given to Start.
    bool Feed(const QImage& pFrame, QString* pError);
    // Ends the stream and waits until the muxer has written its last bytes, which it has once the
    // pipeline is down. False with pError when the encoder or the muxer failed on the way.
    bool End(QString* pError);
    // What the operator should know of the file made, e.g. that it fell back to 4:2:0.
    QString Remark() const { return Note; }

  private:
    GstClockTime FrameStart(guint64 pIndex) const;
    // The encoder's caps as the muxer takes them.
    void SetPacketsCaps(GstCaps* pEncoderCaps);
    // Passes the pending frames on to the muxer as far as their encoded forms are there; with
    // pWait, waits for every one of them. False with pError when the pipeline failed.
    bool PassEncoded(bool pWait, QString* pError);
    // A frame as the encoder takes it.
    GstBuffer* RawBuffer(const QImage& pFrame) const;
    // Takes the pipeline's error, if it reported one.
    bool TakeError(GstClockTime pWait, QString* pError);

    GstElement* Root = nullptr;
    GstElement* Source = nullptr;
    GstBus* Bus = nullptr;
    // Lossless only: the encoder's frames come back through Encoded and go to the muxer through
    // Packets, so that a frame equal to the one before reuses its encoded form. FFV1 frames stand
    // alone, so one may appear any number of times; a still test then costs one encoding.
    GstElement* Encoded = nullptr;
    GstElement* Packets = nullptr;
    QImage LastFrame;
    GstBuffer* LastPacket = nullptr;
    // The frames given to the encoder or repeated, in order, not yet passed to the muxer: true
    // for a repeat of the frame before.
    std::deque<std::pair<guint64, bool>> Pending;
    VideoSignal Signal;
    // The layout of a raw frame, where the program fills the planes.
    GstVideoInfo Raw;
    gint Numerator = 0;
    gint Denominator = 1;
    guint64 Frames = 0;
    QString Note;
};
