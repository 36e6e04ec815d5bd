#ifndef DKBOOLEANFIELD_H
#define DKBOOLEANFIELD_H

#include "DolvanQtPluginsGlobal.h"

#include <QCheckBox>

// The tick box of a yes/no column, drawn with a tick when ticked and a cross
// when not.
class DOLVAN_QTPLUGINS_EXPORT DKBooleanField : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(QString _fieldName READ fieldName WRITE setFieldName)

public:
    explicit DKBooleanField(QWidget* parent = nullptr);

    // The designer properties' setters under the names that the code generated
    // from designed forms (uic) calls.
    void set_fieldName(const QString& fieldName) { setFieldName(fieldName); }

    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& fieldName) { m_fieldName = fieldName; }

    bool defaultValue() const { return m_defaultValue; }
    // The default is ticked when the text, read as a whole number, is not 0.
    void setDefaultData(const QString& defaultData);
    // Shows the default tick.
    void setDefault();

private:
    bool m_defaultValue = false;
    QString m_fieldName;
};

#endif // DKBOOLEANFIELD_H
