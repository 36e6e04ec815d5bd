#ifndef NKMONTHLYSHEET_H
#define NKMONTHLYSHEET_H

#include "NKComponentBase.h"
#include "NKQueryAnswers.h"

#include <QPointer>

class QDate;

// What the monthly sheets of the personnel and payroll forms share (worked
// time, vacations, overtime, the employees' tax forms, bonuses and
// discounts): a page showing the exchange rates of the sheet's date, a new
// sheet only once an exchange-rate sheet exists, a saved sheet changed only
// while no payroll used it and it is not annulled, a save or annulment only
// in an open month, an annulment that asks the sheet's lines and carries
// what they need, never a sheet enabled again, and a saved sheet opened
// again for editing. Each sheet names its parts once its widgets are built
// and answers the employee month requests through queries it asks with
// queries(), whose answers reach them by request number; "SheetKeys" then
// tells the keys of the sheets its last answer was read from, which a
// payroll closed on that answer stands on.
class DOLVAN_FRAMEWORK_EXPORT NKMonthlySheet : public NKComponentBase
{
    Q_OBJECT

public:
    NKMonthlySheet();

    int componentType() override;
    QIcon icon() override;
    // With an exchange-rate page: only once an exchange-rate sheet exists.
    bool addCondition() override;
    // A sheet no payroll has used, and not annulled.
    bool editCondition() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

    // Told when a record another form generated is annulled here (an
    // employee movement's and an overtime sheet's).
    static QString generatedElsewhereText();

public slots:
    // Shows the last exchange rates up to that day on the sheet's page.
    void getExchangeRate(QDate date);

protected:
    // When a used sheet is refused an annulment, and what is checked after it.
    enum class UsedSheet {
        // Warned and refused; the month is still checked (and may be told).
        WarnBeforeMonth,
        // Warned and refused at once.
        RefuseAtOnce,
        // The month first; a used sheet of an open month is then refused.
        WarnAfterMonth,
        // The used flag is not asked.
        NotAsked,
    };

    struct Parts
    {
        // The sheet's date: the month check and the exchange-rate page.
        DKDateField* date = nullptr;
        // Without one the sheet keeps no exchange rate and has no page.
        DKForeignTextField* exchangeRate = nullptr;
        DKBooleanField* used = nullptr;
        UsedSheet usedSheet = UsedSheet::WarnBeforeMonth;
        QString usedWarning;
        // The lines form asked before an annulment; none when empty.
        QString lines;
        // A sheet another form generated (the button holds its record) is
        // annulled there only; none when null.
        DKForeignComponent* generatedBy = nullptr;
        // The record's answers to its lines ("FLDKey", "Key", "Number",
        // "Date", "Description"); not answered when empty or null.
        QString keyColumn;
        DKRegularField* documentNumber = nullptr;
        DKTextField* description = nullptr;
        // A saved sheet may be copied by a user with the right; a new one not.
        bool copied = false;
    };

    // Names the parts; called before the sheet's set-ups run.
    void setParts(const Parts& parts);
    const Parts& parts() const { return _parts; }
    NKQueryAnswers& queries() { return _queries; }

    // The answers every sheet gives alike ("SetExchangeRateKey", "Used" and
    // the record's own of its parts); answered is false for any other
    // request.
    QVariant sheetAnswer(const QString& request, const QVariant& argument, bool* answered);

    void createUIPost() override;
    // A new sheet shows today's exchange rates; a saved one its own.
    void addSetupConf() override;
    void editSetupConf() override;
    // Waits for the exchange-rate field's look-up before the checks.
    bool validateForm(QWidget** focusWidget) override;
    // The month of the sheet's date must be open.
    bool validateFormRecord(QWidget** focusWidget) override;
    // A sheet saved while editing is opened for editing again.
    void acceptFormPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

    // The keys of the sheets the answer being given is read from: the last
    // value of each of those rows of an employee query, which names its
    // sheet's key last; the rows without it.
    void setSheetsRead(const QStringList& rows);
    static QString withoutSheet(const QString& row);

    // The text of a column of the record shown; empty for a missing cell.
    QString recordValue(int column) const;

    // The first day of the month of an employee request's date ("yyyy-MM-dd")
    // and that date, as SQL literals; false for a date that is none.
    static bool monthUpTo(const QString& date, QString* first, QString* last);

private:
    void connectDate(bool connected);
    void askRatePage(const QString& request, const QVariant& argument);
    bool monthIsOpen();
    void warnUsed();

    Parts _parts;
    NKQueryAnswers _queries;
    QPointer<NKComponentBaseEmbedded> _ratePage;
    QStringList _sheetsRead;
};

#endif // NKMONTHLYSHEET_H
