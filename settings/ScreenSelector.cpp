/*
 * Keeps a combo box of screens in step with the connected ones and places it under another widget
 * without using the layout. Screen signals, a new stored name and a language change all end in
 * Refresh, which rebuilds the list from ScreenName. An operator's pick goes through ChoiceEvent,
 * which updates ScreenName and then emits ScreenChosen; SetScreenName emits nothing.
 */
#include "settings/ScreenSelector.h"

#include "screens/ScreenList.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

ScreenSelector::ScreenSelector(QWidget* pParent, QWidget* pAbove) : QWidget(pParent), Above(pAbove)
{
    Above->installEventFilter(this);
    setObjectName(QStringLiteral("ScreenSelector"));
    ScreenLabel = new QLabel(this);
    ScreenLabel->setObjectName(QStringLiteral("ScreenLabel"));
    ScreenCombo = new QComboBox(this);
    ScreenCombo->setObjectName(QStringLiteral("ScreenCombo"));
    ScreenCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QPalette Palette = ScreenLabel->palette();
    Palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(235, 235, 235, 255)));
    ScreenLabel->setPalette(Palette);

    auto* Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(ScreenLabel, 0);
    Layout->addWidget(ScreenCombo, 1);

    connect(ScreenCombo, &QComboBox::currentIndexChanged, this, &ScreenSelector::ChoiceEvent);
    // A new screen needs its own geometry connection; those of a removed screen end with its
    // QScreen object.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* pScreen) {
        WatchScreen(pScreen);
        Refresh();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenSelector::Refresh);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &ScreenSelector::Refresh);
    for (QScreen* Screen : QGuiApplication::screens())
        WatchScreen(Screen);
    RetranslateTexts();
}

bool ScreenSelector::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == Above && (pEvent->type() == QEvent::Move || pEvent->type() == QEvent::Resize))
        FollowAbove();
    // The event is only observed and still reaches the watched widget.
    return QWidget::eventFilter(pWatched, pEvent);
}

void ScreenSelector::FollowAbove()
{
    const QRect Line = Above->geometry();
    // Both widgets share a parent, so the coordinates match. bottom() is y + height - 1: for y 100
    // and height 30 it is 129, which puts this widget at 135.
    setGeometry(Line.x(), Line.bottom() + 6, Line.width(), sizeHint().height());
}

void ScreenSelector::WatchScreen(QScreen* pScreen)
{
    connect(pScreen, &QScreen::geometryChanged, this, &ScreenSelector::Refresh);
}

void ScreenSelector::SetScreenName(const QString& pName)
{
    ScreenName = pName;
    Refresh();
}

void ScreenSelector::RetranslateTexts()
{
    ScreenLabel->setText(tr("Output Screen:"));
    Refresh();
}

void ScreenSelector::Refresh()
{
    // clear(), the first addItem() and setCurrentIndex() all emit currentIndexChanged; without
    // this flag ChoiceEvent would take the first entry for a pick and overwrite ScreenName.
    IsFilling = true;
    ScreenCombo->clear();
    const QList<QScreen*> Screens = ScreenList::Ordered();
    // Entry 0 shows when ScreenName is empty, and the name stays empty.
    int Current = 0;
    for (QScreen* Screen : Screens)
    {
        if (Screen->name() == ScreenName)
            Current = ScreenCombo->count();
        ScreenCombo->addItem(ScreenList::Label(Screen), Screen->name());
    }
    // The missing screen goes last: after two connected ones it gets index 2.
    if (!ScreenName.isEmpty() && ScreenList::FindByName(ScreenName) == nullptr)
    {
        Current = ScreenCombo->count();
        ScreenCombo->addItem(tr("%1  (not connected)").arg(ScreenName), ScreenName);
    }
    ScreenCombo->setCurrentIndex(Current);
    IsFilling = false;
    // Counts connected screens only, so the entry for a missing one does not make the selector
    // appear.
    setVisible(Screens.size() > 1);
    FollowAbove();
}

void ScreenSelector::ChoiceEvent(int pIndex)
{
    if (IsFilling || pIndex < 0)
        return;
    const QString Name = ScreenCombo->itemData(pIndex).toString();
    if (Name == ScreenName)
        return;
    // Set before Refresh, which selects the entry by this name.
    ScreenName = Name;
    // The list is rebuilt so that a screen that was shown as not connected disappears from it.
    Refresh();
    Q_EMIT ScreenChosen(ScreenName);
}
