#include "export/VideoFile.h"

#include "export/ExportCancel.h"
#include "export/VideoPlanes.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <deque>
#include <memory>

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/video/video.h>

// Video through GStreamer's appsrc, when the build found it; VideoFileMissing.cpp stands in otherwise.
namespace
{
QString Tr(const char* pText)
{
    return QCoreApplication::translate("VideoFile", pText);
}

// Frames may wait for the encoder up to this many bytes; more would only cost memory.
constexpr guint64 QueueBytes = 64ull * 1024 * 1024;
// Encoded frames waiting for the muxer, at most. A frame equal to the one before costs nothing to
// make, so a still test would otherwise queue up its whole length, and every copy of a reused
// encoded frame holds a lock on the one memory it shares, whose count GStreamer keeps in 16 bits:
// past 65536 copies alive at once it wraps, and each copy let go complains on stderr.
constexpr guint64 PacketQueueLength = 1024;

bool InitGStreamer(QString* pError)
{
    GError* Error = nullptr;
    if (gst_init_check(nullptr, nullptr, &Error))
        return true;
    *pError =
        Tr("GStreamer does not start: %1").arg(QString::fromUtf8(Error != nullptr ? Error->message : ""));
    if (Error != nullptr)
        g_error_free(Error);
    return false;
}

bool HasElement(const char* pName)
{
    GstElementFactory* Factory = gst_element_factory_find(pName);
    if (Factory == nullptr)
        return false;
    gst_object_unref(Factory);
    return true;
}

// The elements a kind needs, with the Debian package each comes in.
struct Need
{
    const char* Element;
    const char* Package;
};

QString MissingOf(std::initializer_list<Need> pNeeds)
{
    QStringList Elements;
    QStringList Packages;
    for (const Need& Each : pNeeds)
    {
        if (!HasElement(Each.Element))
        {
            Elements.append(QString::fromLatin1(Each.Element));
            if (!Packages.contains(QString::fromLatin1(Each.Package)))
                Packages.append(QString::fromLatin1(Each.Package));
        }
    }
    if (Elements.isEmpty())
        return QString();
    return Tr("the GStreamer elements %1 are missing (install %2)")
        .arg(Elements.join(QStringLiteral(", ")), Packages.join(QStringLiteral(" ")));
}

QString MessageText(GstMessage* pMessage)
{
    GError* Error = nullptr;
    gchar* Debug = nullptr;
    gst_message_parse_error(pMessage, &Error, &Debug);
    QString Text = QString::fromUtf8(Error != nullptr ? Error->message : "unknown error");
    if (Debug != nullptr)
        Text += QStringLiteral(" (%1)").arg(QString::fromUtf8(Debug));
    if (Error != nullptr)
        g_error_free(Error);
    g_free(Debug);
    return Text;
}

void ReleaseImage(gpointer pImage)
{
    delete static_cast<QImage*>(pImage);
}

// The raw format the encoder is given. Every format but the plain one's is filled by the program
// (VideoPlanes), so that no converter element rounds, dithers or narrows a level on the way.
GstVideoFormat RawFormat(VideoFile::Kind pKind, const VideoSignal& pSignal)
{
    if (pSignal.IsPlain())
        return GST_VIDEO_FORMAT_BGRx;
    if (pKind == VideoFile::Kind::Lossless)
        return pSignal.Bits > 8 ? GST_VIDEO_FORMAT_GBR_10LE : GST_VIDEO_FORMAT_BGRx;
    return pSignal.Bits > 8 ? GST_VIDEO_FORMAT_Y444_10LE : GST_VIDEO_FORMAT_Y444;
}

// What the file says its pixels mean, spelt out field by field: GStreamer's named HDR
// colorimetries (bt2100-pq, bt2100-hlg) stand for narrow range. Empty for the plain signal,
// whose files have never said anything.
QString Colorimetry(VideoFile::Kind pKind, const VideoSignal& pSignal)
{
    GstVideoColorimetry Colour{};
    if (pSignal.IsHdr())
    {
        Colour.range = pSignal.IsNarrowRange ? GST_VIDEO_COLOR_RANGE_16_235 : GST_VIDEO_COLOR_RANGE_0_255;
        Colour.matrix =
            pKind == VideoFile::Kind::Lossless ? GST_VIDEO_COLOR_MATRIX_RGB : GST_VIDEO_COLOR_MATRIX_BT2020;
        Colour.transfer = pSignal.Curve == VideoSignal::Transfer::Hlg ? GST_VIDEO_TRANSFER_ARIB_STD_B67
                                                                      : GST_VIDEO_TRANSFER_SMPTE2084;
        Colour.primaries = GST_VIDEO_COLOR_PRIMARIES_BT2020;
    }
    else if (pKind == VideoFile::Kind::Mp4 && !pSignal.IsPlain())
    {
        // The planes are made at narrow range by BT.709, as the 8-bit MP4's converter makes them.
        Colour.range = GST_VIDEO_COLOR_RANGE_16_235;
        Colour.matrix = GST_VIDEO_COLOR_MATRIX_BT709;
        Colour.transfer = GST_VIDEO_TRANSFER_BT709;
        Colour.primaries = GST_VIDEO_COLOR_PRIMARIES_BT709;
    }
    else
        return QString();
    gchar* Text = gst_video_colorimetry_to_string(&Colour);
    const QString Result = QString::fromUtf8(Text);
    g_free(Text);
    return Result;
}
} // namespace

