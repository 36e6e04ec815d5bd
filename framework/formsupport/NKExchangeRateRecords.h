#ifndef NKEXCHANGERATERECORDS_H
#define NKEXCHANGERATERECORDS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

#include <functional>

class DKForeignTextField;
class NKComponentBase;
class QDataWidgetMapper;

// Documents and processes in more than one currency are added only once an
// exchange-rate sheet exists: their amounts are converted at its rates.
class DOLVAN_FRAMEWORK_EXPORT NKExchangeRateRecords
{
public:
    NKExchangeRateRecords() = delete;

    // Whether the exchange-rate form holds a record, asked for asker; when
    // it holds none, asker logs refusal as a warning. True when the form is
    // not loaded: the server then judges the rates.
    static bool exist(NKComponentBase& asker, const QString& refusal);
    // Whether a taken sheet is looked up for the field's label.
    enum class SheetLookUp { Run, Skip };

    // Takes the key of the sheet that a form's rate page chose (its
    // "SetExchangeRateKey") into the form's sheet field and record, and
    // unless told to skip it looks the sheet up for the field's label.
    static void takeChosenSheet(DKForeignTextField& field, QDataWidgetMapper* mapper, const QString& key,
                                SheetLookUp lookUp = SheetLookUp::Run);
    // The same for a form that writes its widgets into its record through
    // submit rather than a mapper.
    static void takeChosenSheet(DKForeignTextField& field, const std::function<void()>& submit, const QString& key,
                                SheetLookUp lookUp = SheetLookUp::Run);
};

#endif // NKEXCHANGERATERECORDS_H
