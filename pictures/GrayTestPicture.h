#pragma once

#include "pictures/TestPicture.h"

// The solid-colour test: the whole test area in one colour, to check every LED at one colour
// and brightness.
class GrayTestPicture : public TestPicture
{
  public:
    GrayTestPicture(int width, int height, QColor background);

    // Also forgets the 10-bit levels: the colour is shown widened from 8 bits.
    void SetColor(QColor color);
    QColor GetColor() const { return Color; }
    // The colour at 10 bits (0 to 1023 each), shown instead of the 8-bit one when the picture is
    // painted at 10 bits; a level outside that range forgets them.
    void SetTenBitLevels(int pRed, int pGreen, int pBlue);
    bool HasTenBitLevels() const { return TenBitColor != 0; }

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;
    bool RepaintTenBit() override;

  private:
    QColor Color;
    // A Format_RGB30 pixel, whose top bits are set; 0 when there are no 10-bit levels.
    quint32 TenBitColor = 0;
};
