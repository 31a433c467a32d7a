#pragma once

#include "pictures/TestPicture.h"

// The line grid test: one-pixel lines at a fixed spacing, horizontal, vertical, slanting at 45
// degrees either way, or crossed.
class GridTestPicture : public TestPicture
{
  public:
    GridTestPicture(int width, int height, QColor background);

    void SetColor(QColor color);
    // 0 horizontal, 1 vertical, 2 right slanting, 3 left slanting, 4 grid, 5 slanting grid; any
    // other value is kept and paints nothing.
    void SetGridMode(int mode);
    // A spacing of 0 or less falls back to 10.
    void SetLineSpace(int space);

    QColor GetColor() const { return Color; }
    int GetGridMode() const { return GridMode; }
    int GetLineSpace() const { return LineSpace; }

    // Step between neighbouring diagonals along either axis, for a perpendicular spacing of
    // pSpace pixels.
    static int SlantingStep(int pSpace);
    // Side of the square the diagonals cover: the smallest multiple of pStep that is at least the
    // longer side of the pAreaWidth x pAreaHeight test area.
    static int SlantingSquareSide(int pAreaWidth, int pAreaHeight, int pStep);

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;
    bool RepaintTenBit() override;

    void DrawHorizontalLines(QPainter& pPainter) const;
    void DrawVerticalLines(QPainter& pPainter) const;
    void DrawRightSlantingLines(QPainter& pPainter) const;
    void DrawLeftSlantingLines(QPainter& pPainter) const;
    void DrawGridLines(QPainter& pPainter) const;
    void DrawSlantingGrid(QPainter& pPainter) const;

  private:
    // The fast forms of modes 0, 1 and 4, and of modes 2, 3 and 5.
    // Writes the pattern's rows in the cache's own format; false when only the painter can draw it.
    bool WriteRows();
    void WriteStraightLines(QRgb pBackground, QRgb pLine);
    void WriteSlantingLines(QRgb pBackground, QRgb pLine);

    QColor Color;
    int GridMode;
    // The control sets the spacing before the first render; 10 keeps an unset picture drawable.
    int LineSpace = 10;
};
