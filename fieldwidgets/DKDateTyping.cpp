/*
 * Filters the key presses of a date editor. A digit goes first to refusesImpossibleDay and, unless
 * refused there, to typeDigit, which sends it on to the editor. Another key resets the typing
 * state and passes through, except a separator right after the editor left a section by itself.
 * _dayDigit, _beforeDay and _leftFullSection carry the effect of earlier keys from one event to
 * the next.
 */
#include "DKDateTyping.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

DKDateTyping::DKDateTyping(QDateEdit* editor)
    : QObject(editor)
    , _editor(editor)
{
    editor->installEventFilter(this);
}

bool DKDateTyping::isDigit(const QKeyEvent* key)
{
    return key->text().size() == 1 && key->text().at(0).isDigit();
}

bool DKDateTyping::eventFilter(QObject* watched, QEvent* event)
{
    // _delivering lets through the key that typeDigit sends again; without it the filter would
    // catch that key and recurse.
    if (watched != _editor || _delivering || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isDigit(key)) {
        const bool separator = _leftFullSection && key->text().size() == 1 && key->text().at(0).isPrint()
            && !key->text().at(0).isLetterOrNumber();
        // Cleared after one key, so a second separator in a row reaches the editor.
        _leftFullSection = false;
        _dayDigit.clear();
        return separator;
    }
    if (refusesImpossibleDay(key))
        return true;
    typeDigit(key);
    return true;
}

bool DKDateTyping::sectionFull() const
{
    const QDateTimeEdit::Section section = _editor->currentSection();
    const QString text = _editor->sectionText(section);
    const int width = section == QDateTimeEdit::YearSection ? 4 : 2;
    return text.size() >= width;
}

void DKDateTyping::typeDigit(QKeyEvent* key)
{
    const QLineEdit* line = _editor->findChild<QLineEdit*>();
    // Selecting the full section makes the digit replace its contents instead of being dropped.
    if (line && !line->hasSelectedText() && sectionFull())
        _editor->setSelectedSection(_editor->currentSection());
    const QString before = _editor->text();
    const QDateTimeEdit::Section section = _editor->currentSection();
    _delivering = true;
    QCoreApplication::sendEvent(_editor, key);
    _delivering = false;
    _leftFullSection = _editor->currentSection() != section;
    // A digit that completes its section at once ("5" of a day) shows as
    // the section did; a refused one is nowhere.
    const bool refused = _editor->text() == before && _editor->currentSection() == section
        && !_editor->sectionText(section).endsWith(key->text());
    if (refused)
        tell(QCoreApplication::translate("DKDateField", "'%1' no cabe en %2: la fecha sigue siendo %3.")
                 .arg(key->text(), sectionName(section), before));
}

bool DKDateTyping::refusesImpossibleDay(const QKeyEvent* key)
{
    if (_editor->currentSection() != QDateTimeEdit::DaySection) {
        _dayDigit.clear();
        return false;
    }
    if (_dayDigit.size() != 1) {
        // The date is saved before the digit reaches the editor, because a "3" alone already moves
        // it to the 3rd.
        _dayDigit = key->text();
        _beforeDay = _editor->date();
        return false;
    }
    const int day = QString(_dayDigit + key->text()).toInt();
    _dayDigit.clear();
    const QDate shown = _editor->date();
    // "3" then "1" in February 2025 gives 31, above 28, and is refused here. A number above 31,
    // such as 45, is left to typeDigit, which tells if the editor refuses it.
    if (day <= shown.daysInMonth() || day > 31)
        return false;
    // Undoes the first digit too, which the editor had already taken as a day.
    _editor->setDate(_beforeDay);
    const QString month = QStringLiteral("%1/%2").arg(shown.month(), 2, 10, QLatin1Char('0')).arg(shown.year());
    tell(QCoreApplication::translate("DKDateField", "El día %1 no existe en %2: la fecha sigue siendo %3.")
             .arg(day)
             .arg(month, _beforeDay.toString(_editor->displayFormat())));
    return true;
}

void DKDateTyping::tell(const QString& text)
{
    // The tip opens at the editor's lower left corner, so it does not cover the date.
    QToolTip::showText(_editor->mapToGlobal(QPoint(0, _editor->height())), text, _editor);
}

QString DKDateTyping::sectionName(QDateTimeEdit::Section section) const
{
    switch (section) {
    case QDateTimeEdit::YearSection:
        return QCoreApplication::translate("DKDateField", "el año");
    case QDateTimeEdit::MonthSection:
        return QCoreApplication::translate("DKDateField", "el mes");
    case QDateTimeEdit::DaySection:
        return QCoreApplication::translate("DKDateField", "el día");
    default:
        return QCoreApplication::translate("DKDateField", "la fecha");
    }
}
