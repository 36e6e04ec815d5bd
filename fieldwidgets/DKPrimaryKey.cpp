/*
 * Keeps the key field's enabled state and validity in step with its auto-increment flag, and
 * announces valid states by signal.
 */
#include "DKPrimaryKey.h"

DKPrimaryKey::DKPrimaryKey(QWidget* parent)
    : DKLineField(parent)
{
}

void DKPrimaryKey::setAutoIncrement(bool autoIncrement)
{
    m_autoIncrement = autoIncrement;
    setEnabled(!autoIncrement);
    // Comes after the flag is stored, since emptyAllowed() returns it.
    changeStatus(text());
}

void DKPrimaryKey::setStatus(bool valid)
{
    DKLineField::setStatus(valid);
    if (valid)
        emit statusValid();
}

void DKPrimaryKey::setDefaultData(const QString& defaultData)
{
    DKLineField::setDefaultData(defaultData);
    setDefault();
}
