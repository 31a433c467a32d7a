/*
 * Draws widgets and single style elements with CustomStyle into small images and checks the result
 * pixel by pixel. The images start as a plain blue canvas, so a pixel that is still blue was left
 * unpainted. One Render overload takes a whole widget, the other a drawing function for elements
 * that need no widget. The expected side is either fixed colours and rectangles, a picture painted
 * by the test itself, or the output of Qt's own Windows style for elements that CustomStyle should
 * leave alone.
 */
#include "style/CustomStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace
{
// The three colours differ from each other, so one pixel value tells background, button and label
// apart. qRgb sets alpha to 255, which is also what pixel() returns for an RGB32 image, so the
// values can be compared directly.
const QRgb Background = qRgb(0, 0, 255);
const QRgb Body = qRgb(130, 130, 130);
const QRgb Text = qRgb(235, 235, 235);

// A new QImage has uninitialised pixels; the fill makes two canvases of one size equal. Tests rely
// on that when they compare a rendering with an untouched canvas to ask whether anything was
// painted.
QImage Canvas(QSize pSize)
{
    QImage Image(pSize, QImage::Format_RGB32);
    Image.fill(Background);
    return Image;
}

// The widget alone on the background colour: no window background, so whatever the style leaves
// unpainted keeps the background colour.
QImage Render(QWidget& pWidget)
{
    QImage Image = Canvas(pWidget.size());
    pWidget.render(&Image, QPoint(), QRegion(), QWidget::DrawChildren);
    return Image;
}

// The default size equals that of the 100 x 25 widgets which some tests draw through the painter,
// so they fill the image exactly.
QImage Render(const std::function<void(QPainter&)>& pDraw, QSize pSize = QSize(100, 25))
{
    QImage Image = Canvas(pSize);
    QPainter Painter(&Image);
    pDraw(Painter);
    return Image;
}

// The bounding rectangle of the pixels that differ from the background.
QRect PaintedArea(const QImage& pImage)
{
    // Uniting a null rectangle with another gives the other, so the first painted pixel starts the
    // area and an unpainted image returns a null rectangle. Painted columns 0 to 95 give a width
    // of 96.
    QRect Area;
    for (int y = 0; y < pImage.height(); ++y)
        for (int x = 0; x < pImage.width(); ++x)
            if (pImage.pixel(x, y) != Background)
                Area |= QRect(x, y, 1, 1);
    return Area;
}

// Label pixels come out in exactly one colour only without antialiasing; a pixel size keeps the
// text independent of the resolution of the device it is drawn on.
QFont SharpFont()
{
    QFont Font;
    Font.setPixelSize(13);
    Font.setStyleStrategy(QFont::NoAntialias);
    return Font;
}

// setStyle does not take ownership, so pStyle must outlive the button. The tests ensure this by
// declaring the style first, as locals are destroyed in reverse order.
std::unique_ptr<QPushButton> MakeButton(QStyle* pStyle, const QString& pText, QSize pSize)
{
    auto Button = std::make_unique<QPushButton>(pText);
    Button->setStyle(pStyle);
    Button->setFont(SharpFont());
    Button->resize(pSize);
    return Button;
}
} // namespace

