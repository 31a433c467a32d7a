/*
 * Edits the connection to a measurement program and shows the state and last patch it is told
 * about; the connecting itself is left to whoever receives ConnectRequested and
 * DisconnectRequested. The Protocol field, not the list, is what gets saved, and it changes on
 * loading, Connect and Disconnect. While a run source is shown, the visible fields belong to that
 * run and the Stored fields hold what SaveSettings writes. The last session source and state are
 * kept as received, so the state line can be built again in another language.
 */
#include "settings/MeasurementPage.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/SettingsRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

MeasurementPage::MeasurementPage(QWidget* pParent) : SettingsPage(pParent)
{
    setObjectName(QStringLiteral("MeasurementPage"));
    LUMICHECK_CREATE(MeasurementPageLayout);
    LUMICHECK_CREATE(MeasurementTitleLabel);
    LUMICHECK_CREATE(MeasurementCellLayout);
    LUMICHECK_CREATE(ProtocolLabel);
    LUMICHECK_CREATE(ProtocolCombo);
    LUMICHECK_CREATE(HostLabel);
    LUMICHECK_CREATE(HostEdit);
    LUMICHECK_CREATE(PatternPortLabel);
    LUMICHECK_CREATE(PatternPortSpinBox);
    LUMICHECK_CREATE(ConnectButton);
    LUMICHECK_CREATE(DisconnectButton);
    LUMICHECK_CREATE(StateLabel);
    LUMICHECK_CREATE(StateTextLabel);
    LUMICHECK_CREATE(PatchLabel);
    LUMICHECK_CREATE(PatchTextLabel);
    LUMICHECK_CREATE(MeasurementFooterLabel);

    SetLightText(
        {ProtocolLabel, HostLabel, PatternPortLabel, StateLabel, StateTextLabel, PatchLabel, PatchTextLabel});
    MeasurementTitleLabel->setTextFormat(Qt::RichText);
    // Each item carries its protocol number as data, and the code looks items up by that number.
    // Off has no item, so it cannot be picked here.
    MeasurementFooterLabel->setTextFormat(Qt::RichText);
    // The protocols in the order of their stored numbers, from 1.
    ProtocolCombo->addItem(QStringLiteral("Resolve"), PatternProtocols::Resolve);
    // The text is empty until RetranslateTexts fills it in, which it does by position 1; this item
    // has to stay second.
    ProtocolCombo->addItem(QString(), PatternProtocols::Web);
    ProtocolCombo->setMaximumSize(160, 20);
    HostEdit->setMaximumSize(160, 20);
    HostEdit->setMaxLength(253);
    // 0 is the protocol's own port.
    PatternPortSpinBox->setRange(0, 65535);
    PatternPortSpinBox->setMaximumSize(100, 20);
    ConnectButton->setMaximumSize(100, 20);
    DisconnectButton->setMaximumSize(100, 20);
    StateTextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PatchTextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PatchTextLabel->setWordWrap(true);

    setLayout(MeasurementPageLayout);
    MeasurementPageLayout->setAlignment(Qt::AlignTop);
    MeasurementPageLayout->addWidget(MeasurementTitleLabel, 0);
    MeasurementPageLayout->addLayout(MeasurementCellLayout, 0);
    MeasurementPageLayout->addWidget(MeasurementFooterLabel, 0);
    MeasurementCellLayout->setVerticalSpacing(6);
    MeasurementCellLayout->addWidget(ProtocolLabel, 0, 0);
    MeasurementCellLayout->addWidget(ProtocolCombo, 0, 1);
    MeasurementCellLayout->addWidget(PatternPortLabel, 0, 2, Qt::AlignRight);
    MeasurementCellLayout->addWidget(PatternPortSpinBox, 0, 3);
    MeasurementCellLayout->addWidget(HostLabel, 1, 0);
    MeasurementCellLayout->addWidget(HostEdit, 1, 1);
    MeasurementCellLayout->addWidget(ConnectButton, 1, 2);
    MeasurementCellLayout->addWidget(DisconnectButton, 1, 3);
    MeasurementCellLayout->addWidget(StateLabel, 2, 0);
    MeasurementCellLayout->addWidget(StateTextLabel, 2, 1, 1, 3);
    MeasurementCellLayout->addWidget(PatchLabel, 3, 0, Qt::AlignTop);
    MeasurementCellLayout->addWidget(PatchTextLabel, 3, 1, 1, 3);

    connect(ProtocolCombo, &QComboBox::currentIndexChanged, this, &MeasurementPage::SettingChangeEvent);
    // editingFinished comes on Enter or when the field loses focus, so a half-typed host is not
    // announced at each key.
    connect(HostEdit, &QLineEdit::editingFinished, this, &MeasurementPage::SettingChangeEvent);
    connect(PatternPortSpinBox, &QSpinBox::valueChanged, this, &MeasurementPage::SettingChangeEvent);
    connect(ConnectButton, &QPushButton::clicked, this, &MeasurementPage::ConnectEvent);
    connect(DisconnectButton, &QPushButton::clicked, this, &MeasurementPage::DisconnectEvent);
    RetranslateTexts();
    // Loading from no document puts the page in a defined state before a real one arrives.
    // ShowFields blocks the signals, so this emits no SettingChanged although the connections
    // stand.
    LoadSettings(nullptr);
}

