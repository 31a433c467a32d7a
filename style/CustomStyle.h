#pragma once

#include <QProxyStyle>

// The control panel's own look on top of the Windows style: push buttons become flat grey
// capsules with light text over the panel's background picture, and group boxes lose their
// frames so that they act as invisible containers. Everything not drawn here falls through to
// the Windows style that this proxy wraps.
//
// Every instance is owned by the application object (see the constructor), so the panel can
// simply hand `new CustomStyle` or `CustomStyle::Create()` to QWidget::setStyle and never
// delete it.
class CustomStyle : public QProxyStyle
{
    Q_OBJECT

  public:
    CustomStyle();
    ~CustomStyle() override;

    // A new instance, owned by the application object; the same as `new CustomStyle`.
    static CustomStyle* Create();

    void drawPrimitive(PrimitiveElement pElement, const QStyleOption* pOption, QPainter* pPainter,
                       const QWidget* pWidget = nullptr) const override;
    void drawControl(ControlElement pElement, const QStyleOption* pOption, QPainter* pPainter,
                     const QWidget* pWidget = nullptr) const override;
};
