#include "settings/SettingWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

// How the panel's fixed parts share its room: the navigation column and the bottom bar.

void SettingWindow::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    FitNavigation();
}

void SettingWindow::FitNavigation()
{
    // Chinese captions come in a fallback font with taller lines, and the nine buttons then need
    // more than the box's height: the last one slid under the logo bar. The spacing gives way
    // first, then the buttons' height, so that every button shows whole in either language; where
    // they fit, nothing changes.
    QList<QPushButton*> Buttons;
    for (int Index = 0; Index < NavigationLayout->count(); ++Index)
        if (auto* Button = qobject_cast<QPushButton*>(NavigationLayout->itemAt(Index)->widget()))
            Buttons.append(Button);
    if (Buttons.size() < 2)
        return;
    constexpr int LeastSpacing = 2;
    constexpr int LeastHeight = 12;
    if (NavigationSpacing < 0)
        NavigationSpacing = std::max(0, NavigationLayout->spacing());
    // The bar with the logo lies over the lower end of the box when the window has its fixed
    // size: the buttons have the part of the box above the bar.
    if (layout() != nullptr)
        layout()->activate();
    const QRect Inside = NavigationBox->contentsRect();
    const int Bottom = BottomBox != nullptr
                           ? std::min(Inside.bottom(), BottomBox->y() - NavigationBox->y() - 1)
                           : Inside.bottom();
    const QMargins Margins = NavigationLayout->contentsMargins();
    const int Available = Bottom - Inside.top() + 1 - Margins.top() - Margins.bottom();
    const int Gaps = int(Buttons.size()) - 1;
    // Not at its size yet (the window is made before it gets its fixed size): nothing to fit.
    if (Available < int(Buttons.size()) * LeastHeight + Gaps * LeastSpacing)
        return;
    int Needed = 0;
    for (QPushButton* Button : Buttons)
    {
        Button->setMinimumHeight(0);
        Button->setMaximumHeight(QWIDGETSIZE_MAX);
        Needed += Button->sizeHint().height();
    }
    int Spacing = NavigationSpacing;
    if (Needed + Gaps * Spacing > Available)
        Spacing = std::max(LeastSpacing, (Available - Needed) / Gaps);
    NavigationLayout->setSpacing(Spacing);
    if (Needed + Gaps * Spacing > Available)
    {
        const int Height = (Available - Gaps * Spacing) / int(Buttons.size());
        for (QPushButton* Button : Buttons)
            Button->setFixedHeight(Height);
    }
}

void SettingWindow::ShowScreenNotice(const QString& pText)
{
    layout()->activate();
    const int Left = LogoLabel->geometry().right() + 8;
    ScreenNoticeLabel->setGeometry(Left, 0, HideButton->geometry().left() - 8 - Left, BottomBox->height());
    ScreenNoticeLabel->setText(pText);
    ScreenNoticeLabel->setVisible(!pText.isEmpty());
}
