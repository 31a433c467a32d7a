/*
 * Builds reference images for the test patterns and compares captures with them. Each pattern
 * function starts from a black RGB32 image and draws through the line helpers, or straight through
 * Plot, which drops whatever falls off the image; areas may therefore reach past the screen. Later
 * strokes overwrite earlier ones, so a fill has to precede its frame lines. The comparison
 * functions return an empty string for a match and a readable mismatch otherwise. No state is kept
 * between calls.
 */
#include "tests/support/ExpectedScreens.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace
{
const QRgb White = qRgb(255, 255, 255);

// Coordinates are 64-bit so that an edge such as left + width cannot overflow; they are narrowed
// to int only once known to lie inside the image.
void Plot(QImage& pImage, qint64 x, qint64 y, QRgb pColour)
{
    if (x >= 0 && y >= 0 && x < pImage.width() && y < pImage.height())
        pImage.setPixel(int(x), int(y), pColour);
}

// A one-pixel line that includes both of its end points, as lines drawn with a cosmetic pen do.
void HorizontalLine(QImage& pImage, qint64 pLeft, qint64 pRight, qint64 y, QRgb pColour)
{
    for (qint64 x = pLeft; x <= pRight; ++x)
        Plot(pImage, x, y, pColour);
}

void VerticalLine(QImage& pImage, qint64 x, qint64 pTop, qint64 pBottom, QRgb pColour)
{
    for (qint64 y = pTop; y <= pBottom; ++y)
        Plot(pImage, x, y, pColour);
}

// The remainder in C++ takes the sign of the dividend, so this shifts it into 0 to pDivisor - 1:
// for -3 and 15, -3 becomes 12. pDivisor must be positive.
qint64 Modulo(qint64 pValue, qint64 pDivisor)
{
    return ((pValue % pDivisor) + pDivisor) % pDivisor;
}

// The slanting lines of the grid: every pixel of the square of side N at the area's corner
// that lies on a line x - y (right slanting) or x + y (left slanting) = origin + j * step.
void SlantingLines(QImage& pImage, QRect pArea, int pSpace, bool pIsRight, QRgb pColour)
{
    const qint64 Step = ExpectedScreens::SlantingStep(pSpace);
    const qint64 Longer = pArea.height() > pArea.width() ? pArea.height() : pArea.width();
    // The longer edge is rounded up to a whole number of steps. A 100x50 area with step 15 gives
    // 105, so the lines run past the area on both axes, furthest along the shorter one.
    const qint64 Side = qint64(std::ceil(double(Longer) / double(Step)) * double(Step));
    // Limiting the loops to the image saves visiting pixels that Plot would drop; the square's far
    // edge itself is included.
    const qint64 Right = std::min<qint64>(pArea.left() + Side, pImage.width() - 1);
    const qint64 Bottom = std::min<qint64>(pArea.top() + Side, pImage.height() - 1);
    for (qint64 y = pArea.top(); y <= Bottom; ++y)
        for (qint64 x = pArea.left(); x <= Right; ++x)
        {
            const qint64 Dx = x - pArea.left();
            const qint64 Dy = y - pArea.top();
            // Offsets count from the area's corner, so a line always passes through that corner.
            // With step 15, offset (2,17) gives -15 and is on a right slanting line; (3,12) gives
            // 15 and is on a left slanting one.
            if (Modulo(pIsRight ? Dx - Dy : Dx + Dy, Step) == 0)
                Plot(pImage, x, y, pColour);
        }
}

// Rows start at the top edge and stop before top + height, while each line runs through left +
// width, one pixel past the area. Height 25 with spacing 10 gives rows 0, 10 and 20. pSpace must
// be positive or the loop never ends.
void HorizontalGrid(QImage& pImage, QRect pArea, int pSpace, QRgb pColour)
{
    for (qint64 y = pArea.top(); y < qint64(pArea.top()) + pArea.height(); y += pSpace)
        HorizontalLine(pImage, pArea.left(), qint64(pArea.left()) + pArea.width(), y, pColour);
}

void VerticalGrid(QImage& pImage, QRect pArea, int pSpace, QRgb pColour)
{
    for (qint64 x = pArea.left(); x < qint64(pArea.left()) + pArea.width(); x += pSpace)
        VerticalLine(pImage, x, pArea.top(), qint64(pArea.top()) + pArea.height(), pColour);
}
} // namespace

