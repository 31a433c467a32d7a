// Levels at 10 bits a colour: the conversions between bit depths, and pictures drawn at 10 bits
// from their 8-bit painting.
#include "config/TestColors.h"
#include "pictures/CheckerTestPicture.h"
#include "pictures/ColorBarTestPicture.h"
#include "pictures/GradientTestPicture.h"
#include "pictures/GrayTestPicture.h"
#include "pictures/GridTestPicture.h"
#include "pictures/LowGrayTestPicture.h"
#include "pictures/PatchTestPicture.h"
#include "pictures/PointTestPicture.h"
#include "pictures/TenBitLevels.h"

#include <QImage>
#include <QTest>

#include <functional>
#include <memory>

// Checks the arithmetic between 8, 10 and 16-bit colour levels, then uses it to judge whole
// pictures. The conversions are tested first on single values, then over full ranges and on images
// converted in place. Pictures given 8-bit colours are drawn at both depths and the widened 8-bit
// result serves as the expected one; pictures with finer levels are compared with a formula for
// each pixel. Both picture tests go through one comparison that reports the first differing pixel
// with its three levels.
class TenBitLevelsTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void conversions_data();
    void conversions();
    void sixteenBitsGiveEveryCodeBack();
    void widenEveryEightBitValue();
    void pictureWithoutOwnLevelsIsWidened_data();
    void pictureWithoutOwnLevelsIsWidened();
    void picturesWithTenBitLevels_data();
    void picturesWithTenBitLevels();
    void narrowEveryTenBitCode();
};

namespace
{
// The 10-bit levels of every pixel, in the area and around it.
using LevelAt = std::function<quint32(int pX, int pY)>;

// Returns an empty string when all pixels match. Whole 32-bit words are compared, so the two bits
// above the colour levels have to agree as well as the levels.
QString FirstDifference(const QImage& pImage, const LevelAt& pExpected)
{
    // Checked before reading, since the loop below treats each pixel as one 32-bit word in the
    // 10-bit layout. A null image is also reported here.
    if (pImage.format() != QImage::Format_RGB30)
        return QStringLiteral("format %1, not RGB30").arg(pImage.format());
    for (int Y = 0; Y < pImage.height(); ++Y)
    {
        const auto* Row = reinterpret_cast<const quint32*>(pImage.constScanLine(Y));
        for (int X = 0; X < pImage.width(); ++X)
        {
            // Coordinates are those of the whole image, not of the picture's area, so an
            // expectation must also say what lies outside the area.
            const quint32 Expected = pExpected(X, Y);
            if (Row[X] != Expected)
                return QStringLiteral("(%1,%2): %3/%4/%5, not %6/%7/%8")
                    .arg(X)
                    .arg(Y)
                    .arg(TenBitLevels::Red(Row[X]))
                    .arg(TenBitLevels::Green(Row[X]))
                    .arg(TenBitLevels::Blue(Row[X]))
                    .arg(TenBitLevels::Red(Expected))
                    .arg(TenBitLevels::Green(Expected))
                    .arg(TenBitLevels::Blue(Expected));
        }
    }
    return QString();
}

// Changes the picture it is given and returns the same object, so a data row can be written in one
// expression. The depth is set before the picture is first drawn.
std::shared_ptr<TestPicture> Placed(std::shared_ptr<TestPicture> pPicture, const QRect& pArea)
{
    pPicture->SetOrigin(pArea.x(), pArea.y());
    pPicture->SetAreaSize(pArea.width(), pArea.height());
    pPicture->SetBitDepth(10);
    return pPicture;
}
} // namespace

// Both types travel through test data columns, which need them known to the meta type system. The
// declarations must stand outside the unnamed namespace and before the first addColumn() that uses
// them.
Q_DECLARE_METATYPE(std::shared_ptr<TestPicture>)
Q_DECLARE_METATYPE(LevelAt)

