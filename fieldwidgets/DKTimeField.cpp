/*
 * A time editor whose value is read and written as text in one format. Each change of time passes
 * through changeStatus(), which cuts it to whole seconds, while the status colour goes through the
 * status sheet.
 */
#include "DKTimeField.h"

#include "DKFieldStatus.h"
#include "DKStatusSheet.h"

namespace {

const QString TimeFormat = QStringLiteral("hh:mm:ss");

} // namespace

DKTimeField::DKTimeField(QWidget* parent)
    : QTimeEdit(parent)
    , m_statusSheet(new DKStatusSheet(this))
{
    // Needs the status sheet, which the initialiser list has already made.
    setStatus(true);
    setCalendarPopup(true);
    connect(this, &QTimeEdit::timeChanged, this, &DKTimeField::changeStatus);
}

void DKTimeField::setStatus(bool valid)
{
    m_status = valid;
    m_statusSheet->apply(DKFieldStatus::styleSheet(valid));
    if (valid)
        emit statusValid();
}

void DKTimeField::setDefaultData(const QTime& defaultData)
{
    m_defaultData = defaultData;
    setDefault();
}

void DKTimeField::setDefault()
{
    setTime(m_defaultData);
}

QString DKTimeField::currentValue() const
{
    return time().toString(TimeFormat);
}

void DKTimeField::setCurrentValue(const QString& value)
{
    const QTime readTime = QTime::fromString(value, TimeFormat);
    if (readTime.isValid())
        setTime(readTime);
}

void DKTimeField::changeStatus(const QTime& time)
{
    const QTime wholeSeconds = QTime::fromString(time.toString(TimeFormat), TimeFormat);
    // Setting the time emits timeChanged again: 10:20:30.500 becomes 10:20:30, and the second call
    // finds it equal and stops.
    if (wholeSeconds != time)
        setTime(wholeSeconds);
}
