#include "export/VideoFile.h"

#include <QCoreApplication>

// The build found no GStreamer: every video export says what to install, and PNG goes on working.
namespace
{
QString Tr(const char* pText)
{
    return QCoreApplication::translate("VideoFile", pText);
}
} // namespace

struct VideoFile::Pipeline
{
};

VideoFile::VideoFile() = default;
VideoFile::~VideoFile() = default;

bool VideoFile::IsBuiltIn()
{
    return false;
}

QString VideoFile::Missing(Kind, const VideoSignal&)
{
#ifdef Q_OS_WIN
    // GStreamer has no Windows build to link against here; a PNG sequence carries the same pixels.
    return Tr("this build writes PNG only: export a numbered PNG sequence (such as "
              "--export frames/wall-%05d.png --frames 60) and make a lossless video of it with "
              "ffmpeg -framerate 60 -i frames/wall-%05d.png -c:v ffv1 wall.mkv");
#else
    return Tr("this lumicheck was built without video export: GStreamer was not found when it was built "
              "(install libgstreamer1.0-dev and libgstreamer-plugins-base1.0-dev and build again)");
#endif
}

void VideoFile::ReleaseLibrary() {}

bool VideoFile::Open(const QString&, Kind pKind, QSize, double, const VideoSignal&, QString* pError)
{
    *pError = Missing(pKind);
    return false;
}

bool VideoFile::Write(const QImage&, QString* pError)
{
    *pError = Missing(Kind::Lossless);
    return false;
}

bool VideoFile::Finish(QString* pError)
{
    *pError = Missing(Kind::Lossless);
    return false;
}

QString VideoFile::Remark() const
{
    return QString();
}
