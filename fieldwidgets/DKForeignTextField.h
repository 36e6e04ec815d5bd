#ifndef DKFOREIGNTEXTFIELD_H
#define DKFOREIGNTEXTFIELD_H

#include "DolvanQtPluginsGlobal.h"

#include <QWidget>

class DKStatusSheet;
class QLabel;
class QLineEdit;
class QToolButton;
class QValidator;

// The field of a key that refers to a record of another form: a key edit, a
// description label, a search button and a hidden add button. The field
// judges the typed key with its validator and, when editing ends on a valid
// key, asks for it to be looked up (searchRequested); the owning form sends
// the lookup and sets the answer with setStatus() and setLabel().
//
// Statuses: 0 invalid, 1 valid, 2 being looked up.
class DOLVAN_QTPLUGINS_EXPORT DKForeignTextField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString _fieldName READ fieldName WRITE setFieldName)
    Q_PROPERTY(QString _recordFilter READ recordFilter WRITE setRecordFilter)
    Q_PROPERTY(QString _foreignComponentName READ foreignComponentName WRITE setForeignComponentName)
    Q_PROPERTY(QString _currentValue READ currentValue WRITE setCurrentValue USER true)
    Q_PROPERTY(uint _foreignKeyWidth READ foreignKeyWidth WRITE setForeignKeyWidth)
    Q_PROPERTY(bool _canAddParent READ canAddParent WRITE setCanAddParent)

public:
    enum Status { Invalid = 0, Valid = 1, Searching = 2 };
    Q_ENUM(Status)

    explicit DKForeignTextField(QWidget* parent = nullptr);

    // The designer properties' setters under the names that the code generated
    // from designed forms (uic) calls.
    void set_fieldName(const QString& fieldName) { setFieldName(fieldName); }
    void set_recordFilter(const QString& recordFilter) { setRecordFilter(recordFilter); }
    void set_foreignComponentName(const QString& name) { setForeignComponentName(name); }
    void set_currentValue(const QString& value) { setCurrentValue(value); }
    void set_foreignKeyWidth(uint width) { setForeignKeyWidth(width, true); }
    void set_canAddParent(bool canAddParent) { setCanAddParent(canAddParent); }

    // The typed key.
    QString currentValue() const;

    int status() const { return m_status; }
    // Stores the status and shows its colour (any status other than the
    // three known ones keeps the colour; a hidden field shows it when it is
    // shown, DKStatusSheet); "Buscando ..." while searching. Always emits
    // statusChanged.
    void setStatus(int status);

    bool nullAllowed() const { return m_nullAllowed; }
    // Stores whether an empty key is acceptable and judges the key again.
    void setNull(bool nullAllowed);

    // Whether status checks and lookups are performed at all.
    bool validate() const { return m_validate; }
    void setValidate(bool validate) { m_validate = validate; }

    QValidator* customValidator() const { return m_customValidator; }
    // Stores the validator of the key and restricts typing with it.
    void setCustomValidator(QValidator* validator);

    QLineEdit* foreignKey() const { return m_keyEdit; }

    QString labelText() const;
    void setLabel(const QString& text);
    void setLabelWidth(int width);

    // The descriptions forms show when a lookup finds nothing and for a key
    // that is not valid, and the one shown while a key is looked up.
    static QString notFoundText();
    static QString invalidText();
    static QString searchingText();

    uint foreignKeyWidth() const { return m_foreignKeyWidth; }
    // Stores the width of the key edit; with `apply`, fixes the key edit to
    // that width and 20 pixels high.
    void setForeignKeyWidth(uint width, bool apply = true);

    bool canAddParent() const { return m_canAddParent; }
    // Enables or disables the (hidden) add button.
    void setCanAddParent(bool canAddParent);

    QString defaultData() const { return m_defaultData; }
    void setDefaultData(const QString& defaultData) { m_defaultData = defaultData; }
    // Puts the default key in the key edit.
    void setDefault();

    QString recordFilter() const { return m_recordFilter; }
    void setRecordFilter(const QString& recordFilter) { m_recordFilter = recordFilter; }
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& fieldName) { m_fieldName = fieldName; }
    QString foreignComponentName() const { return m_foreignComponentName; }
    void setForeignComponentName(const QString& name) { m_foreignComponentName = name; }

public slots:
    // Puts `currentValue` in the key edit, which judges it.
    void setCurrentValue(const QString& currentValue);
    // Runs when editing of the key ends: emits editingFinished() and, for a
    // valid non-empty key, moves to status 2 and emits searchRequested. An end
    // of editing that comes while the field is handling one (a grid closing
    // the field from editingFinished() takes its focus) is the same end.
    void prepareForeignValidation();
    // Asks for the search panel over the other form's records.
    void preparePanelSearch();
    // Judges the key on every change of its text.
    void changeStatus(const QString& text);

signals:
    void addParentRequested();
    void editingFinished();
    void searchRequested(const QString& key, bool sendToServer);
    void panelSearchRequested(DKForeignTextField* foreignText);
    void statusChanged(int newStatus);

private:
    void createKeyEdit();
    void createButtons();
    void createLabel();
    void arrangeChildren();

    bool m_nullAllowed = false;
    bool m_finishingEdit = false;
    int m_status = Invalid;
    bool m_canAddParent = false;
    bool m_validate = true;
    uint m_foreignKeyWidth = 30;
    QString m_recordFilter;
    QString m_defaultData;
    QString m_fieldName;
    QString m_foreignComponentName;
    QLabel* m_label = nullptr;
    QLineEdit* m_keyEdit = nullptr;
    QToolButton* m_searchButton = nullptr;
    QToolButton* m_addButton = nullptr;
    QValidator* m_customValidator = nullptr;
    DKStatusSheet* m_statusSheet;
};

#endif // DKFOREIGNTEXTFIELD_H
