#pragma once

#include <QImage>
#include <QList>
#include <QRect>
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

  public:
    // Windows that may stand over the display window (the panel, the remote control's window):
    // the code is drawn in the largest part of the window they leave free.
    void SetCoveringWindows(const QList<QWidget*>& pWindows);
    // Where the code and its lines go, in the notice's own coordinates.
    QRect FreeRect() const;

  protected:
    void paintEvent(QPaintEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

  private:
    void UpdateVisibility();

    QList<QWidget*> Covering;

    QStringList Urls;
    QString Code;
    QImage QrCode;
    bool IsRequested = false;
    bool IsSuppressed = false;
};
