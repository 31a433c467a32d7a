#pragma once

#include "pictures/TestPicture.h"

#include <QPoint>
#include <QRect>
#include <QVector>

class QFont;

// Border and size: a white one-pixel frame on the test area's outermost pixels, both diagonals
// from corner to corner, and the area's size and origin written in the middle, so that a wrong
// capture size or offset shows at a glance.
class BorderTestPicture : public TestPicture
{
  public:
    BorderTestPicture(int width, int height, QColor background);

    // For example "1920 x 1080 at 0,0".
    QString Label() const;
    // The pixels of the diagonal from the area's top-left to its bottom-right corner, relative to
    // the area: one pixel for every column or row along the longer side, the other coordinate
    // rounded to the nearest pixel, halves up. The other diagonal is its mirror image.
    static QVector<QPoint> Diagonal(int pWidth, int pHeight);
    // The black rectangle the label is written in: the box drawText lays the label out in, grown
    // by LabelMargin on every side, within the frame. The diagonals stop at it, so that they do
    // not strike the label through. Empty when the label is left out.
    QRect LabelBox() const;

    static constexpr int LabelMargin = 4;

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;

  private:
    // The label, in the middle of the area; left out where it does not fit.
    void DrawLabel(QPainter& pPainter) const;
    // The label's font; false when the label does not fit even at the smallest size.
    bool LabelFont(QFont* pFont) const;
};
