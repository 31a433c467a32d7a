// The video file on its own, without the pictures: what a long run of equal frames does.
#include "export/VideoFile.h"
#include "support/ErrorCapture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class VideoFileTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // A still test as a long lossless video: every frame after the first reuses one encoded frame.
    // However many frames share it, the library says nothing, and every frame is in the file.
    void RepeatedFramesStayQuiet()
    {
        if (!VideoFile::Missing(VideoFile::Kind::Lossless).isEmpty())
            QSKIP("this machine cannot write FFV1 video");
        QTemporaryDir Scratch;
        QVERIFY(Scratch.isValid());
        const QString Path = Scratch.filePath(u"still.mkv"_s);
        // Far more than the 65536 holders one encoded frame's lock counts.
        constexpr int Frames = 100000;
        QImage Frame(16, 16, QImage::Format_RGB32);
        Frame.fill(qRgb(10, 20, 30));
        QList<QByteArray> Warnings;
        {
            // GStreamer's own messages included.
            const ErrorCapture Caught;
            VideoFile Video;
            QString Error;
            bool IsDone =
                Video.Open(Path, VideoFile::Kind::Lossless, Frame.size(), 1000.0, VideoSignal(), &Error);
            for (int Index = 0; IsDone && Index < Frames; ++Index)
                IsDone = Video.Write(Frame, &Error);
            IsDone = IsDone && Video.Finish(&Error);
            Warnings = Caught.Lines("CRITICAL") + Caught.Lines("WARNING");
            QVERIFY2(IsDone, qPrintable(Error));
        }
        QVERIFY2(Warnings.isEmpty(), Warnings.value(0).left(2000).constData());

        QProcess Probe;
        Probe.start(u"ffprobe"_s, {"-v", "error", "-count_packets", "-select_streams", "v:0", "-show_entries",
                                   "stream=nb_read_packets", "-of", "csv=p=0", Path});
        QVERIFY(Probe.waitForFinished(120000));
        QCOMPARE(Probe.readAllStandardOutput().trimmed(), QByteArray::number(Frames));
    }
};

QTEST_GUILESS_MAIN(VideoFileTest)
#include "tst_videofile.moc"
