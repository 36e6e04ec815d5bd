#ifndef NKPROTECTEDTEXT_H
#define NKPROTECTEDTEXT_H

#include <QByteArray>
#include <QString>

// Secrets that the client keeps in its configuration file (the company
// password) are stored encrypted (AES-256-GCM) with a key of the user's own:
// a random key kept in a file of the user's configuration folder, readable
// by its owner only, never beside the configuration file. A protected value
// is recognised by its prefix; any other value is taken as plain text, as the
// first-run configuration writes it.
class NKProtectedText
{
public:
    NKProtectedText() = delete;

    // The prefix that marks a protected value.
    static QString prefix();
    static bool isProtected(const QString& stored);

    // The protected form of a text; false (and nothing written to *stored)
    // when the key cannot be had or the text cannot be encrypted. An empty
    // text stays empty: there is nothing to hide.
    static bool protect(const QString& plain, QString* stored);
    // The text behind a stored value: a plain value unchanged, a protected
    // one decrypted. False, with an empty text, when a protected value cannot
    // be read back (another user's key, a damaged value).
    static bool reveal(const QString& stored, QString* plain);

    // Where the user's key lives.
    static QString keyFilePath();

private:
    // The user's key, created on first use when create is true; empty when
    // there is none or it cannot be read or made.
    static QByteArray userKey(bool create);
};

#endif // NKPROTECTEDTEXT_H
