#ifndef DKINTEGERFIELD_H
#define DKINTEGERFIELD_H

#include "DolvanQtPluginsGlobal.h"

#include <QSpinBox>

class DKStatusSheet;

// The spin box of a whole-number column.
class DOLVAN_QTPLUGINS_EXPORT DKIntegerField : public QSpinBox
{
    Q_OBJECT
    Q_PROPERTY(QString _fieldName READ fieldName WRITE setFieldName)
    Q_PROPERTY(bool _status READ status WRITE setStatus)

public:
    explicit DKIntegerField(QWidget* parent = nullptr);

    // The designer properties' setters under the names that the code generated
    // from designed forms (uic) calls.
    void set_fieldName(const QString& fieldName) { setFieldName(fieldName); }
    void set_status(bool valid) { setStatus(valid); }

    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& fieldName) { m_fieldName = fieldName; }

    bool status() const { return m_status; }
    // Stores the status and shows its colour (DKStatusSheet).
    void setStatus(bool valid);

    int defaultData() const { return m_defaultData; }
    // Stores the default value and shows it.
    void setDefaultData(int defaultData);
    void setDefault();

private:
    bool m_status = true;
    int m_defaultData = 0;
    QString m_fieldName;
    DKStatusSheet* m_statusSheet;
};

#endif // DKINTEGERFIELD_H
