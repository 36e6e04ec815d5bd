#ifndef FORMPETTYCASH_H
#define FORMPETTYCASH_H

#include "NKCityCostCenter.h"
#include "NKComponentBase.h"
#include "ui_uiFormPettyCash.h"

#include <QStringList>

// The register of petty-cash boxes: a name, the user who keeps the box, its
// city and a description. The balances of a box, one per currency, are
// records of FormPettyCashDetail, which this form reads on request. Other
// forms use it as the form of their box fields (a box counts only when it
// belongs to the logged-in user, "BelongsToUser"), to narrow its search to
// a user's boxes, and to learn a box's city, cost centre and balance. Boxes
// are never deleted, hidden or annulled here.
class FormPettyCash : public NKComponentBase, public Ui::uiFormPettyCash
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Positions of a box's record that the requests read.
    enum RecordColumn { KeyColumn = 0, UserColumn = 2, CityColumn = 3 };

    static QString balanceRequestName();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    bool automaticBrowse() const override;
    bool validateFormRecord(QWidget** focusWidget) override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetupConf() override;
    void editSetupConf() override;

public slots:
    void activateInit() override;

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    // No box is deleted, hidden or annulled from the register.
    void disableRecordCommands();
    void setFilterUser(const QString& user);
    // The raw value of a column of the first loaded box with that key; an
    // empty answer when no loaded box has it.
    QVariant boxValue(const QString& box, int column) const;
    bool belongsToUser(const QString& box);
    QVariant cityCostCenter(const QString& box);
    QStringList balance(const QVariant& boxAndCurrency);

    NKCityCostCenter _cityCostCenter{*this};
    QStringList _balance;
    bool _automaticBrowse = false;
};

#endif // FORMPETTYCASH_H
