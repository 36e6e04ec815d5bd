/*
 * Encrypts texts for storage and decrypts them again with a key read from the user's key file.
 * protect creates that key if there is none, seals the UTF-8 text and stores it as prefix plus
 * Base64; reveal goes the opposite way but never creates a key, since a new one could not open an
 * old value. Nothing is cached: the key file is read again on each call that needs the key.
 */
#include "NKProtectedText.h"

#include "NKClientLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int keyLength = 32;
constexpr int nonceLength = 12;
constexpr int tagLength = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

// The generator fills whole 32-bit words, so the count must be a multiple of 4; the callers ask
// for 12 and 32 bytes, which are 3 and 8 words.
QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                          count / int(sizeof(quint32)));
    return bytes;
}

const unsigned char* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

unsigned char* bytesOf(QByteArray& data)
{
    return reinterpret_cast<unsigned char*>(data.data());
}

// nonce | cipher text | tag
bool encrypt(const QByteArray& key, const QByteArray& plain, QByteArray* sealed)
{
    // Each encryption draws a new nonce, because GCM must not use one twice with the same key. The
    // same text therefore gives a different stored value each time.
    const QByteArray nonce = randomBytes(nonceLength);
    QByteArray cipherText(plain.size() + tagLength, Qt::Uninitialized);
    QByteArray tag(tagLength, Qt::Uninitialized);
    CipherContext context = newContext();
    int written = 0;
    int finalWritten = 0;
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce given. The tag can be read only after the final step.
    const bool ok = context
        && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, nonceLength, nullptr) == 1
        && EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytesOf(key), bytesOf(nonce)) == 1
        && EVP_EncryptUpdate(context.get(), bytesOf(cipherText), &written, bytesOf(plain),
                             plain.size()) == 1
        && EVP_EncryptFinal_ex(context.get(), bytesOf(cipherText) + written, &finalWritten) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagLength, bytesOf(tag)) == 1;
    if (!ok)
        return false;
    cipherText.truncate(written + finalWritten);
    *sealed = nonce + cipherText + tag;
    return true;
}

bool decrypt(const QByteArray& key, const QByteArray& sealed, QByteArray* plain)
{
    // Nonce and tag alone take 28 bytes, so a shorter value cannot be split into its parts.
    // Exactly 28 bytes stand for an empty text.
    if (sealed.size() < nonceLength + tagLength)
        return false;
    const QByteArray nonce = sealed.left(nonceLength);
    QByteArray tag = sealed.right(tagLength);
    const QByteArray cipherText = sealed.mid(nonceLength, sealed.size() - nonceLength - tagLength);
    QByteArray opened(cipherText.size() + tagLength, Qt::Uninitialized);
    CipherContext context = newContext();
    int written = 0;
    int finalWritten = 0;
    // The expected tag must be set before the final step, which compares it and fails if the key
    // is wrong or the data was altered. The decrypted bytes reach the caller only after that check
    // has passed.
    const bool ok = context
        && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, nonceLength, nullptr) == 1
        && EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytesOf(key), bytesOf(nonce)) == 1
        && EVP_DecryptUpdate(context.get(), bytesOf(opened), &written, bytesOf(cipherText),
                             cipherText.size()) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagLength, bytesOf(tag)) == 1
        && EVP_DecryptFinal_ex(context.get(), bytesOf(opened) + written, &finalWritten) == 1;
    if (!ok)
        return false;
    opened.truncate(written + finalWritten);
    *plain = opened;
    return true;
}

bool writeOwnerOnly(const QString& path, const QByteArray& contents)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QFile::setPermissions(info.absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure
    // leaves an existing file as it was. The permissions are set before the contents go in. A
    // failed write needs no check of its own, as commit then returns false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(contents);
    return file.commit();
}

} // namespace

QString NKProtectedText::prefix()
{
    return QStringLiteral("dolvan-aes256gcm:");
}

bool NKProtectedText::isProtected(const QString& stored)
{
    return stored.startsWith(prefix());
}

QString NKProtectedText::keyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Dolvan/DolvanClient.key");
}

QByteArray NKProtectedText::userKey(bool create)
{
    QFile file(keyFilePath());
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = QByteArray::fromBase64(file.readAll().trimmed());
        if (key.size() == keyLength)
            return key;
        // A key of the wrong length is reported and not replaced, even when create is true,
        // because overwriting the file would end any chance of recovering values sealed with the
        // key.
        qCWarning(lcClient) << "The key file" << keyFilePath() << "is damaged";
        return QByteArray();
    }
    if (!create)
        return QByteArray();
    const QByteArray key = randomBytes(keyLength);
    if (!writeOwnerOnly(keyFilePath(), key.toBase64())) {
        qCWarning(lcClient) << "Cannot write the key file" << keyFilePath();
        return QByteArray();
    }
    return key;
}

bool NKProtectedText::protect(const QString& plain, QString* stored)
{
    if (plain.isEmpty()) {
        stored->clear();
        return true;
    }
    // A 3-byte text becomes 12 + 3 + 16 = 31 bytes, which Base64 turns into 44 characters after
    // the prefix.
    const QByteArray key = userKey(true);
    QByteArray sealed;
    if (key.isEmpty() || !encrypt(key, plain.toUtf8(), &sealed))
        return false;
    *stored = prefix() + QString::fromLatin1(sealed.toBase64());
    return true;
}

bool NKProtectedText::reveal(const QString& stored, QString* plain)
{
    if (!isProtected(stored)) {
        *plain = stored;
        return true;
    }
    // Cleared first so that each failure below leaves an empty text and not the caller's earlier
    // contents.
    plain->clear();
    const QByteArray key = userKey(false);
    QByteArray opened;
    if (key.isEmpty()
        || !decrypt(key, QByteArray::fromBase64(stored.mid(prefix().size()).toLatin1()), &opened))
        return false;
    *plain = QString::fromUtf8(opened);
    return true;
}
