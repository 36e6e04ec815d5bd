#ifndef NKPASSWORDHASHER_H
#define NKPASSWORDHASHER_H

#include "DolvanStandinServerGlobal.h"

#include <QString>

// Salted, slow password hashes (PBKDF2 with HMAC-SHA-256). A stored hash
// reads "pbkdf2-sha256$<iterations>$<salt>$<digest>", salt and digest in
// Base64, so that the iteration count can grow without losing old hashes.
class DOLVAN_STANDIN_SERVER_EXPORT NKPasswordHasher
{
public:
    NKPasswordHasher() = delete;

    static constexpr int DefaultIterations = 100000;
    static constexpr int MinimumIterations = 1000;
    static constexpr int MinimumPasswordLength = 8;

    // A new hash of `password` with a fresh random salt.
    static QString hash(const QString& password, int iterations = DefaultIterations);

    // True when `password` matches `storedHash`; compares in constant time.
    static bool verify(const QString& password, const QString& storedHash);

    // Spends the time of one verification, so that an unknown user or
    // company answers as slowly as a known one.
    static void spendVerificationTime();

    // Why `password` may not be used, or an empty text when it may.
    static QString weakness(const QString& password);
};

#endif // NKPASSWORDHASHER_H
