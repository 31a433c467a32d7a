#include "export/ExportJob.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/TestModeTable.h"
#include "export/ExportCancel.h"
#include "export/ExportProgress.h"
#include "export/FrameScratch.h"
#include "export/PictureRenderer.h"
#include "export/PngFile.h"
#include "export/Terminal.h"
#include "export/VideoFile.h"
#include "export/VideoPlanes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace
{
QString Tr(const char* pText)
{
    return QCoreApplication::translate("ExportJob", pText);
}

// A stop from outside or a failure: the message the export ends with.
QString Failure(const QString& pFileName, const QString& pError)
{
    if (ExportCancel::IsRequested())
        return Tr("export cancelled");
    return Tr("cannot write %1: %2").arg(pFileName, pError);
}

// The progress line goes to a terminal only, and never with --quiet.
std::FILE* ProgressStream(const ExportRequest& pRequest)
{
    return !pRequest.IsQuiet && Terminal::IsStandardError() ? stderr : nullptr;
}

// The folders of pFolder that are not there yet, the deepest first.
QStringList MissingFolders(const QString& pFolder)
{
    QStringList Missing;
    QString Folder = QDir::cleanPath(QDir::current().absoluteFilePath(pFolder));
    while (!QFileInfo::exists(Folder))
    {
        Missing.append(Folder);
        const QString Parent = QFileInfo(Folder).path();
        if (Parent == Folder)
            break;
        Folder = Parent;
    }
    return Missing;
}

// Takes away the folders an export made for frames it did not leave there.
void RemoveFolders(const QStringList& pFolders)
{
    for (const QString& Folder : pFolders)
        QDir().rmdir(Folder);
}

// The frames go into a hidden folder beside their place and are moved there only once all of
// them are written: an export that fails or is stopped half-way removes that folder and leaves
// every file of the folder as it was, other frames of the same name pattern included. Frames are
// many files, so they often get a folder of their own: one that is not there yet is made, and
// taken away again when the export leaves nothing in it.
int WriteSequence(PictureRenderer& pRenderer, const ExportRequest& pRequest, const VideoSignal& pSignal,
                  QString* pMessage)
{
    const QFileInfo Target(pRequest.FileName);
    const QStringList Made = MissingFolders(Target.absolutePath());
    std::error_code MakeError;
    if (!Made.isEmpty())
        std::filesystem::create_directories(std::filesystem::path(Target.absolutePath().toStdU16String()),
                                            MakeError);
    if (MakeError)
    {
        RemoveFolders(Made);
        *pMessage =
            Tr("cannot make the folder %1 for %2: %3")
                .arg(Target.absolutePath(), pRequest.FileName, QString::fromStdString(MakeError.message()));
        return 1;
    }
    // What a killed export left here would otherwise stay, frames and all.
    FrameScratch::RemoveLeftovers(Target.absolutePath());
    auto Scratch = std::make_unique<QTemporaryDir>(FrameScratch::Template(Target.absolutePath()));
    const auto Fail = [&](const QString& pMessageText) {
        Scratch.reset();
        RemoveFolders(Made);
        *pMessage = pMessageText;
        return 1;
    };
    if (!Scratch->isValid())
        return Fail(Failure(pRequest.FileName, Scratch->errorString()));
    const QString Pattern = Target.fileName();
    ExportProgress Progress(ProgressStream(pRequest), pRequest.Frames);
    for (int Index = 0; Index < pRequest.Frames; ++Index)
    {
        const QString Name = Scratch->filePath(ExportJob::SequenceFileName(Pattern, Index));
        QString Error;
        if (ExportCancel::IsRequested() ||
            !PngFile::Write(pRenderer.FrameAt(Index, pRequest.FramesPerSecond), Name, &Error, pSignal))
        {
            Progress.Finish();
            return Fail(Failure(ExportJob::SequenceFileName(pRequest.FileName, Index), Error));
        }
        Progress.Update(Index + 1);
    }
    Progress.Finish();
    if (ExportCancel::IsRequested())
        return Fail(Failure(pRequest.FileName, QString()));
    // From here on the export is done: the moves within one folder are quick and are not undone
    // by a late stop.
    for (int Index = 0; Index < pRequest.Frames; ++Index)
    {
        const QString Name = ExportJob::SequenceFileName(Pattern, Index);
        std::error_code Error;
        std::filesystem::rename(std::filesystem::path(Scratch->filePath(Name).toStdU16String()),
                                std::filesystem::path(Target.dir().filePath(Name).toStdU16String()), Error);
        if (Error)
        {
            // Nothing of a sequence that is not whole stays.
            for (int Moved = 0; Moved < Index; ++Moved)
                QFile::remove(Target.dir().filePath(ExportJob::SequenceFileName(Pattern, Moved)));
            return Fail(Tr("cannot write %1: %2")
                            .arg(Target.dir().filePath(Name), QString::fromStdString(Error.message())));
        }
    }
    *pMessage = Tr("wrote %1 frames as %2").arg(pRequest.Frames).arg(pRequest.FileName);
    return 0;
}

// What the frames' pixels mean: their bits, and for a mode of HDR codes the transfer and range
// they were made for. An aging program's steps are never HDR.
VideoSignal SignalOf(const ConfigDocument& pConfig, const ExportRequest& pRequest, const QImage& pFirst)
{
    VideoSignal Signal;
    Signal.Bits = VideoPlanes::BitsOf(pFirst);
    const TestModeRow* Row =
        TestModeTable::Find(pConfig.GetInt(Sections::GlobalSetting, Keys::TestMode, PanelDefaults::TestMode));
    if (pRequest.IsAging || Row == nullptr || Row->Tags == nullptr)
        return Signal;
    const HdrTags Tags = Row->Tags(pConfig);
    Signal.Curve =
        Tags.Transfer == HdrTransfers::Hlg ? VideoSignal::Transfer::Hlg : VideoSignal::Transfer::Pq;
    Signal.IsNarrowRange = Tags.IsNarrowRange;
    return Signal;
}

int WriteVideo(PictureRenderer& pRenderer, const ExportRequest& pRequest, const VideoSignal& pSignal,
               QString* pMessage)
{
    VideoFile Video;
    QString Error;
    const VideoFile::Kind Kind =
        pRequest.Type == ExportRequest::Kind::Mp4 ? VideoFile::Kind::Mp4 : VideoFile::Kind::Lossless;
    bool IsDone =
        Video.Open(pRequest.FileName, Kind, pRequest.Size, pRequest.FramesPerSecond, pSignal, &Error);
    {
        ExportProgress Progress(ProgressStream(pRequest), pRequest.Frames);
        for (int Index = 0; IsDone && Index < pRequest.Frames; ++Index)
        {
            IsDone = !ExportCancel::IsRequested() &&
                     Video.Write(pRenderer.FrameAt(Index, pRequest.FramesPerSecond), &Error);
            if (IsDone)
                Progress.Update(Index + 1);
        }
    }
    IsDone = IsDone && Video.Finish(&Error);
    if (!IsDone)
    {
        *pMessage = Failure(pRequest.FileName, Error);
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
    if (!Renderer.Start(pRequest.IsAging))
    {
        // Nothing was written yet: a settings question, answered like a bad option.
        *pMessage = Tr("the test mode of the settings shows no picture; choose one with --pattern");
        return 2;
    }
    // The first frame is the still picture, at any frame rate.
    const VideoSignal Signal = SignalOf(*pConfig, pRequest, Renderer.Still());
    if (pRequest.Type == ExportRequest::Kind::Png)
    {
        QString Error;
        if (!PngFile::Write(Renderer.Still(), pRequest.FileName, &Error, Signal))
        {
            *pMessage = Failure(pRequest.FileName, Error);
            return 1;
        }
        *pMessage = Tr("wrote %1").arg(pRequest.FileName);
        return 0;
    }
    if (pRequest.Type == ExportRequest::Kind::PngSequence)
        return WriteSequence(Renderer, pRequest, Signal, pMessage);
    return WriteVideo(Renderer, pRequest, Signal, pMessage);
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