// Qt Test runs each private slot as a test, and one with a partner named with _data once for each
// row the partner adds. QFETCH looks a column up by name, so the variable's name and type must
// match the addColumn call.
class CustomStyleTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void ProxiesTheWindowsStyleAndBelongsToTheApplication()
    {
        // Neither style is deleted here: as children of the application object they go when it
        // does. A style on the stack, as in the other tests, works too, because a destroyed
        // QObject removes itself from its parent.
        QPointer<CustomStyle> Created = CustomStyle::Create();
        QPointer<CustomStyle> Made = new CustomStyle;
        QCOMPARE(Created->metaObject()->className(), "CustomStyle");
        QVERIFY(qobject_cast<QProxyStyle*>(Created.data()) != nullptr);
        QCOMPARE(Created->baseStyle()->name().toLower(), QStringLiteral("windows"));
        // The application object releases them at exit, after every widget is gone.
        QCOMPARE(Created->parent(), QCoreApplication::instance());
        QCOMPARE(Made->parent(), QCoreApplication::instance());
    }

    void ButtonIsACapsule_data()
    {
        // The capsule covers x 0 to 95 and y 0 to 20 of a 100 x 25 button. The rows probe its
        // extreme points, the four corners that the round ends must leave free, and the strips to
        // the right and below.
        QTest::addColumn<QPoint>("Pixel");
        QTest::addColumn<bool>("IsBody");
        QTest::newRow("centre") << QPoint(50, 10) << true;
        QTest::newRow("left end, leftmost") << QPoint(0, 10) << true;
        QTest::newRow("left end, inside") << QPoint(5, 5) << true;
        QTest::newRow("right end, rightmost") << QPoint(95, 10) << true;
        QTest::newRow("right end, inside") << QPoint(90, 15) << true;
        QTest::newRow("middle, top edge") << QPoint(10, 0) << true;
        QTest::newRow("middle, bottom edge") << QPoint(85, 20) << true;
        QTest::newRow("top-left corner") << QPoint(0, 0) << false;
        QTest::newRow("bottom-left corner of the capsule") << QPoint(0, 20) << false;
        QTest::newRow("top-right corner of the capsule") << QPoint(95, 0) << false;
        QTest::newRow("bottom-right corner of the capsule") << QPoint(95, 20) << false;
        QTest::newRow("right strip") << QPoint(97, 10) << false;
        QTest::newRow("bottom strip") << QPoint(50, 23) << false;
    }

    void ButtonIsACapsule()
    {
        QFETCH(QPoint, Pixel);
        QFETCH(bool, IsBody);
        CustomStyle Style;
        // An empty label keeps text pixels out of the picture, so the capsule can be checked for a
        // single colour.
        const auto Button = MakeButton(&Style, QString(), QSize(100, 25));
        const QImage Image = Render(*Button);

        QCOMPARE(Image.pixel(Pixel), IsBody ? Body : Background);
        // Ends of diameter 20 at x 0 and x 75 joined from x 10 to 85; the outline takes the
        // pixel on the far edge, so the capsule ends at x 95 and y 20 and nothing right of or
        // below it is painted.
        QCOMPARE(PaintedArea(Image), QRect(0, 0, 96, 21));
        // Antialiasing would mix the two colours along the round ends, so this loop also proves
        // that the edges are hard.
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                QVERIFY(Image.pixel(x, y) == Body || Image.pixel(x, y) == Background);
    }

    void LabelIsInItsTextRectangle_data()
    {
        // Both sizes fit one rule: the width is the button's width less its height, the height is
        // the button's less 5, and the left edge is half of that plus 5. For 160 x 31 this gives
        // 160 - 31 = 129, 31 - 5 = 26 and 26 / 2 + 5 = 18.
        QTest::addColumn<QSize>("Size");
        QTest::addColumn<QString>("Label");
        QTest::addColumn<QRect>("TextRect");
        QTest::newRow("100x25") << QSize(100, 25) << QStringLiteral("Exit") << QRect(15, 3, 75, 20);
        QTest::newRow("160x31") << QSize(160, 31) << QStringLiteral("Gray Test") << QRect(18, 3, 129, 26);
        QTest::newRow("clipped to the rectangle")
            << QSize(100, 25) << QStringLiteral("WWWWWWWWWWWWWWWWWWWW") << QRect(15, 3, 75, 20);
        QTest::newRow("ampersand drawn as is")
            << QSize(100, 25) << QStringLiteral("&Exit") << QRect(15, 3, 75, 20);
    }

    void LabelIsInItsTextRectangle()
    {
        QFETCH(QSize, Size);
        QFETCH(QString, Label);
        QFETCH(QRect, TextRect);
        CustomStyle Style;
        const QImage Image = Render(*MakeButton(&Style, Label, Size));
        // The same button without a label; whatever differs from it in Image must come from the
        // text.
        const QImage Bare = Render(*MakeButton(&Style, QString(), Size));

        // The text as it should be: light grey, left-aligned at the top of its rectangle, '&'
        // left as it is.
        QImage Expected = Bare;
        {
            // Expected shares its pixels with Bare until painting starts and then gets its own
            // copy, so Bare stays free of text. The block ends the painter before the images are
            // compared.
            QPainter Painter(&Expected);
            Painter.setFont(SharpFont());
            Painter.setPen(QColor(Text));
            // drawText clips to the rectangle unless told otherwise, which the row of W's depends
            // on. Without Qt::TextShowMnemonic it draws '&' as an ordinary character.
            Painter.drawText(TextRect, Qt::AlignLeft, Label);
        }
        QCOMPARE(Image, Expected);

        QRect TextArea;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (Image.pixel(x, y) != Bare.pixel(x, y))
                {
                    QCOMPARE(Image.pixel(x, y), Text);
                    TextArea |= QRect(x, y, 1, 1);
                }
        // If no label were drawn in either picture, the comparison above would still pass; this
        // check rules that out.
        QVERIFY(!TextArea.isEmpty());
        QVERIFY2(TextRect.contains(TextArea), qPrintable(QStringLiteral("text at %1,%2 %3x%4")
                                                             .arg(TextArea.x())
                                                             .arg(TextArea.y())
                                                             .arg(TextArea.width())
                                                             .arg(TextArea.height())));
    }

    void StateDoesNotChangeTheButton_data()
    {
        QTest::addColumn<int>("State");
        QTest::newRow("pressed") << 0;
        QTest::newRow("hovered") << 1;
        QTest::newRow("disabled") << 2;
        QTest::newRow("checked") << 3;
    }

    void StateDoesNotChangeTheButton()
    {
        // Two equal buttons are made and only one has its state changed, so any difference between
        // the pictures comes from that state.
        QFETCH(int, State);
        CustomStyle Style;
        const auto Normal = MakeButton(&Style, QStringLiteral("Exit"), QSize(100, 25));
        const auto Changed = MakeButton(&Style, QStringLiteral("Exit"), QSize(100, 25));
        switch (State)
        {
        case 0:
            Changed->setDown(true);
            break;
        case 1:
            // Qt reports a widget as hovered by this attribute, so no real pointer has to be moved
            // over the button.
            Changed->setAttribute(Qt::WA_UnderMouse);
            break;
        case 2:
            Changed->setEnabled(false);
            break;
        default:
            // setChecked has no effect on a button that is not checkable, so the order of these
            // two calls matters.
            Changed->setCheckable(true);
            Changed->setChecked(true);
            break;
        }
        QCOMPARE(Render(*Changed), Render(*Normal));
    }

    void GroupBoxHasNoFrame()
    {
        CustomStyle Style;
        // The factory hands ownership to the caller. Declared before Box, the style is still alive
        // when Box is destroyed.
        const std::unique_ptr<QStyle> Windows(QStyleFactory::create(QStringLiteral("Windows")));
        QGroupBox Box;
        Box.resize(120, 80);
        Box.setStyle(Windows.get());
        const QImage Framed = Render(Box);
        Box.setStyle(&Style);

        QCOMPARE(Render(Box), Canvas(Box.size()));
        // Shows that the box has a frame to lose: without this, an empty picture could merely mean
        // that a group box of this kind draws nothing in any style.
        QVERIFY2(Framed != Canvas(Box.size()), "the Windows style frames a group box");
    }

    void SpinArrows_data()
    {
        QTest::addColumn<int>("Element");
        QTest::addColumn<QRect>("Rect");
        QTest::addColumn<bool>("IsEnabled");
        QTest::addColumn<QRect>("Area");
        QTest::addColumn<QPoint>("Apex");
        QTest::addColumn<QPoint>("Inside");
        const int Up = QStyle::PE_IndicatorSpinUp;
        const int Down = QStyle::PE_IndicatorSpinDown;
        // The arrow takes the middle half of the rectangle: from x 10 to 30 and y 5 to 15 in 40 x
        // 20, hence 21 x 11 pixels with both edges counted. The up arrow has its apex at the top
        // and its base at y 15; the down arrow is the reverse. The moved row shifts every expected
        // point by (7, 3), so an arrow drawn from the origin instead of the rectangle's corner
        // fails.
        const QRect Rect(0, 0, 40, 20);
        const QRect Area(10, 5, 21, 11);
        QTest::newRow("up, enabled") << Up << Rect << true << Area << QPoint(20, 5) << QPoint(20, 12);
        QTest::newRow("up, disabled") << Up << Rect << false << Area << QPoint(20, 5) << QPoint(20, 12);
        QTest::newRow("down, enabled") << Down << Rect << true << Area << QPoint(20, 15) << QPoint(20, 8);
        QTest::newRow("down, disabled") << Down << Rect << false << Area << QPoint(20, 15) << QPoint(20, 8);
        QTest::newRow("down, moved rectangle") << Down << Rect.translated(7, 3) << true
                                               << Area.translated(7, 3) << QPoint(27, 18) << QPoint(27, 11);
    }

    void SpinArrows()
    {
        QFETCH(int, Element);
        QFETCH(QRect, Rect);
        QFETCH(bool, IsEnabled);
        QFETCH(QRect, Area);
        QFETCH(QPoint, Apex);
        QFETCH(QPoint, Inside);
        // Colours made up for this test, unlike the background and each other, so each pixel shows
        // which palette role painted it. setColor without a group sets the role for all colour
        // groups, so the disabled rows see the same two colours.
        const QRgb Mid = qRgb(200, 0, 0);
        const QRgb ButtonText = qRgb(0, 200, 0);
        QStyleOption Option;
        Option.rect = Rect;
        Option.state = IsEnabled ? QStyle::State_Enabled : QStyle::State_None;
        Option.palette.setColor(QPalette::Mid, QColor(Mid));
        Option.palette.setColor(QPalette::ButtonText, QColor(ButtonText));
        CustomStyle Style;
        const QImage Image = Render(
            [&](QPainter& pPainter) {
                Style.drawPrimitive(QStyle::PrimitiveElement(Element), &Option, &pPainter);
            },
            QSize(50, 30));

        // Disabling an arrow swaps the two roles: Mid outlines and ButtonText fills when enabled,
        // the other way round when disabled.
        const QRgb Outline = IsEnabled ? Mid : ButtonText;
        const QRgb Fill = IsEnabled ? ButtonText : Mid;
        QCOMPARE(PaintedArea(Image), Area);
        QCOMPARE(Image.pixel(Apex), Outline);
        // The top-left corner of the area belongs to the base of a down arrow but is empty beside
        // an up arrow's apex; at the bottom-right corner it is the reverse. Together with the apex
        // this fixes the direction.
        QCOMPARE(Image.pixel(Area.topLeft()), Element == QStyle::PE_IndicatorSpinDown ? Outline : Background);
        QCOMPARE(Image.pixel(Area.bottomRight()),
                 Element == QStyle::PE_IndicatorSpinUp ? Outline : Background);
        QCOMPARE(Image.pixel(Inside), Fill);
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
            {
                const QRgb Pixel = Image.pixel(x, y);
                QVERIFY(Pixel == Background || Pixel == Outline || Pixel == Fill);
            }
    }

    void LabelOnlyForPushButtons_data()
    {
        QTest::addColumn<QString>("Kind");
        QTest::addColumn<bool>("IsPainted");
        QTest::newRow("no widget") << QString() << false;
        QTest::newRow("plain widget") << QStringLiteral("QWidget") << false;
        QTest::newRow("tool button") << QStringLiteral("QToolButton") << false;
        QTest::newRow("check box") << QStringLiteral("QCheckBox") << false;
        QTest::newRow("push button") << QStringLiteral("QPushButton") << true;
    }

    void LabelOnlyForPushButtons()
    {
        QFETCH(QString, Kind);
        QFETCH(bool, IsPainted);
        // Stays null for the "no widget" row, so drawControl is also called with a null widget
        // there.
        std::unique_ptr<QWidget> Widget;
        if (Kind == QLatin1String("QWidget"))
            Widget = std::make_unique<QWidget>();
        else if (Kind == QLatin1String("QToolButton"))
            Widget = std::make_unique<QToolButton>();
        else if (Kind == QLatin1String("QCheckBox"))
            Widget = std::make_unique<QCheckBox>(QStringLiteral("Exit"));
        else if (Kind == QLatin1String("QPushButton"))
            Widget = std::make_unique<QPushButton>(QStringLiteral("Exit"));
        if (Widget)
            Widget->resize(100, 25);
        // The option is the same in every row, text included, so only the widget passed along can
        // decide whether the label appears.
        QStyleOptionButton Option;
        Option.rect = QRect(0, 0, 100, 25);
        Option.state = QStyle::State_Enabled;
        Option.text = QStringLiteral("Exit");
        CustomStyle Style;
        const QImage Image = Render([&](QPainter& pPainter) {
            Style.drawControl(QStyle::CE_PushButtonLabel, &Option, &pPainter, Widget.get());
        });

        QCOMPARE(Image != Canvas(Image.size()), IsPainted);
    }

    void OtherElementsAreTheWindowsStyles_data()
    {
        QTest::addColumn<int>("Case");
        QTest::newRow("focus frame") << 0;
        QTest::newRow("check box indicator") << 1;
        QTest::newRow("check box") << 2;
        QTest::newRow("combo box") << 3;
    }

    void OtherElementsAreTheWindowsStyles()
    {
        QFETCH(int, Case);
        // Both styles go through this one function, so the two pictures can differ only by the
        // style. Widgets are made inside it and are gone before the style is.
        const auto Draw = [Case](QStyle& pStyle, QPainter& pPainter) {
            switch (Case)
            {
            case 0: {
                QStyleOptionFocusRect Option;
                Option.rect = QRect(2, 2, 60, 20);
                // The Windows style may leave out the focus frame when the state lacks
                // State_KeyboardFocusChange, and then there would be nothing to compare.
                Option.state = QStyle::State_Enabled | QStyle::State_KeyboardFocusChange;
                pStyle.drawPrimitive(QStyle::PE_FrameFocusRect, &Option, &pPainter);
                break;
            }
            case 1: {
                QStyleOptionButton Option;
                Option.rect = QRect(2, 2, 13, 13);
                Option.state = QStyle::State_Enabled | QStyle::State_On;
                pStyle.drawPrimitive(QStyle::PE_IndicatorCheckBox, &Option, &pPainter);
                break;
            }
            case 2: {
                QCheckBox Box(QStringLiteral("Exit"));
                Box.setStyle(&pStyle);
                Box.setFont(SharpFont());
                Box.setChecked(true);
                Box.resize(100, 25);
                Box.render(&pPainter, QPoint(), QRegion(), QWidget::DrawChildren);
                break;
            }
            default: {
                QComboBox Box;
                Box.setStyle(&pStyle);
                Box.setFont(SharpFont());
                Box.addItem(QStringLiteral("Exit"));
                Box.resize(100, 25);
                Box.render(&pPainter, QPoint(), QRegion(), QWidget::DrawChildren);
                break;
            }
            }
        };
        CustomStyle Style;
        const std::unique_ptr<QStyle> Windows(QStyleFactory::create(QStringLiteral("Windows")));
        const QImage Expected = Render([&](QPainter& pPainter) { Draw(*Windows, pPainter); });

        // Two empty pictures would be equal as well, so the reference must contain something
        // before it is compared.
        QVERIFY(Expected != Canvas(Expected.size()));
        QCOMPARE(Render([&](QPainter& pPainter) { Draw(Style, pPainter); }), Expected);
    }
};

// Creates the application object before the tests run; widgets need it, and the first test expects
// it as the parent of the styles.
QTEST_MAIN(CustomStyleTest)
#include "tst_customstyle.moc"
