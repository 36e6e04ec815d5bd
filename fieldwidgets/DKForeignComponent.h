#ifndef DKFOREIGNCOMPONENT_H
#define DKFOREIGNCOMPONENT_H

#include "DolvanQtPluginsGlobal.h"

#include <QPushButton>

// A button that opens the form named foreignComponentName at the linked
// record, whose key (currentValue) it shows as its text ("Nuevo" for a
// record the same save is inserting, named by its local id); generateRecord says
// whether that form is opened to create the record. The form construction
// connects its clicked() signal.
class DOLVAN_QTPLUGINS_EXPORT DKForeignComponent : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString _fieldName READ fieldName WRITE setFieldName)
    Q_PROPERTY(bool _generateRecord READ generateRecord WRITE setGenerateRecord)
    Q_PROPERTY(QString _foreignComponentName READ foreignComponentName WRITE setForeignComponentName)
    Q_PROPERTY(QString _currentValue READ currentValue WRITE setCurrentValue USER true)

public:
    explicit DKForeignComponent(QWidget* parent = nullptr);

    // The designer properties' setters under the names that the code generated
    // from designed forms (uic) calls.
    void set_fieldName(const QString& fieldName) { setFieldName(fieldName); }
    void set_generateRecord(bool generateRecord) { setGenerateRecord(generateRecord); }
    void set_foreignComponentName(const QString& name) { setForeignComponentName(name); }
    void set_currentValue(const QString& value) { setCurrentValue(value); }

    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& fieldName) { m_fieldName = fieldName; }
    bool generateRecord() const { return m_generateRecord; }
    void setGenerateRecord(bool generateRecord) { m_generateRecord = generateRecord; }
    QString foreignComponentName() const { return m_foreignComponentName; }
    void setForeignComponentName(const QString& name) { m_foreignComponentName = name; }

    QString currentValue() const { return m_currentValue; }
    // Stores the key of the linked record and shows it.
    void setCurrentValue(const QString& value);

private:
    bool m_generateRecord = false;
    QString m_currentValue;
    QString m_fieldName;
    QString m_foreignComponentName;
};

#endif // DKFOREIGNCOMPONENT_H
