#pragma once

#include "settings/PanelPart.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The panel's remote control window: the switch and the port, which the panel stores with its
// other settings, and while the server runs the addresses, a QR code of the first one and the
// pairing code, which are never stored. From here the operator puts the same, large, on the wall.
class RemotePanel : public QWidget, public PanelPart
{
    Q_OBJECT

  public:
    // A tool window; with no parent, whoever makes it deletes it.
    explicit RemotePanel(QWidget* pParent);

    void LoadSettings(const ConfigDocument* pConfig) override;
    void SaveSettings(ConfigDocument* pConfig) const override;
    void RetranslateTexts() override;
    bool IsServerEnabled() const;
    void SetServerEnabled(bool pIsEnabled);
    int GetPort() const;
    void SetPort(int pPort);
    // Opens the window beside pPanel (or above it where the screen ends on the right) the first
    // time, and keeps it above pPanel's window.
    void ShowBeside(QWidget* pPanel);
    // Takes the pairing code off the wall, as the button does.
    void TakeOffWall();

  Q_SIGNALS:
    // The operator changed the switch or the port.
    void SettingChanged();
    void WallRequested(bool pIsShown);

  public Q_SLOTS:
    // What RemoteControl reports; empty addresses when the server is off.
    void ShowConnection(const QStringList& pUrls, const QString& pCode, const QImage& pQrCode,
                        const QString& pProblem);

  private:
    void PortEditedEvent();
    void UpdateTexts();

    QCheckBox* EnableCheck = nullptr;
    QLabel* PortLabel = nullptr;
    QSpinBox* PortSpinBox = nullptr;
    QLabel* StatusLabel = nullptr;
    QLabel* QrLabel = nullptr;
    QPushButton* WallButton = nullptr;
    QStringList Urls;
    QString Code;
    QString Problem;
    int LastPort = 0;
};
