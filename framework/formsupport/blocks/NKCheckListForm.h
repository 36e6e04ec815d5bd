#ifndef NKCHECKLISTFORM_H
#define NKCHECKLISTFORM_H

#include "NKCheckList.h"
#include "NKComponentBase.h"

#include <QList>
#include <QPair>
#include <QStringList>

// A detail form whose records are a check-list of a whole catalogue (see
// NKCheckList): the framework's grid of the records stays hidden and the
// user gives each catalogue entry its amount, or ticks it. The list is
// filled anew for a new master record and once the stored records came.
// A form of amounts tells its master to refresh its totals whenever an
// amount changes, and answers the master's "Total" with their sum.
class DOLVAN_FRAMEWORK_EXPORT NKCheckListForm : public NKComponentBase
{
    Q_OBJECT

public:
    // How the forms of this kind differ.
    struct Style {
        NKCheckList::Kind kind = NKCheckList::Amounts;
        QString masterForm;
        // The form whose records are listed.
        QString catalogueForm;
        // The check-list view and the hidden grid of the records.
        QString viewName;
        QString gridName;
        QStringList headers;
        // The request that fills the list anew, and the one that gives an
        // entry its amount ([key, amount]); empty when the form has none.
        QString fillRequest;
        QString setRequest;
        // Requests answered with the name of a column ("FLDTotal" ->
        // "fldTotal").
        QList<QPair<QString, QString>> columnRequests;
        // The master asked to refresh its totals ("RefreshTotals") when an
        // amount changes; none for a list of ticks.
        QString totalsForm;
    };

    explicit NKCheckListForm(const Style& style);

    int componentType() override;
    QIcon icon() override;
    QString masterComponent() const override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;

    NKCheckList* checkList() const { return _checkList; }

public slots:
    // A value of the list changed: it is shown as an amount or a tick, and
    // an amount refreshes the master's totals.
    void formatItem(QModelIndex index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;
    // Whether the entries apply to the master's record; a form whose
    // entries do not apply saves none.
    virtual bool entriesApply();

private:
    void fillList();
    void refreshMasterTotals();

    Style _style;
    NKCheckList* _checkList = nullptr;
};

#endif // NKCHECKLISTFORM_H
