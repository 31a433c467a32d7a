#pragma once

#include "pictures/TestPicture.h"

// The checkerboard: square cells from the test area's top-left corner, white where column plus
// row is even and black elsewhere, cut off at the area's edges.
class CheckerTestPicture : public TestPicture
{
  public:
    CheckerTestPicture(int width, int height, QColor background);

    // A size outside 1 to 4096 falls back to 16.
    void SetCellSize(int pCellSize);
    int GetCellSize() const { return CellSize; }

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;
    bool RepaintTenBit() override;

  private:
    int CellSize;
};
