#ifndef DKDATEFIELD_H
#define DKDATEFIELD_H

#include "DolvanQtPluginsGlobal.h"

#include <QDateEdit>

class DKStatusSheet;

// The date field of a date column, shown as yyyy-MM-dd with a calendar.
class DOLVAN_QTPLUGINS_EXPORT DKDateField : public QDateEdit
{
    Q_OBJECT
    Q_PROPERTY(QString _fieldName READ fieldName WRITE setFieldName)
    Q_PROPERTY(bool _status READ status WRITE setStatus)

public:
    explicit DKDateField(QWidget* parent = nullptr);

    // The designer properties' setters under the names that the code generated
    // from designed forms (uic) calls.
    void set_fieldName(const QString& fieldName) { setFieldName(fieldName); }
    void set_status(bool valid) { setStatus(valid); }

    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& fieldName) { m_fieldName = fieldName; }

    bool status() const { return m_status; }
    // Stores the status and shows its colour (DKStatusSheet); emits
    // statusValid() when valid.
    void setStatus(bool valid);

    QDate defaultData() const { return m_defaultData; }
    // Stores the default date and shows it.
    void setDefaultData(const QDate& defaultData);
    void setDefault();

signals:
    void statusValid();

protected slots:
    // Runs on every change of the date. Every date the editor can hold is
    // valid, so nothing is judged here; forms that restrict dates override it.
    virtual void changeStatus(const QDate& date);

private:
    bool m_status = true;
    QDate m_defaultData;
    QString m_fieldName;
    DKStatusSheet* m_statusSheet;
};

#endif // DKDATEFIELD_H
