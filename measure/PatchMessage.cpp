/*
 * Turns the messages of two pattern protocols into a Patch in pixels of the test area. The XML
 * form is first counted byte by byte against the limits, then read element by element into a
 * current shape; the web form is split at '|' into one or six fields. Both end in Place, which
 * maps geometry to pixels and clips it. Each Parse builds a local result and writes the caller's
 * patch only on success, so a refused message leaves the earlier patch as it was.
 */
#include "measure/PatchMessage.h"

#include <QUrl>
#include <QXmlStreamReader>

#include <cmath>

namespace
{
// Returns false in every case, so that a caller can store the reason and leave in one statement;
// pError may be null.
bool Fail(QString* pError, const QString& pMessage)
{
    if (pError != nullptr)
        *pError = pMessage;
    return false;
}

bool ReadInteger(const QXmlStreamAttributes& pAttributes, const QString& pName, int* pValue)
{
    bool IsNumber = false;
    // A missing attribute reads as empty text, which is no number, and so is refused here too.
    // 65535 is the largest component at 16 bits, and the bound makes the cast to int below
    // lossless.
    const qlonglong Value = pAttributes.value(pName).toLongLong(&IsNumber);
    if (!IsNumber || Value < 0 || Value > 65535)
        return false;
    *pValue = static_cast<int>(Value);
    return true;
}

// A colour element: red, green and blue from 0 to 2^bits - 1; without bits, 8 bits.
bool ReadColor(const QXmlStreamAttributes& pAttributes, PatchColor* pColor, QString* pError)
{
    PatchColor Color;
    // Without the attribute Color.Bits keeps its default of 8. The range of 1 to 16 keeps the
    // shift below valid and the maximum above zero: 10 bits give 1023.
    if (pAttributes.hasAttribute(QStringLiteral("bits")) &&
        (!ReadInteger(pAttributes, QStringLiteral("bits"), &Color.Bits) || Color.Bits < 1 || Color.Bits > 16))
        return Fail(pError, QStringLiteral("bits must lie from 1 to 16"));
    const int Maximum = (1 << Color.Bits) - 1;
    // The pointers lead into the local Color, so a bad blue does not leave the caller with a new
    // red and green.
    for (auto [Name, Value] :
         {std::pair{QStringLiteral("red"), &Color.Red}, std::pair{QStringLiteral("green"), &Color.Green},
          std::pair{QStringLiteral("blue"), &Color.Blue}})
    {
        if (!ReadInteger(pAttributes, Name, Value) || *Value > Maximum)
            return Fail(pError,
                        QStringLiteral("%1 must be a whole number from 0 to %2").arg(Name).arg(Maximum));
    }
    *pColor = Color;
    return true;
}

// Columns round(x * W) to round((x + cx) * W) - 1 of fractions, or whole pixels; within the area.
QRect Place(double pX, double pY, double pWidth, double pHeight, QSize pArea)
{
    QRect Area;
    // The four values are judged together: one value above 1 makes all of them pixels. For
    // fractions both edges are rounded rather than the width, so that neighbours meet without gap
    // or overlap: on 5 columns, 0 to 0.5 covers columns 0 to 2 and 0.5 to 1 covers 3 to 4.
    if (pX <= 1 && pY <= 1 && pWidth <= 1 && pHeight <= 1)
        Area = QRect(QPoint(static_cast<int>(std::lround(pX * pArea.width())),
                            static_cast<int>(std::lround(pY * pArea.height()))),
                     QPoint(static_cast<int>(std::lround((pX + pWidth) * pArea.width())) - 1,
                            static_cast<int>(std::lround((pY + pHeight) * pArea.height())) - 1));
    else
        Area = QRect(static_cast<int>(std::lround(pX)), static_cast<int>(std::lround(pY)),
                     static_cast<int>(std::lround(pWidth)), static_cast<int>(std::lround(pHeight)));
    // A rectangle wholly outside the area becomes an empty one, not an error.
    return Area & QRect(QPoint(0, 0), pArea);
}

bool ReadGeometry(const QXmlStreamAttributes& pAttributes, QSize pArea, QRect* pRect, QString* pError)
{
    double Values[4] = {};
    const QString Names[4] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("cx"),
                              QStringLiteral("cy")};
    for (int Index = 0; Index < 4; ++Index)
    {
        bool IsNumber = false;
        // The finite check is needed beside the range, since NaN passes both comparisons. A
        // missing attribute fails as no number.
        Values[Index] = pAttributes.value(Names[Index]).toDouble(&IsNumber);
        // Far beyond any screen, so that the pixels' rounding cannot overflow.
        if (!IsNumber || !std::isfinite(Values[Index]) || Values[Index] < 0 || Values[Index] > 1e6)
            return Fail(pError, QStringLiteral("the geometry's %1 is not a size").arg(Names[Index]));
    }
    *pRect = Place(Values[0], Values[1], Values[2], Values[3], pArea);
    return true;
}
} // namespace

