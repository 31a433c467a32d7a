#include "export/ExportJob.h"

#include "export/PictureRenderer.h"
#include "export/PngFile.h"
#include "export/VideoFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace
{
QString Tr(const char* pText)
{
    return QCoreApplication::translate("ExportJob", pText);
}

int WriteSequence(PictureRenderer& pRenderer, const ExportRequest& pRequest, QString* pMessage)
{
    QStringList Written;
    for (int Index = 0; Index < pRequest.Frames; ++Index)
    {
        const QString Name = ExportJob::SequenceFileName(pRequest.FileName, Index);
        QString Error;
        if (!PngFile::Write(pRenderer.FrameAt(Index / pRequest.FramesPerSecond), Name, &Error))
        {
            // A sequence is one export: the frames before the failure go too.
            for (const QString& Each : Written)
                QFile::remove(Each);
            *pMessage = Tr("cannot write %1: %2").arg(Name, Error);
            return 1;
        }
        Written.append(Name);
    }
    *pMessage = Tr("wrote %1 frames as %2").arg(pRequest.Frames).arg(pRequest.FileName);
    return 0;
}

int WriteVideo(PictureRenderer& pRenderer, const ExportRequest& pRequest, QString* pMessage)
{
    VideoFile Video;
    QString Error;
    const VideoFile::Kind Kind =
        pRequest.Type == ExportRequest::Kind::H264 ? VideoFile::Kind::H264 : VideoFile::Kind::Lossless;
    bool IsDone = Video.Open(pRequest.FileName, Kind, pRequest.Size, pRequest.FramesPerSecond, &Error);
    for (int Index = 0; IsDone && Index < pRequest.Frames; ++Index)
        IsDone = Video.Write(pRenderer.FrameAt(Index / pRequest.FramesPerSecond), &Error);
    IsDone = IsDone && Video.Finish(&Error);
    if (!IsDone)
    {
        *pMessage = Tr("cannot write %1: %2").arg(pRequest.FileName, Error);
        return 1;
    }
    *pMessage = Tr("wrote %1 frames at %2 frames a second to %3")
                    .arg(pRequest.Frames)
                    .arg(pRequest.FramesPerSecond)
                    .arg(pRequest.FileName);
    if (!Video.Remark().isEmpty())
        *pMessage += QStringLiteral("; ") + Video.Remark();
    return 0;
}
} // namespace

namespace ExportJob
{
int Run(ConfigDocument* pConfig, const ExportRequest& pRequest, QString* pMessage)
{
    PictureRenderer Renderer(pConfig);
    if (!Renderer.Start())
    {
        // Nothing was written yet: a settings question, answered like a bad option.
        *pMessage = Tr("the test mode of the settings shows no picture; choose one with --pattern");
        return 2;
    }
    if (pRequest.Type == ExportRequest::Kind::Png)
    {
        QString Error;
        if (!PngFile::Write(Renderer.Still(), pRequest.FileName, &Error))
        {
            *pMessage = Tr("cannot write %1: %2").arg(pRequest.FileName, Error);
            return 1;
        }
        *pMessage = Tr("wrote %1").arg(pRequest.FileName);
        return 0;
    }
    if (pRequest.Type == ExportRequest::Kind::PngSequence)
        return WriteSequence(Renderer, pRequest, pMessage);
    return WriteVideo(Renderer, pRequest, pMessage);
}

QString SequenceFileName(const QString& pPattern, int pIndex)
{
    static const QRegularExpression Counter(QStringLiteral("%(0([1-9]))?d"));
    const QRegularExpressionMatch Match = Counter.match(pPattern);
    if (!Match.hasMatch())
        return pPattern;
    const int Width = Match.captured(2).isEmpty() ? 0 : Match.captured(2).toInt();
    QString Name = pPattern;
    return Name.replace(Match.capturedStart(), Match.capturedLength(),
                        QStringLiteral("%1").arg(pIndex, Width, 10, QLatin1Char('0')));
}
} // namespace ExportJob
