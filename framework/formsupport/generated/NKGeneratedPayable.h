#ifndef NKGENERATEDPAYABLE_H
#define NKGENERATEDPAYABLE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>

class NKComponentBase;
class QStandardItemModel;

// An account payable that a form generates for its document inside its own
// save (a discount note owing its customer, a purchase order owing its
// supplier, the bank tax of a payment): the payable goes into
// FormAccountsPayable as a new record, its values by column name, and its
// expense lines into FormAccountsPayableDetail's grid as the user adds
// them there. The generating form then takes the payable's save fragment,
// which carries its lines, into its own request.
class DOLVAN_FRAMEWORK_EXPORT NKGeneratedPayable
{
    Q_DECLARE_TR_FUNCTIONS(NKGeneratedPayable)

public:
    // An expense line: its expense concept, document type
    // (NKPayableLines::DocumentType), amount and, for a concept that
    // controls items, the item; the concept shown as conceptLabel (its key
    // when empty).
    struct Line
    {
        QString concept;
        QString documentType;
        QString amount;
        QString item;
        QString conceptLabel = QString();
    };

    struct Payable
    {
        QString documentNumber;
        QDate date;
        // The date itself when not given.
        QDate paymentDate;
        // The payables concept.
        QString concept;
        // The company or the employee owed: one of the two.
        QString supplier;
        QString employee;
        QString currency;
        QString exchangeRate;
        // Also the balance of the new payable, unless it is paid.
        QString total;
        // Paid in the same save: nothing left to pay.
        bool paid = false;
        // The generating form's name and its record's key (or local id).
        QString originForm;
        QString originKey;
        bool banking = false;
        QString contract = QStringLiteral("0");
        QString productionProjection;
        // 1 January 2000, no production period, when not given.
        QDate productionPeriod;
        QString description;
        // Modifier 4 of the payable.
        int context = 0;
        QList<Line> lines;
    };

    static QString payableForm();
    static QString linesForm();

    // Puts the payable form into adding the payable, with its lines in the
    // lines form; false, with the user told, when the lines form is not
    // loaded or the forms went before they were ready.
    static bool fill(NKComponentBase& generator, NKComponentBase& payable, const Payable& record);

private:
    static void addLine(NKComponentBase& lines, const Line& line);
    // The last row of the grid that is a line, not its totals row; -1 when
    // there is none.
    static int lastLine(const QStandardItemModel& model);
};

#endif // NKGENERATEDPAYABLE_H
