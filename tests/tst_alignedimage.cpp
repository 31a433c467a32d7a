// Images placed within a memory page, and the back buffer that copies pictures into such images:
// every pixel still arrives, rounded by the program's rule where the frame has 8 bits.
#include "app/FrameBuffer.h"
#include "pictures/AlignedImage.h"
#include "pictures/TenBitLevels.h"

#include <QTest>

class TestAlignedImage : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void placedInThePage_data();
    void placedInThePage();
    void nullWhereQImageIsNull();
    void frameRoundsEveryRow();
};

void TestAlignedImage::placedInThePage_data()
{
    QTest::addColumn<int>("Offset");
    QTest::addColumn<QImage::Format>("Format");
    QTest::newRow("cache") << AlignedImage::CacheOffset << QImage::Format_RGB32;
    QTest::newRow("back buffer, 10 bits") << AlignedImage::FrameOffset << QImage::Format_RGB30;
    QTest::newRow("start of a page, with alpha") << 0 << QImage::Format_ARGB32_Premultiplied;
}

void TestAlignedImage::placedInThePage()
{
    QFETCH(int, Offset);
    QFETCH(QImage::Format, Format);
    QImage Image = AlignedImage::Make(QSize(333, 17), Format, Offset);
    QCOMPARE(Image.size(), QSize(333, 17));
    QCOMPARE(Image.format(), Format);
    QCOMPARE(Image.bytesPerLine(), 333 * 4);
    QCOMPARE(quintptr(Image.constBits()) % AlignedImage::PageSize, quintptr(Offset));
    // Writable in place, and a copy is an ordinary image of the same pixels.
    const uchar* Bits = Image.constBits();
    Image.fill(0xC0123456u);
    QCOMPARE(Image.constBits(), Bits);
    QVERIFY(Image.reinterpretAsFormat(QImage::Format_RGB32));
    QCOMPARE(Image.constBits(), Bits);
    QCOMPARE(Image.copy(), Image);
}

void TestAlignedImage::nullWhereQImageIsNull()
{
    QVERIFY(AlignedImage::Make(QSize(0, 10), QImage::Format_RGB32, 0).isNull());
    QVERIFY(AlignedImage::Make(QSize(10, 10), QImage::Format_Grayscale8, 0).isNull());
    QVERIFY(AlignedImage::Make(QSize(10, 10), QImage::Format_RGB32, AlignedImage::PageSize).isNull());
}

// Rows equal to the one above take the rounding of that row; any other row is rounded anew, in
// the whole frame and in a part of it.
void TestAlignedImage::frameRoundsEveryRow()
{
    QImage Source(40, 12, QImage::Format_RGB30);
    for (int Y = 0; Y < Source.height(); ++Y)
    {
        auto* Row = reinterpret_cast<quint32*>(Source.scanLine(Y));
        for (int X = 0; X < Source.width(); ++X)
            Row[X] =
                Y < 4 || Y == 7 ? TenBitLevels::Pixel(173, 514, 1021) : TenBitLevels::Pixel(X * 25, Y, 1);
    }
    QImage Expected = Source.copy();
    TenBitLevels::RoundTo8Bits(Expected);

    FrameBuffer Frame;
    QVERIFY(Frame.Prepare(Source.size(), QImage::Format_RGB32));
    Frame.CopyFrom(Source, Frame.Rect());
    QCOMPARE(Frame.Canvas(), Expected);

    Frame.Canvas().fill(0u);
    const QRect Part(5, 2, 20, 8);
    Frame.CopyFrom(Source, Part);
    const QImage Shown = Frame.Canvas();
    for (int Y = 0; Y < Source.height(); ++Y)
        for (int X = 0; X < Source.width(); ++X)
            QCOMPARE(Shown.pixel(X, Y), Part.contains(X, Y) ? Expected.pixel(X, Y) : qRgb(0, 0, 0));
}

QTEST_MAIN(TestAlignedImage)
#include "tst_alignedimage.moc"
