/*
 * Sets up an invoice form on a test host and adds further forms and sub-forms around it. Added
 * forms are owned here through a vector, while sub-forms are only handed back to the caller. The
 * host is made first because the invoice forms are built on it.
 */
#include "NKTestSubFormMaster.h"

#include "NKTestMainWindow.h"

QString NKTestSubFormMaster::className()
{
    return QStringLiteral("FormTestNoteEmbedded");
}

NKTestSubFormMaster::NKTestSubFormMaster(int masterType)
    : _host(std::make_unique<NKTestMainWindow>())
    , _forms(std::make_unique<NKTestInvoiceForms>(*_host, masterType))
    , _container(new QWidget(_forms->invoice()))
{
}

NKTestSubFormMaster::~NKTestSubFormMaster()
{
    // A built master holds its detail forms in its tabs; they are ours.
    for (const auto& form : _addedForms)
        form->setParent(nullptr);
    // Teardown runs against the order of construction: the invoice forms were built on the host,
    // so the host goes last.
    _forms.reset();
    _addedForms.clear();
    _host.reset();
}

NKTestHookedForm* NKTestSubFormMaster::addForm(const QString& name, int type,
                                               const QList<NKTestColumn>& columns,
                                               const QString& masterName)
{
    _addedForms.push_back(
        std::make_unique<NKTestHookedForm>(name, type, QStringLiteral("tstOwned"), masterName));
    // Growth of the vector moves the owning pointers and not the forms, so this pointer stays
    // valid.
    NKTestHookedForm* form = _addedForms.back().get();
    form->setAutomaticBrowse(false);
    _host->addComponent(form);
    form->defineColumns(columns);
    return form;
}

NKTestSubForm* NKTestSubFormMaster::addSubForm(NKComponentBase* owner,
                                               const NKTestSubForm::Design& design,
                                               const QString& title)
{
    auto* subForm = new NKTestSubForm(className(), owner, master(), _container, design, title);
    // Setup follows construction because overrides such as uiSetup cannot be reached while a base
    // constructor still runs.
    subForm->baseSetup();
    return subForm;
}