struct VideoFile::Pipeline
{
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
    QSaveFile File;
    QSize Size;
    VideoSignal Signal;
    // The layout of a raw frame, where the program fills the planes.
    GstVideoInfo Raw;
    gint Numerator = 0;
    gint Denominator = 1;
    guint64 Frames = 0;
    QString Note;

    ~Pipeline()
    {
        if (Root != nullptr)
        {
            gst_element_set_state(Root, GST_STATE_NULL);
            gst_object_unref(Root);
        }
        if (Source != nullptr)
            gst_object_unref(Source);
        if (Encoded != nullptr)
            gst_object_unref(Encoded);
        if (Packets != nullptr)
            gst_object_unref(Packets);
        if (LastPacket != nullptr)
            gst_buffer_unref(LastPacket);
        if (Bus != nullptr)
            gst_object_unref(Bus);
        File.cancelWriting();
    }

    GstClockTime FrameStart(guint64 pIndex) const
    {
        return gst_util_uint64_scale(pIndex, GST_SECOND * static_cast<guint64>(Denominator),
                                     static_cast<guint64>(Numerator));
    }

    // The encoder's caps as the muxer takes them: negotiation between the two would complete
    // them with the muxer's own spelling of fields (its FFV1 version field is named differently).
    void SetPacketsCaps(GstCaps* pEncoderCaps)
    {
        GstPad* Pad = gst_element_get_static_pad(Packets, "src");
        GstCaps* Allowed = gst_pad_peer_query_caps(Pad, pEncoderCaps);
        gst_object_unref(Pad);
        if (Allowed == nullptr || gst_caps_is_empty(Allowed))
        {
            if (Allowed != nullptr)
                gst_caps_unref(Allowed);
            gst_app_src_set_caps(GST_APP_SRC(Packets), pEncoderCaps);
            return;
        }
        Allowed = gst_caps_fixate(Allowed);
        gst_app_src_set_caps(GST_APP_SRC(Packets), Allowed);
        gst_caps_unref(Allowed);
    }

