#ifndef FORMSALARYREIMBURSEMENTDETAIL_H
#define FORMSALARYREIMBURSEMENTDETAIL_H

#include "NKComponentBase.h"
#include "NKQueryAnswers.h"
#include "TKDouble.h"
#include "ui_uiFormSalaryReimbursementDetail.h"

#include <QMap>

class QStandardItemModel;

// The lines of a salary reimbursement sheet. The user types in an entry
// table that lists every active employee by name with a basic, a seniority
// and a production amount (the sheet's "Aplicaciones" fill a whole column);
// the hidden grid carries only what is saved. Saving the sheet saves a line
// per employee with some amount and, for each one with a basic amount,
// raises his basic salary in his person record and records the raise as a
// change movement (type 3) linked to his line, all in the sheet's own save.
// Annulling the sheet annuls those movements and puts back each previous
// salary stored in them.
class FormSalaryReimbursementDetail : public NKComponentBase, public Ui::uiFormSalaryReimbursementDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormSalaryReimbursementDetail();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    bool validateFormRecord(QWidget** focusWidget) override;

public slots:
    void formatItem(const QModelIndex& index);

protected:
    void createUIPost() override;
    void addSetupConf() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    enum EntryColumn { NameEntry = 0, BasicEntry, SeniorityEntry, ProductionEntry, MovementEntry, EntryColumns };

    void loadEmployees(const QStringList& leftOut);
    // The person form's active employees but those left out: key to full name.
    QVariantMap employeeNames(const QStringList& leftOut);
    void appendEntry(int row, const QString& key, const QString& name, const QStringList& amounts,
                     const QString& movement, const QString& movementText, bool saved, bool editable);
    void fillColumn(int column, const QString& amount);
    QString entryValue(int row, int column) const;
    // The persons with a basic amount, in key order.
    QStringList raisedPersons() const;
    bool raisesRefused(const QString& name, const QStringList& data);
    // A stored line's raise: the person, the movement that recorded it and
    // by how much it raised the basic salary.
    struct StoredRaise
    {
        QString person;
        QString movement;
        TKDouble raise;
    };
    bool readStoredRaises();
    NKComponentBase* sheet() const;
    QVariant askSheet(const QString& request) const;

    QStandardItemModel* _entries = nullptr;
    bool _formatting = false;
    // Built by the check before each save, sent by that save.
    QStringList _extra;
    NKQueryAnswers _queries;
    QList<StoredRaise> _storedRaises;
};

#endif // FORMSALARYREIMBURSEMENTDETAIL_H
