#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

// The remote control's address, QR code and pairing code, large over the whole display window,
// so that an installer at the wall can scan it from the ground. Shown only while the operator
// asks for it and the server runs.
class ConnectionNotice : public QWidget
{
    Q_OBJECT

  public:
    explicit ConnectionNotice(QWidget* pParent);

  public Q_SLOTS:
    void ShowConnection(const QStringList& pUrls, const QString& pCode, const QImage& pQrCode,
                        const QString& pProblem);
    void SetRequested(bool pIsRequested);
    // Kept off the wall while a measurement program's patch is there, whatever was asked.
    void SetSuppressed(bool pIsSuppressed);

  protected:
    void paintEvent(QPaintEvent* pEvent) override;

  private:
    void UpdateVisibility();

    QStringList Urls;
    QString Code;
    QImage QrCode;
    bool IsRequested = false;
    bool IsSuppressed = false;
};