    // Passes the pending frames on to the muxer as far as their encoded forms are there; with
    // pWait, waits for every one of them. False with pError when the pipeline failed.
    bool PassEncoded(bool pWait, QString* pError)
    {
        while (!Pending.empty())
        {
            const auto [Index, IsRepeat] = Pending.front();
            if (!IsRepeat)
            {
                GstSample* Sample = pWait ? gst_app_sink_pull_sample(GST_APP_SINK(Encoded))
                                          : gst_app_sink_try_pull_sample(GST_APP_SINK(Encoded), 0);
                if (Sample == nullptr)
                {
                    if (!pWait)
                        return !TakeError(0, pError);
                    if (!TakeError(GST_SECOND, pError))
                        *pError = Tr("the encoder stopped before the last frame");
                    return false;
                }
                // The first encoded frame brings the caps the muxer is told once.
                if (LastPacket == nullptr)
                    SetPacketsCaps(gst_sample_get_caps(Sample));
                else
                    gst_buffer_unref(LastPacket);
                LastPacket = gst_buffer_ref(gst_sample_get_buffer(Sample));
                gst_sample_unref(Sample);
            }
            // Waits while the muxer is behind, watching for its error as Write does for the encoder.
            while (gst_app_src_get_current_level_buffers(GST_APP_SRC(Packets)) >= PacketQueueLength ||
                   gst_app_src_get_current_level_bytes(GST_APP_SRC(Packets)) >= QueueBytes)
            {
                if (TakeError(GST_MSECOND, pError))
                    return false;
            }
            // A new buffer object over the same encoded bytes, with this frame's time.
            GstBuffer* Packet = gst_buffer_copy(LastPacket);
            GST_BUFFER_PTS(Packet) = FrameStart(Index);
            GST_BUFFER_DTS(Packet) = FrameStart(Index);
            GST_BUFFER_DURATION(Packet) = FrameStart(Index + 1) - FrameStart(Index);
            Pending.pop_front();
            if (gst_app_src_push_buffer(GST_APP_SRC(Packets), Packet) != GST_FLOW_OK)
            {
                if (!TakeError(GST_SECOND, pError))
                    *pError = Tr("the video pipeline stopped taking frames");
                return false;
            }
        }
        return true;
    }

    // A frame as the encoder takes it.
    GstBuffer* RawBuffer(const QImage& pFrame) const
    {
        // A frame has the signal's bits (Write sees to it); one of 8 may have alpha, from a
        // translucent background, which the encoder is given as it shows on the wall.
        const QImage Frame =
            pFrame.format() == QImage::Format_RGB30 || pFrame.format() == QImage::Format_RGB32
                ? pFrame
                : pFrame.convertToFormat(QImage::Format_RGB32);
        if (GST_VIDEO_INFO_FORMAT(&Raw) == GST_VIDEO_FORMAT_BGRx)
        {
            // The buffer borrows the frame's pixels and keeps them alive; RGB32 is BGRx in memory,
            // row by row as GStreamer lays out BGRx (rows of 4-byte pixels need no padding).
            auto* Kept = new QImage(Frame);
            return gst_buffer_new_wrapped_full(GST_MEMORY_FLAG_READONLY,
                                               const_cast<uchar*>(Kept->constBits()),
                                               static_cast<gsize>(Kept->sizeInBytes()), 0,
                                               static_cast<gsize>(Kept->sizeInBytes()), Kept, &ReleaseImage);
        }
        // The planes by the program's own rules.
        GstBuffer* Buffer = gst_buffer_new_allocate(nullptr, GST_VIDEO_INFO_SIZE(&Raw), nullptr);
        GstMapInfo Map;
        gst_buffer_map(Buffer, &Map, GST_MAP_WRITE);
        const auto Plane = [&](int pIndex) { return Map.data + GST_VIDEO_INFO_PLANE_OFFSET(&Raw, pIndex); };
        const int Stride = GST_VIDEO_INFO_PLANE_STRIDE(&Raw, 0);
        if (GST_VIDEO_INFO_FORMAT(&Raw) == GST_VIDEO_FORMAT_GBR_10LE)
            VideoPlanes::WriteGbr10(Frame, Plane(0), Plane(1), Plane(2), Stride);
        else
            VideoPlanes::WriteYCbCr(Frame, Signal, Plane(0), Plane(1), Plane(2), Stride);
        gst_buffer_unmap(Buffer, &Map);
        return Buffer;
    }

