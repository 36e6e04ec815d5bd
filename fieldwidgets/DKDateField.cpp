#include "DKDateField.h"

#include "DKFieldStatus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QToolTip>

namespace {

// Keeps a date field from taking a day its month lacks. The editor takes
// such a day's second digit as something else without a word ("31" in
// February leaves the 3rd, "29" in February of 2026 the 28th): the key is
// refused, the field goes back to the date it showed before the day was
// typed and says why.
class ImpossibleDayGuard : public QObject
{
public:
    explicit ImpossibleDayGuard(DKDateField* field)
        : QObject(field)
        , _field(field)
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != _field || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool digit = key->text().size() == 1 && key->text().at(0).isDigit();
        if (!digit || _field->currentSection() != QDateTimeEdit::DaySection) {
            _typed.clear();
            return false;
        }
        if (_typed.size() != 1) {
            _typed = key->text();
            _before = _field->date();
            return false;
        }
        const int day = QString(_typed + key->text()).toInt();
        _typed.clear();
        const QDate shown = _field->date();
        if (day <= shown.daysInMonth() || day > 31)
            return false;
        refuse(day, shown);
        return true;
    }

private:
    void refuse(int day, const QDate& shown)
    {
        _field->setDate(_before);
        const QString month = QStringLiteral("%1/%2").arg(shown.month(), 2, 10, QLatin1Char('0')).arg(shown.year());
        QToolTip::showText(_field->mapToGlobal(QPoint(0, _field->height())),
                           QCoreApplication::translate("DKDateField",
                                                       "El día %1 no existe en %2: la fecha sigue siendo %3.")
                               .arg(day)
                               .arg(month, _before.toString(_field->displayFormat())),
                           _field);
    }

    DKDateField* _field;
    // The date before the day's first digit, and that digit.
    QDate _before;
    QString _typed;
};

} // namespace

DKDateField::DKDateField(QWidget* parent)
    : QDateEdit(parent)
{
    setStatus(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    connect(this, &QDateEdit::dateChanged, this, &DKDateField::changeStatus);
    new ImpossibleDayGuard(this);
}

void DKDateField::setStatus(bool valid)
{
    m_status = valid;
    DKFieldStatus::apply(this, DKFieldStatus::styleSheet(valid));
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
