#include "FormUser.h"

#include "NKBrowseRecords.h"
#include "NKComponentFunctionPanel.h"
#include "NKDetailTabs.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKSqlLiteral.h"
#include "NKVersion.h"
#include "QKSortFilterProxyModel.h"

#include <QStandardItemModel>

namespace {

const QString accessForm = QStringLiteral("FormAccessComponent");
const QString groupForm = QStringLiteral("FormGroup");
const QString userTypeForm = QStringLiteral("FormUserType");
const QString personForm = QStringLiteral("FormPerson");
const QString pettyCashForm = QStringLiteral("FormPettyCash");

const QString keyField = QStringLiteral("pkyUser");
const QString loginField = QStringLiteral("fldLogin");

} // namespace

int FormUser::componentType()
{
    return Register;
}

QIcon FormUser::icon()
{
    return QIcon();
}

QString FormUser::title()
{
    return tr("Usuario");
}

QString FormUser::componentName()
{
    return QStringLiteral("FormUser");
}

QString FormUser::dbTable()
{
    return QStringLiteral("accUser");
}

void FormUser::uiSetup()
{
    setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("uiFormUser"));
}

QVariant FormUser::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    if (request == QLatin1String("FLDKey"))
        return keyField;
    if (request == QLatin1String("FLDLogin"))
        return loginField;
    if (request == QLatin1String("Type"))
        return _initPending ? QString() : xfcType->currentValue();
    if (request == QLatin1String("FLDWarehouse"))
        return QStringLiteral("codWarehouse");
    return QVariant();
}

bool FormUser::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

// ---- Life cycle ------------------------------------------------------------------

void FormUser::activateInit()
{
    _orderBy = QStringLiteral("codType,fldLogin");
    NKComponentBase::activateInit();
}

void FormUser::createUIPost()
{
    // The alternative key holds the login token, which the server keeps to
    // itself: it is shown empty and not typed into.
    xrfAlternativeKey->setReadOnly(true);
    connect(xfcType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormUser::enableAccessTab);
}

void FormUser::addSetupConf()
{
    xrfLogin->setEnabled(true);
    // The new user's group is written in the group form's columns, which
    // it learns when it is first set up.
    NKComponentBase* groups = component(groupForm);
    if (groups && !groups->initComplete())
        groups->activateInit();
}

void FormUser::editSetupConf()
{
    // A login, once saved, stays.
    xrfLogin->setEnabled(false);
    setButtonEnabled(NKComponentFunctionPanel::DisableButton, true);
}

void FormUser::postFillForeignModel(const QString& foreignComponentName)
{
    if (foreignComponentName == userTypeForm)
        enableAccessTab();
}

void FormUser::enableAccessTab()
{
    if (_initPending)
        return;
    NKDetailTabs(*this).setEnabled(accessForm, xfcType->currentValue() == restrictedType());
}

void FormUser::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (foreignText == xftSeller) {
        if (NKComponentBase* persons = component(personForm))
            persons->processRequestExec(QStringLiteral("SetSellerFilter"), QVariant());
    } else if (foreignText == xftPettyCash) {
        // The petty cashes of the user working, whoever is on the form.
        NKComponentBase* pettyCashes = component(pettyCashForm);
        if (pettyCashes && mainWindow())
            pettyCashes->processRequestExec(QStringLiteral("SetFilterUser"), mainWindow()->userKey());
    }
}

// ---- Save ------------------------------------------------------------------------

void FormUser::acceptFormPostCommit()
{
    if (_currentAction == Editing)
        return;
    NKComponentBase* groups = component(groupForm);
    if (!groups) {
        emit addLogEntry(tr("No se encontró el componente '%1': el grupo del usuario no cambia")
                             .arg(groupForm),
                         WarningMessage);
        return;
    }
    if (_currentAction == Deleting) {
        appendDeletedGroups(groups);
    } else if (groups->initComplete() || waitComponentInit(groups)) {
        appendNewGroup(groups);
    } else {
        // Without its columns the group's insert would be refused, and the
        // user would be left without a group.
        emit addLogEntry(tr("El componente '%1' no está listo: el usuario no se grabó").arg(groupForm),
                         ErrorMessage);
        _validationStatus = false;
    }
}

void FormUser::appendNewGroup(NKComponentBase* groups)
{
    const QString description =
        QString::fromLatin1(tr("'Autogenerado'").toLatin1().toBase64());
    const QStringList values{QStringLiteral("NULL"), NKSqlLiteral::quoted(xrfLogin->text()),
                             QStringLiteral("1"), description};
    transactionXml() += groups->addRecord({values}, {NKVersion::defaultModifiers()}, {}, false);
}

void FormUser::appendDeletedGroups(NKComponentBase* groups)
{
    const QStringList logins = deletedLogins();
    for (const QString& login : logins) {
        const QString group =
            groups->processRequestExec(QStringLiteral("GroupKey"), login).toString();
        if (!group.isEmpty())
            transactionXml() += groups->deleteRecord({group}, false);
    }
}

// A record deleted from the form holds its login; one deleted from the
// search panel holds only its key, whose login the browsed records give.
QStringList FormUser::deletedLogins() const
{
    const int loginColumn = headerFieldsMap(loginField);
    const NKBrowseRecords browsed(_setModel);
    QStringList logins;
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QStandardItem* first = _objectModel->item(row, 0);
        if (!first || first->data(NKItemRoles::RowStateRole).toString() != QLatin1String("D"))
            continue;
        const QStandardItem* login = _objectModel->item(row, loginColumn);
        QString text = login ? login->data(NKItemRoles::ValueRole).toString() : QString();
        if (text.isEmpty())
            text = browsed.value(browsed.rowOfKey(first->text()), loginColumn);
        if (!text.isEmpty())
            logins << text;
    }
    return logins;
}

void FormUser::acceptFormPost()
{
    // The user stays on the form, in editing, while the save travels.
    if (_currentAction != Editing || !_currentIndex.isValid())
        return;
    editSetupFromIndex(componentSearchModel()->mapFromSource(_currentIndex));
}
