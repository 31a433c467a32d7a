// The HDR steps: the 10-bit codes of luminances under PQ and HLG, worked out here once more from
// the standards' own constants, and the window the picture paints at 8 and at 10 bits.
#include "config/SettingsCatalogue.h"
#include "pictures/HdrSignal.h"
#include "pictures/HdrTestPicture.h"
#include "pictures/TenBitLevels.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace
{
// SMPTE ST 2084, the inverse EOTF, for a luminance in nits.
double Pq(double pNits)
{
    const double M1 = 2610.0 / 16384.0;
    const double M2 = 2523.0 / 4096.0 * 128.0;
    const double C1 = 3424.0 / 4096.0;
    const double C2 = 2413.0 / 4096.0 * 32.0;
    const double C3 = 2392.0 / 4096.0 * 32.0;
    const double Y = std::pow(pNits / 10000.0, M1);
    return std::pow((C1 + C2 * Y) / (1.0 + C3 * Y), M2);
}

// ITU-R BT.2100 HLG on a 1000-nit display with system gamma 1.2: the inverse OOTF for a white
// signal, then the OETF.
double Hlg(double pNits)
{
    const double A = 0.17883277;
    const double B = 1.0 - 4.0 * A;
    const double C = 0.5 - A * std::log(4.0 * A);
    const double E = std::pow(std::min(pNits, 1000.0) / 1000.0, 1.0 / 1.2);
    return E <= 1.0 / 12.0 ? std::sqrt(3.0 * E) : A * std::log(12.0 * E - B) + C;
}

int Expected(bool pIsHlg, double pNits, bool pIsNarrow)
{
    const double Signal = pIsHlg ? Hlg(pNits) : Pq(pNits);
    return int(std::lround(pIsNarrow ? 64.0 + Signal * 876.0 : Signal * 1023.0));
}

// A picture of 64 x 48 whose test area is pArea, showing pCode in pPercent of it.
std::unique_ptr<HdrTestPicture> Picture(const QRect& pArea, int pCode, int pPercent)
{
    auto Made = std::make_unique<HdrTestPicture>(64, 48, Qt::black);
    Made->SetOrigin(pArea.x(), pArea.y());
    Made->SetAreaSize(pArea.width(), pArea.height());
    Made->SetCode(pCode);
    Made->SetWindowPercent(pPercent);
    return Made;
}
} // namespace

class HdrStepsTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void codes_data();
    void codes();
    void anchors_data();
    void anchors();
    void window_data();
    void window();
};

void HdrStepsTest::codes_data()
{
    QTest::addColumn<int>("nits");
    for (const int Nits : {0, 1, 5, 48, 100, 203, 500, 600, 1000, 1001, 4000, 10000})
        QTest::newRow(qPrintable(QString::number(Nits) + QStringLiteral(" nits"))) << Nits;
}

void HdrStepsTest::codes()
{
    QFETCH(int, nits);
    for (const bool IsNarrow : {false, true})
    {
        QCOMPARE(HdrSignal::Code(HdrTransfers::Pq, nits, IsNarrow), Expected(false, nits, IsNarrow));
        QCOMPARE(HdrSignal::Code(HdrTransfers::Hlg, nits, IsNarrow), Expected(true, nits, IsNarrow));
    }
}

void HdrStepsTest::anchors_data()
{
    QTest::addColumn<int>("transfer");
    QTest::addColumn<int>("nits");
    QTest::addColumn<bool>("isNarrow");
    QTest::addColumn<int>("code");
    QTest::newRow("PQ 100 nits") << HdrTransfers::Pq << 100 << false << 520;
    QTest::newRow("PQ 1000 nits") << HdrTransfers::Pq << 1000 << false << 769;
    QTest::newRow("PQ 10000 nits") << HdrTransfers::Pq << 10000 << false << 1023;
    QTest::newRow("PQ 10000 nits narrow") << HdrTransfers::Pq << 10000 << true << 940;
    QTest::newRow("PQ black") << HdrTransfers::Pq << 0 << false << 0;
    QTest::newRow("PQ black narrow") << HdrTransfers::Pq << 0 << true << 64;
    QTest::newRow("HLG peak") << HdrTransfers::Hlg << 1000 << false << 1023;
    QTest::newRow("HLG peak narrow") << HdrTransfers::Hlg << 1000 << true << 940;
    QTest::newRow("HLG above its peak") << HdrTransfers::Hlg << 1001 << false << 1023;
    QTest::newRow("HLG far above its peak narrow") << HdrTransfers::Hlg << 10000 << true << 940;
    QTest::newRow("HLG black") << HdrTransfers::Hlg << 0 << false << 0;
    QTest::newRow("HLG black narrow") << HdrTransfers::Hlg << 0 << true << 64;
    // 203 nits, the reference white, is 75 % of the HLG signal.
    QTest::newRow("HLG reference white") << HdrTransfers::Hlg << 203 << false << 767;
}

