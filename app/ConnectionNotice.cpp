/*
 * Paints the first address, the QR code and the pairing code over the whole parent widget. The
 * connection data, the operator's request and the suppression arrive separately; each setter
 * stores its part and leaves the decision to UpdateVisibility. The covering windows are watched
 * through an event filter, which only asks for a repaint, and each paint then measures the free
 * area anew.
 */
#include "app/ConnectionNotice.h"

#include <QEvent>
#include <QFont>
#include <QPainter>

ConnectionNotice::ConnectionNotice(QWidget* pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("ConnectionNotice"));
    // The toolkit does not clear the background for such a widget, so paintEvent has to fill the
    // whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void ConnectionNotice::ShowConnection(const QStringList& pUrls, const QString& pCode, const QImage& pQrCode,
                                      const QString&)
{
    Urls = pUrls;
    Code = pCode;
    QrCode = pQrCode;
    // Without an address the request is dropped too, so a server that comes back does not put the
    // code on the wall until it is asked for again. Suppression leaves the request alone, and the
    // code returns when it is lifted.
    if (Urls.isEmpty())
        IsRequested = false;
    UpdateVisibility();
}

void ConnectionNotice::SetRequested(bool pIsRequested)
{
    IsRequested = pIsRequested;
    UpdateVisibility();
}

void ConnectionNotice::SetSuppressed(bool pIsSuppressed)
{
    IsSuppressed = pIsSuppressed;
    UpdateVisibility();
}

void ConnectionNotice::SetCoveringWindows(const QList<QWidget*>& pWindows)
{
    for (QWidget* Window : std::as_const(Covering))
        Window->removeEventFilter(this);
    Covering = pWindows;
    for (QWidget* Window : std::as_const(Covering))
    {
        Window->installEventFilter(this);
        // A window that goes first takes itself off the list.
        connect(Window, &QObject::destroyed, this, [this](QObject* pGone) {
            // By the time destroyed is sent the widget part is already gone, so the pointer is
            // only compared, never used.
            Covering.removeIf([pGone](const QWidget* pWindow) { return pWindow == pGone; });
        });
    }
    update();
}

bool ConnectionNotice::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        if (isVisible())
            update();
        break;
    default:
        break;
    }
    // The event is passed on as usual; the watched window still handles it.
    return QWidget::eventFilter(pWatched, pEvent);
}

QRect ConnectionNotice::FreeRect() const
{
    const QRect Whole = rect();
    QRect Covered;
    for (const QWidget* Window : Covering)
    {
        if (!Window->isVisible())
            continue;
        const QRect Frame = Window->frameGeometry();
        // Clipping to the notice leaves nothing of a window on another screen. The union is the
        // rectangle around all the covering windows, so the gap between two of them counts as
        // covered.
        Covered |= QRect(mapFromGlobal(Frame.topLeft()), Frame.size()) & Whole;
    }
    if (Covered.isEmpty())
        return Whole;
    // The largest of the four bands beside what is covered; the panel stands in a corner, so one
    // of them is most of the window.
    const QRect Bands[] = {QRect(Whole.topLeft(), QPoint(Whole.right(), Covered.top() - 1)),
                           QRect(QPoint(Whole.left(), Covered.bottom() + 1), Whole.bottomRight()),
                           QRect(Whole.topLeft(), QPoint(Covered.left() - 1, Whole.bottom())),
                           QRect(QPoint(Covered.right() + 1, Whole.top()), Whole.bottomRight())};
    QRect Best;
    for (const QRect& Band : Bands)
    {
        // For a 1920x1080 notice with a 400x600 window at the top left, the bands above and to the
        // left are invalid, the one below has 1920x480 and the one to the right 1520x1080, which
        // wins.
        if (Band.isValid() && qint64(Band.width()) * Band.height() > qint64(Best.width()) * Best.height())
            Best = Band;
    }
    return Best;
}

void ConnectionNotice::UpdateVisibility()
{
    const bool IsShown = IsRequested && !IsSuppressed && !Urls.isEmpty() && !QrCode.isNull();
    if (IsShown && parentWidget() != nullptr)
    {
        setGeometry(parentWidget()->rect());
        raise();
    }
    setVisible(IsShown);
    // setVisible does nothing for a notice that is already showing, so new data needs this
    // repaint.
    update();
}

void ConnectionNotice::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    Painter.fillRect(rect(), Qt::white);
    const QRect Free = FreeRect();
    // The code is scaled by a whole factor without smoothing, so every module stays a sharp square.
    const int TextHeight = qMax(24, height() / 12);
    // In a free area of 1520x1080 on a notice 1080 high, TextHeight is 90 and Room is 810; a code
    // 29 pixels wide is drawn 27 times larger, at 783.
    const int Room = qMin(Free.width(), Free.height() - 3 * TextHeight);
    // The inner limit avoids dividing by zero for an empty image; the outer one keeps the code at
    // its own size when there is too little room.
    const int Factor = qMax(1, Room / qMax(1, QrCode.width()));
    const QImage Large = QrCode.scaled(QrCode.size() * Factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const int Top = Free.top() + qMax(0, (Free.height() - Large.height() - 2 * TextHeight) / 2);
    Painter.drawImage(Free.left() + (Free.width() - Large.width()) / 2, Top, Large);

    QFont Font = font();
    Font.setPixelSize(TextHeight * 2 / 3);
    Painter.setFont(Font);
    Painter.setPen(Qt::black);
    const QRect Lines(Free.left(), Top + Large.height(), Free.width(), 2 * TextHeight);
    Painter.drawText(Lines, Qt::AlignCenter,
                     Urls.value(0) + QLatin1Char('\n') + tr("Pairing code: %1").arg(Code));
}