void MeasurementPage::LoadSettings(const ConfigDocument* pConfig)
{
    Protocol = SettingsRules::PatternProtocol(pConfig);
    // A stored host or port that the settings do not take shows as unset, as the session takes
    // it, and is said once: the save that follows the panel's loading puts the unset value in its
    // place.
    QString BadHost;
    const QString Host = SettingsRules::PatternHost(pConfig, &BadHost);
    // A null string means that nothing was refused. The test is isNull and not isEmpty, because
    // the two differ for a string that was set but has no characters.
    if (!BadHost.isNull())
        SettingsRules::ReportBadPatternHost(BadHost);
    int BadPort = -1;
    const int Port = SettingsRules::PatternPort(pConfig, &BadPort);
    if (BadPort != -1)
        SettingsRules::ReportBadPatternPort(BadPort);
    // During a run source only the Stored copies are renewed. The fields go on showing the run's
    // values, and EndRunSource later brings out the newly loaded ones.
    if (IsRunSource)
    {
        const int Index = ProtocolCombo->findData(Protocol);
        // With the stored protocol off there is no matching item and findData gives -1, so the
        // earlier position is kept.
        if (Index >= 0)
            StoredIndex = Index;
        StoredHost = Host;
        StoredPort = Port;
        return;
    }
    // While off, the list keeps the protocol last chosen in this run.
    ShowFields(Protocol, Host, Port);
}

void MeasurementPage::ShowFields(int pProtocol, const QString& pHost, int pPort)
{
    // Filling the fields is not an edit by the operator. Without the three blockers it would emit
    // SettingChanged, up to once per field.
    const QSignalBlocker ComboBlocker(ProtocolCombo);
    const QSignalBlocker HostBlocker(HostEdit);
    const QSignalBlocker PortBlocker(PatternPortSpinBox);
    const int Index = ProtocolCombo->findData(pProtocol);
    if (Index >= 0)
        ProtocolCombo->setCurrentIndex(Index);
    HostEdit->setText(pHost);
    PatternPortSpinBox->setValue(pPort);
}

void MeasurementPage::ShowRunSource(int pProtocol, const QString& pHost, int pPort)
{
    // The fields are copied only on the first call. If host A is stored and run sources B and then
    // C are shown, a second copy would take B for the stored host; this way EndRunSource brings
    // back A.
    if (!IsRunSource)
    {
        StoredIndex = ProtocolCombo->currentIndex();
        StoredHost = HostEdit->text();
        StoredPort = PatternPortSpinBox->value();
    }
    IsRunSource = true;
    ShowFields(pProtocol, pHost, pPort);
    // The list type is spelled out because the fields are pointers to different widget classes.
    // Disconnect is not among them, so a run's session can still be ended from the page.
    for (QWidget* Field :
         std::initializer_list<QWidget*>{ProtocolCombo, HostEdit, PatternPortSpinBox, ConnectButton})
        Field->setEnabled(false);
}

