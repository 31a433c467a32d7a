// The module picture's fast drawing against its plain painter drawing, and the label printer
// against drawText itself: the labels are what the operator reads off the wall, so they must be
// the very pixels drawText gives, in any font.

#include "pictures/LabelPrinter.h"
#include "pictures/ModuleTestPicture.h"
#include "screens/PrimaryScreen.h"
#include "tests/support/PictureImages.h"
#include "tests/support/ReferenceCheck.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <functional>
#include <vector>

namespace
{
const QColor Background(10, 20, 30);

struct LabelCell
{
    QRect Rect;
    int Column;
    int Row;
};

// Cells of pCell pixels side by side in a grid, with numbers of one to five digits so that short
// and long labels occur; pDraw writes them into an image filled with a colour.
QImage Labels(const QFont& pFont, QSize pCell,
              const std::function<void(QPainter&, const std::vector<LabelCell>&)>& pDraw)
{
    const int Columns = 23;
    const int Rows = 9;
    std::vector<LabelCell> Cells;
    for (int Column = 0; Column < Columns; ++Column)
        for (int Row = 0; Row < Rows; ++Row)
            Cells.push_back({QRect(QPoint(2 + Column * pCell.width(), 3 + Row * pCell.height()), pCell),
                             Column * Column * Column * 7 + Row + 1, (Row * 31 + Column) % 997 + 1});
    QImage Image(Columns * pCell.width() + 5, Rows * pCell.height() + 5, QImage::Format_RGB32);
    Image.fill(QColor(120, 0, 40));
    QPainter Painter(&Image);
    Painter.setPen(QColor(255, 255, 255));
    Painter.setFont(pFont);
    pDraw(Painter, Cells);
    Painter.end();
    return Image;
}
} // namespace

class ReferenceModuleTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void Module_data()
    {
        QTest::addColumn<QSize>("PictureSize");
        QTest::addColumn<QPoint>("Origin");
        QTest::addColumn<QSize>("Area");
        QTest::addColumn<QSize>("ModuleSize");
        QTest::addColumn<bool>("IsNumbered");
        QTest::addColumn<int>("Ascent");
        QTest::addColumn<QColor>("Colour");
        const QSize S = QGuiApplication::primaryScreen()->geometry().size();
        const QColor Red(255, 0, 0);
        QTest::newRow("40x30 whole screen")
            << QSize() << QPoint(0, 0) << QSize(0, 0) << QSize(40, 30) << true << 3 << Red;
        QTest::newRow("40x30 inner area") << QSize() << QPoint(17, 9) << QSize(301, 203) << QSize(40, 30)
                                          << true << 3 << QColor(0, 90, 200);
        QTest::newRow("descending") << QSize() << QPoint(5, 6) << QSize(0, 0) << QSize(41, 29) << true << 0
                                    << Red;
        QTest::newRow("columns descending")
            << QSize() << QPoint(0, 0) << QSize(0, 0) << QSize(52, 33) << true << 1 << Red;
        QTest::newRow("without numbers")
            << QSize() << QPoint(3, 4) << QSize(0, 0) << QSize(40, 30) << false << 3 << Red;
        QTest::newRow("8x8, too small for numbers")
            << QSize() << QPoint(0, 0) << QSize(0, 0) << QSize(8, 8) << true << 3 << Red;
        QTest::newRow("1x1") << QSize() << QPoint(2, 1) << QSize(0, 0) << QSize(1, 1) << true << 3 << Red;
        QTest::newRow("1x30") << QSize() << QPoint(0, 0) << QSize(0, 0) << QSize(1, 30) << true << 3 << Red;
        // Labels of several digits overflow modules that only just fit the sample text.
        QTest::newRow("just fitting")
            << QSize() << QPoint(1, 1) << QSize(0, 0) << QSize(24, 18) << true << 3 << Red;
        QTest::newRow("larger than the area")
            << QSize() << QPoint(100, 100) << QSize(50, 40) << QSize(60, 50) << true << 3 << Red;
        QTest::newRow("as large as the screen")
            << QSize() << QPoint(0, 0) << QSize(0, 0) << S << true << 3 << Red;
        QTest::newRow("one-pixel area at the last pixel") << QSize() << QPoint(S.width() - 1, S.height() - 1)
                                                          << QSize(1, 1) << QSize(40, 30) << true << 3 << Red;
        QTest::newRow("origin beyond a small picture")
            << QSize(S.width() / 2, S.height() / 2) << QPoint(S.width() - 10, S.height() - 10) << QSize(0, 0)
            << QSize(40, 30) << true << 3 << Red;
        QTest::newRow("16-bit colour") << QSize() << QPoint(0, 0) << QSize(0, 0) << QSize(40, 30) << true << 3
                                       << QColor::fromRgbF(0.3f, 0.61f, 0.9f);
        QTest::newRow("translucent colour")
            << QSize() << QPoint(0, 0) << QSize(0, 0) << QSize(40, 30) << true << 3 << QColor(0, 255, 0, 100);
    }

    void Module()
    {
        QFETCH(QSize, PictureSize);
        QFETCH(QPoint, Origin);
        QFETCH(QSize, Area);
        QFETCH(QSize, ModuleSize);
        QFETCH(bool, IsNumbered);
        QFETCH(int, Ascent);
        QFETCH(QColor, Colour);
        ModuleTestPicture Picture(PictureSize.width(), PictureSize.height(), Background);
        Picture.SetOrigin(Origin.x(), Origin.y());
        Picture.SetAreaSize(Area.width(), Area.height());
        Picture.SetModuleWidth(ModuleSize.width());
        Picture.SetModuleHeight(ModuleSize.height());
        Picture.SetNumberDisplay(IsNumbered);
        Picture.SetHorizontalAscent((Ascent & 1) != 0);
        Picture.SetVerticalAscent((Ascent & 2) != 0);
        Picture.SetColor(Colour);
        Picture.SetPointer(Origin.x() + 1, Origin.y() + 2);
        COMPARE_WITH_REFERENCE(Picture);
        Picture.SetPointer(-1, -1);
        COMPARE_WITH_REFERENCE(Picture);
    }

    // Fonts with other metrics, with kerning, with overhanging italic glyphs and with letter
    // spacing, and one without digits whose labels come from a fallback font; cells that fit the
    // labels, that only just fit them, and that are too small (drawText then clips).
    void LabelsMatchDrawText_data()
    {
        QTest::addColumn<QFont>("Font");
        QTest::addColumn<QSize>("Cell");
        QFont Spaced(QStringLiteral("DejaVu Sans"), 10);
        Spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.3);
        QFont Italic(QStringLiteral("Z003"), 15);
        QFont Bold(QStringLiteral("Nimbus Roman"), 13);
        Bold.setBold(true);
        QFont Fractional(QStringLiteral("DejaVu Serif"));
        Fractional.setPointSizeF(9.7);
        const std::vector<std::pair<const char*, QFont>> Fonts = {
            {"application font", QGuiApplication::font()},
            {"serif", Fractional},
            {"bold roman", Bold},
            {"letter spacing", Spaced},
            {"italic script", Italic},
            {"wide CJK font", QFont(QStringLiteral("WenQuanYi Zen Hei"), 12)},
            {"no digits", QFont(QStringLiteral("D050000L"), 12)},
        };
        for (const auto& [Name, Font] : Fonts)
            for (const QSize& Cell :
                 {QSize(40, 30), QSize(63, 41), QSize(37, 22), QSize(26, 15), QSize(9, 9)})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2x%3")
                                             .arg(QLatin1String(Name))
                                             .arg(Cell.width())
                                             .arg(Cell.height())))
                    << Font << Cell;
    }

    void LabelsMatchDrawText()
    {
        QFETCH(QFont, Font);
        QFETCH(QSize, Cell);
        const QImage Expected =
            Labels(Font, Cell, [](QPainter& pPainter, const std::vector<LabelCell>& pCells) {
                for (const LabelCell& Each : pCells)
                    pPainter.drawText(Each.Rect, Qt::AlignCenter,
                                      QStringLiteral("%1-%2").arg(Each.Column).arg(Each.Row));
            });
        const QImage Printed =
            Labels(Font, Cell, [Cell](QPainter& pPainter, const std::vector<LabelCell>& pCells) {
                LabelPrinter Printer(pPainter, Cell);
                for (const LabelCell& Each : pCells)
                    Printer.Print(Each.Rect.topLeft(), Each.Column, Each.Row);
                Printer.Flush();
            });
        COMPARE_IMAGES(Printed, Expected);
    }

    // The wall layout keeps only labels that drawText lays out inside their modules; the printer's
    // measure must agree with drawText's layout in every font, or the two drawings would choose
    // different labels. Labels with and without a port, in the fonts and cells above.
    void FittingMatchesDrawText_data() { LabelsMatchDrawText_data(); }

    void FittingMatchesDrawText()
    {
        QFETCH(QFont, Font);
        QFETCH(QSize, Cell);
        QImage Image(10, 10, QImage::Format_RGB32);
        QPainter Painter(&Image);
        Painter.setFont(Font);
        LabelPrinter Printer(Painter, Cell, QStringLiteral("0123456789- P"));
        const QRect Rect(QPoint(0, 0), Cell);
        int Fitting = 0;
        for (int Number : {1, 7, 28, 95, 143, 1000, 65535})
            for (const QString& Text : {QString::number(Number), QStringLiteral("%1-%2").arg(Number).arg(3),
                                        QStringLiteral("%1 P%2").arg(Number).arg(Number / 3 + 1)})
            {
                const QByteArray Latin = Text.toLatin1();
                const bool IsInside = Rect.contains(Painter.boundingRect(Rect, Qt::AlignCenter, Text));
                QVERIFY2(Printer.IsFitting(Latin.constData(), static_cast<int>(Latin.size())) == IsInside,
                         qPrintable(Text));
                Fitting += IsInside ? 1 : 0;
            }
        Painter.end();
        // The larger cells take some labels but not all, cells of 9 pixels none: both answers
        // are put to the test.
        if (Cell.width() >= 40)
            QVERIFY(Fitting > 0 && Fitting < 21);
        if (Cell.width() <= 9)
            QCOMPARE(Fitting, 0);
    }
};

QTEST_MAIN(ReferenceModuleTest)
#include "tst_referencemodule.moc"
