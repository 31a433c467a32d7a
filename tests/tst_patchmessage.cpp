/*
 * Feeds hand-written messages to ResolveMessage::Parse and WebPattern::Parse and compares the
 * patches that come out with texts written by hand. Qt Test calls each "_data" slot first and then
 * runs the slot of the same name once per row, where QFETCH picks the values by column name and
 * type, so both must agree with addColumn. Describe turns a parsed Patch into one line of text, so
 * colours, bit depths, pixel rectangles and the order of shapes are checked in one comparison.
 * Refused messages must also give an error text.
 */
#include "measure/PatchMessage.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The messages of the two measurement protocols against the patches they must give, on a test
// area of 1920 x 1080.
class PatchMessageTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void to8Bit_data();
    void to8Bit();
    void resolve_data();
    void resolve();
    void resolveRefused_data();
    void resolveRefused();
    void web_data();
    void web();
    void requestPath();
};

namespace
{
const QSize Area(1920, 1080);

// "R,G,B/bits@left,top,width,height" per shape, ";" between shapes; the background first.
QString Describe(const Patch& pPatch)
{
    // The bit depth is written beside the unscaled components, so a parser that converted 10-bit
    // values to 8 bits too early would show up here.
    const auto Color = [](const PatchColor& pColor) {
        return u"%1,%2,%3/%4"_s.arg(pColor.Red).arg(pColor.Green).arg(pColor.Blue).arg(pColor.Bits);
    };
    QString Text = Color(pPatch.Background);
    for (const PatchShape& Shape : pPatch.Shapes)
        Text += u";%1@%2,%3,%4,%5"_s.arg(Color(Shape.Color))
                    .arg(Shape.Area.left())
                    .arg(Shape.Area.top())
                    .arg(Shape.Area.width())
                    .arg(Shape.Area.height());
    return Text;
}
} // namespace

// The largest value of a bit depth maps to 255 and the rest in proportion, rounded to the nearest:
// 512 of 1023 is 127.6 and gives 128, where cutting off the fraction would give 127.
void PatchMessageTest::to8Bit_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("expected");
    QTest::newRow("8-bit stays") << 128 << 8 << 128;
    QTest::newRow("10-bit white") << 1023 << 10 << 255;
    // Dropping the two low bits would give 940 / 4 = 235; scaling by 255 / 1023 gives 234.3, hence
    // 234.
    QTest::newRow("10-bit video white") << 940 << 10 << 234;
    QTest::newRow("10-bit 512") << 512 << 10 << 128;
    QTest::newRow("1-bit") << 1 << 1 << 255;
    QTest::newRow("16-bit half") << 32768 << 16 << 128;
}

void PatchMessageTest::to8Bit()
{
    QFETCH(int, value);
    QFETCH(int, bits);
    QFETCH(int, expected);
    QCOMPARE(PatchColor::To8Bit(value, bits), expected);
}

namespace
{
// pCount rectangles, each a colour and a geometry, in one message.
QByteArray Rectangles(int pCount)
{
    QByteArray Xml = "<calibration><shapes>";
    // Each rectangle adds three elements to the two outer ones, and each covers the full area.
    for (int Index = 0; Index < pCount; ++Index)
        Xml +=
            R"(<rectangle><color red="1" green="2" blue="3"/><geometry x="0" y="0" cx="1" cy="1"/></rectangle>)";
    return Xml + "</shapes></calibration>";
}

// A colour with pCount attributes in all.
QByteArray Attributes(int pCount)
{
    QByteArray Xml = R"(<calibration><color red="1" green="2" blue="3")";
    // Counting starts at 3 because red, green and blue are already there. The index in the name
    // keeps the attributes distinct, since XML forbids the same attribute twice in a tag.
    for (int Index = 3; Index < pCount; ++Index)
        Xml += " a" + QByteArray::number(Index) + "=\"0\"";
    return Xml + "/></calibration>";
}
} // namespace

