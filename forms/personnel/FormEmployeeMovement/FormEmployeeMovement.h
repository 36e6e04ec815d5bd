#ifndef FORMEMPLOYEEMOVEMENT_H
#define FORMEMPLOYEEMOVEMENT_H

#include "NKComponentBase.h"
#include "NKFieldBounds.h"
#include "NKQueryAnswers.h"
#include "ui_uiFormEmployeeMovement.h"

#include <QVariantMap>

class EmployeeMovementPersonUpdate;

// The movements of an employee: a hiring, a dismissal, or a change of
// branch, job or salary. Saving a movement updates the person's record in
// the same save; annulling it undoes that update, which only the movement's
// own person record may take, and only while no later movement of the
// person exists. A movement another form generated (a salary reimbursement)
// is annulled there. A stored movement is shown, never changed. The form
// also answers whether a person has later movements, the movements a
// reimbursement sheet generated, and a query of a movement's previous
// salary.
class FormEmployeeMovement : public NKComponentBase, public Ui::uiFormEmployeeMovement
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormEmployeeMovement();
    ~FormEmployeeMovement() override;

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool automaticBrowse() const override;
    bool editCondition() override;
    void addSetup() override;
    using NKComponentBase::addSetup;
    void addSetupConf() override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void activateInit() override;
    void searchRecordXML(const QString& key, bool sendToServer = false,
                         const QString& role = QStringLiteral("Label"),
                         DKForeignComponent* foreignComp = nullptr) override;
    // Shows the fields of the movement's kind.
    void typeChanged(int index);
    // A salary must be above 0.
    void checkSalary();

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void acceptFormPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    QString kind() const;
    // The person's current branch, job and salary in the fields of a
    // dismissal or change being added.
    void showPersonData();
    void setKindFields(bool editable, bool mandatory, bool accumulated);
    void takePerson(const QString& status, const QString& row);
    // Refuses the movement when the person's active state does not allow it.
    bool personAllows(bool annulling);
    EmployeeMovementPersonUpdate personUpdate();
    // The person form's update fragment of the movement or of its reversal;
    // empty when the kind changes nothing. False, with the reason told, when
    // it cannot be written (the person form is missing, a value is not valid).
    bool personUpdateFragment(bool reversal, QString* fragment);

    // The named requests of other forms.
    bool noLaterMovements(const QVariantList& argument);
    QVariantMap movementData(const QString& sheetKey);
    QString previousSalaryQuery(const QString& movementKey) const;

    NKQueryAnswers _queries;
    bool _automaticBrowse = true;
    // What the last look-up of the person found.
    bool _personActive = false;
    QString _personBranch;
    QString _personJob;
    QString _personSalary;
    // No days of vacation are owed below none.
    NKFieldBounds _bounds{*this};
};

#endif // FORMEMPLOYEEMOVEMENT_H
