#ifndef DKTEXTFIELD_H
#define DKTEXTFIELD_H

#include "DolvanQtPluginsGlobal.h"

#include <QPlainTextEdit>

// The multi-line field of a long text column. Once the text holds maxLength
// characters, typing stops: only Backspace, Delete, Home, Left and Up still
// work. A limit of 0, the initial one, means no limit.
class DOLVAN_QTPLUGINS_EXPORT DKTextField : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString _fieldName READ fieldName WRITE setFieldName)
    Q_PROPERTY(int _maxLength READ maxLength WRITE setMaxLength)

public:
    explicit DKTextField(QWidget* parent = nullptr);

    // The designer properties' setters under the names that the code generated
    // from designed forms (uic) calls.
    void set_fieldName(const QString& fieldName) { setFieldName(fieldName); }
    void set_maxLength(int maxLength) { setMaxLength(maxLength); }

    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& fieldName) { m_fieldName = fieldName; }

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }

    QString defaultData() const { return m_defaultData; }
    void setDefaultData(const QString& defaultData) { m_defaultData = defaultData; }
    // Shows the default text.
    void setDefault();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isFull() const;

    int m_maxLength = 0;
    QString m_defaultData;
    QString m_fieldName;
};

#endif // DKTEXTFIELD_H
