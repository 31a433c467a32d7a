#pragma once

#include "pictures/TestPicture.h"

#include <QRegion>
#include <QVector>

// The moving line: a line of a few pixels that steps across the test area by a fixed number of
// pixels per frame and wraps around, for scan and refresh faults, the data direction and dropped
// frames. Where the line is depends on the frame number alone, so any frame can be drawn on its
// own (a video export does that) and a late frame catches up instead of lagging behind.
class MovingLineTestPicture : public TestPicture
{
  public:
    MovingLineTestPicture(int width, int height, QColor background);

    // 0 a horizontal line moving down, 1 a vertical line moving right; anything else is 0.
    void SetDirection(int pDirection);
    // Outside 1 to 4096 the width falls back to 1 and the speed to 1 pixel per frame.
    void SetLineWidth(int pLineWidth);
    void SetSpeed(int pSpeed);
    void SetColor(QColor pColor);
    // The frame shown; negative frames count as 0.
    void SetFrame(qint64 pFrame);

    int GetDirection() const { return Direction; }
    int GetLineWidth() const { return LineWidth; }
    int GetSpeed() const { return Speed; }
    QColor GetColor() const { return Color; }
    qint64 GetFrame() const { return Frame; }

    // How far the line's first row or column lies from the area's top or left edge at frame
    // pFrame, for an area pExtent rows or columns across: pFrame * pSpeed modulo pExtent.
    static qint64 LineOffset(qint64 pFrame, int pSpeed, int pExtent);
    // The rectangles the line covers at pFrame, in picture coordinates: one, or two while it
    // wraps from the far edge back to the near one. Empty for an empty area.
    QVector<QRect> LineRects(qint64 pFrame) const;
    // What changes between the frames pFrom and pTo: the pixels the line leaves or reaches.
    QRegion ChangedRegion(qint64 pFrom, qint64 pTo) const;
    // Turns a device that shows frame pFrom into one that shows pTo, touching only the changed
    // region, and makes pTo the picture's frame.
    QRegion PaintStep(QPainter& pPainter, qint64 pFrom, qint64 pTo);
    // Moves the cached picture on to frame pFrame in place and returns what changed, for the
    // display window to copy and repaint; without cached pixels only the frame number changes.
    QRegion AdvanceTo(qint64 pFrame);

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;

  private:
    int Extent() const;
    // The pixels the line leaves (pLeft) and reaches (pReached) between the frames pFrom and pTo,
    // which become the picture's frame; returns both together.
    QRegion Step(qint64 pFrom, qint64 pTo, QRegion* pLeft, QRegion* pReached);

    QColor Color;
    int Direction;
    int LineWidth;
    int Speed;
    qint64 Frame = 0;
};
