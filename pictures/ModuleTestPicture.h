#pragma once

#include "pictures/TestPicture.h"

// The module test: the test area in one colour, framed by white lines into module-sized
// rectangles, each labelled "column-row" so the operator can tell which module sits where.
class ModuleTestPicture : public TestPicture
{
  public:
    ModuleTestPicture(int width, int height, QColor background);

    void SetColor(QColor color);
    // A width outside 1..screen width falls back to 40.
    void SetModuleWidth(int width);
    // A height outside 1..screen height falls back to 30.
    void SetModuleHeight(int height);
    void SetNumberDisplay(bool on);
    void SetHorizontalAscent(bool on);
    void SetVerticalAscent(bool on);

    QColor GetColor() const { return Color; }
    int GetModuleWidth() const { return ModuleWidth; }
    int GetModuleHeight() const { return ModuleHeight; }
    bool GetNumberDisplay() const { return IsNumberDisplay; }
    bool GetHorizontalAscent() const { return IsHorizontalAscent; }
    bool GetVerticalAscent() const { return IsVerticalAscent; }

    // Whether a module of pModuleWidth x pModuleHeight pixels is large enough for its label,
    // judged by the sample text "8-8" in the measuring font.
    static bool IsLabelFitting(int pModuleWidth, int pModuleHeight);

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;

  private:
    QColor Color;
    int ModuleWidth;
    int ModuleHeight;
    bool IsNumberDisplay;
    bool IsHorizontalAscent;
    bool IsVerticalAscent;
};
