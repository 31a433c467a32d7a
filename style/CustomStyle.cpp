#include "style/CustomStyle.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

CustomStyle::CustomStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
{
    // The panel sets one instance on each of its styled widgets and never deletes it. Parenting
    // it to the application object releases it in the application object's destructor, which
    // runs only after every widget is gone: the display window that owns the panel is a local of
    // main() declared after the application object, so it is destroyed first. Deleting a style
    // any earlier, while a widget may still paint with it, is exactly what this avoids.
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
    QProxyStyle::drawPrimitive(pElement, pOption, pPainter, pWidget);
}

void CustomStyle::drawControl(ControlElement pElement, const QStyleOption* pOption, QPainter* pPainter,
                              const QWidget* pWidget) const
{
    QProxyStyle::drawControl(pElement, pOption, pPainter, pWidget);
}
