#pragma once

#include "pictures/TestPicture.h"

#include <QList>
#include <QRect>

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

    void SetPatch(QColor pBackground, const QList<Shape>& pShapes);
    QColor GetPatchBackground() const { return PatchBackground; }
    const QList<Shape>& GetShapes() const { return Shapes; }

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;

  private:
    QColor PatchBackground;
    QList<Shape> Shapes;
};
