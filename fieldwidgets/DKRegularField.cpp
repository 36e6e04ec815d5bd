/*
 * Stores whether null is allowed before the text is judged again, since emptyAllowed() returns
 * that flag.
 */
#include "DKRegularField.h"

DKRegularField::DKRegularField(QWidget* parent)
    : DKLineField(parent)
{
}

void DKRegularField::setNull(bool nullAllowed)
{
    m_nullAllowed = nullAllowed;
    changeStatus(text());
}