void PatchMessageTest::resolve_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("expected");
    QTest::newRow("full field, fractions")
        << R"(<?xml version="1.0" encoding="utf-8"?><calibration><color red="255" green="0" blue="0" bits="8"/><background red="0" green="0" blue="0" bits="8"/><geometry x="0" y="0" cx="1" cy="1"/></calibration>)"_ba
        << u"0,0,0/8;255,0,0/8@0,0,1920,1080"_s;
    // Fractions are taken of the area's width and height separately: 0.4 x 1920 = 768, 0.4 x 1080
    // = 432, 0.2 x 1920 = 384 and 0.2 x 1080 = 216.
    QTest::newRow("window, 10 bits")
        << R"(<calibration><color red="1023" green="512" blue="0" bits="10"/><background red="64" green="64" blue="64" bits="10"/><geometry x="0.4" y="0.4" cx="0.2" cy="0.2"/></calibration>)"_ba
        << u"64,64,64/10;1023,512,0/10@768,432,384,216"_s;
    // Here the geometry is in pixels and goes to whole ones: 20.4 becomes 20 and 100.5 becomes
    // 101. Without a bits attribute the depth is 8, and without a background element the
    // background is black.
    QTest::newRow("pixels")
        << R"(<calibration><color red="1" green="2" blue="3"/><geometry x="10" y="20.4" cx="100.5" cy="50"/></calibration>)"_ba
        << u"0,0,0/8;1,2,3/8@10,20,101,50"_s;
    // The right edge would be at 2000 and the bottom at 1100; cut at 1920 and 1080, 20 columns and
    // 80 rows remain.
    QTest::newRow("pixels beyond the area are cut")
        << R"(<calibration><color red="1" green="2" blue="3"/><geometry x="1900" y="1000" cx="100" cy="100"/></calibration>)"_ba
        << u"0,0,0/8;1,2,3/8@1900,1000,20,80"_s;
    // Each rectangle stands for itself: the first gives fractions and the default 8 bits, the
    // second pixels and 4 bits, and they keep the order of the message.
    QTest::newRow("shapes over black")
        << R"(<calibration><shapes><rectangle><color red="10" green="20" blue="30"/><geometry x="0" y="0" cx="0.5" cy="1"/></rectangle><rectangle><color red="4" green="5" blue="6" bits="4"/><geometry x="960" y="0" cx="960" cy="540"/></rectangle></shapes></calibration>)"_ba
        << u"0,0,0/8;10,20,30/8@0,0,960,1080;4,5,6/4@960,0,960,540"_s;
    // The most that is taken: 42 rectangles come to 128 elements, and 16 attributes a tag.
    QTest::newRow("42 rectangles") << Rectangles(42)
                                   << u"0,0,0/8"_s + u";1,2,3/8@0,0,1920,1080"_s.repeated(42);
    // The 13 attributes the parser has no use for do no harm below the limit, and a missing
    // geometry means the full area.
    QTest::newRow("16 attributes") << Attributes(16) << u"0,0,0/8;1,2,3/8@0,0,1920,1080"_s;
}

void PatchMessageTest::resolve()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, expected);
    Patch Result;
    QString Error;
    QVERIFY2(ResolveMessage::Parse(xml, Area, &Result, &Error), qPrintable(Error));
    QCOMPARE(Describe(Result), expected);
}

void PatchMessageTest::resolveRefused_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << R"(<calibration><color red="1" green="2")"_ba;
    QTest::newRow("other root") << R"(<patch><color red="1" green="2" blue="3"/></patch>)"_ba;
    QTest::newRow("no colour") << R"(<calibration><geometry x="0" y="0" cx="1" cy="1"/></calibration>)"_ba;
    QTest::newRow("rectangle without colour")
        << R"(<calibration><shapes><rectangle><geometry x="0" y="0" cx="1" cy="1"/></rectangle></shapes></calibration>)"_ba;
    // No bits attribute, so 8 bits apply and 255 is the largest value; the next row does the same
    // one past 1023.
    QTest::newRow("value over range")
        << R"(<calibration><color red="256" green="0" blue="0"/></calibration>)"_ba;
    QTest::newRow("10-bit over range")
        << R"(<calibration><color red="1024" green="0" blue="0" bits="10"/></calibration>)"_ba;
    // Together with the next row this marks the ends of the accepted depths; the 1-bit and 16-bit
    // rows of to8Bit lie just inside.
    QTest::newRow("bits 0")
        << R"(<calibration><color red="0" green="0" blue="0" bits="0"/></calibration>)"_ba;
    QTest::newRow("bits 17")
        << R"(<calibration><color red="0" green="0" blue="0" bits="17"/></calibration>)"_ba;
    QTest::newRow("negative") << R"(<calibration><color red="-1" green="0" blue="0"/></calibration>)"_ba;
    QTest::newRow("missing component") << R"(<calibration><color red="1" green="0"/></calibration>)"_ba;
    QTest::newRow("geometry not a number")
        << R"(<calibration><color red="1" green="0" blue="0"/><geometry x="a" y="0" cx="1" cy="1"/></calibration>)"_ba;
    // The text is a valid number but far beyond what an int holds, so it must be refused before it
    // is converted to pixels.
    QTest::newRow("huge geometry")
        << R"(<calibration><color red="1" green="0" blue="0"/><geometry x="0" y="0" cx="1e300" cy="1"/></calibration>)"_ba;
    // 2 + 43 x 3 = 131 elements, the first count of rectangles to pass the limit of 128.
    QTest::newRow("43 rectangles") << Rectangles(43);
    QTest::newRow("10,000 rectangles") << Rectangles(10000);
    QTest::newRow("17 attributes") << Attributes(17);
    QTest::newRow("70,000 attributes") << Attributes(70000);
    // Elements with unknown names count towards the limit too: 200 of them and the two outer ones
    // make 202.
    QTest::newRow("200 unknown elements")
        << Rectangles(0).replace("<shapes>", "<shapes>" + QByteArray(R"(<x a="1" b="2"/>)").repeated(200));
}

