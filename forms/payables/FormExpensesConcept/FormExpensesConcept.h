#ifndef FORMEXPENSESCONCEPT_H
#define FORMEXPENSESCONCEPT_H

#include "NKComponentBase.h"
#include "NKFieldBounds.h"
#include "ui_uiFormExpensesConcept.h"

// The catalogue of expense concepts that the expense lines of a payable
// name: a code, a name and a description, the account the expense is
// booked to, the percent of it exempt from taxes, and whether a line of
// the concept must name an item. Codes up to 100 are the system's own and
// may have no account; a new concept takes a code from 101 to 65535. Other
// forms ask a concept's account ("ConceptAccount") and whether it controls
// items ("ControlsItem"), and list with the filter "User" only the
// concepts from code 20 on.
class FormExpensesConcept : public NKComponentBase, public Ui::uiFormExpensesConcept
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool processCustomRecordFilter(const QString& filter, int row) override;

public slots:
    void activateInit() override;

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    QStringList conceptAccount(const QString& code) const;
    // Asks the server whether the stored concept of that code controls
    // items; false for a code no concept has or a failed query.
    bool controlsItem(const QString& code);

    bool _controlsItem = false;
    int _itemControlAsked = 0;
    // The exempt part is a percentage.
    NKFieldBounds _bounds{*this};
};

#endif // FORMEXPENSESCONCEPT_H
