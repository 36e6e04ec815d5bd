#ifndef NKBANKINGFIELDS_H
#define NKBANKINGFIELDS_H

#include "DolvanClientBaseObjectsGlobal.h"

class QCheckBox;
class QLineEdit;
class QWidget;

// The banking fields of a sales or order note: the contract number and
// the banking mark, with the contract's label. They show when the note's
// net amount reaches the treasury's banking threshold.
class DOLVAN_FRAMEWORK_EXPORT NKBankingFields
{
public:
    NKBankingFields() = delete;

    // Shows or hides the three; hidden, the note is not banked and names
    // no contract ("0").
    static void setShown(QWidget* contractLabel, QLineEdit* contract, QCheckBox* banking, bool shown);
};

#endif // NKBANKINGFIELDS_H
