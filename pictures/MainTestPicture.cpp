#include "pictures/MainTestPicture.h"

#include "pictures/CanvasRows.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
QString DefaultImagePath()
{
    return QStringLiteral(":/image/chinese_logo.png");
}
} // namespace

MainTestPicture::MainTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background), ImagePath(DefaultImagePath()), HorizontalSpace(80),
      VerticalSpace(70)
{
}

void MainTestPicture::SetImage(const QString& path)
{
    ImagePath = path.isEmpty() ? DefaultImagePath() : path;
}

QPixmap MainTestPicture::LoadImage() const
{
    // Loaded afresh each time, so a replaced image file shows at the next redraw. Read through
    // QImage because QPixmap's own loader answers from its cache while the file's time stamp (in
    // whole seconds) and size stay the same. An image that does not load is a 0 x 0 pixmap: nothing
    // is drawn and the background stays.
    return QPixmap::fromImage(QImage(ImagePath));
}

void MainTestPicture::DrawTiles(QPainter& pPainter, const QPixmap& pImage, int pRowsHeight) const
{
    const int StepX = pImage.width() + HorizontalSpace;
    const int StepY = pImage.height() + VerticalSpace;
    for (int y = 0; y < pRowsHeight; y += StepY)
    {
        // Rows at odd heights start half a step in, which staggers the rows like bricks.
        for (int x = (y % 2 == 1) ? StepX / 2 : 0; x < Width; x += StepX)
            pPainter.drawPixmap(x, y, pImage);
    }
}

void MainTestPicture::DrawReference(QPainter& pPainter) const
{
    DrawTiles(pPainter, LoadImage(), Height);
}

void MainTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

void MainTestPicture::Repaint()
{
    const QPixmap Image = LoadImage();
    const qint64 StepY = qint64(Image.height()) + VerticalSpace;
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor}) || Image.isNull() || StepY <= 0 ||
        Pixmap->size() != QSize(Width, Height))
    {
        TestPicture::Repaint();
        return;
    }
    // Two rows of images later repeat exactly, the second pair like the first: only those are
    // drawn, and the rows below are copies.
    const qint64 Band = 2 * StepY;
    const int Rows = Pixmap->height();
    const QRgb Background = CanvasRows::FillPixel(BackgroundColor);
    CanvasRows::FillRows(*Pixmap, Background, 0, std::min<qint64>(Band, Rows) - 1);
    QPainter Painter(Pixmap);
    DrawTiles(Painter, Image, static_cast<int>(std::min<qint64>(Band, Rows)));
    Painter.end();
    // Most rows of the band lie between the images; those are filled rather than copied, which
    // spares reading them back.
    const int Columns = Pixmap->width();
    std::vector<bool> IsEmpty(static_cast<size_t>(std::min<qint64>(Band, Rows)));
    for (int y = 0; y < static_cast<int>(IsEmpty.size()); ++y)
    {
        const QRgb* const Row = CanvasRows::Pixels(*Pixmap, y);
        IsEmpty[static_cast<size_t>(y)] =
            std::all_of(Row, Row + Columns, [Background](QRgb pPixel) { return pPixel == Background; });
    }
    uchar* const Bits = Pixmap->bits();
    const qsizetype Stride = Pixmap->bytesPerLine();
    for (qint64 y = Band; y < Rows; ++y)
    {
        if (IsEmpty[static_cast<size_t>(y % Band)])
            CanvasRows::FillRows(*Pixmap, Background, y, y);
        else
            std::memcpy(Bits + y * Stride, Bits + (y % Band) * Stride,
                        static_cast<size_t>(Columns) * sizeof(QRgb));
    }
}