    // Takes the pipeline's error, if it reported one.
    bool TakeError(GstClockTime pWait, QString* pError)
    {
        GstMessage* Message = gst_bus_timed_pop_filtered(Bus, pWait, GST_MESSAGE_ERROR);
        if (Message == nullptr)
            return false;
        *pError = MessageText(Message);
        gst_message_unref(Message);
        return true;
    }
};

VideoFile::VideoFile() = default;

VideoFile::~VideoFile() = default;

bool VideoFile::IsBuiltIn()
{
    return true;
}

QString VideoFile::Missing(Kind pKind, const VideoSignal& pSignal)
{
    QString Error;
    if (!InitGStreamer(&Error))
        return Error;
    if (pKind == Kind::Mp4 && pSignal.Bits > 8)
        return MissingOf({{"appsrc", "gstreamer1.0-plugins-base"},
                          {"x265enc", "gstreamer1.0-plugins-bad"},
                          {"h265parse", "gstreamer1.0-plugins-bad"},
                          {"mp4mux", "gstreamer1.0-plugins-good"},
                          {"fdsink", "libgstreamer1.0-0"}});
    if (pKind == Kind::Lossless)
        return MissingOf({{"appsrc", "gstreamer1.0-plugins-base"},
                          {"avenc_ffv1", "gstreamer1.0-libav"},
                          {"matroskamux", "gstreamer1.0-plugins-good"},
                          {"fdsink", "libgstreamer1.0-0"}});
    // Without x264 the file is still made, in 4:2:0 by openh264, when that is there.
    const bool HasEncoder = HasElement("x264enc") || HasElement("openh264enc");
    QString Text = MissingOf({{"appsrc", "gstreamer1.0-plugins-base"},
                              {"videoconvert", "gstreamer1.0-plugins-base"},
                              {"h264parse", "gstreamer1.0-plugins-bad"},
                              {"mp4mux", "gstreamer1.0-plugins-good"},
                              {"fdsink", "libgstreamer1.0-0"}});
    if (!HasEncoder)
    {
        const QString Encoder = Tr("no H.264 encoder (install gstreamer1.0-plugins-ugly for x264enc)");
        Text = Text.isEmpty() ? Encoder : Text + QStringLiteral("; ") + Encoder;
    }
    return Text;
}

void VideoFile::ReleaseLibrary()
{
    if (gst_is_initialized())
        gst_deinit();
}

