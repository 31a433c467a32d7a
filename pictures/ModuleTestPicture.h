#pragma once

#include "pictures/ModuleLayout.h"
#include "pictures/TestPicture.h"

class QFontMetricsF;

// The module test: the test area in one colour, framed by white lines into module-sized
// rectangles, each labelled "column-row" so the operator can tell which module sits where.
// The wall layout adds what an installer checks the wiring with: numbers along the data path,
// each port's run in a colour of its own with its port named, the path itself with arrowheads,
// and a mark in each module's top corners that shows a rotated or mirrored module. With all of
// that off, the picture is the plain module test.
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
    // 0 labels "column-row", 1 numbers along the data path; anything else falls back to 0.
    void SetNumberingMode(int pMode);
    void SetColumnOrder(bool pIsOn);
    void SetSerpentine(bool pIsOn);
    // 0 turns ports off; a count outside 0..MaxModulesPerPort falls back to 0.
    void SetModulesPerPort(int pCount);
    void SetPathDisplay(bool pIsOn);
    void SetOrientationMark(bool pIsOn);

    QColor GetColor() const { return Color; }
    int GetModuleWidth() const { return ModuleWidth; }
    int GetModuleHeight() const { return ModuleHeight; }
    bool GetNumberDisplay() const { return IsNumberDisplay; }
    bool GetHorizontalAscent() const { return IsHorizontalAscent; }
    bool GetVerticalAscent() const { return IsVerticalAscent; }
    int GetNumberingMode() const { return NumberingMode; }
    bool GetColumnOrder() const { return IsColumnOrder; }
    bool GetSerpentine() const { return IsSerpentine; }
    int GetModulesPerPort() const { return ModulesPerPort; }
    bool GetPathDisplay() const { return IsPathDisplay; }
    bool GetOrientationMark() const { return IsOrientationMark; }

    static constexpr int MaxModulesPerPort = 65535;
    // The colours the wall layout draws with, besides the ports' own (ModuleLayout::PortColor).
    static QColor PathColor() { return QColor(0, 0, 0); }
    static QColor TriangleColor() { return QColor(255, 255, 0); }
    static QColor DotColor() { return QColor(0, 0, 0); }
    // The one-pixel outline of the orientation mark on a module of pModuleColor: white on dark
    // modules (luma 0.299 R + 0.587 G + 0.114 B under 128), black on light ones, so that the
    // black dot shows on a black module and the yellow triangle on a light one.
    static QColor MarkOutlineColor(const QColor& pModuleColor);

    // The whole modules of the test area along the data path, as now set.
    ModuleLayout Layout() const;
    // What the cross-hair adds for the module under it: " M 11-9", " #143" or either with
    // " P3"; empty off the whole modules and whenever the wall layout is off.
    QString ModuleReadout(int pX, int pY) const;

    // Whether a module of pModuleWidth x pModuleHeight pixels is large enough for its label,
    // judged by the sample text "8-8" in the measuring font.
    static bool IsLabelFitting(int pModuleWidth, int pModuleHeight);

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;
    QString PointerLabel() const override;
    bool IsPointerLabelBoxed() const override { return IsWallLayout(); }

  private:
    // Anything of the wall layout on; otherwise the picture is drawn exactly as before it existed.
    bool IsWallLayout() const;
    // The number of the module at pColumn, pRow (from the top-left) with place pIndex on the
    // path: "column-row" or its place from 1.
    QString ModuleNumber(const ModuleLayout& pLayout, int pColumn, int pRow, int pIndex) const;
    // The wall layout's label of that module as it fits the module: the number with " P" and the
    // port, the number alone where that does not fit, or none, so that a label is never cut
    // down to another number.
    QString FittingLabel(const ModuleLayout& pLayout, int pColumn, int pRow, int pIndex,
                         const QFontMetricsF& pMetrics, const QRectF& pModule) const;
    // Sizes of the orientation mark's triangle and of the arrowheads; below 2 they are not drawn.
    int MarkSize() const;
    // The colour of the module at pColumn, pRow: its port's with ports on, the fill otherwise.
    QColor ModuleColor(const ModuleLayout& pLayout, int pColumn, int pRow) const;
    // The parts of the orientation mark, in the order they are drawn.
    enum class MarkPart
    {
        Outline,
        Triangle,
        Dot
    };
    // Calls pFill(rectangle, part) for the mark of the module whose top-left corner is pCorner:
    // first the outline, one pixel around the triangle and the dot (their rows each widened by a
    // pixel on every side), then the rows of the triangle, then the dot.
    template <typename Filler> void ForEachMarkRect(QPoint pCorner, const Filler& pFill) const;
    int ArrowSize() const;
    QPoint Centre(int pColumn, int pRow) const;
    // One pixel span of the arrowhead at place pIndex, which points to the next module on the
    // path: pSpan from 0 to ArrowSize() - 1. False when the step there is not straight.
    bool ArrowSpan(const ModuleLayout& pLayout, int pIndex, int pSpan, QRect* pRect) const;
    void RepaintWallLayout();

    QColor Color;
    int ModuleWidth;
    int ModuleHeight;
    bool IsNumberDisplay;
    bool IsHorizontalAscent;
    bool IsVerticalAscent;
    int NumberingMode = 0;
    bool IsColumnOrder = false;
    bool IsSerpentine = false;
    int ModulesPerPort = 0;
    bool IsPathDisplay = false;
    bool IsOrientationMark = false;
};

// Shared by the reference drawing and the row-by-row one, which live in two files.
template <typename Filler>
inline void ModuleTestPicture::ForEachMarkRect(QPoint pCorner, const Filler& pFill) const
{
    const int Mark = MarkSize();
    const int Dot = (Mark + 1) / 2;
    const int x = pCorner.x();
    const int y = pCorner.y();
    const QRect DotRect(x + ModuleWidth - 1 - Dot, y + 2, Dot, Dot);
    // The outline fills the pixel of clearance between the mark and the module's lines.
    for (int Line = 0; Line < Mark; ++Line)
        pFill(QRect(x + 1, y + 1 + Line, Mark - Line + 2, 3), MarkPart::Outline);
    pFill(DotRect.adjusted(-1, -1, 1, 1), MarkPart::Outline);
    for (int Line = 0; Line < Mark; ++Line)
        pFill(QRect(x + 2, y + 2 + Line, Mark - Line, 1), MarkPart::Triangle);
    pFill(DotRect, MarkPart::Dot);
}
