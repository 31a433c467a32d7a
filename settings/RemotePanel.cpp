/*
 * Builds the window that switches the remote control, sets its port and shows how to connect.
 * Operator changes leave through SettingChanged and WallRequested. The connection state comes in
 * through ShowConnection, which stores it in Urls, Code and Problem so that UpdateTexts can also
 * rebuild the status text after a language change. Loading fills the widgets without emitting
 * SettingChanged.
 */
#include "settings/RemotePanel.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/SettingsRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QWindow>

RemotePanel::RemotePanel(QWidget* pParent) : QWidget(pParent, Qt::Tool)
{
    setObjectName(QStringLiteral("RemotePanel"));
    EnableCheck = new QCheckBox(this);
    EnableCheck->setObjectName(QStringLiteral("RemoteEnableCheck"));
    PortLabel = new QLabel(this);
    PortLabel->setObjectName(QStringLiteral("RemotePortLabel"));
    PortSpinBox = new QSpinBox(this);
    PortSpinBox->setObjectName(QStringLiteral("RemotePortSpinBox"));
    PortSpinBox->setRange(0, 65535);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("RemoteStatusLabel"));
    StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    StatusLabel->setWordWrap(true);
    StatusLabel->setMinimumWidth(260);
    QrLabel = new QLabel(this);
    QrLabel->setObjectName(QStringLiteral("RemoteQrLabel"));
    WallButton = new QPushButton(this);
    WallButton->setObjectName(QStringLiteral("RemoteWallButton"));
    WallButton->setCheckable(true);
    WallButton->setEnabled(false);

    auto* Layout = new QGridLayout(this);
    Layout->addWidget(EnableCheck, 0, 0, 1, 2);
    Layout->addWidget(PortLabel, 1, 0);
    Layout->addWidget(PortSpinBox, 1, 1);
    Layout->addWidget(StatusLabel, 2, 0, 1, 2);
    Layout->addWidget(QrLabel, 0, 2, 4, 1, Qt::AlignCenter);
    Layout->addWidget(WallButton, 3, 0, 1, 2);
    // Ties the window to its size hint, so it grows and shrinks as the QR code and status text
    // change.
    Layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked, unlike toggled, stays silent on setChecked(), so SetServerEnabled reports no
    // change.
    connect(EnableCheck, &QCheckBox::clicked, this, &RemotePanel::SettingChanged);
    // A port is taken over once typed in full, not at every digit.
    connect(PortSpinBox, &QSpinBox::editingFinished, this, &RemotePanel::PortEditedEvent);
    // toggled also fires when code unchecks the button, so TakeOffWall and an empty address list
    // send WallRequested(false) just as a click does. Nothing is sent if the button was already
    // unchecked.
    connect(WallButton, &QPushButton::toggled, this, &RemotePanel::WallRequested);
    RetranslateTexts();
}

void RemotePanel::LoadSettings(const ConfigDocument* pConfig)
{
    SetServerEnabled(pConfig == nullptr ? PanelDefaults::IsRemoteEnabled
                                        : pConfig->GetBool(Sections::RemoteControl, Keys::IsEnabled,
                                                           PanelDefaults::IsRemoteEnabled));
    // A stored port that is no port reads as the default, as the remote control takes it; the box
    // would otherwise show, and the save that completes the document keep, its nearest end.
    int BadPort = -1;
    SetPort(SettingsRules::RemotePort(pConfig, &BadPort));
    // BadPort keeps its -1 unless RemotePort hands back a rejected value.
    if (BadPort != -1)
        SettingsRules::ReportBadPort(BadPort);
}

// Needs a document; only LoadSettings accepts null.
void RemotePanel::SaveSettings(ConfigDocument* pConfig) const
{
    pConfig->SetBool(Sections::RemoteControl, Keys::IsEnabled, IsServerEnabled());
    pConfig->SetInt(Sections::RemoteControl, Keys::Port, GetPort());
}

bool RemotePanel::IsServerEnabled() const
{
    return EnableCheck->isChecked();
}

void RemotePanel::SetServerEnabled(bool pIsEnabled)
{
    EnableCheck->setChecked(pIsEnabled);
}

int RemotePanel::GetPort() const
{
    return PortSpinBox->value();
}

void RemotePanel::SetPort(int pPort)
{
    PortSpinBox->setValue(pPort);
    // Read back from the box, which clamps to its range: after SetPort(70000) both hold 65535, so
    // leaving the field untouched is not taken for an edit.
    LastPort = PortSpinBox->value();
}

void RemotePanel::PortEditedEvent()
{
    // editingFinished also comes when the field merely loses focus, and may come again after
    // Enter; only a value that differs from the last one counts.
    if (PortSpinBox->value() == LastPort)
        return;
    LastPort = PortSpinBox->value();
    Q_EMIT SettingChanged();
}

void RemotePanel::RetranslateTexts()
{
    setWindowTitle(tr("Remote Control"));
    EnableCheck->setText(tr("Remote control from a phone"));
    PortLabel->setText(tr("Port:"));
    UpdateTexts();
}

void RemotePanel::ShowConnection(const QStringList& pUrls, const QString& pCode, const QImage& pQrCode,
                                 const QString& pProblem)
{
    Urls = pUrls;
    Code = pCode;
    Problem = pProblem;
    QrLabel->setPixmap(pQrCode.isNull() ? QPixmap() : QPixmap::fromImage(pQrCode));
    WallButton->setEnabled(!Urls.isEmpty());
    // With no addresses there is nothing to show, so the wall is released too. Urls must be set
    // before this point.
    if (Urls.isEmpty())
        WallButton->setChecked(false);
    UpdateTexts();
}

void RemotePanel::TakeOffWall()
{
    WallButton->setChecked(false);
}

void RemotePanel::UpdateTexts()
{
    WallButton->setText(tr("Show on the wall"));
    QString Text;
    // A problem takes precedence, even over addresses; no problem and no addresses reads as off.
    if (!Problem.isEmpty())
        Text = tr("The server could not start: %1").arg(Problem);
    else if (Urls.isEmpty())
        Text = tr("Off. Anyone on the same network who can read the pairing code can control the wall.");
    else
        Text = tr("Open on the phone:") + QLatin1Char('\n') + Urls.join(QLatin1Char('\n')) +
               QLatin1Char('\n') + tr("Pairing code: %1").arg(Code);
    StatusLabel->setText(Text);
}

void RemotePanel::ShowBeside(QWidget* pPanel)
{
    // A window that is already open stays where the operator put it.
    if (!isVisible())
    {
        const QRect Frame = pPanel->frameGeometry();
        QPoint Place = Frame.topRight() + QPoint(8, 0);
        if (const QScreen* Screen = pPanel->screen())
        {
            const QRect Available = Screen->availableGeometry();
            const QSize Size = sizeHint();
            // Too wide for the space on the right, the window goes above the panel, left edges
            // aligned. With the panel's top at 500 and a height of 200 it lands at 260; with the
            // top at 100 the result, -140, is raised to the top of the available area.
            if (Place.x() + Size.width() > Available.right())
                Place = QPoint(Frame.left(), qMax(Available.top(), Frame.top() - Size.height() - 40));
        }
        move(Place);
    }
    // Must come before the transient parent is set: windowHandle() is null until the native window
    // has been created.
    show();
    // Kept above the panel and the display window, as the panel is kept above the display window.
    if (windowHandle() != nullptr && pPanel->window()->windowHandle() != nullptr)
        windowHandle()->setTransientParent(pPanel->window()->windowHandle());
    raise();
    activateWindow();
}
