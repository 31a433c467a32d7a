#pragma once

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QSize>

class QFont;
class QPainter;
class QPoint;

// Writes the module labels "column-row" centred in their rectangles, pixel for pixel as
// QPainter::drawText(rect, Qt::AlignCenter, label) writes them, only faster. Laying out thousands
// of labels one at a time is most of what a module picture costs, yet they are made of eleven
// characters: the painter's font shapes those once, and the labels are drawn as runs of those
// glyphs at the places the text layout would give them. A label that does not fit its rectangle
// (the painter clips it), or a font that would shape the characters differently in context
// (kerning, ligatures, glyphs from a fallback font), is left to drawText itself.
class LabelPrinter
{
  public:
    // Labels go through pPainter, with its font and pen, into rectangles of pCell pixels.
    LabelPrinter(QPainter& pPainter, QSize pCell);
    ~LabelPrinter();
    LabelPrinter(const LabelPrinter&) = delete;
    LabelPrinter& operator=(const LabelPrinter&) = delete;

    // The label "pColumnNumber-pRowNumber" (both at least 0) in the rectangle at pTopLeft.
    // Labels appear in the order they are printed; some may wait for the next Flush.
    void Print(const QPoint& pTopLeft, int pColumnNumber, int pRowNumber);
    // Draws the labels still waiting.
    void Flush();

  private:
    // How the painter's font lays out the label characters "0" to "9" and "-".
    struct Shaping
    {
        bool IsValid = false;
        QRawFont Font;
        quint32 Glyphs[11] = {};
        qreal Advances[11] = {};
        qreal Ascent = 0;
        // Ascent plus descent: the height drawText centres.
        qreal Height = 0;
    };
    static Shaping Shape(const QFont& pFont);
    // The shaping of the painter's font, kept for as long as the font stays the same.
    static Shaping ShapingFor(const QFont& pFont, int pDpi);

    QPainter& Painter;
    QSize Cell;
    Shaping Shaped;
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
};
