#pragma once

#include <QObject>
#include <QString>

// The desktop's screen saver service on the session bus (org.freedesktop.ScreenSaver), which
// desktops that manage the screen themselves (Plasma, GNOME, Xfce, also on Wayland) listen to in
// place of the X server's saver. Asks without waiting: the answer, a cookie, comes later, and a
// missing bus or service is only an error answer that nobody needs to hear about. The service
// drops what a program holds when the program leaves the bus.
class ScreenAwakeDBus : public QObject
{
    Q_OBJECT

  public:
    explicit ScreenAwakeDBus(QObject* pParent = nullptr);
    ~ScreenAwakeDBus() override;

    void Hold(const QString& pReason);
    void Release();

  private:
    // Asks at the service's pPathIndex-th path (it has lived at two), for hold number pHold.
    void Inhibit(int pPathIndex, quint64 pHold);
    void UnInhibit(int pPathIndex, uint pCookie);

    QString Reason;
    bool IsHolding = false;
    // Which Hold() an answer belongs to: an answer to an earlier one is given back at once.
    quint64 HoldCount = 0;
    bool HasCookie = false;
    uint Cookie = 0;
    int CookiePath = 0;
};
