#ifndef DKPRIMARYKEY_H
#define DKPRIMARYKEY_H

#include "DKLineField.h"

// The field of a record's primary key. When the server generates the key
// (auto-increment) the field is disabled and valid while empty.
class DOLVAN_QTPLUGINS_EXPORT DKPrimaryKey : public DKLineField
{
    Q_OBJECT
    Q_PROPERTY(bool _autoIncrement READ autoIncrement WRITE setAutoIncrement)

public:
    explicit DKPrimaryKey(QWidget* parent = nullptr);

    // The designer properties' setters under the names that the code generated
    // from designed forms (uic) calls.
    void set_autoIncrement(bool autoIncrement) { setAutoIncrement(autoIncrement); }

    bool autoIncrement() const { return m_autoIncrement; }
    // Stores the flag, disables the field when it is set and judges the
    // current text again.
    void setAutoIncrement(bool autoIncrement);

    // Emits statusValid() when the field becomes or stays valid.
    void setStatus(bool valid) override;
    // Stores the default key and shows it.
    void setDefaultData(const QString& defaultData) override;

signals:
    void statusValid();

protected:
    bool emptyAllowed() const override { return m_autoIncrement; }

private:
    bool m_autoIncrement = false;
};

#endif // DKPRIMARYKEY_H
