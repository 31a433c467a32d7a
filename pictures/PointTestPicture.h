#pragma once

#include "pictures/TestPicture.h"

// The single-pixel test: a white lattice over the test area in which one pixel of every 2 x 2
// block stays dark, so a dead or stuck LED shows at once.
class PointTestPicture : public TestPicture
{
  public:
    PointTestPicture(int width, int height, QColor background);

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;
};