int PatchColor::To8Bit(int pValue, int pBits)
{
    const int Maximum = (1 << pBits) - 1;
    // Adding Maximum before dividing by twice Maximum rounds to nearest in whole numbers: 512 at
    // 10 bits gives (261120 + 1023) / 2046 = 128. pBits must be at least 1, or the divisor would
    // be zero.
    return static_cast<int>((static_cast<qint64>(pValue) * 255 * 2 + Maximum) / (2 * Maximum));
}

namespace ResolveMessage
{
namespace
{
// Counts the start tags and each one's attributes in the bytes, before any XML reader sees them. A
// start tag runs from '<' and a name to the first '>' outside quotes, and each '=' outside quotes
// in it is one attribute. Markup that only looks like a tag (in a comment, say) counts as well,
// which can only refuse more, never less. The characters counted are ASCII, the same bytes in
// UTF-8 and in every encoding a sender might use.
bool IsSmallEnough(const QByteArray& pXml, QString* pError)
{
    int Elements = 0;
    int Attributes = 0;
    bool IsInTag = false;
    char Quote = 0;
    for (qsizetype Index = 0; Index < pXml.size(); ++Index)
    {
        const char Character = pXml.at(Index);
        if (Character == '<')
        {
            // End tags, comments, declarations and processing instructions are not counted. A '<'
            // as the last byte counts as a tag. Each '<' starts the attribute count and the quote
            // state afresh.
            const char Next = Index + 1 < pXml.size() ? pXml.at(Index + 1) : '\0';
            IsInTag = Next != '!' && Next != '?' && Next != '/';
            Quote = 0;
            Attributes = 0;
            if (IsInTag && ++Elements > MaximumElements)
                return Fail(pError,
                            QStringLiteral("the message has more than %1 elements").arg(MaximumElements));
            continue;
        }
        if (!IsInTag)
            continue;
        // Inside quotes only the same quote character matters, so a="x>y=z" stays one attribute
        // and does not end the tag.
        if (Quote != 0)
        {
            if (Character == Quote)
                Quote = 0;
        }
        else if (Character == '"' || Character == '\'')
        {
            Quote = Character;
        }
        else if (Character == '>')
        {
            IsInTag = false;
        }
        else if (Character == '=' && ++Attributes > MaximumAttributes)
        {
            return Fail(pError, QStringLiteral("an element of the message has more than %1 attributes")
                                    .arg(MaximumAttributes));
        }
    }
    return true;
}
} // namespace

bool Parse(const QByteArray& pXml, QSize pArea, Patch* pPatch, QString* pError)
{
    if (!IsSmallEnough(pXml, pError))
        return false;
    QXmlStreamReader Reader(pXml);
    Patch Result;
    bool IsCalibration = false;
    bool HasColor = false;
    // The element being read inside <rectangle>, or the single form's colour and geometry.
    PatchShape Shape{PatchColor(), QRect(QPoint(0, 0), pArea)};
    bool IsInRectangle = false;
    bool HasRectangleColor = false;
    while (!Reader.atEnd())
    {
        const QXmlStreamReader::TokenType Token = Reader.readNext();
        if (Token == QXmlStreamReader::StartElement)
        {
            const QStringView Name = Reader.name();
            const QXmlStreamAttributes Attributes = Reader.attributes();
            // Only the first element's name is required. Later elements with names not handled
            // below are passed over, while their children are still looked at.
            if (!IsCalibration)
            {
                if (Name != QLatin1String("calibration"))
                    return Fail(pError, QStringLiteral("the message is not <calibration>"));
                IsCalibration = true;
            }
            else if (Name == QLatin1String("rectangle"))
            {
                IsInRectangle = true;
                HasRectangleColor = false;
                // A fresh shape keeps the previous rectangle's colour and geometry from carrying
                // over; without a geometry element it covers the whole area.
                Shape = PatchShape{PatchColor(), QRect(QPoint(0, 0), pArea)};
            }
            else if (Name == QLatin1String("color"))
            {
                if (!ReadColor(Attributes, &Shape.Color, pError))
                    return false;
                (IsInRectangle ? HasRectangleColor : HasColor) = true;
            }
            else if (Name == QLatin1String("background"))
            {
                // There is one background for the patch, wherever its element stands; the last one
                // read wins.
                if (!ReadColor(Attributes, &Result.Background, pError))
                    return false;
            }
            else if (Name == QLatin1String("geometry"))
            {
                if (!ReadGeometry(Attributes, pArea, &Shape.Area, pError))
                    return false;
            }
        }
        else if (Token == QXmlStreamReader::EndElement && Reader.name() == QLatin1String("rectangle"))
        {
            // Colour is required for each rectangle, since the default black would otherwise be
            // shown as if it had been sent.
            if (!HasRectangleColor)
                return Fail(pError, QStringLiteral("a rectangle has no colour"));
            Result.Shapes.append(Shape);
            IsInRectangle = false;
        }
    }
    // An error also ends the loop above, so it has to be told apart here from a message read to
    // its end.
    if (Reader.hasError())
    {
        QString Reason = Reader.errorString();
        if (Reason.endsWith(QLatin1Char('.')))
            Reason.chop(1);
        return Fail(pError, QStringLiteral("broken XML: %1").arg(Reason));
    }
    if (!IsCalibration)
        return Fail(pError, QStringLiteral("the message is empty"));
    // Without rectangles, the colour and geometry read become the only shape. A background alone
    // is refused, unlike in the web protocol.
    if (HasColor)
        Result.Shapes.prepend(Shape);
    else if (Result.Shapes.isEmpty())
        return Fail(pError, QStringLiteral("the message has no colour"));
    *pPatch = Result;
    return true;
}
} // namespace ResolveMessage

