#include "pictures/LabelPrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
const QString Digits = QStringLiteral("0123456789-");
// Glyphs drawn per run: bounds the memory of one run on the largest walls.
constexpr qsizetype RunLength = 8192;

// Positions in the text layout are multiples of 1/64 pixel; sums of them are exact in a double.
bool IsLayoutUnit(qreal pValue)
{
    const qreal Units = pValue * 64;
    return std::isfinite(Units) && Units == std::floor(Units);
}

// Writes "column-row" in decimal, as QString::arg would, and returns its length.
int Format(char* pText, int pColumnNumber, int pRowNumber)
{
    int Length = 0;
    const auto Append = [&](int pNumber) {
        // Digits of the magnitude, least significant first, then reversed into place.
        char Digits[12];
        int Count = 0;
        unsigned int Magnitude =
            pNumber < 0 ? 0u - static_cast<unsigned int>(pNumber) : static_cast<unsigned int>(pNumber);
        do
        {
            Digits[Count++] = static_cast<char>('0' + Magnitude % 10);
            Magnitude /= 10;
        } while (Magnitude != 0);
        if (pNumber < 0)
            pText[Length++] = '-';
        while (Count > 0)
            pText[Length++] = Digits[--Count];
    };
    Append(pColumnNumber);
    pText[Length++] = '-';
    Append(pRowNumber);
    return Length;
}

} // namespace

LabelPrinter::LabelPrinter(QPainter& pPainter, QSize pCell) : LabelPrinter(pPainter, pCell, Digits) {}

LabelPrinter::LabelPrinter(QPainter& pPainter, QSize pCell, const QString& pCharacters)
    : Painter(pPainter), Cell(pCell),
      Shaped(ShapingFor(pPainter.font(), pPainter.device() != nullptr ? pPainter.device()->logicalDpiY() : 0,
                        pCharacters))
{
    Glyphs.reserve(RunLength);
    Positions.reserve(RunLength);
}

LabelPrinter::~LabelPrinter()
{
    Flush();
}

LabelPrinter::Shaping LabelPrinter::ShapingFor(const QFont& pFont, int pDpi, const QString& pCharacters)
{
    // One entry per character set: a picture of column-row labels and one of port labels may
    // take turns on the screen without shaping anew each time.
    struct Entry
    {
        QString Key;
        Shaping Cached;
    };
    static Entry Entries[2];
    const QString FontKey =
        pFont.key() + QLatin1Char('@') + QString::number(pDpi) + QLatin1Char('#') + pCharacters;
    Entry& Slot = Entries[pCharacters == Digits ? 0 : 1];
    if (FontKey != Slot.Key)
    {
        Slot.Cached = Shape(pFont, pCharacters);
        Slot.Key = FontKey;
    }
    return Slot.Cached;
}

// Lays out a text holding every ordered pair of the characters, the way drawText lays out a
// label, and accepts the font only if each character is one glyph of one font whose advance
// never depends on its neighbours.
LabelPrinter::Shaping LabelPrinter::Shape(const QFont& pFont, const QString& pCharacters)
{
    Shaping Result;
    std::fill(std::begin(Result.Index), std::end(Result.Index), qint8(-1));
    if (pCharacters.isEmpty() || pCharacters.size() > MaxCharacters)
        return Result;
    for (qsizetype i = 0; i < pCharacters.size(); ++i)
    {
        const ushort Code = pCharacters.at(i).unicode();
        if (Code >= 128 || Result.Index[Code] >= 0)
            return Result;
        Result.Index[Code] = static_cast<qint8>(i);
    }
    QString Probe;
    for (QChar First : pCharacters)
        for (QChar Second : pCharacters)
            Probe += QString(First) + Second;

    QTextLayout Layout(Probe, pFont);
    Layout.setCacheEnabled(true);
    Layout.beginLayout();
    QTextLine Line = Layout.createLine();
    if (!Line.isValid())
        return Result;
    Line.setLineWidth(0x01000000);
    Line.setPosition(QPointF(0, 0));
    Layout.endLayout();

    const QList<QGlyphRun> Runs = Layout.glyphRuns();
    if (Runs.size() != 1 || Runs.front().glyphIndexes().size() != Probe.size() ||
        Runs.front().positions().size() != Probe.size())
        return Result;
    const QList<quint32> Glyphs = Runs.front().glyphIndexes();
    const QList<QPointF> Positions = Runs.front().positions();
    Result.Ascent = Line.ascent();
    Result.Height = Line.ascent() + Line.descent();
    if (!IsLayoutUnit(Result.Ascent) || !IsLayoutUnit(Result.Height) || Positions.front().x() != 0)
        return Result;

    bool IsGlyphSeen[MaxCharacters] = {};
    bool IsAdvanceSeen[MaxCharacters] = {};
    for (qsizetype i = 0; i < Probe.size(); ++i)
    {
        const int Index = Result.Index[Probe.at(i).unicode()];
        if (Positions.at(i).y() != Result.Ascent)
            return Result;
        if (IsGlyphSeen[Index] && Result.Glyphs[Index] != Glyphs.at(i))
            return Result;
        Result.Glyphs[Index] = Glyphs.at(i);
        IsGlyphSeen[Index] = true;
        if (i + 1 == Probe.size())
            break;
        const qreal Advance = Positions.at(i + 1).x() - Positions.at(i).x();
        if (!IsLayoutUnit(Advance) || (IsAdvanceSeen[Index] && Result.Advances[Index] != Advance))
            return Result;
        Result.Advances[Index] = Advance;
        IsAdvanceSeen[Index] = true;
    }
    Result.Font = Runs.front().rawFont();
    Result.IsValid = Result.Font.isValid();
    return Result;
}

