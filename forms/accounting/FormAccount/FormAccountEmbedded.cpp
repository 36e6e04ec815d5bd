/*
 * Edits one missing parent account as a small record of its own, driven by the chart through
 * string requests. Its set-ups limit the key to the range the owner answers for "Min" and "Max";
 * the chart then sends the code and the parent. Text set by code does not reach the record by
 * itself, so those requests end in submit, which pushes the mapped widgets into the record.
 */
#include "FormAccountEmbedded.h"

#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKKeyRange.h"

#include <QDataWidgetMapper>
#include <QStandardItemModel>

FormAccountEmbedded::FormAccountEmbedded(int row, int column, const QString& title,
                                         NKComponentBase* ownerComponent,
                                         NKComponentBase* parentComponent, QWidget* parent)
    : NKComponentBaseEmbedded(row, column, title, ownerComponent, parentComponent, parent)
{
}

QString FormAccountEmbedded::embeddedTitle()
{
    return tr("Plan de cuentas embedido");
}

QString FormAccountEmbedded::embeddedName()
{
    return QStringLiteral("FormAccountEmbedded");
}

void FormAccountEmbedded::uiSetup()
{
    setupUi(this);
    setMaximumWidth(170);
}

bool FormAccountEmbedded::validateFormRecord(QWidget**)
{
    return true;
}

void FormAccountEmbedded::addSetupConf()
{
    setCodeRange();
}

void FormAccountEmbedded::editSetupConf()
{
    setCodeRange();
}

void FormAccountEmbedded::setCodeRange()
{
    if (!_ownerComponent)
        return;
    // The owner computes both limits from the account structure, so the sub-form accepts the same
    // range as the chart's key field.
    NKKeyRange::apply(xpkAccount->customValidator(),
                      _ownerComponent->processRequestExec(QStringLiteral("Min"), QVariant()).toULongLong(),
                      _ownerComponent->processRequestExec(QStringLiteral("Max"), QVariant()).toULongLong());
}

QVariant FormAccountEmbedded::processRequestExec(const QString& request, const QVariant& argument)
{
    // Unknown requests change nothing, and every request returns an empty QVariant.
    if (request == QLatin1String("EnableKey"))
        xpkAccount->setEnabled(argument.toBool());
    // xfcUse is null once deleteAccountUse has run, so the request is then ignored.
    if (request == QLatin1String("EnableUse") && xfcUse)
        xfcUse->setEnabled(argument.toBool());
    if (request == QLatin1String("SetKeyData")) {
        xpkAccount->setText(argument.toString());
        submit();
    }
    if (request == QLatin1String("DeleteAccountUse"))
        deleteAccountUse();
    if (request == QLatin1String("SetParent")) {
        xrfParent->setText(argument.toString());
        submit();
    }
    return QVariant();
}

// The use selector goes for good: the record then takes no use from a widget.
void FormAccountEmbedded::deleteAccountUse()
{
    // A repeated request ends here.
    if (!xfcUse)
        return;
    // Taken off the list before the delete below, which would otherwise leave a dangling pointer
    // in it.
    _foreignComboFields.removeAll(xfcUse);
    if (_widgetMapper) {
        // What the selector gave the record so far goes with it.
        const int column = _widgetMapper->mappedSection(xfcUse);
        // The cell must be found and emptied before removeMapping(), because afterwards the mapper
        // no longer knows the column. mappedSection() gives -1 for an unmapped widget, and then
        // there is no cell to empty.
        if (QStandardItem* use = column < 0 ? nullptr : _objectModel->item(0, column)) {
            use->setData(QString(), Qt::DisplayRole);
            use->setData(QString(), NKItemRoles::ValueRole);
        }
        _widgetMapper->removeMapping(xfcUse);
    }
    delete xfcUse;
    // The null pointer is what the checks in processRequestExec and above test for.
    xfcUse = nullptr;
    delete lblUse;
    lblUse = nullptr;
}

void FormAccountEmbedded::submit()
{
    if (_widgetMapper)
        _widgetMapper->submit();
}
