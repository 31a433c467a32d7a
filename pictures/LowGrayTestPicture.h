#pragma once

#include "pictures/TestPicture.h"

// Low-gray steps: vertical bands across the test area, band k at level k on one channel or on all
// three, for the lowest levels where walls fail first. No text: it would spoil the dark bands. At
// 10 bits band k has the 10-bit code k, four times finer than the 8-bit steps.
class LowGrayTestPicture : public TestPicture
{
  public:
    LowGrayTestPicture(int width, int height, QColor background);

    // 0 red, 1 green, 2 blue, 3 all three; anything else falls back to 3.
    void SetChannel(int pChannel);
    // 2 to 256 bands; anything else falls back to 16.
    void SetSteps(int pSteps);
    int GetChannel() const { return Channel; }
    int GetSteps() const { return Steps; }

    // The first column of band pBand (0 to pSteps) from the area's left edge in an area pWidth
    // columns wide. With more bands than columns some bands have no column.
    static qint64 BandStart(int pBand, int pSteps, int pWidth);
    QColor BandColor(int pBand) const;

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;
    bool RepaintTenBit() override;

  private:
    int Channel;
    int Steps;
};