void TenBitLevelsTest::conversions_data()
{
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<int>("value");
    // Passed on by the FromBits rows alone; in the others it just states the depth of the source
    // value.
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("expected");
    QTest::newRow("8 to 10: white") << "FromEight" << 255 << 8 << 1023;
    // Conversions go to the nearest level: 128 * 1023 / 255 = 513.5, which becomes 514, while a
    // plain shift by two would give 512.
    QTest::newRow("8 to 10: 128") << "FromEight" << 128 << 8 << 514;
    QTest::newRow("8 to 10: 1") << "FromEight" << 1 << 8 << 4;
    // 940 * 255 / 1023 = 234.3, so 234; dropping the two low bits would give 235.
    QTest::newRow("10 to 8: video white 940") << "ToEight" << 940 << 10 << 234;
    QTest::newRow("10 to 8: 514") << "ToEight" << 514 << 10 << 128;
    QTest::newRow("10 to 8: 2") << "ToEight" << 2 << 10 << 0;
    QTest::newRow("10 to 16: 1") << "ToSixteen" << 1 << 10 << 64;
    QTest::newRow("10 to 16: white") << "ToSixteen" << 1023 << 10 << 65535;
    // The full range maps to the full range: 32768 * 1023 / 65535 = 511.5 and a little more, so
    // 512. By the same rule a single set bit becomes 1023.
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

// Shows that going up to 16 bits loses nothing, by returning each of the 1024 codes. The loop
// counter doubles as the 8-bit value for the second check while it is below 256.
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
        // Red falls while green rises and blue stays full, so mixed-up channels show. At X = 43
        // red is 212 and green 43, which must widen to 173.
        Image.setPixel(X, 2, qRgb(255 - X, X, 255));
    }
    // Converts in place and changes the format, so the rows must be read as 10-bit words
    // afterwards.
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

// Pictures of 8-bit colours at 10 bits: whether they write their rows at 10 bits themselves or
// are painted at 8 and widened, every pixel is the widened 8-bit one. The colours include levels
// where the toolkit's own widening differs from the program's (43 is 173, not 172).
void TenBitLevelsTest::pictureWithoutOwnLevelsIsWidened_data()
{
    QTest::addColumn<std::shared_ptr<TestPicture>>("picture");
    // Red 43 is the telling channel: 43 * 1023 / 255 = 172.5 and a little more, so 173.
    const QColor Odd(43, 170, 213);
    auto Checker = std::make_shared<CheckerTestPicture>(64, 48, Odd);
    // Five divides neither 64 nor 48, so the board ends in cut cells at the right and bottom.
    Checker->SetCellSize(5);
    // The column type is the base class pointer and the data stream requires that exact type,
    // hence the conversion here and in the rows below.
    QTest::newRow("checkerboard") << std::shared_ptr<TestPicture>(Checker);
    // Covers the modes between the two named ones as well, which relies on their values being
    // consecutive.
    for (int Mode = GridModes::HorizontalLine; Mode <= GridModes::SlantingGrid; ++Mode)
    {
        auto Grid = std::make_shared<GridTestPicture>(64, 48, Odd);
        Grid->SetGridMode(Mode);
        Grid->SetLineSpace(6);
        Grid->SetColor(QColor(85, 128, 1));
        // The area is offset and smaller than the picture, so the pixels around it are compared
        // too.
        Grid->SetOrigin(3, 2);
        Grid->SetAreaSize(50, 40);
        QTest::addRow("grid, mode %d", Mode) << std::shared_ptr<TestPicture>(Grid);
    }
    auto Bars = std::make_shared<ColorBarTestPicture>(64, 48, Odd);
    Bars->SetLevel(75);
    Bars->SetOrigin(4, 4);
    Bars->SetAreaSize(56, 40);
    QTest::newRow("colour bars, 75 %") << std::shared_ptr<TestPicture>(Bars);
    auto Gray = std::make_shared<GrayTestPicture>(64, 48, Odd);
    // All three levels are sensitive to rounding: they become 173, 177 and 181, where multiplying
    // by four gives 172, 176 and 180.
    Gray->SetColor(QColor(43, 44, 45));
    Gray->SetOrigin(4, 4);
    Gray->SetAreaSize(20, 20);
    QTest::newRow("gray, 8-bit colour") << std::shared_ptr<TestPicture>(Gray);
    auto Points = std::make_shared<PointTestPicture>(64, 48, Odd);
    QTest::newRow("point, painted and widened") << std::shared_ptr<TestPicture>(Points);
}

