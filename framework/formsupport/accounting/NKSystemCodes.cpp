/*
 * Sets the range a code field accepts and whether the account may stay empty, for new and for
 * stored records.
 */
#include "NKSystemCodes.h"

#include "DKForeignTextField.h"
#include "DKLineField.h"
#include "NKKeyRange.h"

namespace {

constexpr quint64 firstOwnCode = 101;
constexpr quint64 lastCode = 65535;
constexpr qulonglong lastSystemCode = 100;

} // namespace

void NKSystemCodes::prepareNew(DKLineField* code, DKForeignTextField* account)
{
    NKKeyRange::apply(code, firstOwnCode, lastCode);
    account->setNull(false);
}

void NKSystemCodes::prepareStored(DKLineField* code, DKForeignTextField* account)
{
    NKKeyRange::apply(code, 1, lastCode);
    account->setNull(isSystemCode(code->text()));
}

bool NKSystemCodes::isSystemCode(const QString& code)
{
    bool isNumber = false;
    // Negative numbers, blanks and other text fail the conversion and are not system codes, so
    // they demand an account; 0 counts as one.
    const qulonglong value = code.trimmed().toULongLong(&isNumber);
    return isNumber && value <= lastSystemCode;
}
