#ifndef NKTESTSUBFORMMASTER_H
#define NKTESTSUBFORMMASTER_H

#include "NKTestHookedForm.h"
#include "NKTestInvoiceForms.h"
#include "NKTestSubForm.h"

#include <memory>
#include <vector>

class NKTestMainWindow;

// The tests' invoice form on a test host as the master of sub-forms, with a
// container for them, and the forms that the tests add to offer sub-forms
// or to serve their lists.
class NKTestSubFormMaster
{
public:
    // The class name of the sub-forms the tests make.
    static QString className();

    explicit NKTestSubFormMaster(int masterType = NKComponentBase::Transaction);
    ~NKTestSubFormMaster();
    NKTestSubFormMaster(const NKTestSubFormMaster&) = delete;
    NKTestSubFormMaster& operator=(const NKTestSubFormMaster&) = delete;

    NKTestMainWindow& host() { return *_host; }
    NKTestInvoiceForms& forms() { return *_forms; }
    NKTestRecordForm* master() const { return _forms->invoice(); }

    // A form of those columns that does not browse by itself, registered
    // with the host.
    NKTestHookedForm* addForm(const QString& name, int type, const QList<NKTestColumn>& columns,
                              const QString& masterName = QString());
    // A sub-form of owner made for the master, in its container.
    NKTestSubForm* addSubForm(NKComponentBase* owner, const NKTestSubForm::Design& design,
                              const QString& title = QStringLiteral("Tipo de Cambio"));

private:
    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestInvoiceForms> _forms;
    std::vector<std::unique_ptr<NKTestHookedForm>> _addedForms;
    QWidget* _container;
};

#endif // NKTESTSUBFORMMASTER_H
