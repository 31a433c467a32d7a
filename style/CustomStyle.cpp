#include "style/CustomStyle.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

CustomStyle::CustomStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
{
    // The panel sets one instance on each of its styled widgets and never deletes it. Parenting
    // it to the application object deletes it with the application object's children, the very
    // last step of that object's destruction, when every widget is long gone: the display window
    // that owns the panel is a local of main() declared after the application object, so it is
    // destroyed first. A style deleted any earlier could still be painting some widget, and one
    // never deleted shows up as a leak under LeakSanitizer. A list released by a post routine
    // would work as well, but post routines are one-shot and need bookkeeping; the object tree
    // already does this.
    setParent(QCoreApplication::instance());
}

CustomStyle::~CustomStyle() = default;

CustomStyle* CustomStyle::Create()
{
    return new CustomStyle;
}

void CustomStyle::drawPrimitive(PrimitiveElement pElement, const QStyleOption* pOption, QPainter* pPainter,
                                const QWidget* pWidget) const
{
    switch (pElement)
    {
    case PE_PanelButtonCommand: {
        // One flat capsule in the top-left corner; the strips to the right and below stay open
        // so that the panel's picture shows through. Pressed, hovered, disabled and default
        // buttons all look the same.
        const QRect Rect = pOption->rect;
        const int Diameter = Rect.height() - 5;
        const QColor Body(130, 130, 130);
        pPainter->setBrush(QBrush(Body));
        pPainter->setPen(Body);
        pPainter->drawChord(QRectF(Rect.x(), Rect.y(), Diameter, Diameter), 90 * 16, 180 * 16);
        pPainter->drawChord(QRectF(Rect.x() + Rect.width() - Rect.height(), Rect.y(), Diameter, Diameter),
                            -90 * 16, 180 * 16);
        pPainter->drawRect(QRect(Rect.x() + Diameter / 2, Rect.y(), Rect.width() - Rect.height(), Diameter));
        return;
    }
    case PE_IndicatorSpinUp:
    case PE_IndicatorSpinDown: {
        const QRect Rect = pOption->rect;
        const int Width = Rect.width() / 2;
        const int Height = Rect.height() / 2;
        const int Left = Rect.x() + (Rect.width() - Width) / 2;
        const int Top = Rect.y() + (Rect.height() - Height) / 2;
        QPolygon Arrow;
        if (pElement == PE_IndicatorSpinUp)
            Arrow << QPoint(Left, Top + Height) << QPoint(Left + Width, Top + Height)
                  << QPoint(Left + Width / 2, Top);
        else
            Arrow << QPoint(Left, Top) << QPoint(Left + Width, Top) << QPoint(Left + Width / 2, Top + Height);
        // A disabled arrow swaps outline and fill, so it reads as hollow next to an enabled one.
        const QPalette& Palette = pOption->palette;
        if (pOption->state & State_Enabled)
        {
            pPainter->setPen(Palette.color(QPalette::Current, QPalette::Mid));
            pPainter->setBrush(Palette.brush(QPalette::Current, QPalette::ButtonText));
        }
        else
        {
            pPainter->setPen(Palette.color(QPalette::Current, QPalette::ButtonText));
            pPainter->setBrush(Palette.brush(QPalette::Current, QPalette::Mid));
        }
        pPainter->drawPolygon(Arrow, Qt::OddEvenFill);
        return;
    }
    case PE_FrameGroupBox:
        // Group boxes are only containers on the panel's picture: no frame.
        return;
    default:
        QProxyStyle::drawPrimitive(pElement, pOption, pPainter, pWidget);
        return;
    }
}

void CustomStyle::drawControl(ControlElement pElement, const QStyleOption* pOption, QPainter* pPainter,
                              const QWidget* pWidget) const
{
    if (pElement != CE_PushButtonLabel)
    {
        QProxyStyle::drawControl(pElement, pOption, pPainter, pWidget);
        return;
    }
    const auto* Button = qobject_cast<const QPushButton*>(pWidget);
    if (Button == nullptr)
        return;
    // The label is placed from the button's own size, not from the option's rectangle, so a
    // pressed button does not shift its text: the text starts five pixels right of the centre of
    // the capsule's left end, in the same light grey whatever the button's state.
    const int Width = Button->width();
    const int Height = Button->height();
    pPainter->setPen(QColor(235, 235, 235));
    pPainter->drawText(QRect((Height - 5) / 2 + 5, 3, Width - Height, Height - 5), Qt::AlignLeft,
                       Button->text());
}
