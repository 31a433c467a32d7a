#include "app/ConnectionNotice.h"

#include <QFont>
#include <QPainter>

ConnectionNotice::ConnectionNotice(QWidget* pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("ConnectionNotice"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void ConnectionNotice::ShowConnection(const QStringList& pUrls, const QString& pCode, const QImage& pQrCode,
                                      const QString&)
{
    Urls = pUrls;
    Code = pCode;
    QrCode = pQrCode;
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

void ConnectionNotice::UpdateVisibility()
{
    const bool IsShown = IsRequested && !IsSuppressed && !Urls.isEmpty() && !QrCode.isNull();
    if (IsShown && parentWidget() != nullptr)
    {
        setGeometry(parentWidget()->rect());
        raise();
    }
    setVisible(IsShown);
    update();
}

void ConnectionNotice::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    Painter.fillRect(rect(), Qt::white);
    // The code is scaled by a whole factor without smoothing, so every module stays a sharp square.
    const int TextHeight = qMax(24, height() / 12);
    const int Room = qMin(width(), height() - 3 * TextHeight);
    const int Factor = qMax(1, Room / qMax(1, QrCode.width()));
    const QImage Large = QrCode.scaled(QrCode.size() * Factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const int Top = qMax(0, (height() - Large.height() - 2 * TextHeight) / 2);
    Painter.drawImage((width() - Large.width()) / 2, Top, Large);

    QFont Font = font();
    Font.setPixelSize(TextHeight * 2 / 3);
    Painter.setFont(Font);
    Painter.setPen(Qt::black);
    const QRect Lines(0, Top + Large.height(), width(), 2 * TextHeight);
    Painter.drawText(Lines, Qt::AlignCenter,
                     Urls.value(0) + QLatin1Char('\n') + tr("Pairing code: %1").arg(Code));
}