void TenBitLevelsTest::pictureWithoutOwnLevelsIsWidened()
{
    QFETCH(std::shared_ptr<TestPicture>, picture);
    TestPicture& Picture = *picture;
    Picture.SetBitDepth(8);
    Picture.SetRedraw(true);
    Picture.RefreshCache();
    // A deep copy, so that drawing again at 10 bits cannot alter the expected image.
    QImage Expected = Picture.CachedImage().copy();
    QCOMPARE(Expected.format(), QImage::Format_RGB32);
    TenBitLevels::Widen(Expected);

    Picture.SetBitDepth(10);
    // Asks for a fresh drawing, so that the comparison is not made with the 8-bit cache from
    // above.
    Picture.SetRedraw(true);
    QVERIFY(Picture.RefreshCache());
    QCOMPARE(Picture.CachedImage().format(), QImage::Format_RGB30);
    const QString Difference = FirstDifference(Picture.CachedImage(), [&Expected](int pX, int pY) {
        return reinterpret_cast<const quint32*>(Expected.constScanLine(pY))[pX];
    });
    QVERIFY2(Difference.isEmpty(), qPrintable(Difference));
    // And back at 8 bits, the 8-bit pattern as before.
    Picture.SetBitDepth(12);
    // A depth of 12 is not taken over: the picture falls back to 8, and its next drawing must be
    // in the 8-bit format again.
    QCOMPARE(Picture.GetBitDepth(), 8);
    Picture.SetRedraw(true);
    QVERIFY(Picture.RefreshCache());
    QCOMPARE(Picture.CachedImage().format(), QImage::Format_RGB32);
}

// The pictures whose levels are finer than 8 bits, at 10 bits on the offscreen 800 x 800 screen.
void TenBitLevelsTest::picturesWithTenBitLevels_data()
{
    QTest::addColumn<std::shared_ptr<TestPicture>>("picture");
    QTest::addColumn<LevelAt>("expected");
    using TenBitLevels::Pixel;
    // Ends at column 799 and row 69, so it touches the right edge of the screen but leaves a
    // margin at the left, above and below.
    const QRect Area(100, 20, 700, 50);
    const auto Inside = [Area](int pX, int pY) { return Area.contains(pX, pY); };

    auto Ramp = std::make_shared<GradientTestPicture>(0, 0, Qt::black);
    Ramp->SetGradientColor(GradientColors::White);
    // Column x of the area has level x; the column lines reach one row below the area.
    QTest::newRow("gradient: a level per column") << Placed(Ramp, Area) << LevelAt([Area](int pX, int pY) {
        const int Level = pX - Area.x();
        // bottom() is the last row inside, 69, so row 70 is still drawn. No check on the right is
        // needed as the area reaches the edge; the last column has level 699.
        return pX >= Area.x() && pY >= Area.y() && pY <= Area.bottom() + 1 ? Pixel(Level, Level, Level)
                                                                           : Pixel(0, 0, 0);
    });
    auto GreenRamp = std::make_shared<GradientTestPicture>(0, 0, Qt::black);
    GreenRamp->SetGradientColor(GradientColors::Green);
    // Over the full width the levels run from 0 to 799, one step per column, which 8 bits could
    // not tell apart.
    QTest::newRow("gradient: green") << Placed(GreenRamp, QRect(0, 0, 800, 800))
                                     << LevelAt([](int pX, int) { return Pixel(0, pX, 0); });

    auto Bands = std::make_shared<LowGrayTestPicture>(0, 0, Qt::black);
    Bands->SetSteps(10);
    Bands->SetChannel(0);
    // Ten bands of 70 columns, band k at code k.
    QTest::newRow("low gray: band k at code k")
        << Placed(Bands, Area) << LevelAt([Inside, Area](int pX, int pY) {
               // Integer division gives the band: columns 100 to 169 are band 0, column 170 starts
               // band 1 and column 799 gives 699 / 70 = 9. Rounded to 8 bits, these ten codes
               // would collapse into the values 0, 1 and 2.
               return Inside(pX, pY) ? Pixel((pX - Area.x()) / 70, 0, 0) : Pixel(0, 0, 0);
           });

    auto Gray = std::make_shared<GrayTestPicture>(0, 0, Qt::black);
    Gray->SetColor(QColor(128, 64, 255));
    // Red and blue differ from the widened 8-bit colour, which would be 514 and 1023, so a picture
    // that ignored these levels would fail. The call comes after SetColor(), because setting a
    // colour discards them.
    Gray->SetTenBitLevels(513, 257, 1021);
    QTest::newRow("gray: its 10-bit levels") << Placed(Gray, Area) << LevelAt([Inside](int pX, int pY) {
        return Inside(pX, pY) ? Pixel(513, 257, 1021) : Pixel(0, 0, 0);
    });
    auto Widened = std::make_shared<GrayTestPicture>(0, 0, Qt::black);
    Widened->SetTenBitLevels(513, 257, 1021);
    // A new 8-bit colour forgets the levels.
    Widened->SetColor(QColor(128, 64, 255));
    QTest::newRow("gray: an 8-bit colour widened")
        << Placed(Widened, Area) << LevelAt([Inside](int pX, int pY) {
               return Inside(pX, pY) ? Pixel(514, 257, 1023) : Pixel(0, 0, 0);
           });

    auto Patch = std::make_shared<PatchTestPicture>(0, 0, Qt::black);
    // Shape positions count from the corner of the area. The second shape sticks out on two sides:
    // of its 50 x 50 pixels, just columns 690 to 699 and rows 40 to 49 remain.
    Patch->SetPatch(QColor(64, 64, 64), {{QRect(10, 10, 20, 20), QColor(255, 128, 0)},
                                         {QRect(690, 40, 50, 50), QColor(0, 0, 255)}});
    // The list matches the shapes by position. None of the three colours equals its widened 8-bit
    // counterpart; the orange, for example, would have green 514 and not 512.
    Patch->SetTenBitColors(Pixel(1, 2, 3), {Pixel(1023, 512, 0), Pixel(0, 0, 940)});
    QTest::newRow("patch: background and shapes in order, cut to the area")
        << Placed(Patch, Area) << LevelAt([Inside, Area](int pX, int pY) {
               if (!Inside(pX, pY))
                   return Pixel(0, 0, 0);
               // Moves from screen to area coordinates: the first shape starts at (10, 10) here,
               // which is (110, 30) on the screen.
               const QPoint InArea(pX - Area.x(), pY - Area.y());
               if (QRect(690, 40, 50, 50).contains(InArea))
                   return Pixel(0, 0, 940);
               if (QRect(10, 10, 20, 20).contains(InArea))
                   return Pixel(1023, 512, 0);
               return Pixel(1, 2, 3);
           });
}

