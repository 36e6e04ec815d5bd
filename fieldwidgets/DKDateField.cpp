/*
 * Sets up a date editor whose status selects its style sheet and whose default date shows as soon
 * as it is stored.
 */
#include "DKDateField.h"

#include "DKDateTyping.h"
#include "DKFieldStatus.h"
#include "DKStatusSheet.h"

DKDateField::DKDateField(QWidget* parent)
    : QDateEdit(parent)
    , m_statusSheet(new DKStatusSheet(this))
{
    setStatus(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    connect(this, &QDateEdit::dateChanged, this, &DKDateField::changeStatus);
    // No pointer is kept: the field becomes the filter's QObject parent and deletes it.
    new DKDateTyping(this);
}

void DKDateField::setStatus(bool valid)
{
    m_status = valid;
    m_statusSheet->apply(DKFieldStatus::styleSheet(valid));
    // Emitted on every valid call, even when the status was already valid.
    if (valid)
        emit statusValid();
}

void DKDateField::setDefaultData(const QDate& defaultData)
{
    m_defaultData = defaultData;
    setDefault();
}

void DKDateField::setDefault()
{
    setDate(m_defaultData);
}

void DKDateField::changeStatus(const QDate&)
{
}
