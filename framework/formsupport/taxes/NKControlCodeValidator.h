#ifndef NKCONTROLCODEVALIDATOR_H
#define NKCONTROLCODEVALIDATOR_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QValidator>

// The field of an invoice's control code as the user types it: with or
// without the dashes, in either case. Each key shows the code as it is
// kept, upper-case hexadecimal pairs joined with "-" ("7b0fa1c" reads
// "7B-0F-A1-C", a dash typed after a pair is the one the pair already
// has), the cursor staying after the digit typed; any other character is
// dropped, typed or pasted. An empty field is left to the field's own rule.
class DOLVAN_FRAMEWORK_EXPORT NKControlCodeValidator : public QValidator
{
    Q_OBJECT

public:
    explicit NKControlCodeValidator(QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;
};

#endif // NKCONTROLCODEVALIDATOR_H
