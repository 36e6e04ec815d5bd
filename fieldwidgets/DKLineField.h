#ifndef DKLINEFIELD_H
#define DKLINEFIELD_H

#include "DolvanQtPluginsGlobal.h"

#include <QLineEdit>

class DKStatusSheet;
class QValidator;

// A one-line field bound to a database column, whose background shows whether
// its text is valid. The text is judged on every change: an empty text is
// valid when the column may stay empty, invalid otherwise; a non-empty text is
// judged by the custom validator, unless empty texts are allowed, in which
// case the field is not validated and keeps its status.
class DOLVAN_QTPLUGINS_EXPORT DKLineField : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString _fieldName READ fieldName WRITE setFieldName)
    Q_PROPERTY(bool _status READ status WRITE setStatus)

public:
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& fieldName) { m_fieldName = fieldName; }

    bool status() const { return m_status; }
    // Stores the status and shows its colour (DKStatusSheet).
    virtual void setStatus(bool valid);

    QString defaultData() const { return m_defaultData; }
    virtual void setDefaultData(const QString& defaultData);
    // Shows the default text.
    void setDefault();

    QValidator* customValidator() const { return m_customValidator; }
    // Stores the validator and restricts typing with it.
    void setCustomValidator(QValidator* validator);

    // The designer properties' setters under the names that the code generated
    // from designed forms (uic) calls.
    void set_fieldName(const QString& fieldName) { setFieldName(fieldName); }
    void set_status(bool valid) { setStatus(valid); }

protected:
    explicit DKLineField(QWidget* parent = nullptr);

    // Whether an empty text is valid (and a non-empty one left unjudged).
    virtual bool emptyAllowed() const = 0;

protected slots:
    void changeStatus(const QString& text);

private:
    bool m_status = false;
    QString m_defaultData;
    QString m_fieldName;
    QValidator* m_customValidator = nullptr;
    DKStatusSheet* m_statusSheet;
};

#endif // DKLINEFIELD_H
