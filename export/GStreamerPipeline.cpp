#include "export/GStreamerPipeline.h"

#include "export/VideoPlanes.h"

#include <QCoreApplication>

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>

namespace
{
// The same context as the rest of VideoFile's texts, so that the pipeline's errors keep theirs.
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

GStreamerPipeline::~GStreamerPipeline()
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
}

bool GStreamerPipeline::HasElement(const char* pName)
{
    GstElementFactory* Factory = gst_element_factory_find(pName);
    if (Factory == nullptr)
        return false;
    gst_object_unref(Factory);
    return true;
}

bool GStreamerPipeline::Start(int pDescriptor, VideoFile::Kind pKind, QSize pSize, double pFramesPerSecond,
                              const VideoSignal& pSignal, QString* pError)
{
    Signal = pSignal;
    gst_util_double_to_fraction(pFramesPerSecond, &Numerator, &Denominator);

    QString Encoder;
    const bool IsLossless = pKind == VideoFile::Kind::Lossless;
    if (IsLossless)
    {
        // FFV1 takes the pictures' BGRx as it is, so no colour conversion can change a pixel.
        // Slices let the encoder use every core. Every frame a key frame: FFV1 otherwise carries
        // its coding state from one frame to the next, and a frame used twice would break it.
        // Neither sink waits for a first frame before the pipeline plays: the muxer's frames
        // come from here only after the encoder's, which the pipeline would wait for first.
        // A large frame needs more slices than a small one: the encoder limits a slice's size.
        const int Slices = VideoFile::LosslessSlices(pSize, pSignal.Bits);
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
        Note = Tr("written in 4:2:0 chroma by openh264: one-pixel coloured lines lose colour "
                  "(install gstreamer1.0-plugins-ugly for 4:4:4)");
    }
    const QString Description =
        QStringLiteral("appsrc name=source format=time ! %1 ! fdsink name=sink sync=false%2 fd=%3")
            .arg(Encoder)
            .arg(IsLossless ? QStringLiteral(" async=false") : QString())
            .arg(pDescriptor);

    GError* ParseError = nullptr;
    Root = gst_parse_launch(Description.toUtf8().constData(), &ParseError);
    if (ParseError != nullptr)
    {
        *pError = Tr("the video pipeline cannot be built: %1").arg(QString::fromUtf8(ParseError->message));
        g_error_free(ParseError);
        return false;
    }
    Source = gst_bin_get_by_name(GST_BIN(Root), "source");
    if (IsLossless)
    {
        Encoded = gst_bin_get_by_name(GST_BIN(Root), "encoded");
        Packets = gst_bin_get_by_name(GST_BIN(Root), "packets");
    }
    Bus = gst_element_get_bus(Root);

    const GstVideoFormat Format = RawFormat(pKind, pSignal);
    gst_video_info_set_format(&Raw, Format, guint(pSize.width()), guint(pSize.height()));
    GstCaps* Caps = gst_caps_new_simple(
        "video/x-raw", "format", G_TYPE_STRING, gst_video_format_to_string(Format), "width", G_TYPE_INT,
        pSize.width(), "height", G_TYPE_INT, pSize.height(), "framerate", GST_TYPE_FRACTION, Numerator,
        Denominator, "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    const QString Colour = Colorimetry(pKind, pSignal);
    if (!Colour.isEmpty())
        gst_caps_set_simple(Caps, "colorimetry", G_TYPE_STRING, Colour.toUtf8().constData(), nullptr);
    gst_app_src_set_caps(GST_APP_SRC(Source), Caps);
    gst_caps_unref(Caps);
    gst_app_src_set_max_bytes(GST_APP_SRC(Source), QueueBytes);

    if (gst_element_set_state(Root, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
    {
        if (!TakeError(0, pError))
            *pError = Tr("the video pipeline does not start");
        return false;
    }
    return true;
}

bool GStreamerPipeline::Feed(const QImage& pFrame, QString* pError)
{
    // Waits while the encoder is behind. An encoder that fails stops taking frames, so the wait
    // watches for its error instead of blocking in the source.
    while (gst_app_src_get_current_level_bytes(GST_APP_SRC(Source)) >= QueueBytes)
    {
        if (TakeError(10 * GST_MSECOND, pError))
            return false;
    }
    if (TakeError(0, pError))
        return false;

    const guint64 Index = Frames;
    if (Encoded != nullptr)
    {
        const bool IsRepeat = !LastFrame.isNull() && pFrame == LastFrame;
        Pending.emplace_back(Index, IsRepeat);
        if (IsRepeat)
        {
            ++Frames;
            return PassEncoded(false, pError);
        }
        LastFrame = pFrame;
    }

    GstBuffer* Buffer = RawBuffer(pFrame);
    GST_BUFFER_PTS(Buffer) = FrameStart(Index);
    GST_BUFFER_DURATION(Buffer) = FrameStart(Index + 1) - FrameStart(Index);
    if (gst_app_src_push_buffer(GST_APP_SRC(Source), Buffer) != GST_FLOW_OK)
    {
        if (!TakeError(GST_SECOND, pError))
            *pError = Tr("the video pipeline stopped taking frames");
        return false;
    }
    ++Frames;
    return Encoded == nullptr || PassEncoded(false, pError);
}

bool GStreamerPipeline::End(QString* pError)
{
    gst_app_src_end_of_stream(GST_APP_SRC(Source));
    if (Encoded != nullptr)
    {
        if (!PassEncoded(true, pError))
            return false;
        gst_app_src_end_of_stream(GST_APP_SRC(Packets));
    }
    GstMessage* Message = gst_bus_timed_pop_filtered(
        Bus, GST_CLOCK_TIME_NONE, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool IsError = Message == nullptr || GST_MESSAGE_TYPE(Message) == GST_MESSAGE_ERROR;
    if (Message != nullptr && IsError)
        *pError = MessageText(Message);
    else if (Message == nullptr)
        *pError = Tr("the video pipeline ended without finishing the file");
    if (Message != nullptr)
        gst_message_unref(Message);
    // The muxer has written its last bytes once the pipeline is down.
    gst_element_set_state(Root, GST_STATE_NULL);
    return !IsError;
}

GstClockTime GStreamerPipeline::FrameStart(guint64 pIndex) const
{
    return gst_util_uint64_scale(pIndex, GST_SECOND * static_cast<guint64>(Denominator),
                                 static_cast<guint64>(Numerator));
}

// Negotiation between the two would complete them with the muxer's own spelling of fields (its FFV1
// version field is named differently).
void GStreamerPipeline::SetPacketsCaps(GstCaps* pEncoderCaps)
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

bool GStreamerPipeline::PassEncoded(bool pWait, QString* pError)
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
        // Waits while the muxer is behind, watching for its error as Feed does for the encoder.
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

GstBuffer* GStreamerPipeline::RawBuffer(const QImage& pFrame) const
{
    // A frame has the signal's bits (VideoFile::Write sees to it); one of 8 may have alpha, from a
    // translucent background, which the encoder is given as it shows on the wall.
    const QImage Frame = pFrame.format() == QImage::Format_RGB30 || pFrame.format() == QImage::Format_RGB32
                             ? pFrame
                             : pFrame.convertToFormat(QImage::Format_RGB32);
    if (GST_VIDEO_INFO_FORMAT(&Raw) == GST_VIDEO_FORMAT_BGRx)
    {
        // The buffer borrows the frame's pixels and keeps them alive; RGB32 is BGRx in memory,
        // row by row as GStreamer lays out BGRx (rows of 4-byte pixels need no padding).
        auto* Kept = new QImage(Frame);
        return gst_buffer_new_wrapped_full(GST_MEMORY_FLAG_READONLY, const_cast<uchar*>(Kept->constBits()),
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

bool GStreamerPipeline::TakeError(GstClockTime pWait, QString* pError)
{
    GstMessage* Message = gst_bus_timed_pop_filtered(Bus, pWait, GST_MESSAGE_ERROR);
    if (Message == nullptr)
        return false;
    *pError = MessageText(Message);
    gst_message_unref(Message);
    return true;
}
