/*
 * Keeps a patch as a background, shapes and optional 10-bit levels, and paints it either with a
 * painter or straight into the cache's rows. SetPatch comes before SetTenBitColors, because it
 * drops the old levels and fixes the shape count that new ones must match. None of the setters
 * here raises the redraw flag, so a valid cache keeps the old patch until the caller does.
 */
#include "pictures/PatchTestPicture.h"

#include "pictures/TenBitLevels.h"

#include <QFontDatabase>
#include <QPainter>

namespace
{
constexpr int WaitingPixels = 14;
constexpr int WaitingMargin = 4;
} // namespace

PatchTestPicture::PatchTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background), PatchBackground(0, 0, 0)
{
    // From here on SetPointer returns early, so the pointer stays at the -1, -1 the base
    // constructor set and no cross is drawn.
    IsPointerShown = false;
}

void PatchTestPicture::SetPatch(QColor pBackground, const QList<Shape>& pShapes)
{
    PatchBackground = pBackground.isValid() ? pBackground : QColor(0, 0, 0);
    Shapes = pShapes;
    IsTenBit = false;
    WaitingText.clear();
}

void PatchTestPicture::SetWaiting(const QString& pText)
{
    // SetPatch clears the waiting text, so the new text has to be stored after it.
    SetPatch(QColor(0, 0, 0), {});
    WaitingText = pText;
}

void PatchTestPicture::SetTenBitColors(quint32 pBackground, const QList<quint32>& pShapes)
{
    // RepaintTenBit reads both lists by one index, so a shorter list would be read past its end.
    if (pShapes.size() != Shapes.size())
        return;
    IsTenBit = true;
    TenBitBackground = pBackground;
    TenBitShapes = pShapes;
}

void PatchTestPicture::DrawReference(QPainter& pPainter) const
{
    const QRect Area(OriginX, OriginY, TestAreaWidth, TestAreaHeight);
    pPainter.fillRect(Area, PatchBackground);
    for (const Shape& Patch : Shapes)
    {
        if (Patch.Color.isValid())
            pPainter.fillRect(Patch.Area.translated(OriginX, OriginY) & Area, Patch.Color);
    }
    if (!WaitingText.isEmpty())
    {
        QFont Font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        // Hard edges, as every text on the wall: no half-lit pixels.
        Font.setStyleStrategy(QFont::NoAntialias);
        Font.setPixelSize(WaitingPixels);
        pPainter.save();
        pPainter.setClipRect(Area);
        pPainter.setFont(Font);
        pPainter.setPen(QColor(160, 160, 160));
        pPainter.drawText(Area.adjusted(WaitingMargin, WaitingMargin, -WaitingMargin, -WaitingMargin),
                          Qt::AlignLeft | Qt::AlignTop, WaitingText);
        pPainter.restore();
    }
}

void PatchTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

bool PatchTestPicture::RepaintTenBit()
{
    // The waiting line is text, which only the painter writes.
    if (!WaitingText.isEmpty() || !IsTenBit || !BackgroundColor.rgba64().isOpaque())
        return false;
    const QRect Canvas = Pixmap->rect();
    // QRect's right and bottom edges are inclusive, hence the + 1. Rectangles are clipped before
    // they get here, because the row pointers are not checked.
    const auto Fill = [this](const QRect& pRect, quint32 pPixel) {
        for (int Y = pRect.top(); Y <= pRect.bottom(); ++Y)
        {
            auto* Row = reinterpret_cast<quint32*>(Pixmap->scanLine(Y));
            std::fill(Row + pRect.left(), Row + pRect.right() + 1, pPixel);
        }
    };
    Fill(Canvas, TenBitLevels::PixelOf(BackgroundColor));
    const QRect Area = QRect(OriginX, OriginY, TestAreaWidth, TestAreaHeight) & Canvas;
    Fill(Area, TenBitBackground);
    for (int Index = 0; Index < Shapes.size(); ++Index)
        Fill(Shapes.at(Index).Area.translated(OriginX, OriginY) & Area, TenBitShapes.at(Index));
    return true;
}
