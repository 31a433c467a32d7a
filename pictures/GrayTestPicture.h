#pragma once

#include "pictures/TestPicture.h"

// The solid-colour test: the whole test area in one colour, to check every LED at one colour
// and brightness.
class GrayTestPicture : public TestPicture
{
  public:
    GrayTestPicture(int width, int height, QColor background);

    void SetColor(QColor color);
    QColor GetColor() const { return Color; }

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;

  private:
    QColor Color;
};
