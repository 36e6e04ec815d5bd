#ifndef SALARYRAISE_H
#define SALARYRAISE_H

#include <QString>

// What a reimbursement sheet's line raises: the new basic salary of the
// employee and the description of the movement that records it.
class SalaryRaise
{
public:
    SalaryRaise() = delete;

    // The basic salary raised by amount, or by amount percent of it; at
    // most that many decimals, trailing zeros dropped.
    static QString raised(const QString& salary, const QString& amount, bool percent, int decimals);
    // The movement's description: the Base64 of the quoted literal that
    // names the sheet's number, followed by the sheet's description quoted.
    static QString movementDescription(const QString& number, const QString& description);
    // Whether an amount's text counts as zero (blank included).
    static bool isZero(const QString& amount);
};

#endif // SALARYRAISE_H
