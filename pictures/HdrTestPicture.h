#pragma once

#include "pictures/TestPicture.h"

#include <QRect>

// HDR steps: a white window in the middle of the test area over black (the signal's black, so 64
// at narrow range), at the 10-bit code that
// makes the wall show a chosen luminance (HdrSignal). A window rather than the whole area, since
// many walls limit the power of a full white field and then no longer show the step's level.
// At 10 bits a colour the window holds the code itself; at 8 bits the code rounded to 8 bits.
class HdrTestPicture : public TestPicture
{
  public:
    HdrTestPicture(int width, int height, QColor background);

    // The 10-bit code of all three channels in the window, 0 to 1023.
    void SetCode(int pCode);
    int GetCode() const { return Code; }
    // The window's share of the test area's surface, 1 to 100; each side is the area's side
    // times sqrt(percent / 100), rounded.
    void SetWindowPercent(int pPercent);
    // The 10-bit code of the test area around the window: 0, or 64 for a narrow-range signal,
    // where a code below 64 is blacker than black and a processor may show it as anything.
    void SetBlackCode(int pCode);
    int GetBlackCode() const { return BlackCode; }
    int GetWindowPercent() const { return WindowPercent; }
    // The window, centred: (side - window side) / 2 rounded down from the area's origin.
    QRect WindowRect() const;

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;
    bool RepaintTenBit() override;

  private:
    int Code = 0;
    int BlackCode = 0;
    int WindowPercent = 10;
};
