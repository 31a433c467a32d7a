#include "pictures/PatchTestPicture.h"

#include <QPainter>

PatchTestPicture::PatchTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background), PatchBackground(0, 0, 0)
{
    IsPointerShown = false;
}

void PatchTestPicture::SetPatch(QColor pBackground, const QList<Shape>& pShapes)
{
    PatchBackground = pBackground.isValid() ? pBackground : QColor(0, 0, 0);
    Shapes = pShapes;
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
}

void PatchTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}
