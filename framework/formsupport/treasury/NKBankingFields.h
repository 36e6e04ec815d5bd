#ifndef NKBANKINGFIELDS_H
#define NKBANKINGFIELDS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <functional>

class NKComponentBase;
class QCheckBox;
class QLineEdit;
class QString;
class QWidget;

// The banking fields of a document paid under a banking contract (a sales
// or order note, a purchase order): the contract number and the banking
// mark, with the contract's label. They show when the document's net amount
// reaches the treasury's banking threshold.
class DOLVAN_FRAMEWORK_EXPORT NKBankingFields
{
public:
    NKBankingFields() = delete;

    // An amount in one currency converted to another (from, to, amount),
    // as the document's exchange rates give it.
    using Converter = std::function<QString(const QString&, const QString&, const QString&)>;

    // Shows or hides the three; hidden, the note is not banked and names
    // no contract ("0").
    static void setShown(QWidget* contractLabel, QLineEdit* contract, QCheckBox* banking, bool shown);
    // While the document is added the three follow the treasury's banking
    // threshold: shown when the net amount, in the accounting currency,
    // reaches it, hidden when it does not, and left as they are without a
    // threshold (the treasury's configuration is not loaded, or it answers
    // none or 0 or less). A stored document shows them hidden: its banking
    // was settled when it was saved.
    static void follow(NKComponentBase& document, const QString& netAmount, const QString& currency,
                       const Converter& convert, QWidget* contractLabel, QLineEdit* contract, QCheckBox* banking);
};

#endif // NKBANKINGFIELDS_H
