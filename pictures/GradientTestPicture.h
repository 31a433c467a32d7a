#pragma once

#include "pictures/TestPicture.h"

// The brightness ramp test: one-pixel columns whose level rises by one step per column from 0 to
// 255 and then starts again, so every level of the screen stands side by side. At 10 bits the
// ramp has 1024 levels: column x of the area has level x mod 1024.
class GradientTestPicture : public TestPicture
{
  public:
    GradientTestPicture(int width, int height, QColor background);

    // 0 red, 1 green, 2 blue, 3 white, 4 red/green ramps, 5 red/green/blue ramps. The value 6 is
    // ignored; any other value is kept and paints nothing.
    void SetGradientColor(int mode);
    int GetGradientColor() const { return GradientColor; }

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;
    bool RepaintTenBit() override;

  private:
    // The colour of column pColumn of the area, counted from its left edge, in mode pMode (0..5).
    static QRgb ColumnPixel(int pMode, int pColumn);
    // The same at 10 bits, as a pixel of a Format_RGB30 image.
    static quint32 TenBitColumnPixel(int pMode, int pColumn);
    // Fills the cache with the ramp, written row by row, at either bit depth.
    void PaintRamp(QRgb pBackground, QRgb (*pColumnPixel)(int, int));

    int GradientColor;
};
