#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// A colour as a measurement program sends it: each component from 0 to 2^Bits - 1.
struct PatchColor
{
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    int Bits = 8;

    // The component at 8 bits, full range, as an LED processor takes it: round(v * 255 / (2^Bits - 1)).
    static int To8Bit(int pValue, int pBits);
    bool operator==(const PatchColor& pOther) const
    {
        return Red == pOther.Red && Green == pOther.Green && Blue == pOther.Blue && Bits == pOther.Bits;
    }
};

// One rectangle of a patch, in pixels of the test area.
struct PatchShape
{
    PatchColor Color;
    QRect Area;
};

// What the wall shows for one message: the background over the whole test area, and the shapes
// over it in order.
struct Patch
{
    PatchColor Background;
    QList<PatchShape> Shapes;
};

// The Resolve protocol's message: UTF-8 XML after a four-byte big-endian length.
namespace ResolveMessage
{
// A longer message is refused before it is read.
constexpr quint32 MaximumLength = 1024 * 1024;
// A message is a colour, a background and a geometry, or a few rectangles of those: far fewer
// elements and attributes than these. The XML reader's cost grows with the square of a tag's
// attributes and a patch's with its rectangles, so a message with more is refused before it is
// parsed.
constexpr int MaximumElements = 128;
constexpr int MaximumAttributes = 16;
// Reads one message's XML for a test area of pArea. False with the reason in pError for too many
// elements or attributes, broken XML, a missing colour, bits outside 1 to 16 or a value above
// 2^bits - 1.
bool Parse(const QByteArray& pXml, QSize pArea, Patch* pPatch, QString* pError);
} // namespace ResolveMessage

// The web display protocol's answer and request.
namespace WebPattern
{
// Reads "#RRGGBB" (a full field) or "#RRGGBB|#RRGGBB|x|y|w|h" (a patch over a background, its
// geometry as fractions of the area), white space around it ignored.
bool Parse(const QByteArray& pAnswer, QSize pArea, Patch* pPatch, QString* pError);
// The path that asks for the pattern after pCurrent, the last answer exactly as received
// without the white space around it; before any answer "#000000". Percent-encoded, since a bare
// "#" would start a fragment.
QByteArray RequestPath(const QByteArray& pCurrent);
} // namespace WebPattern
