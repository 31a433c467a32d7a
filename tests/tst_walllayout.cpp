// The wall layout on the module test: modules numbered along the data path, ports, the path
// itself, the orientation mark and the module under the cross. Expected numbers, ports and marks
// are written out here by hand, not computed the way the picture computes them.

#include "pictures/ModuleLayout.h"
#include "pictures/ModuleTestPicture.h"
#include "tests/support/PictureImages.h"
#include "tests/support/ReferenceCheck.h"

#include <QPainter>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace
{
// The ports' colours, written out rather than taken from the palette under test; port 9 starts
// again at port 1's colour.
QRgb PortColour(int pPort)
{
    static const QRgb Palette[8] = {qRgb(0, 114, 178),  qRgb(230, 120, 0),  qRgb(0, 150, 100),
                                    qRgb(170, 60, 170), qRgb(200, 30, 50),  qRgb(0, 160, 200),
                                    qRgb(130, 90, 40),  qRgb(150, 150, 220)};
    return Palette[(pPort - 1) % 8];
}

const QColor Background(10, 20, 30);
const QColor Fill(255, 0, 0);
const QRgb White = qRgb(255, 255, 255);

// A 4 x 3 wall of 40 x 30 modules at (10, 20), with a partial column and row beyond it.
const QPoint Origin(10, 20);
const QSize Area(170, 100);
const QSize Module(40, 30);

struct Wall
{
    int NumberingMode = 1;
    bool IsColumnOrder = false;
    bool IsSerpentine = false;
    bool IsFromLeft = true;
    bool IsFromTop = true;
    int ModulesPerPort = 0;
    bool IsPath = false;
    bool IsMark = false;
};

void SetUp(ModuleTestPicture& pPicture, const Wall& pWall, QPoint pOrigin = Origin, QSize pArea = Area,
           QSize pModule = Module)
{
    pPicture.SetOrigin(pOrigin.x(), pOrigin.y());
    pPicture.SetAreaSize(pArea.width(), pArea.height());
    pPicture.SetModuleWidth(pModule.width());
    pPicture.SetModuleHeight(pModule.height());
    pPicture.SetColor(Fill);
    pPicture.SetHorizontalAscent(pWall.IsFromLeft);
    pPicture.SetVerticalAscent(pWall.IsFromTop);
    pPicture.SetNumberingMode(pWall.NumberingMode);
    pPicture.SetColumnOrder(pWall.IsColumnOrder);
    pPicture.SetSerpentine(pWall.IsSerpentine);
    pPicture.SetModulesPerPort(pWall.ModulesPerPort);
    pPicture.SetPathDisplay(pWall.IsPath);
    pPicture.SetOrientationMark(pWall.IsMark);
}

QRect ModuleRect(int pColumn, int pRow)
{
    return QRect(Origin + QPoint(pColumn * Module.width(), pRow * Module.height()), Module);
}

// The frame of the module test with pFillAt(column, row) inside each whole module and pLabels
// drawn into them, each clipped to its module: the picture as the operator expects it.
QImage Expected(QSize pPicture, const std::function<QRgb(int, int)>& pFillAt,
                const QList<QStringList>& pLabels)
{
    const QImage Frame = PictureImages::Build(pPicture, [&](int x, int y) {
        const int Column = x - Origin.x();
        const int Row = y - Origin.y();
        if (Column < 0 || Row < 0 || Column > Area.width() || Row > Area.height())
            return Background.rgb();
        if (Column % Module.width() == 0 || Column == Area.width() || Row % Module.height() == 0 ||
            Row == Area.height())
            return White;
        if (Column < 4 * Module.width() && Row < 3 * Module.height())
            return pFillAt(Column / Module.width(), Row / Module.height());
        return Fill.rgb();
    });
    QPixmap Drawn = QPixmap::fromImage(Frame);
    QPainter Painter(&Drawn);
    Painter.setPen(QColor(White));
    for (int Row = 0; Row < pLabels.size(); ++Row)
        for (int Column = 0; Column < pLabels[Row].size(); ++Column)
        {
            Painter.setClipRect(ModuleRect(Column, Row));
            Painter.drawText(ModuleRect(Column, Row), Qt::AlignCenter | Qt::TextDontClip,
                             pLabels[Row][Column]);
        }
    Painter.end();
    return Drawn.toImage().convertToFormat(QImage::Format_RGB32);
}

// "1 2 3 4/5 6 7 8/9 10 11 12": the labels row by row from the top, left to right.
QList<QStringList> Rows(const QString& pText)
{
    QList<QStringList> Result;
    for (const QString& Row : pText.split(QLatin1Char('/')))
        Result.append(Row.split(QLatin1Char(' ')));
    return Result;
}
// Luma as the eye weighs red, green and blue, 0.299 R + 0.587 G + 0.114 B, from thousandths so
// that a gray of 128 comes out exactly 128.
double Luma(QRgb pColour)
{
    return (299 * qRed(pColour) + 587 * qGreen(pColour) + 114 * qBlue(pColour)) / 1000.0;
}

// Whether drawText lays pText out inside pModule, so that nothing of it is clipped.
bool IsLaidOutInside(QPainter& pPainter, const QRect& pModule, const QString& pText)
{
    return pModule.contains(pPainter.boundingRect(pModule, Qt::AlignCenter, pText));
}

// Whether pText drawn centred in pModule without clipping leaves any ink outside the module.
bool IsInkOutside(const QRect& pModule, const QString& pText)
{
    QImage Scratch(pModule.size() + QSize(200, 200), QImage::Format_RGB32);
    Scratch.fill(Qt::black);
    const QRect Inner(QPoint(100, 100), pModule.size());
    QPainter Painter(&Scratch);
    Painter.setPen(Qt::white);
    Painter.drawText(Inner, Qt::AlignCenter | Qt::TextDontClip, pText);
    Painter.end();
    for (int y = 0; y < Scratch.height(); ++y)
        for (int x = 0; x < Scratch.width(); ++x)
            if (!Inner.contains(x, y) && Scratch.pixel(x, y) != qRgb(0, 0, 0))
                return true;
    return false;
}

// Opens the label beside the cross to the test.
class CrossProbe : public ModuleTestPicture
{
  public:
    CrossProbe() : ModuleTestPicture(0, 0, Background) {}
    using ModuleTestPicture::PointerLabel;
};
} // namespace

class WallLayoutTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // Every path order on the 4 x 3 wall, with the number each module must show.
    void PathOrder_data()
    {
        QTest::addColumn<bool>("IsColumnOrder");
        QTest::addColumn<bool>("IsSerpentine");
        QTest::addColumn<bool>("IsFromLeft");
        QTest::addColumn<bool>("IsFromTop");
        QTest::addColumn<QString>("Numbers");
        QTest::newRow("rows, straight, top-left")
            << false << false << true << true << "1 2 3 4/5 6 7 8/9 10 11 12";
        QTest::newRow("rows, straight, top-right")
            << false << false << false << true << "4 3 2 1/8 7 6 5/12 11 10 9";
        QTest::newRow("rows, straight, bottom-left")
            << false << false << true << false << "9 10 11 12/5 6 7 8/1 2 3 4";
        QTest::newRow("rows, straight, bottom-right")
            << false << false << false << false << "12 11 10 9/8 7 6 5/4 3 2 1";
        QTest::newRow("rows, serpentine, top-left")
            << false << true << true << true << "1 2 3 4/8 7 6 5/9 10 11 12";
        QTest::newRow("rows, serpentine, top-right")
            << false << true << false << true << "4 3 2 1/5 6 7 8/12 11 10 9";
        QTest::newRow("rows, serpentine, bottom-left")
            << false << true << true << false << "9 10 11 12/8 7 6 5/1 2 3 4";
        QTest::newRow("rows, serpentine, bottom-right")
            << false << true << false << false << "12 11 10 9/5 6 7 8/4 3 2 1";
        QTest::newRow("columns, straight, top-left")
            << true << false << true << true << "1 4 7 10/2 5 8 11/3 6 9 12";
        QTest::newRow("columns, straight, top-right")
            << true << false << false << true << "10 7 4 1/11 8 5 2/12 9 6 3";
        QTest::newRow("columns, straight, bottom-left")
            << true << false << true << false << "3 6 9 12/2 5 8 11/1 4 7 10";
        QTest::newRow("columns, straight, bottom-right")
            << true << false << false << false << "12 9 6 3/11 8 5 2/10 7 4 1";
        QTest::newRow("columns, serpentine, top-left")
            << true << true << true << true << "1 6 7 12/2 5 8 11/3 4 9 10";
        QTest::newRow("columns, serpentine, top-right")
            << true << true << false << true << "12 7 6 1/11 8 5 2/10 9 4 3";
        QTest::newRow("columns, serpentine, bottom-left")
            << true << true << true << false << "3 4 9 10/2 5 8 11/1 6 7 12";
        QTest::newRow("columns, serpentine, bottom-right")
            << true << true << false << false << "10 9 4 3/11 8 5 2/12 7 6 1";
    }

    void PathOrder()
    {
        QFETCH(bool, IsColumnOrder);
        QFETCH(bool, IsSerpentine);
        QFETCH(bool, IsFromLeft);
        QFETCH(bool, IsFromTop);
        QFETCH(QString, Numbers);
        const QList<QStringList> Labels = Rows(Numbers);

        ModuleLayout Layout(4, 3, IsColumnOrder, IsSerpentine, IsFromLeft, IsFromTop, 0);
        for (int Row = 0; Row < 3; ++Row)
            for (int Column = 0; Column < 4; ++Column)
            {
                const int Number = Labels[Row][Column].toInt();
                QCOMPARE(Layout.PathIndex(Column, Row) + 1, Number);
                QCOMPARE(Layout.ModuleAt(Number - 1), QPoint(Column, Row));
            }

        // And on the wall itself, through both drawings.
        ModuleTestPicture Picture(0, 0, Background);
        Wall Setting;
        Setting.IsColumnOrder = IsColumnOrder;
        Setting.IsSerpentine = IsSerpentine;
        Setting.IsFromLeft = IsFromLeft;
        Setting.IsFromTop = IsFromTop;
        SetUp(Picture, Setting);
        const QImage Want = Expected(
            QSize(Picture.GetWidth(), Picture.GetHeight()), [](int, int) { return Fill.rgb(); }, Labels);
        const QString Difference = PictureImages::FirstDifference(PictureImages::Render(Picture), Want);
        QVERIFY2(Difference.isEmpty(), qPrintable(Difference));
        COMPARE_WITH_REFERENCE(Picture);
    }

    // Ports of 5 on a serpentine wall: runs of five along the path, each in its port's colour,
    // with the port after the number.
    void PortRuns_data()
    {
        QTest::addColumn<int>("NumberingMode");
        QTest::addColumn<QString>("Labels");
        QTest::newRow("sequential") << 1 << "1 P1 2 P1 3 P1 4 P1/8 P2 7 P2 6 P2 5 P1/9 P2 10 P2 11 P3 12 P3";
        QTest::newRow("column-row")
            << 0 << "1-1 P1 2-1 P1 3-1 P1 4-1 P1/1-2 P2 2-2 P2 3-2 P2 4-2 P1/1-3 P2 2-3 P2 3-3 P3 4-3 P3";
    }

    void PortRuns()
    {
        QFETCH(int, NumberingMode);
        QFETCH(QString, Labels);
        // Labels of two words per module: rejoin each pair.
        QList<QStringList> Words = Rows(Labels);
        QList<QStringList> Texts;
        for (const QStringList& Row : Words)
        {
            QStringList Joined;
            for (int i = 0; i + 1 < Row.size(); i += 2)
                Joined << Row[i] + QLatin1Char(' ') + Row[i + 1];
            Texts << Joined;
        }
        const int Ports[3][4] = {{1, 1, 1, 1}, {2, 2, 2, 1}, {2, 2, 3, 3}};

        ModuleTestPicture Picture(0, 0, Background);
        Wall Setting;
        Setting.NumberingMode = NumberingMode;
        Setting.IsSerpentine = true;
        Setting.ModulesPerPort = 5;
        SetUp(Picture, Setting);
        const QImage Want = Expected(
            QSize(Picture.GetWidth(), Picture.GetHeight()),
            [&](int pColumn, int pRow) { return PortColour(Ports[pRow][pColumn]); }, Texts);
        const QString Difference = PictureImages::FirstDifference(PictureImages::Render(Picture), Want);
        QVERIFY2(Difference.isEmpty(), qPrintable(Difference));
        COMPARE_WITH_REFERENCE(Picture);
    }

    // Neighbouring ports must be easy to tell apart: no two neighbours, and no port and the one
    // after the palette wraps, come close; none is the white, black or yellow of labels and marks.
    void PortColours()
    {
        const int Size = ModuleLayout::PaletteSize();
        QVERIFY(Size >= 6);
        for (int Port = 1; Port <= 2 * Size; ++Port)
        {
            const QColor A = ModuleLayout::PortColor(Port);
            const QColor B = ModuleLayout::PortColor(Port + 1);
            QCOMPARE(A, ModuleLayout::PortColor(Port + Size));
            const int Distance =
                qAbs(A.red() - B.red()) + qAbs(A.green() - B.green()) + qAbs(A.blue() - B.blue());
            QVERIFY2(Distance >= 150, qPrintable(QStringLiteral("ports %1 and %2").arg(Port).arg(Port + 1)));
            for (const QColor& Reserved : {QColor(Qt::white), QColor(Qt::black), QColor(Qt::yellow)})
                QVERIFY(A != Reserved);
        }
    }

    // The path: a line through the centres with an arrowhead in each module pointing to the next,
    // and no line from one port's last module to the next port's first.
    void Path()
    {
        ModuleTestPicture Picture(0, 0, Background);
        Wall Setting;
        Setting.IsSerpentine = true;
        Setting.ModulesPerPort = 5;
        Setting.IsPath = true;
        Picture.SetNumberDisplay(false);
        SetUp(Picture, Setting);
        const QImage Shown = PictureImages::Render(Picture);
        const QRgb Path = qRgb(0, 0, 0);
        const QRgb Blue = qRgb(0, 114, 178);
        const QRgb Orange = qRgb(230, 120, 0);
        // Centres are at 20 and 15 past each module's corner: (30, 35), (70, 35), ...
        // Along the first row, from the first centre to the fourth.
        for (int x = 30; x <= 150; ++x)
            QCOMPARE(Shown.pixel(x, 35), Path);
        QCOMPARE(Shown.pixel(29, 35), Blue);
        QCOMPARE(Shown.pixel(151, 35), Blue);
        // Down from module 4 (150, 35) to module 5 (150, 65) on the same port.
        for (int y = 35; y <= 65; ++y)
            QCOMPARE(Shown.pixel(150, y), Path);
        // Module 5 (port 1) to module 6 (port 2): no line between their centres.
        QCOMPARE(Shown.pixel(125, 65), Orange);
        QCOMPARE(Shown.pixel(140, 65), Blue);
        // Module 6 at (110, 65) on to module 7 at (70, 65).
        for (int x = 70; x <= 110; ++x)
            QCOMPARE(Shown.pixel(x, 65), Path);
        // Arrowheads of 6 pixels (the shorter side over 5), three eighths of the module past the
        // centre: module 1 points right with its tip at (45, 35), widening to the left.
        for (int k = 0; k < 6; ++k)
            for (int dy = -k; dy <= k; ++dy)
                QCOMPARE(Shown.pixel(45 - k, 35 + dy), Path);
        QCOMPARE(Shown.pixel(45 - 6, 35 - 6), Blue);
        QCOMPARE(Shown.pixel(46, 34), Blue);
        // Module 4 points down, tip at (150, 46).
        for (int k = 0; k < 6; ++k)
            for (int dx = -k; dx <= k; ++dx)
                QCOMPARE(Shown.pixel(150 + dx, 46 - k), Path);
        QCOMPARE(Shown.pixel(151, 47), Blue);
        // Module 12, the last, has none; module 11 (port 3) points right to it.
        QCOMPARE(Shown.pixel(150 + 10, 95), qRgb(0, 150, 100));
        COMPARE_WITH_REFERENCE(Picture);
    }

    // The mark: a triangle in the top-left corner and a dot at the top-right of every whole
    // module, so that a module turned or mirrored shows at once.
    void OrientationMark()
    {
        ModuleTestPicture Picture(0, 0, Background);
        Wall Setting;
        Setting.NumberingMode = 0;
        Setting.IsMark = true;
        Picture.SetNumberDisplay(false);
        SetUp(Picture, Setting);
        const QImage Shown = PictureImages::Render(Picture);
        const QRgb Yellow = qRgb(255, 255, 0);
        const QRgb Black = qRgb(0, 0, 0);
        const QRect Whole(Origin, QSize(4 * Module.width(), 3 * Module.height()));
        for (int Row = 0; Row < 3; ++Row)
            for (int Column = 0; Column < 4; ++Column)
            {
                const QPoint Corner = ModuleRect(Column, Row).topLeft();
                // In a 40 x 30 module the triangle's legs are 7 pixels, one pixel clear of the
                // lines, and the dot is 4 x 4, one pixel clear of the top and right lines. A
                // one-pixel outline, white on the dark red, fills that clearance and runs along
                // the triangle's slanting side, two pixels deep where it steps.
                for (int j = -1; j < 8; ++j)
                    for (int i = -1; i < 8; ++i)
                    {
                        const bool IsOutline = std::max(i - 1, 0) + std::max(j - 1, 0) < 7;
                        QCOMPARE(Shown.pixel(Corner + QPoint(2 + i, 2 + j)), i >= 0 && j >= 0 && i + j < 7
                                                                                 ? Yellow
                                                                             : IsOutline ? White
                                                                                         : Fill.rgb());
                    }
                for (int j = 0; j < 6; ++j)
                    for (int i = 0; i < 6; ++i)
                    {
                        const bool IsDot = i >= 1 && i <= 4 && j >= 1 && j <= 4;
                        QCOMPARE(Shown.pixel(Corner + QPoint(34 + i, 1 + j)), IsDot ? Black : White);
                    }
            }
        // The partial column and row get no mark.
        QCOMPARE(Shown.pixel(Whole.right() + 3, Origin.y() + 3), Fill.rgb());
        QCOMPARE(Shown.pixel(Origin.x() + 3, Whole.bottom() + 3), Fill.rgb());
        // A module turned half round or mirrored either way differs from the upright one.
        const QImage One = Shown.copy(ModuleRect(1, 1).adjusted(1, 1, 0, 0));
        QVERIFY(One != One.mirrored(true, false));
        QVERIFY(One != One.mirrored(false, true));
        QVERIFY(One != One.mirrored(true, true));
        COMPARE_WITH_REFERENCE(Picture);
    }

    // The mark's outline is white on dark modules and black on light ones, by luma, so that the
    // black dot shows on black and the yellow triangle on light ports: on a plain fill, and on
    // every port colour with one module per port.
    void MarkOutline_data()
    {
        QTest::addColumn<QColor>("Colour");
        QTest::addColumn<int>("PerPort");
        QTest::newRow("black") << QColor(0, 0, 0) << 0;
        QTest::newRow("white") << QColor(255, 255, 255) << 0;
        QTest::newRow("gray of luma 127") << QColor(127, 127, 127) << 0;
        QTest::newRow("gray of luma 128") << QColor(128, 128, 128) << 0;
        QTest::newRow("dark blue") << QColor(0, 0, 255) << 0;
        QTest::newRow("light green") << QColor(0, 255, 0) << 0;
        QTest::newRow("every port colour") << QColor(0, 0, 0) << 1;
    }

    void MarkOutline()
    {
        QFETCH(QColor, Colour);
        QFETCH(int, PerPort);
        ModuleTestPicture Picture(0, 0, Background);
        Wall Setting;
        Setting.NumberingMode = 0;
        Setting.ModulesPerPort = PerPort;
        Setting.IsMark = true;
        Picture.SetNumberDisplay(false);
        SetUp(Picture, Setting);
        Picture.SetColor(Colour);
        const QImage Shown = PictureImages::Render(Picture);
        // Rows from the top-left, straight: the module in column c of row r is the (4r + c)th
        // along the path, and with one module per port its port too.
        QSet<QRgb> Outlines;
        for (int Row = 0; Row < 3; ++Row)
            for (int Column = 0; Column < 4; ++Column)
            {
                const QRgb Module = PerPort == 1 ? PortColour(4 * Row + Column + 1) : Colour.rgb();
                const QRgb Outline = Luma(Module) < 128 ? White : qRgb(0, 0, 0);
                Outlines.insert(Outline);
                const QPoint Corner = ModuleRect(Column, Row).topLeft();
                const QString Where = QStringLiteral("module %1,%2").arg(Column).arg(Row);
                // The module's own colour, the triangle's corner and the dot's middle.
                QVERIFY2(Shown.pixel(Corner + QPoint(20, 20)) == Module, qPrintable(Where));
                QVERIFY2(Shown.pixel(Corner + QPoint(2, 2)) == qRgb(255, 255, 0), qPrintable(Where));
                QVERIFY2(Shown.pixel(Corner + QPoint(36, 3)) == qRgb(0, 0, 0), qPrintable(Where));
                // The outline: along the triangle's legs and slanting side, and around the dot.
                for (const QPoint& At : {QPoint(1, 1), QPoint(1, 8), QPoint(5, 1), QPoint(9, 1), QPoint(9, 3),
                                         QPoint(7, 4), QPoint(2, 9), QPoint(34, 1), QPoint(39, 1),
                                         QPoint(34, 6), QPoint(39, 6), QPoint(36, 6)})
                    QVERIFY2(Shown.pixel(Corner + At) == Outline,
                             qPrintable(Where + QStringLiteral(" at %1,%2").arg(At.x()).arg(At.y())));
                // Just beyond the outline, the module again.
                for (const QPoint& At :
                     {QPoint(10, 1), QPoint(9, 4), QPoint(1, 10), QPoint(33, 3), QPoint(36, 7)})
                    QVERIFY2(Shown.pixel(Corner + At) == Module,
                             qPrintable(Where + QStringLiteral(" at %1,%2").arg(At.x()).arg(At.y())));
            }
        if (PerPort == 1)
            QCOMPARE(Outlines.size(), 2);
        COMPARE_WITH_REFERENCE(Picture);
    }

    // Labels that do not fit their modules lose the port first, then the whole label, so that a
    // label cut at the module's edges never reads as another number ("28 P10" cut to "8 P10").
    // Each module must show its full label, its number alone or nothing, the first of them that
    // drawText lays out inside the module; what it shows must not reach beyond the module.
    void CutLabels_data()
    {
        QTest::addColumn<QSize>("ModuleSize");
        QTest::addColumn<int>("NumberingMode");
        QTest::addColumn<int>("PerPort");
        QTest::addColumn<int>("ProbeIndex");
        QTest::addColumn<QString>("ProbeLabel");
        QTest::addColumn<bool>("IsShortening");
        QTest::newRow("37x31, ports of 3, sequential") << QSize(37, 31) << 1 << 3 << 28 << "28" << true;
        QTest::newRow("37x31, ports of 3, column-row") << QSize(37, 31) << 0 << 3 << 1 << "1-1" << true;
        QTest::newRow("64x40, ports of 3, sequential") << QSize(64, 40) << 1 << 3 << 28 << "28 P10" << false;
        QTest::newRow("46x25, ports of 1, sequential") << QSize(46, 25) << 1 << 1 << 28 << "28 P28" << false;
        QTest::newRow("26x20, ports of 2, sequential") << QSize(26, 20) << 1 << 2 << 5 << "5" << true;
        // "10-1 P1" and "10-1" are both too wide for 27 pixels: no label at all.
        QTest::newRow("27x22, one port, column-row") << QSize(27, 22) << 0 << 40 << 10 << "" << true;
        QTest::newRow("27x22, one port, column-row, one digit")
            << QSize(27, 22) << 0 << 40 << 9 << "9-1" << true;
    }

    void CutLabels()
    {
        QFETCH(QSize, ModuleSize);
        QFETCH(int, NumberingMode);
        QFETCH(int, PerPort);
        QFETCH(int, ProbeIndex);
        QFETCH(QString, ProbeLabel);
        QFETCH(bool, IsShortening);
        if (!ModuleTestPicture::IsLabelFitting(ModuleSize.width(), ModuleSize.height()))
            QSKIP("the measuring font leaves no labels at this module size");
        // Ten whole columns and four whole rows, straight from the top-left, with a partial
        // column and row beyond them.
        const int Columns = 10;
        const int Rows = 4;
        const QPoint At(3, 5);
        const QSize AreaSize(Columns * ModuleSize.width() + 7, Rows * ModuleSize.height() + 5);
        ModuleTestPicture Picture(0, 0, Background);
        Wall Setting;
        Setting.NumberingMode = NumberingMode;
        Setting.ModulesPerPort = PerPort;
        SetUp(Picture, Setting, At, AreaSize, ModuleSize);
        const QSize PictureSize(Picture.GetWidth(), Picture.GetHeight());

        const auto ModuleOf = [&](int pX, int pY) {
            return QPoint((pX - At.x()) / ModuleSize.width(), (pY - At.y()) / ModuleSize.height());
        };
        QImage Frame = PictureImages::Build(PictureSize, [&](int x, int y) {
            const int u = x - At.x();
            const int v = y - At.y();
            if (u < 0 || v < 0 || u > AreaSize.width() || v > AreaSize.height())
                return Background.rgb();
            if (u % ModuleSize.width() == 0 || u == AreaSize.width() || v % ModuleSize.height() == 0 ||
                v == AreaSize.height())
                return White;
            const QPoint Module = ModuleOf(x, y);
            if (PerPort == 0 || Module.x() >= Columns || Module.y() >= Rows)
                return Fill.rgb();
            const int Port = (Module.y() * Columns + Module.x()) / PerPort + 1;
            return PortColour(Port);
        });
        QPixmap Drawn = QPixmap::fromImage(Frame);
        QPainter Painter(&Drawn);
        Painter.setPen(QColor(White));
        int Shortened = 0;
        for (int Row = 0; Row < Rows; ++Row)
            for (int Column = 0; Column < Columns; ++Column)
            {
                const int Index = Row * Columns + Column;
                const QString Number = NumberingMode == 1
                                           ? QString::number(Index + 1)
                                           : QStringLiteral("%1-%2").arg(Column + 1).arg(Row + 1);
                const QRect Rect(At + QPoint(Column * ModuleSize.width(), Row * ModuleSize.height()),
                                 ModuleSize);
                QStringList Candidates;
                if (PerPort > 0)
                    Candidates << Number + QStringLiteral(" P%1").arg(Index / PerPort + 1);
                Candidates << Number;
                QString Label;
                for (const QString& Each : Candidates)
                    if (IsLaidOutInside(Painter, Rect, Each))
                    {
                        Label = Each;
                        break;
                    }
                if (Label != Candidates.front())
                    ++Shortened;
                if (Index + 1 == ProbeIndex)
                    QCOMPARE(Label, ProbeLabel);
                if (Label.isEmpty())
                    continue;
                QVERIFY2(!IsInkOutside(Rect, Label), qPrintable(Label));
                Painter.setClipRect(Rect);
                Painter.drawText(Rect, Qt::AlignCenter | Qt::TextDontClip, Label);
            }
        Painter.end();
        const QImage Want = Drawn.toImage().convertToFormat(QImage::Format_RGB32);
        const QString Difference = PictureImages::FirstDifference(PictureImages::Render(Picture), Want);
        QVERIFY2(Difference.isEmpty(), qPrintable(Difference));
        COMPARE_WITH_REFERENCE(Picture);
        QCOMPARE(Shortened > 0, IsShortening);
    }

    // The module under the cross, at module edges and at the edges of the whole modules.
    void Readout_data()
    {
        QTest::addColumn<int>("NumberingMode");
        QTest::addColumn<int>("ModulesPerPort");
        QTest::addColumn<QPoint>("Pointer");
        QTest::addColumn<QString>("Readout");
        QTest::newRow("first pixel") << 0 << 0 << QPoint(10, 20) << " M 1-1";
        QTest::newRow("last pixel of the first module") << 0 << 0 << QPoint(49, 49) << " M 1-1";
        QTest::newRow("first pixel of the second column") << 0 << 0 << QPoint(50, 49) << " M 2-1";
        QTest::newRow("first pixel of the second row") << 0 << 0 << QPoint(49, 50) << " M 1-2";
        QTest::newRow("last whole module's last pixel") << 0 << 0 << QPoint(169, 109) << " M 4-3";
        QTest::newRow("partial column") << 0 << 0 << QPoint(170, 30) << "";
        QTest::newRow("partial row") << 0 << 0 << QPoint(30, 110) << "";
        QTest::newRow("area's right border") << 0 << 0 << QPoint(180, 30) << "";
        QTest::newRow("area's bottom border") << 0 << 0 << QPoint(30, 120) << "";
        QTest::newRow("left of the area") << 0 << 0 << QPoint(9, 30) << "";
        QTest::newRow("above the area") << 0 << 0 << QPoint(30, 19) << "";
        QTest::newRow("with ports") << 0 << 5 << QPoint(100, 55) << " M 3-2 P2";
        QTest::newRow("sequential") << 1 << 0 << QPoint(100, 55) << " #6";
        QTest::newRow("sequential with ports") << 1 << 5 << QPoint(169, 109) << " #12 P3";
        QTest::newRow("sequential, first") << 1 << 5 << QPoint(10, 20) << " #1 P1";
    }

    void Readout()
    {
        QFETCH(int, NumberingMode);
        QFETCH(int, ModulesPerPort);
        QFETCH(QPoint, Pointer);
        QFETCH(QString, Readout);
        CrossProbe Picture;
        Wall Setting;
        Setting.NumberingMode = NumberingMode;
        Setting.IsSerpentine = true;
        Setting.ModulesPerPort = ModulesPerPort;
        // Column-row labels with ports off are today's module test; the readout comes with the
        // orientation mark then.
        Setting.IsMark = NumberingMode == 0 && ModulesPerPort == 0;
        SetUp(Picture, Setting);
        QCOMPARE(Picture.ModuleReadout(Pointer.x(), Pointer.y()), Readout);

        // The cross carries it after its position, and the label is placed whatever its length.
        Picture.SetPointer(Pointer.x(), Pointer.y());
        QCOMPARE(Picture.PointerLabel(),
                 QStringLiteral("(%1,%2)").arg(Pointer.x()).arg(Pointer.y()) + Readout);
        COMPARE_WITH_REFERENCE(Picture);
    }

    // Over the wall layout's numbers the cross's label stands on black, 2 pixels around its text,
    // with the cross's lines over it; without the layout it is written straight on the picture.
    void CrossLabelOnBlack_data()
    {
        QTest::addColumn<bool>("IsLayout");
        QTest::newRow("wall layout") << true;
        QTest::newRow("plain module test") << false;
    }

    void CrossLabelOnBlack()
    {
        QFETCH(bool, IsLayout);
        CrossProbe Picture;
        Wall Setting;
        Setting.NumberingMode = IsLayout ? 1 : 0;
        SetUp(Picture, Setting);
        const QPoint Pointer(60, 45);
        Picture.SetPointer(Pointer.x(), Pointer.y());
        const QImage Shown = PictureImages::Render(Picture);

        QPixmap Device(1, 1);
        const QFontMetrics Metrics(QFont(), &Device);
        const QString Label = Picture.PointerLabel();
        QRect Text = Metrics.boundingRect(Label);
        Text |= QRect(0, -Metrics.ascent(), Metrics.horizontalAdvance(Label), Metrics.height());
        const QRect Box = Text.translated(Pointer + QPoint(1, -1)).adjusted(-2, -2, 2, 2);
        int Coloured = 0;
        for (int y = Box.top(); y <= Box.bottom(); ++y)
            for (int x = Box.left(); x <= Box.right(); ++x)
            {
                const QRgb Pixel = Shown.pixel(x, y);
                if (x == Pointer.x() || y == Pointer.y())
                    QCOMPARE(Pixel, White);
                else if (!Text.translated(Pointer + QPoint(1, -1)).contains(x, y) && IsLayout)
                    QCOMPARE(Pixel, qRgb(0, 0, 0));
                if (Pixel == Fill.rgb())
                    ++Coloured;
            }
        // Nothing of the module's red shows through the box.
        QCOMPARE(Coloured == 0, IsLayout);
        COMPARE_WITH_REFERENCE(Picture);
    }

    // With every wall-layout setting at its default the cross says only where it is.
    void ReadoutOffByDefault()
    {
        CrossProbe Picture;
        Picture.SetOrigin(Origin.x(), Origin.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        QVERIFY(Picture.ModuleReadout(30, 30).isEmpty());
        Picture.SetPointer(30, 30);
        QCOMPARE(Picture.PointerLabel(), QStringLiteral("(30,30)"));
        const QImage Today = PictureImages::Render(Picture);
        // Path order settings alone draw nothing and say nothing.
        Picture.SetColumnOrder(true);
        Picture.SetSerpentine(true);
        QVERIFY(Picture.ModuleReadout(30, 30).isEmpty());
        QCOMPARE(Picture.PointerLabel(), QStringLiteral("(30,30)"));
        QCOMPARE(PictureImages::Render(Picture), Today);
    }

    // Values outside the settings' ranges fall back to the defaults.
    void SetterFallbacks()
    {
        ModuleTestPicture Picture(0, 0, Background);
        QCOMPARE(Picture.GetNumberingMode(), 0);
        QCOMPARE(Picture.GetModulesPerPort(), 0);
        Picture.SetNumberingMode(1);
        QCOMPARE(Picture.GetNumberingMode(), 1);
        for (int Bad : {2, -1, 100})
        {
            Picture.SetNumberingMode(1);
            Picture.SetNumberingMode(Bad);
            QCOMPARE(Picture.GetNumberingMode(), 0);
        }
        Picture.SetModulesPerPort(65535);
        QCOMPARE(Picture.GetModulesPerPort(), 65535);
        for (int Bad : {-1, 65536, INT_MIN, INT_MAX})
        {
            Picture.SetModulesPerPort(20);
            Picture.SetModulesPerPort(Bad);
            QCOMPARE(Picture.GetModulesPerPort(), 0);
        }
    }

    // The row-by-row drawing against the plain painter drawing, across sizes, corners and edges.
    void MatchesReference_data()
    {
        QTest::addColumn<QPoint>("At");
        QTest::addColumn<QSize>("AreaSize");
        QTest::addColumn<QSize>("ModuleSize");
        QTest::addColumn<int>("Corner");
        QTest::addColumn<bool>("IsColumnOrder");
        QTest::addColumn<bool>("IsSerpentine");
        QTest::addColumn<int>("PerPort");
        QTest::addColumn<bool>("IsNumbered");
        const QSize Whole(0, 0);
        QTest::newRow("16x16, ports of 20, straight rows")
            << QPoint(0, 0) << Whole << QSize(16, 16) << 3 << false << false << 20 << true;
        QTest::newRow("16x16 from the bottom-right, columns")
            << QPoint(3, 5) << Whole << QSize(16, 16) << 0 << true << false << 20 << true;
        QTest::newRow("40x30 serpentine columns, labels")
            << QPoint(17, 9) << QSize(501, 403) << QSize(40, 30) << 1 << true << true << 7 << true;
        QTest::newRow("64x32 straight rows, labels, no ports")
            << QPoint(0, 0) << Whole << QSize(64, 32) << 2 << false << false << 0 << true;
        QTest::newRow("labels only just fitting")
            << QPoint(1, 1) << Whole << QSize(24, 18) << 3 << false << true << 3 << true;
        QTest::newRow("1x1 modules") << QPoint(2, 1) << QSize(97, 61) << QSize(1, 1) << 3 << false << true
                                     << 50 << true;
        QTest::newRow("9x9, marks too small")
            << QPoint(0, 0) << Whole << QSize(9, 9) << 3 << true << false << 11 << true;
        QTest::newRow("one column") << QPoint(5, 5) << QSize(60, 0) << QSize(50, 40) << 3 << false << false
                                    << 4 << true;
        QTest::newRow("module larger than the area")
            << QPoint(100, 100) << QSize(50, 40) << QSize(60, 50) << 3 << false << false << 1 << true;
        QTest::newRow("as large as the screen")
            << QPoint(0, 0) << Whole << QSize(800, 800) << 3 << false << false << 1 << true;
    }

    void MatchesReference()
    {
        QFETCH(QPoint, At);
        QFETCH(QSize, AreaSize);
        QFETCH(QSize, ModuleSize);
        QFETCH(int, Corner);
        QFETCH(bool, IsColumnOrder);
        QFETCH(bool, IsSerpentine);
        QFETCH(int, PerPort);
        QFETCH(bool, IsNumbered);
        for (int Mode = 0; Mode <= 1; ++Mode)
        {
            ModuleTestPicture Picture(0, 0, Background);
            Wall Setting;
            Setting.NumberingMode = Mode;
            Setting.IsColumnOrder = IsColumnOrder;
            Setting.IsSerpentine = IsSerpentine;
            Setting.IsFromLeft = (Corner & 1) != 0;
            Setting.IsFromTop = (Corner & 2) != 0;
            Setting.ModulesPerPort = PerPort;
            Setting.IsPath = true;
            Setting.IsMark = true;
            SetUp(Picture, Setting, At, AreaSize, ModuleSize);
            Picture.SetNumberDisplay(IsNumbered);
            Picture.SetPointer(At.x() + 3, At.y() + 4);
            COMPARE_WITH_REFERENCE(Picture);
        }
    }
};

QTEST_MAIN(WallLayoutTest)
#include "tst_walllayout.moc"
