#include "pictures/PatchTestPicture.h"
#include "tests/support/PictureImages.h"

#include <QTest>

// The measurement patch on the offscreen platform's 800 x 800 screen, against the pixels written
// out by hand: the background over the test area, the shapes in order and cut to it, black beyond,
// and no cross wherever the pointer is.
class PatchTestPictureTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void pixels_data();
    void pixels();
};

using Shapes = QList<PatchTestPicture::Shape>;

void PatchTestPictureTest::pixels_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<Shapes>("shapes");
    QTest::newRow("full field, no shapes") << QRect(0, 0, 800, 800) << Shapes{};
    QTest::newRow("window in an offset area")
        << QRect(100, 50, 400, 300) << Shapes{{QRect(160, 120, 80, 60), QColor(255, 255, 255)}};
    QTest::newRow("later shapes on top, cut to the area")
        << QRect(10, 20, 200, 100)
        << Shapes{{QRect(0, 0, 100, 100), QColor(255, 0, 0)}, {QRect(50, 50, 500, 500), QColor(0, 0, 255)}};
}

void PatchTestPictureTest::pixels()
{
    QFETCH(QRect, area);
    QFETCH(Shapes, shapes);
    const QColor Background(64, 64, 64);
    PatchTestPicture Picture(0, 0, Qt::black);
    Picture.SetOrigin(area.x(), area.y());
    Picture.SetAreaSize(area.width(), area.height());
    Picture.SetPatch(Background, shapes);
    // The meter would read a cross as part of the patch.
    Picture.SetPointer(area.center().x(), area.center().y());
    QVERIFY(Picture.PointerRegion().isEmpty());

    const QImage Expected =
        PictureImages::Build(QSize(Picture.GetWidth(), Picture.GetHeight()), [&](int x, int y) {
            if (!area.contains(x, y))
                return qRgb(0, 0, 0);
            QRgb Pixel = Background.rgb();
            for (const PatchTestPicture::Shape& Shape : shapes)
            {
                if (Shape.Area.translated(area.topLeft()).contains(x, y))
                    Pixel = Shape.Color.rgb();
            }
            return Pixel;
        });
    const QString Difference = PictureImages::FirstDifference(PictureImages::Render(Picture), Expected);
    QVERIFY2(Difference.isEmpty(), qPrintable(Difference));
}

QTEST_MAIN(PatchTestPictureTest)
#include "tst_patchtestpicture.moc"
