#ifndef DKREGULARFIELD_H
#define DKREGULARFIELD_H

#include "DKLineField.h"

// The one-line field of an ordinary column. A column that allows null is
// valid while empty; any text typed in it is then not validated.
class DOLVAN_QTPLUGINS_EXPORT DKRegularField : public DKLineField
{
    Q_OBJECT

public:
    explicit DKRegularField(QWidget* parent = nullptr);

    bool nullAllowed() const { return m_nullAllowed; }
    // Stores whether null is allowed and judges the current text again.
    void setNull(bool nullAllowed);

    // The column's type keyword, as the form construction stores it.
    QString type() const { return m_type; }
    void setType(const QString& type) { m_type = type; }

protected:
    bool emptyAllowed() const override { return m_nullAllowed; }

private:
    bool m_nullAllowed = false;
    QString m_type;
};

#endif // DKREGULARFIELD_H
