#pragma once

#include "settings/SettingsPage.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

// The panel page of the colour measurement program that sends the wall its patches: its
// protocol, host and port, Connect and Disconnect, the state of the connection and the last
// patch. Connect and Disconnect are the operator's changes of the stored protocol, saved like any
// other; the command line's source of one run shows here without being stored.
class MeasurementPage : public SettingsPage
{
    Q_OBJECT

  public:
    explicit MeasurementPage(QWidget* pParent = nullptr);

    void LoadSettings(const ConfigDocument* pConfig) override;
    void SaveSettings(ConfigDocument* pConfig) const override;
    void RetranslateTexts() override;

    // What the session says, in the panel's language: its source ("resolve://host:port", empty
    // when closed) and state ("connecting", "connected", "lost" or "off"; "nohost" after a Connect
    // without a host), and the last patch.
    void ShowSession(const QString& pSource, const QString& pState);
    void ShowPatch(const QString& pText);
    // The command line's source of this run: its protocol, host and port stand in the fields,
    // read-only until the session ends (EndRunSource); what the file holds stays what is saved.
    void ShowRunSource(int pProtocol, const QString& pHost, int pPort);
    void EndRunSource();
    bool IsShowingRunSource() const { return IsRunSource; }

  Q_SIGNALS:
    // Saved already when these are sent.
    void ConnectRequested();
    void DisconnectRequested();

  private Q_SLOTS:
    void ConnectEvent();
    void DisconnectEvent();
    void SettingChangeEvent();

  private:
    void ShowStateText();
    void ShowFields(int pProtocol, const QString& pHost, int pPort);

    // The stored protocol: off until Connect, which stores the chosen one.
    int Protocol = 0;
    // The stored fields while the run's source shows in their place.
    bool IsRunSource = false;
    int StoredIndex = 0;
    QString StoredHost;
    int StoredPort = 0;
    QString ShownSource;
    QString ShownState;
    QVBoxLayout* MeasurementPageLayout = nullptr;
    QLabel* MeasurementTitleLabel = nullptr;
    QGridLayout* MeasurementCellLayout = nullptr;
    QLabel* ProtocolLabel = nullptr;
    QComboBox* ProtocolCombo = nullptr;
    QLabel* HostLabel = nullptr;
    QLineEdit* HostEdit = nullptr;
    QLabel* PatternPortLabel = nullptr;
    QSpinBox* PatternPortSpinBox = nullptr;
    QPushButton* ConnectButton = nullptr;
    QPushButton* DisconnectButton = nullptr;
    QLabel* StateLabel = nullptr;
    QLabel* StateTextLabel = nullptr;
    QLabel* PatchLabel = nullptr;
    QLabel* PatchTextLabel = nullptr;
    QLabel* MeasurementFooterLabel = nullptr;
};
