#pragma once

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QSize>
#include <QString>

class QFont;
class QPainter;
class QPoint;

// Writes the module labels "column-row" centred in their rectangles, pixel for pixel as
// QPainter::drawText(rect, Qt::AlignCenter, label) writes them, only faster. Laying out thousands
// of labels one at a time is most of what a module picture costs, yet they are made of a dozen
// characters or so: the painter's font shapes those once, and the labels are drawn as runs of those
// glyphs at the places the text layout would give them. A label that does not fit its rectangle
// (the painter clips it), or a font that would shape the characters differently in context
// (kerning, ligatures, glyphs from a fallback font), is left to drawText itself.
class LabelPrinter
{
  public:
    // Labels go through pPainter, with its font and pen, into rectangles of pCell pixels.
    LabelPrinter(QPainter& pPainter, QSize pCell);
    // The same for labels made of pCharacters (ASCII, at most MaxCharacters of them) instead of
    // the digits and the hyphen.
    LabelPrinter(QPainter& pPainter, QSize pCell, const QString& pCharacters);
    ~LabelPrinter();
    LabelPrinter(const LabelPrinter&) = delete;
    LabelPrinter& operator=(const LabelPrinter&) = delete;

    // The label "pColumnNumber-pRowNumber" (both at least 0) in the rectangle at pTopLeft.
    // Labels appear in the order they are printed; some may wait for the next Flush.
    void Print(const QPoint& pTopLeft, int pColumnNumber, int pRowNumber);
    // The label pText of pLength characters, all of them from the printer's characters.
    void PrintText(const QPoint& pTopLeft, const char* pText, int pLength);
    // Draws the labels still waiting.
    void Flush();
    // Whether drawText lays out the label pText of pLength characters within its rectangle, so
    // that nothing of it is clipped: the box it centres, as wide as the text's advance and as
    // high as the font's ascent and descent, lies inside the rectangle.
    bool IsFitting(const char* pText, int pLength) const;

    static constexpr int MaxCharacters = 16;

  private:
    // How the painter's font lays out the label characters, "0" to "9" and "-" unless told others.
    struct Shaping
    {
        bool IsValid = false;
        QRawFont Font;
        // Index of each ASCII character in the printer's characters, or -1.
        qint8 Index[128] = {};
        quint32 Glyphs[MaxCharacters] = {};
        qreal Advances[MaxCharacters] = {};
        qreal Ascent = 0;
        // Ascent plus descent: the height drawText centres.
        qreal Height = 0;
    };
    static Shaping Shape(const QFont& pFont, const QString& pCharacters);
    // The shaping of the painter's font, kept for as long as the font and the characters stay the
    // same.
    static Shaping ShapingFor(const QFont& pFont, int pDpi, const QString& pCharacters);
    // The advance of pText when every character is one the shaping knows; false otherwise.
    bool Advance(const char* pText, int pLength, qreal* pWidth) const;

    QPainter& Painter;
    QSize Cell;
    Shaping Shaped;
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
};
