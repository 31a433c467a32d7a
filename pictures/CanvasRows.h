#pragma once

#include <QColor>
#include <QImage>
#include <QtGlobal>

#include <vector>

// Writes the patterns straight into the rows of a 32-bit image without alpha. A full-screen
// pattern drawn line by line through a painter costs tens of times one fill of the screen; most
// patterns are a handful of distinct rows, so they are built once and copied row by row.
// Everything here clips to the image, and takes 64-bit coordinates so that no setting can make
// them wrap.
namespace CanvasRows
{
// True when the pixels may be written straight: an image without alpha, of 8 or of 10 bits a
// colour (Format_RGB32 or Format_RGB30), and only opaque colours. Anything else (translucent
// colours blend) goes through the painter.
bool IsWritable(const QImage& pImage, std::initializer_list<QColor> pColors);
// An 8-bit pixel as pImage holds it: as it is at 8 bits, each component widened by TenBitLevels
// at 10, exactly as painting at 8 bits and widening the picture would give it.
QRgb InFormatOf(const QImage& pImage, QRgb pPixel);

// The pixel QImage::fill writes for the colour (the background is cleared that way).
QRgb FillPixel(const QColor& pColor);
// The pixel a painter writes for the colour with a solid pen or brush (lines and rectangles).
QRgb PaintPixel(const QColor& pColor);

// A row as wide as the image, all pPixel.
std::vector<QRgb> Row(const QImage& pImage, QRgb pPixel);
// Sets the pixels pFrom to pTo inclusive of the row, as far as they lie inside it.
void SetSpan(std::vector<QRgb>& pRow, qint64 pFrom, qint64 pTo, QRgb pPixel);
// Sets every pStep-th pixel from pFrom up to pTo inclusive, as far as they lie inside the row.
void SetEvery(std::vector<QRgb>& pRow, qint64 pFrom, qint64 pTo, qint64 pStep, QRgb pPixel);

// Copies pRow into the image rows pFirst to pLast inclusive, as far as they exist.
void CopyRows(QImage& pImage, const std::vector<QRgb>& pRow, qint64 pFirst, qint64 pLast);
// Copies pRow into one image row.
void CopyRow(QImage& pImage, const std::vector<QRgb>& pRow, int pY);
// Fills the image rows pFirst to pLast inclusive, as far as they exist, with pPixel.
void FillRows(QImage& pImage, QRgb pPixel, qint64 pFirst, qint64 pLast);
// The picture of an area whose rows are all alike: rows pTop to pBottom are pAreaRow, every
// other row is pBackground.
void WriteArea(QImage& pImage, QRgb pBackground, const std::vector<QRgb>& pAreaRow, qint64 pTop,
               qint64 pBottom);
// Sets the pixels of pRect, as far as it lies inside the image, to pPixel.
void FillRect(QImage& pImage, const QRect& pRect, QRgb pPixel);

// The row pY as pixels, for patterns that compute each row.
QRgb* Pixels(QImage& pImage, int pY);
} // namespace CanvasRows
