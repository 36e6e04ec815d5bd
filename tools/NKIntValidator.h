#ifndef NKINTVALIDATOR_H
#define NKINTVALIDATOR_H

#include "DolvanToolsGlobal.h"

#include <QValidator>

// Whole numbers from min to max, signed 64-bit. A value outside the range can
// be typed but is not accepted; a text that is not a number cannot be typed.
class DOLVAN_TOOLS_EXPORT NKIntValidator : public QValidator
{
    Q_OBJECT

public:
    NKIntValidator(qint64 min, qint64 max, QObject* parent = nullptr);

    qint64 min() const;
    qint64 max() const;
    void setRange(qint64 min, qint64 max);

    State validate(QString& input, int& pos) const override;

private:
    qint64 m_min;
    qint64 m_max;
};

#endif // NKINTVALIDATOR_H
