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

    // The local id of the sheet a rate page inserts in a save when the
    // user typed new rates into it.
    static QString newSheetLocalId();
    // The update, built by form, that points the record form inserts in the
    // same save (its first local id) at that new sheet: keyField and
    // rateField are the record's key and sheet columns.
    static QString newSheetLink(NKComponentBase& form, const QString& keyField, const QString& rateField);
    // The same for a form that names those columns itself ("FLDKey",
    // "FLDExchangeRate"); empty when it names none.
    static QString newSheetLink(NKComponentBase& form);
};

#endif // NKEXCHANGERATERECORDS_H
