// What the progress line of a long export says, and when it is written.
#include "export/ExportProgress.h"

#include <QTemporaryFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class ExportProgressTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void Line_data()
    {
        QTest::addColumn<qint64>("Written");
        QTest::addColumn<qint64>("Total");
        QTest::addColumn<double>("Seconds");
        QTest::addColumn<QString>("Expected");
        QTest::newRow("nothing yet") << qint64(0) << qint64(108000) << 0.0 << u"0 of 108000 frames"_s;
        QTest::newRow("no time yet") << qint64(3) << qint64(10) << 0.0 << u"3 of 10 frames"_s;
        QTest::newRow("an hour of aging at 37.5 a second")
            << qint64(1500) << qint64(108000) << 40.0
            << u"1500 of 108000 frames, 38 frames a second, 47 min 20 s left"_s;
        QTest::newRow("slow 8K frames keep a tenth")
            << qint64(7) << qint64(600) << 10.0
            << u"7 of 600 frames, 0.7 frames a second, 14 min 08 s left"_s;
        QTest::newRow("a part of a second left is a second")
            << qint64(99) << qint64(100) << 1.0 << u"99 of 100 frames, 99 frames a second, 1 s left"_s;
        QTest::newRow("done") << qint64(100) << qint64(100) << 2.0
                              << u"100 of 100 frames, 50 frames a second, 0 s left"_s;
        QTest::newRow("hours") << qint64(1000) << qint64(1000000) << 100.0
                               << u"1000 of 1000000 frames, 10 frames a second, 27 h 45 min left"_s;
    }

    void Line()
    {
        QFETCH(qint64, Written);
        QFETCH(qint64, Total);
        QFETCH(double, Seconds);
        QTEST(ExportProgress::Line(Written, Total, Seconds), "Expected");
    }

    void Duration_data()
    {
        QTest::addColumn<qint64>("Seconds");
        QTest::addColumn<QString>("Expected");
        QTest::newRow("0") << qint64(0) << u"0 s"_s;
        QTest::newRow("59") << qint64(59) << u"59 s"_s;
        QTest::newRow("60") << qint64(60) << u"1 min 00 s"_s;
        QTest::newRow("3599") << qint64(3599) << u"59 min 59 s"_s;
        QTest::newRow("3600") << qint64(3600) << u"1 h 00 min"_s;
        QTest::newRow("a day and a bit") << qint64(90061) << u"25 h 01 min"_s;
    }

    void Duration()
    {
        QFETCH(qint64, Seconds);
        QTEST(ExportProgress::Duration(Seconds), "Expected");
    }

    // Frames that come faster than the line can be read show the first and the last on the same
    // line, rewritten in place, and the line ends once.
    void Written()
    {
        QTemporaryFile Capture;
        QVERIFY(Capture.open());
        // The bytes the progress writes; a Windows text stream would add its own before each '\n'.
        std::FILE* Stream = std::fopen(QFile::encodeName(Capture.fileName()).constData(), "wb");
        QVERIFY(Stream != nullptr);
        {
            ExportProgress Progress(Stream, 1000);
            for (qint64 Frame = 1; Frame <= 1000; ++Frame)
                Progress.Update(Frame);
            Progress.Finish();
            Progress.Finish();
        }
        std::fclose(Stream);
        const QByteArray Text = Capture.readAll();
        QVERIFY2(Text.startsWith("\rlumicheck: 1 of 1000 frames"), Text.constData());
        QVERIFY2(Text.contains("\rlumicheck: 1000 of 1000 frames, "), Text.constData());
        QVERIFY2(Text.endsWith(" 0 s left\n") || Text.endsWith(" \n"), Text.constData());
        QCOMPARE(Text.count('\n'), 1);
        // A line in between only after a quarter of a second; a thousand frames take microseconds.
        QVERIFY2(Text.count('\r') < 100, Text.constData());
    }

    void Nowhere()
    {
        ExportProgress Progress(nullptr, 10);
        Progress.Update(1);
        Progress.Update(10);
        Progress.Finish();
    }
};

QTEST_GUILESS_MAIN(ExportProgressTest)
#include "tst_exportprogress.moc"