bool VideoFile::Open(const QString& pFileName, Kind pKind, QSize pSize, double pFramesPerSecond,
                     const VideoSignal& pSignal, QString* pError)
{
    const QString Lack = Missing(pKind, pSignal);
    if (!Lack.isEmpty())
    {
        *pError = Lack;
        return false;
    }
    auto Private = std::make_unique<Pipeline>();
    Private->Size = pSize;
    Private->Signal = pSignal;
    gst_util_double_to_fraction(pFramesPerSecond, &Private->Numerator, &Private->Denominator);

    Private->File.setFileName(pFileName);
    if (!Private->File.open(QIODevice::WriteOnly))
    {
        *pError = Private->File.errorString();
        return false;
    }

    // The muxers go back to the start of the file to complete its header, which the sink does
    // through the descriptor; the temporary file is an ordinary, seekable one.
    QString Encoder;
    const bool IsLossless = pKind == Kind::Lossless;
    if (IsLossless)
    {
        // FFV1 takes the pictures' BGRx as it is, so no colour conversion can change a pixel.
        // Slices let the encoder use every core. Every frame a key frame: FFV1 otherwise carries
        // its coding state from one frame to the next, and a frame used twice would break it.
        // Neither sink waits for a first frame before the pipeline plays: the muxer's frames
        // come from here only after the encoder's, which the pipeline would wait for first.
        // A large frame needs more slices than a small one: the encoder limits a slice's size.
        const int Slices = LosslessSlices(pSize, pSignal.Bits);
        if (Slices == 0)
        {
            *pError = Tr("FFV1 does not encode frames of %1x%2").arg(pSize.width()).arg(pSize.height());
            return false;
        }
        Encoder =
            QStringLiteral("avenc_ffv1 threads=0 slices=%1 gop-size=1 ! appsink name=encoded sync=false "
                           "async=false appsrc name=packets format=time ! matroskamux")
                .arg(Slices);
    }
    else if (pSignal.Bits > 8)
    {
        // Lossless in Y'CbCr as the H.264 file is, so its fastest preset only costs size. Without
        // B-frames and look-ahead the encoder keeps a third of the frames it otherwise holds:
        // about 0.9 GB instead of 2.6 at 3840x2160.
        Encoder =
            QStringLiteral("x265enc speed-preset=ultrafast option-string=lossless=1:bframes=0:rc-lookahead=0 "
                           "! video/x-h265,profile=main-444-10 ! h265parse ! mp4mux");
    }
    else if (HasElement("x264enc"))
    {
        // Full chroma keeps one-pixel coloured lines whole; 4:2:0 would halve their colour.
        Encoder =
            QStringLiteral("videoconvert ! video/x-raw,format=Y444 ! x264enc speed-preset=faster "
                           "pass=quant quantizer=0 ! video/x-h264,profile=high-4:4:4 ! h264parse ! mp4mux");
    }
    else
    {
        Encoder = QStringLiteral("videoconvert ! video/x-raw,format=I420 ! openh264enc complexity=high "
                                 "! h264parse ! mp4mux");
        Private->Note = Tr("written in 4:2:0 chroma by openh264: one-pixel coloured lines lose colour "
                           "(install gstreamer1.0-plugins-ugly for 4:4:4)");
    }
    const QString Description =
        QStringLiteral("appsrc name=source format=time ! %1 ! fdsink name=sink sync=false%2 fd=%3")
            .arg(Encoder)
            .arg(IsLossless ? QStringLiteral(" async=false") : QString())
            .arg(Private->File.handle());

    GError* ParseError = nullptr;
    Private->Root = gst_parse_launch(Description.toUtf8().constData(), &ParseError);
    if (ParseError != nullptr)
    {
        *pError = Tr("the video pipeline cannot be built: %1").arg(QString::fromUtf8(ParseError->message));
        g_error_free(ParseError);
        return false;
    }
    Private->Source = gst_bin_get_by_name(GST_BIN(Private->Root), "source");
    if (IsLossless)
    {
        Private->Encoded = gst_bin_get_by_name(GST_BIN(Private->Root), "encoded");
        Private->Packets = gst_bin_get_by_name(GST_BIN(Private->Root), "packets");
    }
    Private->Bus = gst_element_get_bus(Private->Root);

    const GstVideoFormat Format = RawFormat(pKind, pSignal);
    gst_video_info_set_format(&Private->Raw, Format, guint(pSize.width()), guint(pSize.height()));
    GstCaps* Caps = gst_caps_new_simple(
        "video/x-raw", "format", G_TYPE_STRING, gst_video_format_to_string(Format), "width", G_TYPE_INT,
        pSize.width(), "height", G_TYPE_INT, pSize.height(), "framerate", GST_TYPE_FRACTION,
        Private->Numerator, Private->Denominator, "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    const QString Colour = Colorimetry(pKind, pSignal);
    if (!Colour.isEmpty())
        gst_caps_set_simple(Caps, "colorimetry", G_TYPE_STRING, Colour.toUtf8().constData(), nullptr);
    gst_app_src_set_caps(GST_APP_SRC(Private->Source), Caps);
    gst_caps_unref(Caps);
    gst_app_src_set_max_bytes(GST_APP_SRC(Private->Source), QueueBytes);

    if (gst_element_set_state(Private->Root, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
    {
        if (!Private->TakeError(0, pError))
            *pError = Tr("the video pipeline does not start");
        return false;
    }
    this->Private = std::move(Private);
    return true;
}

bool VideoFile::Write(const QImage& pFrame, QString* pError)
{
    if (!Private)
    {
        *pError = Tr("the video file is not open");
        return false;
    }
    if (pFrame.size() != Private->Size)
    {
        *pError = Tr("a frame of %1x%2 does not fit a video of %3x%4")
                      .arg(pFrame.width())
                      .arg(pFrame.height())
                      .arg(Private->Size.width())
                      .arg(Private->Size.height());
        return false;
    }
    if (VideoPlanes::BitsOf(pFrame) != Private->Signal.Bits)
    {
        *pError = Tr("a frame of %1 bits a colour does not fit a video of %2")
                      .arg(VideoPlanes::BitsOf(pFrame))
                      .arg(Private->Signal.Bits);
        return false;
    }
    // Waits while the encoder is behind. An encoder that fails stops taking frames, so the wait
    // watches for its error instead of blocking in the source.
    while (gst_app_src_get_current_level_bytes(GST_APP_SRC(Private->Source)) >= QueueBytes)
    {
        if (Private->TakeError(10 * GST_MSECOND, pError))
            return false;
    }
    if (Private->TakeError(0, pError))
        return false;

    const guint64 Index = Private->Frames;
    if (Private->Encoded != nullptr)
    {
        const bool IsRepeat = !Private->LastFrame.isNull() && pFrame == Private->LastFrame;
        Private->Pending.emplace_back(Index, IsRepeat);
        if (IsRepeat)
        {
            ++Private->Frames;
            return Private->PassEncoded(false, pError);
        }
        Private->LastFrame = pFrame;
    }

    GstBuffer* Buffer = Private->RawBuffer(pFrame);
    GST_BUFFER_PTS(Buffer) = Private->FrameStart(Index);
    GST_BUFFER_DURATION(Buffer) = Private->FrameStart(Index + 1) - Private->FrameStart(Index);
    if (gst_app_src_push_buffer(GST_APP_SRC(Private->Source), Buffer) != GST_FLOW_OK)
    {
        if (!Private->TakeError(GST_SECOND, pError))
            *pError = Tr("the video pipeline stopped taking frames");
        return false;
    }
    ++Private->Frames;
    return Private->Encoded == nullptr || Private->PassEncoded(false, pError);
}

bool VideoFile::Finish(QString* pError)
{
    if (!Private)
    {
        *pError = Tr("the video file is not open");
        return false;
    }
    gst_app_src_end_of_stream(GST_APP_SRC(Private->Source));
    if (Private->Encoded != nullptr)
    {
        if (!Private->PassEncoded(true, pError))
        {
            Private.reset();
            return false;
        }
        gst_app_src_end_of_stream(GST_APP_SRC(Private->Packets));
    }
    GstMessage* Message = gst_bus_timed_pop_filtered(
        Private->Bus, GST_CLOCK_TIME_NONE, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool IsError = Message == nullptr || GST_MESSAGE_TYPE(Message) == GST_MESSAGE_ERROR;
    if (Message != nullptr && IsError)
        *pError = MessageText(Message);
    else if (Message == nullptr)
        *pError = Tr("the video pipeline ended without finishing the file");
    if (Message != nullptr)
        gst_message_unref(Message);
    // The muxer has written its last bytes once the pipeline is down.
    gst_element_set_state(Private->Root, GST_STATE_NULL);
    if (IsError)
    {
        Private.reset();
        return false;
    }
    if (ExportCancel::IsRequested())
    {
        *pError = Tr("cancelled");
        Private.reset();
        return false;
    }
    if (!Private->File.commit())
    {
        *pError = Private->File.errorString();
        Private.reset();
        return false;
    }
    return true;
}

QString VideoFile::Remark() const
{
    return Private ? Private->Note : QString();
}