namespace WebPattern
{
namespace
{
int HexDigit(char pCharacter)
{
    if (pCharacter >= '0' && pCharacter <= '9')
        return pCharacter - '0';
    if (pCharacter >= 'a' && pCharacter <= 'f')
        return pCharacter - 'a' + 10;
    if (pCharacter >= 'A' && pCharacter <= 'F')
        return pCharacter - 'A' + 10;
    return -1;
}

// Exactly '#' and six hexadecimal digits. Digit by digit, since a number reader would take a sign
// or a space inside a pair ("#-f-f-f") and turn a broken answer into some colour.
bool ReadHex(const QByteArray& pText, PatchColor* pColor)
{
    // The length check comes first, as the digits below are read at fixed positions up to 6.
    // "#FF8000" gives 15 * 16 + 15 = 255, then 128 and 0.
    if (pText.size() != 7 || pText.at(0) != '#')
        return false;
    int Components[3] = {};
    for (int Index = 0; Index < 3; ++Index)
    {
        const int High = HexDigit(pText.at(1 + 2 * Index));
        const int Low = HexDigit(pText.at(2 + 2 * Index));
        if (High < 0 || Low < 0)
            return false;
        Components[Index] = High * 16 + Low;
    }
    *pColor = PatchColor{Components[0], Components[1], Components[2], 8};
    return true;
}
} // namespace

bool Parse(const QByteArray& pAnswer, QSize pArea, Patch* pPatch, QString* pError)
{
    // An empty answer still splits into one field, which ReadHex then refuses.
    const QList<QByteArray> Fields = pAnswer.trimmed().split('|');
    Patch Result;
    if (Fields.size() == 1)
    {
        // A single colour fills the background and leaves Shapes empty, so a patch without shapes
        // is valid here.
        if (!ReadHex(Fields.at(0), &Result.Background))
            return Fail(pError, QStringLiteral("the answer is not #RRGGBB"));
        *pPatch = Result;
        return true;
    }
    if (Fields.size() != 6)
        return Fail(pError, QStringLiteral("the answer has %1 fields, not 1 or 6").arg(Fields.size()));
    PatchShape Shape;
    if (!ReadHex(Fields.at(0), &Shape.Color) || !ReadHex(Fields.at(1), &Result.Background))
        return Fail(pError, QStringLiteral("a colour of the answer is not #RRGGBB"));
    double Values[4] = {};
    for (int Index = 0; Index < 4; ++Index)
    {
        bool IsNumber = false;
        Values[Index] = Fields.at(2 + Index).toDouble(&IsNumber);
        // The limit of 1 also makes Place take the values as fractions. On 1920x1080,
        // 0.25|0.25|0.5|0.5 becomes columns 480 to 1439 and rows 270 to 809.
        if (!IsNumber || !std::isfinite(Values[Index]) || Values[Index] < 0 || Values[Index] > 1)
            return Fail(pError, QStringLiteral("the answer's geometry is not fractions of the area"));
    }
    Shape.Area = Place(Values[0], Values[1], Values[2], Values[3], pArea);
    Result.Shapes.append(Shape);
    *pPatch = Result;
    return true;
}

QByteArray RequestPath(const QByteArray& pCurrent)
{
    // "#FF0000" becomes "/ajax/messages?%23FF0000"; the '|' between fields is encoded as well, as
    // %7C.
    return QByteArrayLiteral("/ajax/messages?") + QUrl::toPercentEncoding(QString::fromUtf8(pCurrent));
}
} // namespace WebPattern
