#ifndef NKUINTVALIDATOR_H
#define NKUINTVALIDATOR_H

#include "DolvanToolsGlobal.h"

#include <QValidator>

// Whole numbers from min to max, unsigned 64-bit. A value above max cannot be
// typed; one below min can be typed but is not accepted. Zero, and a number
// written with leading zeros, is refused unless zero is included.
class DOLVAN_TOOLS_EXPORT NKUIntValidator : public QValidator
{
    Q_OBJECT

public:
    NKUIntValidator(quint64 min, quint64 max, QObject* parent = nullptr);

    quint64 min() const;
    quint64 max() const;
    void setRange(quint64 min, quint64 max);
    // Whether a text starting with "0" may be accepted.
    void setIncludeZero(bool includeZero);

    State validate(QString& input, int& pos) const override;

private:
    quint64 m_min;
    quint64 m_max;
    bool m_includeZero = false;
};

#endif // NKUINTVALIDATOR_H
