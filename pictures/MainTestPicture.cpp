#include "pictures/MainTestPicture.h"

#include <QImage>
#include <QPainter>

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

void MainTestPicture::Draw()
{
    // Loaded afresh each time, so a replaced image file shows at the next redraw. Read through
    // QImage because QPixmap's own loader answers from its cache while the file's time stamp (in
    // whole seconds) and size stay the same. An image that does not load is a 0 x 0 pixmap: nothing
    // is drawn and the background stays.
    const QPixmap Image = QPixmap::fromImage(QImage(ImagePath));
    const int StepX = Image.width() + HorizontalSpace;
    const int StepY = Image.height() + VerticalSpace;

    QPainter Painter(Pixmap);
    for (int y = 0; y < Height; y += StepY)
    {
        // Rows at odd heights start half a step in, which staggers the rows like bricks.
        for (int x = (y % 2 == 1) ? StepX / 2 : 0; x < Width; x += StepX)
            Painter.drawPixmap(x, y, Image);
    }
    Painter.end();
}