void HdrStepsTest::anchors()
{
    QFETCH(int, transfer);
    QFETCH(int, nits);
    QFETCH(bool, isNarrow);
    QFETCH(int, code);
    QCOMPARE(HdrSignal::Code(transfer, nits, isNarrow), code);
}

void HdrStepsTest::window_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<int>("black");
    // sqrt(0.1) * 64 = 20.2 and * 48 = 15.2; (64 - 20) / 2 = 22, (48 - 15) / 2 = 16 rounded down.
    QTest::newRow("tenth of the screen") << QRect(0, 0, 64, 48) << 10 << QRect(22, 16, 20, 15) << 0;
    // sqrt(0.25) * 31 = 15.5 rounds to 16, (31 - 16) / 2 = 7; 21 gives 10.5 → 11 and 5.
    QTest::newRow("odd area, a quarter") << QRect(3, 2, 31, 21) << 25 << QRect(10, 7, 16, 11) << 0;
    // At narrow range the area around the window is the signal's black, 64 (16 at 8 bits); outside
    // the area the picture's background stays.
    QTest::newRow("odd area, narrow range") << QRect(3, 2, 31, 21) << 25 << QRect(10, 7, 16, 11) << 64;
    QTest::newRow("whole area") << QRect(5, 4, 40, 30) << 100 << QRect(5, 4, 40, 30) << 0;
    QTest::newRow("whole area, narrow range") << QRect(5, 4, 40, 30) << 100 << QRect(5, 4, 40, 30) << 64;
    // sqrt(0.01) * 7 = 0.7 → 1 pixel wide, 0.5 → 1 pixel high at (3, 2).
    QTest::newRow("one per cent of a small area") << QRect(0, 0, 7, 5) << 1 << QRect(3, 2, 1, 1) << 0;
}

void HdrStepsTest::window()
{
    QFETCH(QRect, area);
    QFETCH(int, percent);
    QFETCH(QRect, expected);
    QFETCH(int, black);
    constexpr int Code = 769;
    const auto Made = Picture(area, Code, percent);
    Made->SetBlackCode(black);
    QCOMPARE(Made->WindowRect(), expected);
    const auto Around = [&](int pX, int pY) { return area.contains(pX, pY) ? black : 0; };

    // At 8 bits: the code rounded to 8 bits in the window, black elsewhere, in the cache and in the
    // plain drawing alike.
    const int Eight = TenBitLevels::ToEight(Code);
    QCOMPARE(Eight, 192);
    QCOMPARE(TenBitLevels::ToEight(64), 16);
    QImage Expected8(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const int Level = expected.contains(x, y) ? Eight : TenBitLevels::ToEight(Around(x, y));
            Expected8.setPixel(x, y, qRgb(Level, Level, Level));
        }
    Made->RefreshCache();
    QCOMPARE(Made->CachedImage().convertToFormat(QImage::Format_RGB32), Expected8);
    QCOMPARE(Made->RenderReference().convertToFormat(QImage::Format_RGB32), Expected8);

    // At 10 bits: the code itself.
    Made->SetBitDepth(10);
    Made->RefreshCache();
    const QImage& Cache = Made->CachedImage();
    QCOMPARE(Cache.format(), QImage::Format_RGB30);
    for (int y = 0; y < 48; ++y)
    {
        const auto* Row = reinterpret_cast<const quint32*>(Cache.constScanLine(y));
        for (int x = 0; x < 64; ++x)
        {
            const int Level = expected.contains(x, y) ? Code : Around(x, y);
            const quint32 Wanted = TenBitLevels::Pixel(Level, Level, Level);
            if (Row[x] != Wanted)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(Row[x], 8, 16)));
        }
    }
}

QTEST_MAIN(HdrStepsTest)
#include "tst_hdrsteps.moc"
