/*
 * Checks that GStreamer and the elements for a kind of video are there, opens the output file and
 * has the pipeline write the encoded stream straight to its descriptor. Open comes first, then
 * Write for each frame, then Finish, which alone commits the file. The three share one Pipeline
 * object; dropping it before the commit discards what was written. Failures come back as false
 * with a text in pError.
 */
#include "export/VideoFile.h"

#include "export/ExportCancel.h"
#include "export/GStreamerPipeline.h"
#include "export/VideoPlanes.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <memory>

#include <gst/gst.h>

// Video through GStreamer's appsrc, when the build found it; VideoFileMissing.cpp stands in otherwise.
// The file's side is here: what this machine lacks, the checks of each frame, and the file put in
// place; GStreamerPipeline encodes.
namespace
{
QString Tr(const char* pText)
{
    return QCoreApplication::translate("VideoFile", pText);
}

// Can be called repeatedly: gst_init_check returns true at once when GStreamer is already
// initialised.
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
        if (!GStreamerPipeline::HasElement(Each.Element))
        {
            Elements.append(QString::fromLatin1(Each.Element));
            // Elements can share a package, which is then named once: with x265enc and h265parse
            // both missing, gstreamer1.0-plugins-bad is listed a single time.
            if (!Packages.contains(QString::fromLatin1(Each.Package)))
                Packages.append(QString::fromLatin1(Each.Package));
        }
    }
    if (Elements.isEmpty())
        return QString();
    return Tr("the GStreamer elements %1 are missing (install %2)")
        .arg(Elements.join(QStringLiteral(", ")), Packages.join(QStringLiteral(" ")));
}
} // namespace

struct VideoFile::Pipeline
{
    QSaveFile File;
    QSize Size;
    VideoSignal Signal;
    // Declared last, so that it is down before File closes: its sink writes to File's descriptor.
    GStreamerPipeline Stream;

    // The body runs before the members are destroyed: the file is marked as not to be committed,
    // then Stream comes down, then File goes. After a successful commit it changes nothing.
    ~Pipeline() { File.cancelWriting(); }
};

VideoFile::VideoFile() = default;

// Defaulted here and not in the header, because unique_ptr can only delete a Pipeline whose
// definition is known.
VideoFile::~VideoFile() = default;

bool VideoFile::IsBuiltIn()
{
    return true;
}

QString VideoFile::Missing(Kind pKind, const VideoSignal& pSignal)
{
    QString Error;
    // Elements can only be looked up once GStreamer is initialised, so this precedes each
    // MissingOf.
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
    const bool HasEncoder =
        GStreamerPipeline::HasElement("x264enc") || GStreamerPipeline::HasElement("openh264enc");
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
    // gst_deinit is final for the process: GStreamer cannot be used again after it. Without an
    // earlier initialisation there is nothing to release.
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
    // A local of the member's name: until Start succeeds the member stays as it was, and an early
    // return destroys this one, which discards the temporary file.
    auto Private = std::make_unique<Pipeline>();
    Private->Size = pSize;
    Private->Signal = pSignal;
    Private->File.setFileName(pFileName);
    if (!Private->File.open(QIODevice::WriteOnly))
    {
        *pError = Private->File.errorString();
        return false;
    }

    // The muxers go back to the start of the file to complete its header, which the sink does
    // through the descriptor; the temporary file is an ordinary, seekable one.
    if (!Private->Stream.Start(Private->File.handle(), pKind, pSize, pFramesPerSecond, pSignal, pError))
        return false;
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
    // BitsOf knows 10 bits by Format_RGB30 alone, so a frame of another format passes only for an
    // 8-bit signal.
    if (VideoPlanes::BitsOf(pFrame) != Private->Signal.Bits)
    {
        *pError = Tr("a frame of %1 bits a colour does not fit a video of %2")
                      .arg(VideoPlanes::BitsOf(pFrame))
                      .arg(Private->Signal.Bits);
        return false;
    }
    return Private->Stream.Feed(pFrame, pError);
}

bool VideoFile::Finish(QString* pError)
{
    if (!Private)
    {
        *pError = Tr("the video file is not open");
        return false;
    }
    // The sink writes straight to the descriptor, so the stream must have ended before the commit;
    // otherwise the file could appear without its completed header.
    if (!Private->Stream.End(pError))
    {
        Private.reset();
        return false;
    }
    // Asked after End, which waits for the encoder, so that a cancel during that wait still keeps
    // the file from appearing.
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
    // Private is kept after success, so that Remark can still be read.
    return true;
}

QString VideoFile::Remark() const
{
    return Private ? Private->Stream.Remark() : QString();
}
