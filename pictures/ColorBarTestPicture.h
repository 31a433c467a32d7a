#pragma once

#include "pictures/TestPicture.h"

// Colour bars: eight vertical bars across the test area, white, yellow, cyan, green, magenta,
// red, blue and black, each lit component at the chosen level.
class ColorBarTestPicture : public TestPicture
{
  public:
    ColorBarTestPicture(int width, int height, QColor background);

    // 100 or 75 per cent; anything else falls back to 100.
    void SetLevel(int pLevel);
    int GetLevel() const { return Level; }

    // The first column of bar pBar (0 to 8) counted from the area's left edge, in an area
    // pWidth columns wide; bar k ends where bar k + 1 begins.
    static qint64 BarStart(int pBar, int pWidth);
    // The colour of bar pBar at pLevel per cent.
    static QColor BarColor(int pBar, int pLevel);

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;
    bool RepaintTenBit() override;

  private:
    int Level;
};
