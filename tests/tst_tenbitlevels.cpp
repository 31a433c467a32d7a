// Levels at 10 bits a colour: the conversions between bit depths, and pictures drawn at 10 bits
// from their 8-bit painting.
#include "pictures/CheckerTestPicture.h"
#include "pictures/TenBitLevels.h"

#include <QImage>
#include <QTest>

class TenBitLevelsTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void conversions_data();
    void conversions();
    void sixteenBitsGiveEveryCodeBack();
    void widenEveryEightBitValue();
    void pictureWithoutOwnLevelsIsWidened();
};

void TenBitLevelsTest::conversions_data()
{
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("expected");
    QTest::newRow("8 to 10: white") << "FromEight" << 255 << 8 << 1023;
    QTest::newRow("8 to 10: 128") << "FromEight" << 128 << 8 << 514;
    QTest::newRow("8 to 10: 1") << "FromEight" << 1 << 8 << 4;
    QTest::newRow("10 to 8: video white 940") << "ToEight" << 940 << 10 << 234;
    QTest::newRow("10 to 8: 514") << "ToEight" << 514 << 10 << 128;
    QTest::newRow("10 to 8: 2") << "ToEight" << 2 << 10 << 0;
    QTest::newRow("10 to 16: 1") << "ToSixteen" << 1 << 10 << 64;
    QTest::newRow("10 to 16: white") << "ToSixteen" << 1023 << 10 << 65535;
    QTest::newRow("16 bits to 10") << "FromBits" << 32768 << 16 << 512;
    QTest::newRow("1 bit to 10") << "FromBits" << 1 << 1 << 1023;
    QTest::newRow("12 bits to 10") << "FromBits" << 2048 << 12 << 512;
}

void TenBitLevelsTest::conversions()
{
    QFETCH(QString, conversion);
    QFETCH(int, value);
    QFETCH(int, bits);
    QFETCH(int, expected);
    int Result = -1;
    if (conversion == QLatin1String("FromEight"))
        Result = TenBitLevels::FromEight(value);
    else if (conversion == QLatin1String("ToEight"))
        Result = TenBitLevels::ToEight(value);
    else if (conversion == QLatin1String("ToSixteen"))
        Result = TenBitLevels::ToSixteen(value);
    else
        Result = TenBitLevels::FromBits(value, bits);
    QCOMPARE(Result, expected);
}

void TenBitLevelsTest::sixteenBitsGiveEveryCodeBack()
{
    for (int Code = 0; Code <= TenBitLevels::Max; ++Code)
    {
        const int Sixteen = TenBitLevels::ToSixteen(Code);
        QCOMPARE(TenBitLevels::FromBits(Sixteen, 16), Code);
        // Every 8-bit value survives the way to 10 bits and back.
        if (Code < 256)
            QCOMPARE(TenBitLevels::ToEight(TenBitLevels::FromEight(Code)), Code);
    }
}

void TenBitLevelsTest::widenEveryEightBitValue()
{
    QImage Image(256, 3, QImage::Format_RGB32);
    for (int X = 0; X < 256; ++X)
    {
        Image.setPixel(X, 0, qRgb(X, 0, 0));
        Image.setPixel(X, 1, qRgb(0, X, 0));
        Image.setPixel(X, 2, qRgb(255 - X, X, 255));
    }
    TenBitLevels::Widen(Image);
    QCOMPARE(Image.format(), QImage::Format_RGB30);
    for (int X = 0; X < 256; ++X)
    {
        const int Level = TenBitLevels::FromEight(X);
        const auto Rows = [&](int pY) { return reinterpret_cast<const quint32*>(Image.constScanLine(pY)); };
        QCOMPARE(Rows(0)[X], TenBitLevels::Pixel(Level, 0, 0));
        QCOMPARE(Rows(1)[X], TenBitLevels::Pixel(0, Level, 0));
        QCOMPARE(Rows(2)[X], TenBitLevels::Pixel(TenBitLevels::FromEight(255 - X), Level, 1023));
    }
}

void TenBitLevelsTest::pictureWithoutOwnLevelsIsWidened()
{
    CheckerTestPicture Picture(64, 48, Qt::black);
    Picture.SetCellSize(5);
    Picture.RefreshCache();
    QImage Expected = Picture.CachedImage().copy();
    QCOMPARE(Expected.format(), QImage::Format_RGB32);
    TenBitLevels::Widen(Expected);

    Picture.SetBitDepth(10);
    QVERIFY(Picture.RefreshCache());
    QCOMPARE(Picture.CachedImage().format(), QImage::Format_RGB30);
    QCOMPARE(Picture.CachedImage(), Expected);
    // And back at 8 bits, the 8-bit pattern as before.
    Picture.SetBitDepth(12);
    QCOMPARE(Picture.GetBitDepth(), 8);
    QVERIFY(Picture.RefreshCache());
    QCOMPARE(Picture.CachedImage().format(), QImage::Format_RGB32);
}

QTEST_MAIN(TenBitLevelsTest)
#include "tst_tenbitlevels.moc"
