#ifndef NKPAYROLLDOCUMENT_H
#define NKPAYROLLDOCUMENT_H

#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKQueryAnswers.h"
#include "TKDouble.h"

#include <QPair>
#include <QPointer>

class DKBooleanField;
class DKDateField;
class DKForeignComponent;
class DKForeignTextField;
class DKPrimaryKey;
class DKRegularField;
class DKTextField;
class QPushButton;

// What the salary payroll and the special bonus share: a monthly document
// whose lines (one per employee, computed by its lines form) are loaded
// from the header, saved only while they still match it, and which, saved
// closed, posts in its own save the employees' new VAT credit balances, its
// accounting entry and one payable per amount owed (none for an amount of
// zero), each followed by its line and its link to the document; the
// employees are owed their net pays. Annulling a closed document reverses
// what it stored: the change of balance its stored lines made, once no
// closed salary payroll dated later stands on those balances, and its
// linked payables (none of them paid yet); its entry goes with it through
// the entry field, as every generated entry does.
class DOLVAN_FRAMEWORK_EXPORT NKPayrollDocument : public NKComponentBase
{
    Q_OBJECT

public:
    NKPayrollDocument();

    int componentType() override;
    QIcon icon() override;
    bool addCondition() override;
    // Open documents only, and not annulled.
    bool editCondition() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

    // The document number of the entry of a payroll of that date.
    static QString entryNumber(const QDate& date);

public slots:
    // The header changed: the lines must be loaded again before saving.
    void dataChanged();
    // Fills the lines from the header.
    void loadEmployees();
    void getExchangeRate(QDate date);

protected:
    struct Parts
    {
        DKPrimaryKey* key = nullptr;
        // The key's column, also the name the lines link the document by
        // with "cod" for "pky".
        QString keyColumn;
        DKRegularField* documentNumber = nullptr;
        DKDateField* date = nullptr;
        // The date the official-rate page shows; none leaves that page blank.
        DKDateField* officialDate = nullptr;
        DKForeignTextField* branch = nullptr;
        DKForeignTextField* context = nullptr;
        DKForeignTextField* exchangeRate = nullptr;
        DKForeignComponent* accountEntry = nullptr;
        DKTextField* description = nullptr;
        DKBooleanField* closed = nullptr;
        DKBooleanField* printEntry = nullptr;
        QPushButton* load = nullptr;
        // Shown only while the document is written.
        QList<QWidget*> forecasts;
        // Fixed once the document is closed.
        QList<QWidget*> header;
        // The configuration settings copied in at each loading: the field
        // and the configuration's request.
        QList<QPair<DKRegularField*, QString>> settings;
        int closedColumn = 4;
        QString linesForm;
        // The form of the links to the payables the document generates, and
        // the column of a link that names the document.
        QString linksForm;
        QString linksDocumentColumn;
        // The annual bonus, second bonus and prima are owed as payables.
        bool provisions = true;
    };

    void setParts(const Parts& parts);
    const Parts& parts() const { return _parts; }
    NKQueryAnswers& queries() { return _queries; }
    NKComponentBaseEmbedded* ratePage() const { return _ratePage; }
    NKComponentBaseEmbedded* officialRatePage() const { return _officialRatePage; }
    bool dataChangedMark() const { return _dataChanged; }

    // The answers every payroll gives alike; answered is false for any
    // other request.
    QVariant documentAnswer(const QString& request, const QVariant& argument, bool* answered);
    // The document's key as its generated records name it: its local id
    // while it is added.
    QString documentReference() const;

    void createUIPost() override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool validateForm(QWidget** focusWidget) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void acceptFormPost() override;
    void restoreAccept(const QString& text, int messageType) override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

    // The field the month checks put the focus on.
    virtual QWidget* monthField() const;
    // Hook for the document's own dates on a new record.
    virtual void setNewDates() {}

private:
    struct Payable
    {
        QString concept;
        QString company;
        QString amount;
        QString expenseConcept;
    };
    // What annulling a closed document reverses, as stored: each
    // employee's change of VAT credit balance, and the payables.
    struct Stored
    {
        QList<QPair<QString, TKDouble>> balances;
        QStringList payables;
    };

    void connectDates(bool connected);
    void resetPages();
    void setHeaderEnabled(bool enabled);
    void showLinesTab();
    bool monthIsOpen(QWidget* focus);
    QString configuration(const QString& request);
    QList<int> modifiers() const;
    QString refusal(const QString& text);

    bool post();
    bool formsPresent(const QString& doing);
    // The employees' VAT credit balances move by what each line carried
    // over what it brought, relative to what the person holds then.
    void appendBalances(NKComponentBase& lines, NKComponentBase& persons);
    static QString balanceChange(NKComponentBase& persons, const QString& employee, const TKDouble& change);
    bool appendEntry(NKComponentBase& lines);
    void fillEntry(NKComponentBase& lines);
    bool appendPayables(NKComponentBase& lines);
    // What the document owes, each amount that is not zero; false, with the
    // key or amount that is no valid one, when it cannot be owed.
    bool payables(NKComponentBase& lines, QList<Payable>* owed, QString* wrongKey);
    bool appendPayable(const Payable& payable, NKComponentBase& form, NKComponentBase* links);

    bool readStored(const QString& key);
    // No closed salary payroll dated later stands on the balances the
    // document's employees carry.
    bool noLaterPayroll();
    bool payablesUnused();

    Parts _parts;
    NKQueryAnswers _queries;
    QPointer<NKComponentBaseEmbedded> _ratePage;
    QPointer<NKComponentBaseEmbedded> _officialRatePage;
    bool _dataChanged = false;
    // Each loading of the lines; the entry last filled was of this one.
    int _loading = 0;
    int _entryLoading = -1;
    Stored _stored;
};

#endif // NKPAYROLLDOCUMENT_H