void PatchMessageTest::resolveRefused()
{
    QFETCH(QByteArray, xml);
    Patch Result;
    // A marker no message here contains; it must still be there after the refusal.
    Result.Background.Red = 77;
    QString Error;
    QVERIFY(!ResolveMessage::Parse(xml, Area, &Result, &Error));
    QVERIFY(!Error.isEmpty());
    // Nothing half-read reaches the caller.
    QCOMPARE(Result.Background.Red, 77);
}

// An empty expected text means that the answer must be refused.
void PatchMessageTest::web_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");
    // The line end after the colour is accepted, and a colour alone fills the whole background
    // without a shape.
    QTest::newRow("full field") << "#FF8000\n"_ba << u"255,128,0/8"_s;
    // The patch colour comes first and the background second, the reverse of the order Describe
    // writes. The fractions give 0.45 x 1920 = 864, 0.45 x 1080 = 486, 192 and 108.
    QTest::newRow("six fields") << "#FFFFFF|#202020|0.45|0.45|0.1|0.1"_ba
                                << u"32,32,32/8;255,255,255/8@864,486,192,108"_s;
    QTest::newRow("not a colour") << "#FFFFF"_ba << QString();
    QTest::newRow("not hex") << "#GG0000"_ba << QString();
    QTest::newRow("lower case") << "#ff80c0"_ba << u"255,128,192/8"_s;
    // These rows have the right length, but a lenient number conversion would take "-f" or "+f" as
    // a value. All six characters must be hex digits themselves.
    QTest::newRow("signs in the pairs") << "#-f-f-f"_ba << QString();
    QTest::newRow("plus signs in the pairs") << "#+f+f+f"_ba << QString();
    QTest::newRow("spaces in the pairs") << "# f f f"_ba << QString();
    QTest::newRow("hex prefix") << "#0x0f0f"_ba << QString();
    QTest::newRow("signed colour in a patch") << "#-f-f-f|#000000|0|0|1|1"_ba << QString();
    QTest::newRow("three fields") << "#FFFFFF|#000000|0.5"_ba << QString();
    // A width of 2 is refused here, whereas the XML protocol cuts a rectangle that reaches beyond
    // the area.
    QTest::newRow("geometry beyond the area") << "#FFFFFF|#000000|0.5|0.5|2|0.1"_ba << QString();
}

void PatchMessageTest::web()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    Patch Result;
    QString Error;
    QCOMPARE(WebPattern::Parse(answer, Area, &Result, &Error), !expected.isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(Describe(Result), expected);
    else
        QVERIFY(!Error.isEmpty());
}

void PatchMessageTest::requestPath()
{
    // The last answer goes back exactly as received; "#" would otherwise start a fragment.
    QCOMPARE(WebPattern::RequestPath("#000000"_ba), "/ajax/messages?%23000000"_ba);
    // The separators are percent-encoded as well; letters, digits and points stay as they are.
    QCOMPARE(WebPattern::RequestPath("#FFFFFF|#202020|0.45|0.45|0.1|0.1"_ba),
             "/ajax/messages?%23FFFFFF%7C%23202020%7C0.45%7C0.45%7C0.1%7C0.1"_ba);
}

QTEST_MAIN(PatchMessageTest)
#include "tst_patchmessage.moc"
