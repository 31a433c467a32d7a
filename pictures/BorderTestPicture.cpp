#include "pictures/BorderTestPicture.h"

#include "pictures/CanvasRows.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace
{
const QColor White(255, 255, 255);
// The label takes a twelfth of the area's height, less when it would not fit across, but never
// under the smallest size that still reads on a wall.
constexpr int LabelHeightDivisor = 12;
constexpr int SmallestLabelPixels = 8;
constexpr int LargestLabelPixels = 200;
} // namespace

BorderTestPicture::BorderTestPicture(int width, int height, QColor background)
    : TestPicture(width, height, background)
{
}

QString BorderTestPicture::Label() const
{
    return QStringLiteral("%1 x %2 at %3,%4")
        .arg(TestAreaWidth)
        .arg(TestAreaHeight)
        .arg(OriginX)
        .arg(OriginY);
}

QVector<QPoint> BorderTestPicture::Diagonal(int pWidth, int pHeight)
{
    QVector<QPoint> Points;
    if (pWidth <= 0 || pHeight <= 0)
        return Points;
    const bool IsWide = pWidth >= pHeight;
    const qint64 Long = IsWide ? pWidth : pHeight;
    const qint64 Short = IsWide ? pHeight : pWidth;
    Points.reserve(static_cast<int>(Long));
    for (qint64 t = 0; t < Long; ++t)
    {
        // (Short - 1) / (Long - 1) of the way along, rounded halves up; the ends meet the corners.
        const qint64 Across = Long == 1 ? 0 : (2 * t * (Short - 1) + (Long - 1)) / (2 * (Long - 1));
        Points.append(IsWide ? QPoint(static_cast<int>(t), static_cast<int>(Across))
                             : QPoint(static_cast<int>(Across), static_cast<int>(t)));
    }
    return Points;
}

void BorderTestPicture::DrawReference(QPainter& pPainter) const
{
    if (TestAreaWidth <= 0 || TestAreaHeight <= 0)
        return;
    const int Right = OriginX + TestAreaWidth - 1;
    const int Bottom = OriginY + TestAreaHeight - 1;
    pPainter.fillRect(QRect(OriginX, OriginY, TestAreaWidth, 1), White);
    pPainter.fillRect(QRect(OriginX, Bottom, TestAreaWidth, 1), White);
    pPainter.fillRect(QRect(OriginX, OriginY, 1, TestAreaHeight), White);
    pPainter.fillRect(QRect(Right, OriginY, 1, TestAreaHeight), White);
    QPolygon Points;
    for (const QPoint& Point : Diagonal(TestAreaWidth, TestAreaHeight))
    {
        Points.append(QPoint(OriginX + Point.x(), OriginY + Point.y()));
        Points.append(QPoint(Right - Point.x(), OriginY + Point.y()));
    }
    pPainter.save();
    pPainter.setPen(White);
    pPainter.setRenderHint(QPainter::Antialiasing, false);
    pPainter.drawPoints(Points);
    pPainter.restore();
    DrawLabel(pPainter);
}

bool BorderTestPicture::LabelFont(QFont* pFont) const
{
    const QString Text = Label();
    QFont Font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Hard edges: a smoothed label would put half-lit pixels on the wall.
    Font.setStyleStrategy(QFont::NoAntialias);
    int Pixels = std::clamp(TestAreaHeight / LabelHeightDivisor, SmallestLabelPixels, LargestLabelPixels);
    Font.setPixelSize(Pixels);
    // Shrunk until it fits across with a margin, as far as it can shrink.
    while (Pixels > SmallestLabelPixels &&
           QFontMetrics(Font).horizontalAdvance(Text) > TestAreaWidth - TestAreaWidth / 10)
    {
        Pixels = std::max(SmallestLabelPixels, Pixels * 9 / 10);
        Font.setPixelSize(Pixels);
    }
    *pFont = Font;
    // A label that does not fit even at the smallest size would show as stray pixels; none then.
    const QFontMetrics Metrics(Font);
    return Metrics.horizontalAdvance(Text) <= TestAreaWidth && Metrics.height() <= TestAreaHeight;
}

QRect BorderTestPicture::LabelBox() const
{
    QFont Font;
    if (TestAreaWidth <= 0 || TestAreaHeight <= 0 || !LabelFont(&Font))
        return QRect();
    const QRect Area(OriginX, OriginY, TestAreaWidth, TestAreaHeight);
    const QRect Text = QFontMetrics(Font).boundingRect(Area, Qt::AlignCenter, Label());
    // Never over the frame, which shows where the area ends.
    return Text.adjusted(-LabelMargin, -LabelMargin, LabelMargin, LabelMargin) & Area.adjusted(1, 1, -1, -1);
}

void BorderTestPicture::DrawLabel(QPainter& pPainter) const
{
    QFont Font;
    if (!LabelFont(&Font))
        return;
    const QRect Area(OriginX, OriginY, TestAreaWidth, TestAreaHeight);
    pPainter.save();
    pPainter.fillRect(LabelBox(), QColor(0, 0, 0));
    pPainter.setClipRect(Area);
    pPainter.setFont(Font);
    pPainter.setPen(White);
    pPainter.drawText(Area, Qt::AlignCenter, Label());
    pPainter.restore();
}

void BorderTestPicture::Draw()
{
    QPainter Painter(Pixmap);
    DrawReference(Painter);
    Painter.end();
}

void BorderTestPicture::Repaint()
{
    if (!CanvasRows::IsWritable(*Pixmap, {BackgroundColor}) || TestAreaWidth <= 0 || TestAreaHeight <= 0)
    {
        TestPicture::Repaint();
        return;
    }
    // The frame and the diagonals are a few thousand pixels on one fill of the screen; only the
    // label goes through the painter, in both drawings alike.
    Clear();
    const QRgb Line = CanvasRows::PaintPixel(White);
    const int Columns = Pixmap->width();
    const int Rows = Pixmap->height();
    const auto Set = [&](qint64 x, qint64 y) {
        if (x >= 0 && x < Columns && y >= 0 && y < Rows)
            CanvasRows::Pixels(*Pixmap, static_cast<int>(y))[x] = Line;
    };
    const qint64 Right = qint64(OriginX) + TestAreaWidth - 1;
    const qint64 Bottom = qint64(OriginY) + TestAreaHeight - 1;
    for (qint64 x = OriginX; x <= std::min<qint64>(Right, Columns - 1); ++x)
    {
        Set(x, OriginY);
        Set(x, Bottom);
    }
    for (qint64 y = OriginY; y <= std::min<qint64>(Bottom, Rows - 1); ++y)
    {
        Set(OriginX, y);
        Set(Right, y);
    }
    for (const QPoint& Point : Diagonal(TestAreaWidth, TestAreaHeight))
    {
        Set(OriginX + Point.x(), OriginY + Point.y());
        Set(Right - Point.x(), OriginY + Point.y());
    }
    QPainter Painter(Pixmap);
    DrawLabel(Painter);
    Painter.end();
}
