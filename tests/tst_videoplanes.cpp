// The planes an exported video's encoder is given: Y'CbCr worked out here once more from the
// matrices' own weights, HDR codes that keep their range, and the planes' order and bytes.
#include "export/VideoPlanes.h"
#include "pictures/TenBitLevels.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(VideoSignal)

namespace
{
VideoSignal Signal(int pBits, VideoSignal::Transfer pCurve, bool pIsNarrow)
{
    VideoSignal Result;
    Result.Bits = pBits;
    Result.Curve = pCurve;
    Result.IsNarrowRange = pIsNarrow;
    return Result;
}

int Sample16(const uchar* pPlane, int pIndex)
{
    return pPlane[2 * pIndex] | pPlane[2 * pIndex + 1] << 8;
}
} // namespace

class TestVideoPlanes : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void pixels_data();
    void pixels();
    void grayKeepsItsCode();
    void planesInOrder();
};

// Expected values from BT.709 (Kr 0.2126, Kb 0.0722) and BT.2020 (Kr 0.2627, Kb 0.0593), with
// narrow range at 16..235 and 16..240 scaled to the bits, and full range at 0..2^n-1 with chroma
// centred on 2^(n-1).
void TestVideoPlanes::pixels_data()
{
    QTest::addColumn<VideoSignal>("Kind");
    QTest::addColumn<QList<int>>("Rgb");
    QTest::addColumn<QList<int>>("Expected");
    const auto Sdr10 = Signal(10, VideoSignal::Transfer::Sdr, false);
    const auto Sdr8 = Signal(8, VideoSignal::Transfer::Sdr, false);
    const auto PqFull = Signal(10, VideoSignal::Transfer::Pq, false);
    const auto HlgNarrow = Signal(10, VideoSignal::Transfer::Hlg, true);
    // SDR levels are full range and go to narrow range.
    QTest::newRow("sdr black") << Sdr10 << QList<int>{0, 0, 0} << QList<int>{64, 512, 512};
    QTest::newRow("sdr white") << Sdr10 << QList<int>{1023, 1023, 1023} << QList<int>{940, 512, 512};
    // Y = 64 + 876 * 0.2126 = 250.2; Cb = 512 - 896 * 0.2126 / 1.8556 = 409.3; Cr = 512 + 448.
    QTest::newRow("sdr red") << Sdr10 << QList<int>{1023, 0, 0} << QList<int>{250, 409, 960};
    QTest::newRow("sdr red at 8 bits") << Sdr8 << QList<int>{255, 0, 0} << QList<int>{63, 102, 240};
    // Full-range HDR: Y = 1023 * 0.2627 = 268.7, Cb = 512 - 1023 * 0.2627 / 1.8814 = 369.2,
    // Cr = 512 + 511.5 = 1023.5, kept within 10 bits.
    QTest::newRow("pq red") << PqFull << QList<int>{1023, 0, 0} << QList<int>{269, 369, 1023};
    QTest::newRow("pq blue") << PqFull << QList<int>{0, 0, 1023} << QList<int>{61, 1023, 471};
    // Narrow-range codes: signal (c - 64) / 876, so blue 940 is full blue; Y = 64 + 876 * 0.0593.
    QTest::newRow("hlg narrow blue") << HlgNarrow << QList<int>{64, 64, 940} << QList<int>{116, 960, 476};
    // Codes under narrow black stay under it rather than being lifted.
    QTest::newRow("hlg narrow below black") << HlgNarrow << QList<int>{0, 0, 0} << QList<int>{0, 512, 512};
}

void TestVideoPlanes::pixels()
{
    QFETCH(VideoSignal, Kind);
    QFETCH(QList<int>, Rgb);
    QFETCH(QList<int>, Expected);
    const VideoPlanes::YCbCr Value = VideoPlanes::ToYCbCr(Rgb[0], Rgb[1], Rgb[2], Kind);
    QCOMPARE((QList<int>{Value.Luma, Value.Blue, Value.Red}), Expected);
}

// A gray code of an HDR test is written as that very code, at either range: a processor set to
// narrow range reads white 940 as 940, never narrowed a second time.
void TestVideoPlanes::grayKeepsItsCode()
{
    for (const bool IsNarrow : {false, true})
    {
        for (const auto Curve : {VideoSignal::Transfer::Pq, VideoSignal::Transfer::Hlg})
        {
            const VideoSignal Kind = Signal(10, Curve, IsNarrow);
            for (int Code = 0; Code <= TenBitLevels::Max; ++Code)
            {
                const VideoPlanes::YCbCr Value = VideoPlanes::ToYCbCr(Code, Code, Code, Kind);
                QCOMPARE(Value.Luma, Code);
                QCOMPARE(Value.Blue, 512);
                QCOMPARE(Value.Red, 512);
            }
        }
    }
}

// GBR_10LE is green, blue, red, little-endian; rows lie a stride apart; Y'CbCr at 8 bits is one
// byte a sample.
void TestVideoPlanes::planesInOrder()
{
    QImage Frame(3, 2, QImage::Format_RGB30);
    Frame.fill(Qt::black);
    auto* Row = reinterpret_cast<quint32*>(Frame.scanLine(1));
    Row[2] = TenBitLevels::Pixel(1023, 513, 2);
    const int Stride = 8;
    QByteArray Planes(3 * Stride * 2, '\xAA');
    auto* Bytes = reinterpret_cast<uchar*>(Planes.data());
    VideoPlanes::WriteGbr10(Frame, Bytes, Bytes + 2 * Stride, Bytes + 4 * Stride, Stride);
    QCOMPARE(Sample16(Bytes + Stride, 2), 513);
    QCOMPARE(Sample16(Bytes + 3 * Stride, 2), 2);
    QCOMPARE(Sample16(Bytes + 5 * Stride, 2), 1023);
    QCOMPARE(Sample16(Bytes + Stride, 1), 0);
    // Padding past the row is left alone.
    QCOMPARE(Bytes[Stride - 1], uchar(0xAA));

    QImage Eight(2, 1, QImage::Format_RGB32);
    Eight.setPixel(0, 0, qRgb(255, 255, 255));
    Eight.setPixel(1, 0, qRgb(0, 0, 0));
    QByteArray Small(3 * 4, '\0');
    auto* Out = reinterpret_cast<uchar*>(Small.data());
    VideoPlanes::WriteYCbCr(Eight, Signal(8, VideoSignal::Transfer::Sdr, false), Out, Out + 4, Out + 8, 4);
    QCOMPARE((QList<int>{Out[0], Out[1], Out[4], Out[8]}), (QList<int>{235, 16, 128, 128}));
}

QTEST_APPLESS_MAIN(TestVideoPlanes)
#include "tst_videoplanes.moc"