namespace ExpectedScreens
{
QImage Black(QSize pScreen)
{
    QImage Image(pScreen, QImage::Format_RGB32);
    Image.fill(qRgb(0, 0, 0));
    return Image;
}

QImage Gray(QSize pScreen, QRect pArea, QRgb pColour)
{
    QImage Image = Black(pScreen);
    // QRect's bottom() and right() are the last pixels inside, so the fill covers the area
    // exactly, without the extra pixel of the grid lines.
    for (int y = pArea.top(); y <= pArea.bottom(); ++y)
        HorizontalLine(Image, pArea.left(), pArea.right(), y, pColour);
    return Image;
}

QImage Gradient(QSize pScreen, QRect pArea, int pMode)
{
    QImage Image = Black(pScreen);
    for (int Offset = 0; Offset < pArea.width(); ++Offset)
    {
        // The level climbs from 0 to 255 and restarts every 256 columns, counted from the area's
        // left edge. Column 600 has level 88 in ramp 2: red in mode 4, blue in mode 5.
        const int Level = Offset % 256;
        const int Ramp = Offset / 256;
        QRgb Colour = qRgb(0, 0, 0);
        switch (pMode)
        {
        case 0:
            Colour = qRgb(Level, 0, 0);
            break;
        case 1:
            Colour = qRgb(0, Level, 0);
            break;
        case 2:
            Colour = qRgb(0, 0, Level);
            break;
        case 3:
            Colour = qRgb(Level, Level, Level);
            break;
        case 4:
            Colour = Ramp % 2 == 0 ? qRgb(Level, 0, 0) : qRgb(0, Level, 0);
            break;
        case 5:
            Colour = Ramp % 3 == 0   ? qRgb(Level, 0, 0)
                     : Ramp % 3 == 1 ? qRgb(0, Level, 0)
                                     : qRgb(0, 0, Level);
            break;
        // An unknown mode leaves at the first column, before anything is drawn, so the result is
        // plain black.
        default:
            return Image;
        }
        // Each column reaches one row below the area.
        VerticalLine(Image, pArea.left() + Offset, pArea.top(), qint64(pArea.top()) + pArea.height(), Colour);
    }
    return Image;
}

QImage Grid(QSize pScreen, QRect pArea, int pMode, int pSpace, QRgb pColour)
{
    QImage Image = Black(pScreen);
    // Zero or negative spacing falls back to 10, which also keeps the grid loops advancing and the
    // slanting step above zero.
    const int Space = pSpace <= 0 ? 10 : pSpace;
    switch (pMode)
    {
    case 0:
        HorizontalGrid(Image, pArea, Space, pColour);
        break;
    case 1:
        VerticalGrid(Image, pArea, Space, pColour);
        break;
    case 2:
        SlantingLines(Image, pArea, Space, true, pColour);
        break;
    case 3:
        SlantingLines(Image, pArea, Space, false, pColour);
        break;
    case 4:
        HorizontalGrid(Image, pArea, Space, pColour);
        VerticalGrid(Image, pArea, Space, pColour);
        break;
    case 5:
        SlantingLines(Image, pArea, Space, true, pColour);
        SlantingLines(Image, pArea, Space, false, pColour);
        break;
    default:
        break;
    }
    return Image;
}

QImage Points(QSize pScreen, QRect pArea)
{
    // Lines on every second column and row; the lines reach one pixel beyond the area.
    QImage Image = Black(pScreen);
    // Inside the area only pixels whose column and row offsets are both odd stay black, for
    // example offset (1,1).
    VerticalGrid(Image, pArea, 2, White);
    HorizontalGrid(Image, pArea, 2, White);
    return Image;
}

QImage Modules(QSize pScreen, QRect pArea, QSize pModule, QRgb pColour)
{
    QImage Image = Gray(pScreen, pArea, pColour);
    const qint64 Right = qint64(pArea.left()) + pArea.width();
    const qint64 Bottom = qint64(pArea.top()) + pArea.height();
    // Both sizes in pModule must be positive for these loops to end.
    for (qint64 x = pArea.left(); x <= Right; x += pModule.width())
        VerticalLine(Image, x, pArea.top(), Bottom, White);
    // Closes the frame when the modules do not divide the area evenly: width 100 with modules of
    // 30 gives lines at 0, 30, 60 and 90, then this one at 100. On an even division it repeats the
    // last line.
    VerticalLine(Image, Right, pArea.top(), Bottom, White);
    for (qint64 y = pArea.top(); y <= Bottom; y += pModule.height())
        HorizontalLine(Image, pArea.left(), Right, y, White);
    HorizontalLine(Image, pArea.left(), Right, Bottom, White);
    return Image;
}

QImage Banners(QSize pScreen, const QImage& pBanner)
{
    QImage Image = Black(pScreen);
    const QImage Banner = pBanner.convertToFormat(QImage::Format_RGB32);
    const int StepX = Banner.width() + 80;
    const int StepY = Banner.height() + 70;
    // The half-step shift depends on whether the pixel row Top is odd, not on a row count. A
    // banner 31 high puts rows at 0, 101, 202, and the second is shifted; one 30 high gives only
    // even rows and no shift.
    for (int Top = 0; Top < pScreen.height(); Top += StepY)
        for (int Left = Top % 2 == 1 ? StepX / 2 : 0; Left < pScreen.width(); Left += StepX)
            for (int y = 0; y < Banner.height(); ++y)
                for (int x = 0; x < Banner.width(); ++x)
                    Plot(Image, Left + x, Top + y, Banner.pixel(x, y));
    return Image;
}

// A spacing of 10 gives 14.14 and so a step of 15.
int SlantingStep(int pSpace)
{
    // The diagonals are pSpace apart at right angles to them, rounded up to whole pixels along
    // the axes; the angle is taken as the program's fixed decimal for 45 degrees.
    return int(std::ceil(double(pSpace) / std::sin(0.785398163375)));
}

QString ColourName(QRgb pColour)
{
    // The mask drops the alpha byte, which would otherwise make eight digits; qRgb(0, 255, 128)
    // reads "#00ff80".
    return QStringLiteral("#%1").arg(pColour & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QString Difference(const QImage& pActual, const QImage& pExpected, const QRegion& pIgnore)
{
    // Equal sizes are a precondition for the scan below, which reads both images with the width
    // and height of one.
    if (pActual.size() != pExpected.size())
        return QStringLiteral("screen is %1x%2, expected %3x%4")
            .arg(pActual.width())
            .arg(pActual.height())
            .arg(pExpected.width())
            .arg(pExpected.height());
    QImage Actual = pActual.convertToFormat(QImage::Format_RGB32);
    QImage Expected = pExpected.convertToFormat(QImage::Format_RGB32);
    // Ignored pixels are made equal in both copies, which keeps the comparison one pass.
    for (const QRect& Rect : pIgnore)
    {
        // Clipping keeps setPixel within the image when an ignored rectangle extends beyond it.
        const QRect Part = Rect.intersected(Actual.rect());
        for (int y = Part.top(); y <= Part.bottom(); ++y)
            for (int x = Part.left(); x <= Part.right(); ++x)
            {
                Actual.setPixel(x, y, 0u);
                Expected.setPixel(x, y, 0u);
            }
    }
    qint64 Count = 0;
    QString First;
    for (int y = 0; y < Actual.height(); ++y)
    {
        const QRgb* ActualLine = reinterpret_cast<const QRgb*>(Actual.constScanLine(y));
        const QRgb* ExpectedLine = reinterpret_cast<const QRgb*>(Expected.constScanLine(y));
        for (int x = 0; x < Actual.width(); ++x)
        {
            // The top byte of an RGB32 pixel carries no colour, so only the lower 24 bits count.
            if (((ActualLine[x] ^ ExpectedLine[x]) & 0xFFFFFFu) == 0)
                continue;
            // The scan goes row by row, so the pixel reported is the leftmost in the topmost
            // differing row; later ones only add to the count.
            if (Count++ == 0)
                First = QStringLiteral("pixel (%1,%2) is %3, expected %4")
                            .arg(x)
                            .arg(y)
                            .arg(ColourName(ActualLine[x]), ColourName(ExpectedLine[x]));
        }
    }
    if (Count == 0)
        return QString();
    return QStringLiteral("%1; %2 pixels differ").arg(First).arg(Count);
}

QString UniformDifference(const QImage& pActual, QRect pArea, QRgb pColour)
{
    // Only the part of the area on the image is examined, so an area wholly outside yields an
    // empty string. The search ends at the first mismatch, without a count.
    const QRect Area = pArea.intersected(pActual.rect());
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (((pActual.pixel(x, y) ^ pColour) & 0xFFFFFFu) != 0)
                return QStringLiteral("pixel (%1,%2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(ColourName(pActual.pixel(x, y)), ColourName(pColour));
    return QString();
}
} // namespace ExpectedScreens
