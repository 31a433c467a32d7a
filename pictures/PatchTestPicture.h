#pragma once

#include "pictures/TestPicture.h"

#include <QList>
#include <QRect>
#include <QString>

// The measurement patch: the test area in the background colour with rectangles over it in
// order, as a colour measurement program asks for them. Positions are in pixels of the test
// area; what lies outside the area is cut off.
class PatchTestPicture : public TestPicture
{
  public:
    struct Shape
    {
        QRect Area;
        QColor Color;
    };

    PatchTestPicture(int width, int height, QColor background);

    // Also forgets the 10-bit levels: the colours are shown widened from 8 bits.
    void SetPatch(QColor pBackground, const QList<Shape>& pShapes);
    // The background and the shapes' colours at 10 bits, as Format_RGB30 pixels
    // (TenBitLevels::Pixel), one for each shape of the patch set last; shown when the picture is
    // painted at 10 bits. A list of another length is ignored.
    void SetTenBitColors(quint32 pBackground, const QList<quint32>& pShapes);
    // Before a session's first patch: a black area with pText, one small line in its top-left
    // corner, so that a dark wall says why it is dark. The next patch takes its place.
    void SetWaiting(const QString& pText);
    const QString& GetWaitingText() const { return WaitingText; }
    QColor GetPatchBackground() const { return PatchBackground; }
    const QList<Shape>& GetShapes() const { return Shapes; }

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    bool RepaintTenBit() override;

  private:
    QString WaitingText;
    QColor PatchBackground;
    QList<Shape> Shapes;
    bool IsTenBit = false;
    quint32 TenBitBackground = 0;
    QList<quint32> TenBitShapes;
};
