#ifndef DKFOREIGNCOMBOFIELD_H
#define DKFOREIGNCOMBOFIELD_H

#include "DolvanQtPluginsGlobal.h"

#include <QComboBox>

// A list of the records of another form (foreignComponentName), filtered by
// recordFilter and shown according to displayFormat. Each item carries its
// record's key as user data; the field's value is the current item's key.
// The form construction fills the items.
class DOLVAN_QTPLUGINS_EXPORT DKForeignComboField : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString _fieldName READ fieldName WRITE setFieldName)
    Q_PROPERTY(QString _recordFilter READ recordFilter WRITE setRecordFilter)
    Q_PROPERTY(QString _displayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(QString _foreignComponentName READ foreignComponentName WRITE setForeignComponentName)
    Q_PROPERTY(bool _sortByKey READ sortByKey WRITE setSortByKey)
    Q_PROPERTY(QString _currentValue READ currentValue WRITE setCurrentValue USER true)

public:
    explicit DKForeignComboField(QWidget* parent = nullptr);

    // The designer properties' setters under the names that the code generated
    // from designed forms (uic) calls.
    void set_fieldName(const QString& fieldName) { setFieldName(fieldName); }
    void set_recordFilter(const QString& recordFilter) { setRecordFilter(recordFilter); }
    void set_displayFormat(const QString& displayFormat) { setDisplayFormat(displayFormat); }
    void set_foreignComponentName(const QString& name) { setForeignComponentName(name); }
    void set_sortByKey(bool sortByKey) { setSortByKey(sortByKey); }
    void set_currentValue(const QString& value) { setCurrentValue(value); }

    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& fieldName) { m_fieldName = fieldName; }
    QString recordFilter() const { return m_recordFilter; }
    void setRecordFilter(const QString& recordFilter) { m_recordFilter = recordFilter; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& displayFormat) { m_displayFormat = displayFormat; }
    QString foreignComponentName() const { return m_foreignComponentName; }
    void setForeignComponentName(const QString& name) { m_foreignComponentName = name; }
    bool sortByKey() const { return m_sortByKey; }
    void setSortByKey(bool sortByKey) { m_sortByKey = sortByKey; }

    QString defaultData() const { return m_defaultData; }
    void setDefaultData(const QString& defaultData) { m_defaultData = defaultData; }
    // Selects the item of the default key.
    void setDefault();

    // The key of the current item.
    QString currentValue() const;

public slots:
    // Selects the item whose key is exactly `value`; a key not in the list
    // keeps the current item. Emits defaultIndexSelected with the index
    // found, -1 when none.
    void setCurrentValue(const QString& value);

signals:
    void defaultIndexSelected(int index);

private:
    int indexOfKey(const QString& key) const;

    bool m_sortByKey = false;
    QString m_recordFilter;
    QString m_defaultData;
    QString m_displayFormat;
    QString m_fieldName;
    QString m_foreignComponentName;
};

#endif // DKFOREIGNCOMBOFIELD_H