void LabelPrinter::Print(const QPoint& pTopLeft, int pColumnNumber, int pRowNumber)
{
    char Text[32];
    const int Length = Format(Text, pColumnNumber, pRowNumber);
    PrintText(pTopLeft, Text, Length);
}

bool LabelPrinter::Advance(const char* pText, int pLength, qreal* pWidth) const
{
    qreal Width = 0;
    bool IsKnown = Shaped.IsValid;
    for (int i = 0; i < pLength && IsKnown; ++i)
    {
        const unsigned char Code = static_cast<unsigned char>(pText[i]);
        IsKnown = Code < 128 && Shaped.Index[Code] >= 0;
        if (IsKnown)
            Width += Shaped.Advances[Shaped.Index[Code]];
    }
    *pWidth = Width;
    return IsKnown;
}

bool LabelPrinter::IsFitting(const char* pText, int pLength) const
{
    qreal Width = 0;
    if (Advance(pText, pLength, &Width))
        return Width <= Cell.width() && Shaped.Height <= Cell.height();
    const QRectF Rect(QPointF(0, 0), QSizeF(Cell));
    return Rect.contains(QFontMetricsF(Painter.font(), Painter.device())
                             .boundingRect(Rect, Qt::AlignCenter, QString::fromLatin1(pText, pLength)));
}

void LabelPrinter::PrintText(const QPoint& pTopLeft, const char* pText, int pLength)
{
    qreal Width = 0;
    const bool IsKnown = Advance(pText, pLength, &Width);

    // drawText clips a label that overflows its rectangle; such labels are left to it.
    if (!IsKnown || Width > Cell.width() || Shaped.Height > Cell.height())
    {
        Flush();
        Painter.drawText(QRect(pTopLeft, Cell), Qt::AlignCenter, QString::fromLatin1(pText, pLength));
        return;
    }
    // The places drawText gives: the line centred in the rectangle, the glyphs on its baseline.
    qreal x = pTopLeft.x() + (Cell.width() - Width) / 2;
    const qreal y = pTopLeft.y() + (Cell.height() - Shaped.Height) / 2 + Shaped.Ascent;
    for (int i = 0; i < pLength; ++i)
    {
        const int Index = Shaped.Index[static_cast<unsigned char>(pText[i])];
        Glyphs.append(Shaped.Glyphs[Index]);
        Positions.append(QPointF(x, y));
        x += Shaped.Advances[Index];
    }
    if (Glyphs.size() >= RunLength)
        Flush();
}

void LabelPrinter::Flush()
{
    if (Glyphs.isEmpty())
        return;
    QGlyphRun Run;
    Run.setRawFont(Shaped.Font);
    Run.setGlyphIndexes(Glyphs);
    Run.setPositions(Positions);
    Painter.drawGlyphRun(QPointF(0, 0), Run);
    Glyphs.clear();
    Positions.clear();
}
