#ifndef DKTIMEFIELD_H
#define DKTIMEFIELD_H

#include "DolvanQtPluginsGlobal.h"

#include <QTimeEdit>

class DKStatusSheet;

// The time field of a time column. Its value is the time as "hh:mm:ss": the
// field holds whole seconds and drops any milliseconds it is given.
class DOLVAN_QTPLUGINS_EXPORT DKTimeField : public QTimeEdit
{
    Q_OBJECT
    Q_PROPERTY(QString _fieldName READ fieldName WRITE setFieldName)
    Q_PROPERTY(bool _status READ status WRITE setStatus)
    Q_PROPERTY(QString _currentValue READ currentValue WRITE setCurrentValue USER true)

public:
    explicit DKTimeField(QWidget* parent = nullptr);

    // The designer properties' setters under the names that the code generated
    // from designed forms (uic) calls.
    void set_fieldName(const QString& fieldName) { setFieldName(fieldName); }
    void set_status(bool valid) { setStatus(valid); }
    void set_currentValue(const QString& value) { setCurrentValue(value); }

    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& fieldName) { m_fieldName = fieldName; }

    bool status() const { return m_status; }
    // Stores the status and shows its colour (DKStatusSheet); emits
    // statusValid() when valid.
    void setStatus(bool valid);

    QTime defaultData() const { return m_defaultData; }
    // Stores the default time and shows it.
    void setDefaultData(const QTime& defaultData);
    void setDefault();

    // The time shown, as "hh:mm:ss".
    QString currentValue() const;

public slots:
    // Shows the time read from `value` as "hh:mm:ss"; an unreadable text
    // leaves the time as it is.
    void setCurrentValue(const QString& value);

signals:
    void statusValid();

protected slots:
    // Drops the milliseconds of a time typed or set.
    void changeStatus(const QTime& time);

private:
    bool m_status = true;
    QTime m_defaultData;
    QString m_fieldName;
    DKStatusSheet* m_statusSheet;
};

#endif // DKTIMEFIELD_H
