// The fast drawing of every pattern against its plain painter drawing, over whole frames: the
// pictures fill their cache row by row, and any pixel that differs from what the painter would
// draw is a fault on the wall.

#include "pictures/GradientTestPicture.h"
#include "pictures/GrayTestPicture.h"
#include "pictures/GridTestPicture.h"
#include "pictures/MainTestPicture.h"
#include "pictures/ModuleTestPicture.h"
#include "pictures/PointTestPicture.h"
#include "tests/support/PictureImages.h"
#include "tests/support/ReferenceCheck.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <climits>

namespace
{
// Coordinates and sizes that depend on the screen: the last pixel, and a few pixels before it.
constexpr int Last = -1;
constexpr int NearEnd = -2;

QSize Screen()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

int Resolve(int pValue, int pScreen)
{
    if (pValue == Last)
        return pScreen - 1;
    if (pValue == NearEnd)
        return pScreen - 7;
    return pValue;
}

// Where a picture is placed and how large it is. A zero picture size means the screen's, a zero
// area the rest of the picture (as the setters take it).
struct Placement
{
    const char* Name;
    QSize Picture;
    QPoint Origin;
    QSize Area;
    QPoint Pointer;
    bool IsAreaFirst;
};

std::vector<Placement> Placements()
{
    const QSize S = Screen();
    return {
        {"whole screen", QSize(), QPoint(0, 0), QSize(0, 0), QPoint(-1, -1), false},
        {"inner area", QSize(), QPoint(100, 50), QSize(200, 100), QPoint(S.width() / 2, S.height() / 2),
         false},
        {"odd origin", QSize(), QPoint(37, 23), QSize(0, 0), QPoint(S.width(), S.height()), false},
        {"one pixel at the last pixel", QSize(), QPoint(Last, Last), QSize(1, 1), QPoint(S.width() - 1, 0),
         false},
        {"one pixel at the origin", QSize(), QPoint(0, 0), QSize(1, 1), QPoint(0, 0), false},
        {"near the end", QSize(), QPoint(NearEnd, NearEnd), QSize(0, 0), QPoint(3, S.height() - 2), false},
        {"tall area", QSize(), QPoint(11, 3), QSize(S.width() / 5, 0), QPoint(-1, 40), false},
        {"wide area", QSize(), QPoint(5, 13), QSize(0, 9), QPoint(S.width() - 4, S.height() - 1), false},
        // Origins are bounded by the screen, so on a smaller picture they may lie beyond it.
        {"origin beyond a small picture", QSize(S.width() / 2 + 1, S.height() / 3 + 1),
         QPoint(S.width() * 3 / 4, S.height() / 2), QSize(0, 0), QPoint(S.width() / 2 - 3, 4), false},
        {"small picture", QSize(301, 157), QPoint(7, 9), QSize(500, 500), QPoint(150, 80), false},
        // The area set before the origin may reach past the picture's edges.
        {"area before origin", QSize(), QPoint(50, 40), QSize(S.width() - 10, S.height() - 10),
         QPoint(-1, -1), true},
    };
}

void Place(TestPicture& pPicture, const QPoint& pOrigin, const QSize& pArea, const QPoint& pPointer,
           bool pIsAreaFirst)
{
    const QSize S = Screen();
    const QPoint Origin(Resolve(pOrigin.x(), S.width()), Resolve(pOrigin.y(), S.height()));
    if (pIsAreaFirst)
        pPicture.SetAreaSize(pArea.width(), pArea.height());
    pPicture.SetOrigin(Origin.x(), Origin.y());
    if (!pIsAreaFirst)
        pPicture.SetAreaSize(pArea.width(), pArea.height());
    pPicture.SetPointer(pPointer.x(), pPointer.y());
}

QImage Rendered(TestPicture& pPicture)
{
    QPixmap Target;
    pPicture.RenderTo(&Target);
    return Target.toImage().convertToFormat(QImage::Format_RGB32);
}

// Each placement once for every value of a picture parameter, as rows "parameter, placement".
template <typename Value>
void AddRows(const std::vector<std::pair<QString, Value>>& pValues,
             const std::vector<Placement>& pPlacements = Placements())
{
    for (const auto& [Name, Parameter] : pValues)
        for (const Placement& Each : pPlacements)
            QTest::newRow(qPrintable(Name + QStringLiteral(", ") + QLatin1String(Each.Name)))
                << Each.Picture << Each.Origin << Each.Area << Each.Pointer << Each.IsAreaFirst << Parameter;
}

void AddPlacementColumns()
{
    QTest::addColumn<QSize>("PictureSize");
    QTest::addColumn<QPoint>("Origin");
    QTest::addColumn<QSize>("Area");
    QTest::addColumn<QPoint>("Pointer");
    QTest::addColumn<bool>("IsAreaFirst");
}

#define FETCH_PLACEMENT()                                                                                    \
    QFETCH(QSize, PictureSize);                                                                              \
    QFETCH(QPoint, Origin);                                                                                  \
    QFETCH(QSize, Area);                                                                                     \
    QFETCH(QPoint, Pointer);                                                                                 \
    QFETCH(bool, IsAreaFirst)

const QColor Background(10, 20, 30);

// Colours the fast drawing must round exactly as the painter does, and colours it must leave to
// the painter (translucent ones blend).
std::vector<std::pair<QString, QColor>> Colours()
{
    return {
        {QStringLiteral("opaque"), QColor(200, 100, 50)},
        {QStringLiteral("16-bit channels"), QColor::fromRgbF(0.3f, 0.61f, 0.9f)},
        {QStringLiteral("translucent"), QColor(255, 0, 0, 128)},
    };
}
} // namespace

class ReferencePatternsTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void Gray_data()
    {
        AddPlacementColumns();
        QTest::addColumn<QColor>("Colour");
        AddRows(Colours());
    }

    void Gray()
    {
        FETCH_PLACEMENT();
        QFETCH(QColor, Colour);
        GrayTestPicture Picture(PictureSize.width(), PictureSize.height(), Background);
        Place(Picture, Origin, Area, Pointer, IsAreaFirst);
        Picture.SetColor(Colour);
        COMPARE_WITH_REFERENCE(Picture);
    }

    void Gradient_data()
    {
        AddPlacementColumns();
        QTest::addColumn<int>("Mode");
        std::vector<std::pair<QString, int>> Modes;
        for (int Mode : {-1, 0, 1, 2, 3, 4, 5, 7})
            Modes.push_back({QStringLiteral("mode %1").arg(Mode), Mode});
        AddRows(Modes);
    }

    void Gradient()
    {
        FETCH_PLACEMENT();
        QFETCH(int, Mode);
        GradientTestPicture Picture(PictureSize.width(), PictureSize.height(), Background);
        Place(Picture, Origin, Area, Pointer, IsAreaFirst);
        Picture.SetGradientColor(Mode);
        COMPARE_WITH_REFERENCE(Picture);
        // 6 is ignored: the mode before stays.
        Picture.SetGradientColor(6);
        QCOMPARE(Picture.GetGradientColor(), Mode);
    }

    void Grid_data()
    {
        AddPlacementColumns();
        QTest::addColumn<QPoint>("ModeAndSpace");
        std::vector<std::pair<QString, QPoint>> Grids;
        // Spacing 1 and 10 give steps short enough to be built as a few rows, 37 a longer one,
        // 1000 a step longer than some screens, and the largest one a single diagonal.
        for (int Mode = 0; Mode <= 5; ++Mode)
            for (int Space : {1, 10, 37, 1000, INT_MAX})
                Grids.push_back(
                    {QStringLiteral("mode %1 spacing %2").arg(Mode).arg(Space), QPoint(Mode, Space)});
        Grids.push_back({QStringLiteral("mode 6"), QPoint(6, 10)});
        AddRows(Grids);
    }

    void Grid()
    {
        FETCH_PLACEMENT();
        QFETCH(QPoint, ModeAndSpace);
        GridTestPicture Picture(PictureSize.width(), PictureSize.height(), Background);
        Place(Picture, Origin, Area, Pointer, IsAreaFirst);
        Picture.SetGridMode(ModeAndSpace.x());
        Picture.SetLineSpace(ModeAndSpace.y());
        Picture.SetColor(QColor(0, 200, 100));
        COMPARE_WITH_REFERENCE(Picture);
    }

    void GridColours_data()
    {
        AddPlacementColumns();
        QTest::addColumn<QColor>("Colour");
        AddRows(Colours(), {Placements()[1], Placements()[7]});
    }

    void GridColours()
    {
        FETCH_PLACEMENT();
        QFETCH(QColor, Colour);
        for (int Mode : {4, 5})
        {
            GridTestPicture Picture(PictureSize.width(), PictureSize.height(), Background);
            Place(Picture, Origin, Area, Pointer, IsAreaFirst);
            Picture.SetGridMode(Mode);
            Picture.SetLineSpace(7);
            Picture.SetColor(Colour);
            COMPARE_WITH_REFERENCE(Picture);
        }
    }

    void Point_data()
    {
        AddPlacementColumns();
        QTest::addColumn<QColor>("BackgroundColour");
        AddRows<QColor>({{QStringLiteral("dark"), Background},
                         {QStringLiteral("black"), QColor(0, 0, 0)},
                         {QStringLiteral("translucent"), QColor(0, 0, 255, 100)}});
    }

    void Point()
    {
        FETCH_PLACEMENT();
        QFETCH(QColor, BackgroundColour);
        PointTestPicture Picture(PictureSize.width(), PictureSize.height(), BackgroundColour);
        Place(Picture, Origin, Area, Pointer, IsAreaFirst);
        COMPARE_WITH_REFERENCE(Picture);
    }

    // The tiles repeat every two rows of images; images of odd and even height, a missing one,
    // and one larger than the screen.
    void Main_data()
    {
        QTest::addColumn<QSize>("ImageSize");
        QTest::addColumn<QString>("Path");
        QTest::addColumn<QColor>("BackgroundColour");
        const QSize S = Screen();
        QTest::newRow("english banner")
            << QSize() << QStringLiteral(":/image/english_background.png") << Background;
        QTest::newRow("default logo") << QSize() << QString() << QColor(0, 0, 0);
        QTest::newRow("missing image") << QSize() << QStringLiteral(":/image/none.png") << Background;
        QTest::newRow("odd height") << QSize(7, 5) << QString() << Background;
        QTest::newRow("even height") << QSize(6, 8) << QString() << Background;
        QTest::newRow("one pixel") << QSize(1, 1) << QString() << Background;
        QTest::newRow("larger than the screen") << (S + QSize(3, 3)) << QString() << Background;
        QTest::newRow("translucent background")
            << QSize() << QStringLiteral(":/image/chinese_background.png") << QColor(0, 0, 255, 100);
    }

    void Main()
    {
        QFETCH(QSize, ImageSize);
        QFETCH(QString, Path);
        QFETCH(QColor, BackgroundColour);
        QTemporaryDir Directory;
        QVERIFY(Directory.isValid());
        if (ImageSize.isValid())
        {
            // A banner of our own with translucent pixels, so that blending shows.
            QImage Image(ImageSize, QImage::Format_ARGB32);
            for (int y = 0; y < ImageSize.height(); ++y)
                for (int x = 0; x < ImageSize.width(); ++x)
                    Image.setPixel(x, y,
                                   qRgba((x * 37) % 256, (y * 53) % 256, (x + y) % 256, (x * y * 11) % 256));
            Path = Directory.filePath(QStringLiteral("banner.png"));
            QVERIFY(Image.save(Path));
        }
        const QSize S = Screen();
        for (const QSize& PictureSize : {QSize(), QSize(S.width() / 2 + 1, S.height() / 3 + 1)})
        {
            MainTestPicture Picture(PictureSize.width(), PictureSize.height(), BackgroundColour);
            Picture.SetImage(Path);
            Picture.SetOrigin(30, 40);
            Picture.SetPointer(S.width() / 3, S.height() / 4);
            COMPARE_WITH_REFERENCE(Picture);
        }
    }

    // A target keeps the frame it was given while the picture paints the next one, and a render
    // without redraw shows the cached frame with the cross at the new place.
    void EarlierFramesStayAsShown()
    {
        GrayTestPicture Picture(0, 0, Background);
        Picture.SetOrigin(10, 10);
        Picture.SetAreaSize(300, 200);
        Picture.SetColor(QColor(0, 0, 255));
        QPixmap First;
        Picture.RenderTo(&First);
        const QImage FirstShown = First.toImage().copy();

        Picture.SetColor(QColor(0, 255, 0));
        QPixmap Second;
        Picture.RenderTo(&Second);
        COMPARE_IMAGES(First.toImage(), FirstShown);
        COMPARE_IMAGES(Second.toImage(), Picture.RenderReference());

        Picture.SetRedraw(false);
        Picture.SetColor(QColor(255, 0, 0));
        Picture.SetPointer(50, 60);
        const QImage Cached = Rendered(Picture);
        Picture.SetColor(QColor(0, 255, 0));
        COMPARE_IMAGES(Cached, Picture.RenderReference());
        Picture.SetPointer(-1, -1);
        COMPARE_IMAGES(Picture.CachedPixmap().toImage(), Picture.RenderReference());
        COMPARE_IMAGES(Second.toImage(), Picture.RenderReference());
    }

    // A target that already holds a frame of the right kind is overwritten in place; one of
    // another size or with alpha is replaced. Either way it shows exactly the new frame.
    void ReusedTargetsShowEachFrame_data()
    {
        QTest::addColumn<QPixmap>("Target");
        const QSize S = Screen();
        QPixmap WithAlpha(S);
        WithAlpha.fill(Qt::transparent);
        QTest::newRow("empty") << QPixmap();
        QTest::newRow("other size") << QPixmap(10, 10);
        QTest::newRow("screen size") << QPixmap(S);
        QTest::newRow("with alpha") << WithAlpha;
    }

    void ReusedTargetsShowEachFrame()
    {
        QFETCH(QPixmap, Target);
        GridTestPicture Picture(0, 0, Background);
        Picture.SetGridMode(5);
        Picture.SetLineSpace(10);
        Picture.SetColor(QColor(0, 0, 255));
        Picture.SetPointer(20, 30);
        Picture.RenderTo(&Target);
        COMPARE_IMAGES(Target.toImage(), Picture.RenderReference());

        Picture.SetRedraw(false);
        Picture.SetPointer(40, 50);
        Picture.RenderTo(&Target);
        COMPARE_IMAGES(Target.toImage(), Picture.RenderReference());
        // The cache holds no cross: this pixel on its vertical line lies on no grid line.
        QCOMPARE(Picture.CachedImage().pixel(40, 1), Background.rgb());

        Picture.SetRedraw(true);
        Picture.SetGridMode(0);
        Picture.SetPointer(Screen().width(), Screen().height());
        Picture.RenderTo(&Target);
        COMPARE_IMAGES(Target.toImage(), Picture.RenderReference());
        Picture.SetPointer(-1, -1);
        Picture.RenderTo(&Target);
        COMPARE_IMAGES(Target.toImage(), Picture.RenderReference());
    }

    // A translucent background makes the cache an image with alpha, as it made the pixmap one;
    // going back to an opaque one must draw the fast way again, with the same pixels.
    void TranslucentBackground()
    {
        const QColor Translucent(0, 0, 255, 100);
        GrayTestPicture Gray(0, 0, Translucent);
        Gray.SetColor(QColor(200, 0, 0));
        GradientTestPicture Gradient(0, 0, Translucent);
        GridTestPicture Grid(0, 0, Translucent);
        Grid.SetGridMode(5);
        MainTestPicture Main(0, 0, Translucent);
        for (TestPicture* Each : std::initializer_list<TestPicture*>{&Gray, &Gradient, &Grid, &Main})
        {
            Each->SetOrigin(3, 4);
            Each->SetPointer(9, 9);
            COMPARE_WITH_REFERENCE(*Each);
            Each->SetBackgroundColor(Background);
            COMPARE_WITH_REFERENCE(*Each);
        }
    }

    // Only the picture rendered last holds pixels. One that gave them up and is rendered again
    // without a redraw paints its pattern anew and shows what it showed before; one never redrawn
    // shows its background, also on pixels another picture painted.
    void OnePictureHoldsPixelsAtATime()
    {
        // Small pictures: which picture holds pixels does not depend on their size.
        const QSize S(std::min(Screen().width(), 320), std::min(Screen().height(), 200));
        GrayTestPicture Gray(S.width(), S.height(), Background);
        Gray.SetOrigin(5, 6);
        Gray.SetAreaSize(100, 80);
        Gray.SetColor(QColor(200, 100, 0));
        GradientTestPicture Gradient(S.width(), S.height(), Background);
        Gradient.SetGradientColor(3);
        GridTestPicture Grid(S.width(), S.height(), Background);
        Grid.SetGridMode(5);
        Grid.SetColor(QColor(0, 0, 255));
        PointTestPicture Point(S.width(), S.height(), Background);
        ModuleTestPicture Module(S.width(), S.height(), Background);
        MainTestPicture Main(S.width(), S.height(), Background);
        Main.SetImage(QStringLiteral(":/image/english_background.png"));
        const std::vector<TestPicture*> Pictures{&Gray, &Gradient, &Grid, &Point, &Module, &Main};
        for (const bool IsRedraw : {true, false})
        {
            for (TestPicture* Each : Pictures)
            {
                Each->SetRedraw(IsRedraw);
                Each->SetPointer(Each->GetWidth() / 3, Each->GetHeight() / 4);
                COMPARE_IMAGES(Rendered(*Each), Each->RenderReference());
                for (const TestPicture* Other : Pictures)
                    QCOMPARE(Other->HasCache(), Other == Each);
            }
        }
        PointTestPicture Never(S.width(), S.height(), Background);
        Never.SetRedraw(false);
        COMPARE_IMAGES(Rendered(Never), PictureImages::Build(S, [](int, int) { return Background.rgb(); }));
        QVERIFY(!Main.HasCache());
    }

    // A picture rendered without ever being redrawn shows its background over its whole size.
    void NeverRedrawnShowsTheBackground()
    {
        PointTestPicture Picture(0, 0, Background);
        Picture.SetRedraw(false);
        const QImage Shown = Rendered(Picture);
        QCOMPARE(Shown.size(), Screen());
        COMPARE_IMAGES(Shown, PictureImages::Build(Screen(), [](int, int) { return Background.rgb(); }));
    }
};

QTEST_MAIN(ReferencePatternsTest)
#include "tst_referencepatterns.moc"