void TenBitLevelsTest::picturesWithTenBitLevels()
{
    QFETCH(std::shared_ptr<TestPicture>, picture);
    QFETCH(LevelAt, expected);
    // No redraw is requested: a picture that has not been drawn yet must draw on its first refresh
    // and report it.
    QVERIFY(picture->RefreshCache());
    const QString Difference = FirstDifference(picture->CachedImage(), expected);
    QVERIFY2(Difference.isEmpty(), qPrintable(Difference));
}

void TenBitLevelsTest::narrowEveryTenBitCode()
{
    // Each channel on its own row, and all three mixed, so that a channel taken from the wrong bits
    // shows; the nearest 8-bit value, worked out in floating point.
    QImage Image(1024, 4, QImage::Format_RGB30);
    for (int X = 0; X < 1024; ++X)
    {
        auto Row = [&](int pY) { return reinterpret_cast<quint32*>(Image.scanLine(pY)); };
        Row(0)[X] = TenBitLevels::Pixel(X, 0, 0);
        Row(1)[X] = TenBitLevels::Pixel(0, X, 0);
        Row(2)[X] = TenBitLevels::Pixel(0, 0, X);
        // Gives each channel a different value: at X = 940 the codes are 83, 940 and 470, which
        // round to 21, 234 and 117.
        Row(3)[X] = TenBitLevels::Pixel(1023 - X, X, X / 2);
    }
    TenBitLevels::RoundTo8Bits(Image);
    QCOMPARE(Image.format(), QImage::Format_RGB32);
    // No code falls exactly halfway between two 8-bit values, so the result does not depend on how
    // ties are rounded.
    const auto Eight = [](int pCode) { return qRound(pCode * 255.0 / 1023.0); };
    for (int X = 0; X < 1024; ++X)
    {
        QCOMPARE(Image.pixel(X, 0), qRgb(Eight(X), 0, 0));
        QCOMPARE(Image.pixel(X, 1), qRgb(0, Eight(X), 0));
        QCOMPARE(Image.pixel(X, 2), qRgb(0, 0, Eight(X)));
        QCOMPARE(Image.pixel(X, 3), qRgb(Eight(1023 - X), Eight(X), Eight(X / 2)));
    }

    // A widened 8-bit picture comes back as it was; an image of another format is left alone.
    QImage Eights(256, 1, QImage::Format_RGB32);
    for (int X = 0; X < 256; ++X)
        Eights.setPixel(X, 0, qRgb(X, 255 - X, X / 3));
    QImage Back = Eights.copy();
    TenBitLevels::Widen(Back);
    // Undoes the widening exactly, since each widened level lies nearest to the 8-bit value it
    // came from.
    TenBitLevels::RoundTo8Bits(Back);
    QCOMPARE(Back, Eights);
    // The image is already in the 8-bit format, so this second call must change nothing.
    TenBitLevels::RoundTo8Bits(Back);
    QCOMPARE(Back, Eights);
}

QTEST_MAIN(TenBitLevelsTest)
#include "tst_tenbitlevels.moc"