void MeasurementPage::EndRunSource()
{
    if (!IsRunSource)
        return;
    IsRunSource = false;
    // ShowFields takes a protocol number, so the kept position is turned back into one: position 1
    // gives Web, which is then found at position 1 again.
    ShowFields(ProtocolCombo->itemData(StoredIndex).toInt(), StoredHost, StoredPort);
    for (QWidget* Field :
         std::initializer_list<QWidget*>{ProtocolCombo, HostEdit, PatternPortSpinBox, ConnectButton})
        Field->setEnabled(true);
}

void MeasurementPage::SaveSettings(ConfigDocument* pConfig) const
{
    // Choosing another protocol in the list does not alter what is written here until Connect
    // copies it into Protocol.
    pConfig->SetInt(Sections::PatternGenerator, Keys::Protocol, Protocol);
    pConfig->SetString(Sections::PatternGenerator, Keys::Host,
                       IsRunSource ? StoredHost : HostEdit->text().trimmed());
    pConfig->SetInt(Sections::PatternGenerator, Keys::Port,
                    IsRunSource ? StoredPort : PatternPortSpinBox->value());
}

void MeasurementPage::RetranslateTexts()
{
    MeasurementTitleLabel->setText(Heading(tr("Measurement")));
    MeasurementFooterLabel->setText(QStringLiteral("<hr align='left' width='450' color='#FFFFFF' SIZE='1'>"));
    ProtocolLabel->setText(tr("Protocol:"));
    ProtocolCombo->setItemText(1, tr("Web display"));
    HostLabel->setText(tr("Host:"));
    PatternPortLabel->setText(tr("Port:"));
    PatternPortSpinBox->setSpecialValueText(tr("Default"));
    ConnectButton->setText(tr("Connect"));
    DisconnectButton->setText(tr("Disconnect"));
    StateLabel->setText(tr("State:"));
    PatchLabel->setText(tr("Last patch:"));
    // Builds the state line again from the kept source and state, since its wording is translated
    // too.
    ShowStateText();
}

void MeasurementPage::ShowSession(const QString& pSource, const QString& pState)
{
    ShownSource = pSource;
    ShownState = pState;
    ShowStateText();
}

void MeasurementPage::ShowPatch(const QString& pText)
{
    PatchTextLabel->setText(pText);
}

void MeasurementPage::ShowStateText()
{
    // "Off" is the starting text and stays for a state that matches none of the words below,
    // including the empty one before the first ShowSession.
    QString State = tr("Off");
    if (ShownState == QLatin1String("connecting"))
        State = tr("Connecting to %1 ...").arg(ShownSource);
    else if (ShownState == QLatin1String("connected"))
        State = tr("Connected to %1").arg(ShownSource);
    else if (ShownState == QLatin1String("lost"))
        State = tr("Lost %1, connecting again").arg(ShownSource);
    else if (ShownState == QLatin1String("nohost"))
        State = tr("Give the host of the measurement program");
    StateTextLabel->setText(State);
    // Depends on the source and not on the state, so Disconnect is also available while connecting
    // or after a lost connection.
    DisconnectButton->setEnabled(!ShownSource.isEmpty());
}

void MeasurementPage::ConnectEvent()
{
    // The order matters: the protocol is taken over and the host trimmed first, then
    // SettingChanged gives listeners the chance to save, and only then is the connection asked
    // for.
    Protocol = ProtocolCombo->currentData().toInt();
    HostEdit->setText(HostEdit->text().trimmed());
    Q_EMIT SettingChanged();
    Q_EMIT ConnectRequested();
}

void MeasurementPage::DisconnectEvent()
{
    // Only the protocol goes off. The list, host and port keep their contents, so Connect can take
    // them up again.
    Protocol = PatternProtocols::Off;
    Q_EMIT SettingChanged();
    Q_EMIT DisconnectRequested();
}

void MeasurementPage::SettingChangeEvent()
{
    Q_EMIT SettingChanged();
}
