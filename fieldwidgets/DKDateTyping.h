#ifndef DKDATETYPING_H
#define DKDATETYPING_H

#include "DolvanQtPluginsGlobal.h"

#include <QDate>
#include <QDateTimeEdit>
#include <QObject>

class QDateEdit;
class QKeyEvent;

// Makes a date editor keep a date typed key by key as the user types it,
// or say why not. The plain editor changes a typed date without a word:
// - a digit typed into a section that is full while nothing is selected
//   (the year of an editor that was not clicked into) is dropped; here it
//   starts the section anew;
// - the separator typed after a section that the editor, once full, left
//   by itself moves on once more ("2025-11-15" fills the day with 11); here
//   it is taken as the move that was already made;
// - a day its month lacks turns into another ("31" in February leaves the
//   3rd); here the key is refused and the date goes back to the one shown
//   before the day was typed;
// and every other digit the editor refuses is told, in a tool tip.
class DOLVAN_QTPLUGINS_EXPORT DKDateTyping : public QObject
{
    Q_OBJECT

public:
    // Watches the editor's keys; the editor owns it.
    explicit DKDateTyping(QDateEdit* editor);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool isDigit(const QKeyEvent* key);
    // Whether the section holds as many digits as it can.
    bool sectionFull() const;
    // Delivers the digit to the editor and tells when it was refused.
    void typeDigit(QKeyEvent* key);
    // Whether the digit would make a day the month lacks; then refuses it.
    bool refusesImpossibleDay(const QKeyEvent* key);
    void tell(const QString& text);
    QString sectionName(QDateTimeEdit::Section section) const;

    QDateEdit* _editor;
    bool _delivering = false;
    // The last digit made the editor leave a full section by itself.
    bool _leftFullSection = false;
    // The date before the day's first digit, and that digit.
    QDate _beforeDay;
    QString _dayDigit;
};

#endif // DKDATETYPING_H
