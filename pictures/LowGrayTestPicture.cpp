/*
 * Draws a ramp of vertical bands whose level equals their index, so the darkest steps stand side
 * by side. BandStart fixes the edges for both the painter route in DrawReference and the row route
 * in RepaintTenBit. Repaint prefers the rows, which can hold 10-bit codes, and otherwise leaves
 * the work to the base class.
 */
#include "pictures/LowGrayTestPicture.h"

#include "config/SettingsCatalogue.h"
#include "pictures/CanvasRows.h"
#include "pictures/TenBitLevels.h"

#include <QPainter>

LowGrayTestPicture::LowGrayTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background), Channel(PanelDefaults::Channel), Steps(PanelDefaults::Steps)
{
}

void LowGrayTestPicture::SetChannel(int pChannel)
{
    // An unknown channel becomes the default instead of the nearest valid one, since channel
    // numbers have no order to clamp along.
    Channel = pChannel < 0 || pChannel > SettingRanges::ChannelMax ? PanelDefaults::Channel : pChannel;
}

void LowGrayTestPicture::SetSteps(int pSteps)
{
    Steps =
        pSteps < SettingRanges::StepsMin || pSteps > SettingRanges::StepsMax ? PanelDefaults::Steps : pSteps;
}

qint64 LowGrayTestPicture::BandStart(int pBand, int pSteps, int pWidth)
{
    // Multiplying before dividing spreads the remainder over the bands: 100 columns in 16 steps
    // start at 0, 6, 12, 18, 25. One band's end is the next one's start, so there are no gaps, and
    // band pSteps lands exactly on pWidth. The 64-bit product cannot overflow.
    return qint64(pBand) * pWidth / pSteps;
}

QColor LowGrayTestPicture::BandColor(int pBand) const
{
    switch (Channel)
    {
    case 0:
        return QColor(pBand, 0, 0);
    case 1:
        return QColor(0, pBand, 0);
    case 2:
        return QColor(0, 0, pBand);
    default:
        return QColor(pBand, pBand, pBand);
    }
}

void LowGrayTestPicture::DrawReference(QPainter& pPainter) const
{
    for (int Band = 0; Band < Steps; ++Band)
    {
        const qint64 Start = BandStart(Band, Steps, TestAreaWidth);
        const qint64 End = BandStart(Band + 1, Steps, TestAreaWidth);
        // With more bands than columns some are empty: for 256 steps in 100 columns, bands 0 and 1
        // both run from 0 to 0, and band 2 takes the first column.
        if (End > Start)
            pPainter.fillRect(QRect(static_cast<int>(OriginX + Start), OriginY, static_cast<int>(End - Start),
                                    TestAreaHeight),
                              BandColor(Band));
    }
}

void LowGrayTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

void LowGrayTestPicture::Repaint()
{
    if (!RepaintTenBit())
        TestPicture::Repaint();
}

// Writes the rows in the cache's own format: band k at 8-bit level k, or at 10 at code k.
bool LowGrayTestPicture::RepaintTenBit()
{
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor}))
        return false;
    const bool IsTenBit = Pixmap->format() == QImage::Format_RGB30;
    const QRgb Background = CanvasRows::InFormatOf(*Pixmap, CanvasRows::FillPixel(BackgroundColor));
    std::vector<QRgb> AreaRow = CanvasRows::Row(*Pixmap, Background);
    for (int Band = 0; Band < Steps; ++Band)
    {
        // The index goes in unscaled as a 10-bit code, so band 4 here is about as bright as band 1
        // at 8 bits. The channel choice mirrors BandColor.
        const QRgb Level = IsTenBit ? TenBitLevels::Pixel(Channel == 0 || Channel == 3 ? Band : 0,
                                                          Channel == 1 || Channel == 3 ? Band : 0,
                                                          Channel == 2 || Channel == 3 ? Band : 0)
                                    : CanvasRows::PaintPixel(BandColor(Band));
        // The end is inclusive, one column before the next band's start; an empty band therefore
        // ends one below its own start.
        CanvasRows::SetSpan(AreaRow, OriginX + BandStart(Band, Steps, TestAreaWidth),
                            OriginX + BandStart(Band + 1, Steps, TestAreaWidth) - 1, Level);
    }
    CanvasRows::WriteArea(*Pixmap, Background, AreaRow, OriginY, qint64(OriginY) + TestAreaHeight - 1);
    return true;
}
