#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

// The pairing code and the tokens of one run of the remote control server. A new gate (and so a
// new code and no tokens) is made each time the server is switched on; nothing here is ever
// written anywhere. Wrong codes count against every source together, so a stranger cannot try
// codes faster by using many addresses.
class PairingGate
{
  public:
    enum class Outcome
    {
        Paired,
        WrongCode,
        LockedOut
    };

    static constexpr int MaximumFailures = 5;
    static constexpr int LockoutMilliseconds = 30000;
    // Enough for every phone of a crew; the oldest token goes when more pair.
    static constexpr int MaximumTokens = 64;

    PairingGate();

    QString GetCode() const { return Code; }
    // A token on success. While locked out even the right code is refused.
    Outcome Pair(const QString& pCode, QString* pToken);
    bool IsValidToken(const QString& pToken) const;
    // Milliseconds until pairing is possible again, 0 when it is.
    qint64 RemainingLockout() const;
    // Wrong codes since the last success or lockout.
    int FailureCount() const { return Failures; }

    // Only for tests, which cannot wait half a minute.
    void SetLockoutMilliseconds(int pMilliseconds) { Lockout = pMilliseconds; }

  private:
    QString Code;
    QList<QString> Tokens;
    int Failures = 0;
    int Lockout = LockoutMilliseconds;
    QElapsedTimer LockedSince;
};
