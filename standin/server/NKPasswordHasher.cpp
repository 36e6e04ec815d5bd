/*
 * Turns passwords into self-describing hash texts and checks passwords against them. hash and
 * verify share derive, and verify takes the salt and the iteration count from the stored text, so
 * hashes made with different counts work side by side.
 */
#include "NKPasswordHasher.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int SaltSize = 16;
// Stored digests must have this length: changing it makes verify refuse every existing hash.
constexpr int DigestSize = 32;
// Bounds the work that one stored hash can ask of verify.
constexpr int MaximumIterations = 10000000;

// Empty when the library could not derive the key.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    // Part of the stored format: another encoding would break passwords with accented letters.
    const QByteArray secret = password.toUtf8();
    QByteArray digest(DigestSize, Qt::Uninitialized);
    const int done = PKCS5_PBKDF2_HMAC(secret.constData(), secret.size(),
                                       reinterpret_cast<const unsigned char*>(salt.constData()),
                                       salt.size(), iterations, EVP_sha256(), digest.size(),
                                       reinterpret_cast<unsigned char*>(digest.data()));
    return done == 1 ? digest : QByteArray();
}

// An empty digest, which is what a failed derive returns, never matches, not even another empty
// one.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && !a.isEmpty()
        && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

QString NKPasswordHasher::hash(const QString& password, int iterations)
{
    // Keeps the count within what verify accepts: 500 becomes 1000.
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
    // Base64 never contains "$", so a well-formed hash splits into exactly four parts.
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
    // The result is dropped; only the work matters.
    derive(QString(), QByteArray(SaltSize, '\0'), DefaultIterations);
}

QString NKPasswordHasher::weakness(const QString& password)
{
    // Length is the one rule: 7 characters are refused, 8 accepted.
    if (password.size() < MinimumPasswordLength)
        return QCoreApplication::translate("NKPasswordHasher",
                                           "La contraseña debe tener al menos %1 caracteres")
            .arg(MinimumPasswordLength);
    return QString();
}
