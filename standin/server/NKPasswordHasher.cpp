#include "NKPasswordHasher.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int SaltSize = 16;
constexpr int DigestSize = 32;
constexpr int MaximumIterations = 10000000;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, DigestSize);
}

bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace

QString NKPasswordHasher::hash(const QString& password, int iterations)
{
    iterations = qBound(MinimumIterations, iterations, MaximumIterations);
    QByteArray salt(SaltSize, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray digest = derive(password, salt, iterations);
    return QStringList{Scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(digest.toBase64())}
        .join(QLatin1Char('$'));
}

bool NKPasswordHasher::verify(const QString& password, const QString& storedHash)
{
    const QStringList parts = storedHash.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < MinimumIterations || iterations > MaximumIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    if (salt.isEmpty() || expected.size() != DigestSize)
        return false;
    return equalInConstantTime(derive(password, salt, iterations), expected);
}

void NKPasswordHasher::spendVerificationTime()
{
    derive(QString(), QByteArray(SaltSize, '\0'), DefaultIterations);
}

QString NKPasswordHasher::weakness(const QString& password)
{
    if (password.size() < MinimumPasswordLength)
        return QCoreApplication::translate("NKPasswordHasher",
                                           "La contraseña debe tener al menos %1 caracteres")
            .arg(MinimumPasswordLength);
    return QString();
}
