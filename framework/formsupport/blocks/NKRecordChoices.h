#ifndef NKRECORDCHOICES_H
#define NKRECORDCHOICES_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>

class DKLineField;
class QRadioButton;
class QStandardItemModel;

// The yes/no columns of a record that a form shows as a pair of radio
// buttons instead of a bound field: the record shown selects one of each
// pair, and the choices are written back into the record, as "1" or "0",
// before its save is built. New records keep the choices shown last.
class DOLVAN_FRAMEWORK_EXPORT NKRecordChoices
{
public:
    // The button chosen when the column holds true, and the other.
    void add(int column, QRadioButton* whenTrue, QRadioButton* whenFalse);

    // Selects the buttons as row 0 of the record model holds them.
    void show(const QStandardItemModel* record) const;
    // Writes the selected buttons into row 0 of the record model.
    void write(QStandardItemModel* record) const;

    // The codes of a catalogue whose first codes belong to the system: a new
    // record takes one from firstNew on, a saved one keeps any from 1.
    static void limitCodes(DKLineField* key, bool adding, quint64 firstNew = 101, quint64 last = 65535);

private:
    struct Choice
    {
        int column;
        QRadioButton* whenTrue;
        QRadioButton* whenFalse;
    };
    QList<Choice> _choices;
};

#endif // NKRECORDCHOICES_H
