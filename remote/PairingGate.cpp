/*
 * Trades a short numeric code for a long random token and later recognises that token. Pair checks
 * the lockout first, then the code, and on success stores a token that IsValidToken accepts until
 * newer ones push it out. The failure count and the lockout clock are shared by all callers and
 * change only in Pair.
 */
#include "remote/PairingGate.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace
{
// Equal-time comparison: how long a refusal takes says nothing about how much of a token matched.
bool SameText(const QString& pLeft, const QString& pRight)
{
    const QByteArray Left = pLeft.toUtf8();
    const QByteArray Right = pRight.toUtf8();
    if (Left.size() != Right.size())
        return false;
    unsigned char Difference = 0;
    for (qsizetype Index = 0; Index < Left.size(); ++Index)
        Difference |= static_cast<unsigned char>(Left[Index] ^ Right[Index]);
    return Difference == 0;
}

QString NewToken()
{
    // 256 bits from the system's cryptographic source.
    quint32 Words[8];
    QRandomGenerator::system()->fillRange(Words);
    const QByteArray Bytes(reinterpret_cast<const char*>(Words), sizeof(Words));
    return QString::fromLatin1(
        Bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
} // namespace

PairingGate::PairingGate()
{
    // The bound is exclusive and the padding keeps six digits: 42 becomes "000042".
    Code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

PairingGate::Outcome PairingGate::Pair(const QString& pCode, QString* pToken)
{
    if (RemainingLockout() > 0)
        return Outcome::LockedOut;
    if (LockedSince.isValid())
    {
        // The lockout has run out: a fresh count of tries.
        LockedSince.invalidate();
        Failures = 0;
    }
    if (!SameText(pCode, Code))
    {
        // The fifth wrong code starts the clock but still returns WrongCode; LockedOut begins with
        // the next call.
        if (++Failures >= MaximumFailures)
            LockedSince.start();
        return Outcome::WrongCode;
    }
    Failures = 0;
    const QString Token = NewToken();
    if (Tokens.size() >= MaximumTokens)
        Tokens.removeFirst();
    Tokens.append(Token);
    if (pToken != nullptr)
        *pToken = Token;
    return Outcome::Paired;
}

bool PairingGate::IsValidToken(const QString& pToken) const
{
    if (pToken.isEmpty())
        return false;
    bool IsValid = false;
    // The loop has no early exit, so its length does not show which token matched.
    for (const QString& Token : Tokens)
        IsValid |= SameText(pToken, Token);
    return IsValid;
}

qint64 PairingGate::RemainingLockout() const
{
    if (!LockedSince.isValid())
        return 0;
    // After 31000 ms of a 30000 ms lockout the difference is -1000, which is raised to 0.
    return qMax<qint64>(0, Lockout - LockedSince.elapsed());
}
