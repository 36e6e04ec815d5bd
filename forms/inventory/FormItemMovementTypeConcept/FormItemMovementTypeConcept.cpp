/*
 * Edits the concepts of one stock movement type in a detail grid and answers questions from other
 * components about them. A browse request loads the concepts and blocks until the model has been
 * filled. A concept's account is then read from the loaded model alone, so that question has to
 * follow a load, while the item control question runs its own query and waits for the answer
 * handler to store the result. Before a save, the rows are checked in the order the grid shows
 * them, and the first one refused is selected.
 */
#include "FormItemMovementTypeConcept.h"

#include "DKDetailView.h"
#include "LKForeignText.h"
#include "NKAccountRange.h"
#include "NKBrowseRecords.h"
#include "NKComponentWait.h"
#include "NKItemRoles.h"
#include "NKSqlLiteral.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString itemControlQuery = QStringLiteral("SELItemControl");
const QString accountForm = QStringLiteral("FormAccount");
constexpr int accountKeyWidth = 110;

} // namespace

int FormItemMovementTypeConcept::componentType()
{
    return Detail;
}

QIcon FormItemMovementTypeConcept::icon()
{
    return QIcon();
}

QString FormItemMovementTypeConcept::title()
{
    return tr("Concepto de Movimiento");
}

QString FormItemMovementTypeConcept::componentName()
{
    return QStringLiteral("FormItemMovementTypeConcept");
}

QString FormItemMovementTypeConcept::dbTable()
{
    return QStringLiteral("invItemMovementTypeConcept");
}

QString FormItemMovementTypeConcept::masterComponent() const
{
    return QStringLiteral("FormItemMovementType");
}

void FormItemMovementTypeConcept::uiSetup()
{
    setupUi(this);
}

void FormItemMovementTypeConcept::createUIPost()
{
    _orderBy = QStringLiteral("fldName");
    xdvItemMovementTypeConcept->setColumnWidth(CodeColumn, 50);
    xdvItemMovementTypeConcept->setColumnWidth(NameColumn, 150);
    xdvItemMovementTypeConcept->setColumnWidth(AccountColumn, 150);
    xdvItemMovementTypeConcept->setColumnWidth(ItemControlColumn, 100);
    // The lookup gives null when the column has no foreign text editor, and the account settings
    // are then skipped.
    if (LKForeignText* accounts = _foreignTextDelegates.value(AccountColumn)) {
        accounts->setForeignKeyWidth(accountKeyWidth);
        NKAccountRange(*this).applyTo(accounts);
        accounts->setFilter(QStringLiteral("IsProper"));
        accounts->setForeignComponentName(accountForm);
    }
    _itemControl = false;
    connect(tbtAdd, &QToolButton::clicked, this, &NKComponentBase::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &NKComponentBase::deleteRow);
}

void FormItemMovementTypeConcept::addSetupConf()
{
    // A concept may not be left without its account.
    for (QStandardItemModel* model : {_objectModel, _setModel}) {
        // A model without a header item in this column is passed over, so the mark needs the
        // headers to be in place before the set-up runs.
        if (QStandardItem* header = model->horizontalHeaderItem(AccountColumn))
            header->setData(QStringLiteral("FALSE"), NKItemRoles::NullRole);
    }
}

void FormItemMovementTypeConcept::editSetupConf()
{
    addSetupConf();
}

void FormItemMovementTypeConcept::fillModelPost()
{
    // Ends the wait in browsePerType. It is set on every fill, whether or not a request is
    // waiting.
    _conceptsLoaded = true;
}

QVariant FormItemMovementTypeConcept::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("BrowsePerType")) {
        browsePerType(argument.toList());
        return QVariant();
    }
    if (request == QLatin1String("Account"))
        return account(argument.toString());
    if (request == QLatin1String("ControlsItem"))
        return controlsItem(argument.toString());
    return QVariant();
}

void FormItemMovementTypeConcept::browsePerType(const QVariantList& argument)
{
    // Cleared before the query goes out: left true by an earlier load, it would end the wait below
    // at once, with the previous type's concepts still in the model.
    _conceptsLoaded = false;
    // The argument holds the movement type first and the caller second. value() turns a missing
    // entry into an empty string instead of reading past the end.
    const QString type = argument.value(0).toString();
    const QString caller = argument.value(1).toString();
    browseRecordsXML(dbTable(), 0, true, true,
                     QStringLiteral("codItemMovementType = %1").arg(NKSqlLiteral::quoted(type)), true,
                     true, true, false, caller);
    // Ends with the concepts, or when the connection or the window goes.
    NKComponentWait::until([this] { return _conceptsLoaded; });
}

QVariantList FormItemMovementTypeConcept::account(const QString& code) const
{
    const NKBrowseRecords records(_setModel);
    // The code is matched against the value role, not the displayed text. An unknown code gives
    // two null entries, so the caller can read both positions without checking the size.
    const int row = records.rowOfKey(code, NKItemRoles::ValueRole);
    if (row < 0)
        return QVariantList{QVariant(), QVariant()};
    return QVariantList{records.value(row, AccountColumn), records.text(row, AccountColumn)};
}

bool FormItemMovementTypeConcept::controlsItem(const QString& code)
{
    _itemControl = false;
    selectRecordsXML(itemControlQuery, QStringLiteral("fldItemControl"), dbTable(),
                     QStringLiteral("%1 = %2").arg(QStringLiteral("pkyItemMovementTypeConcept"),
                                                   NKSqlLiteral::quoted(code)),
                     QString(), QString(), true);
    // processCustomAnswerExec stores the result during this wait, so _itemControl is read only
    // afterwards. A failed wait answers false, the same as a concept that does not control items.
    if (!waitForCustomRequest(customRequestNumber()))
        return false;
    return _itemControl;
}

void FormItemMovementTypeConcept::processCustomAnswerExec(const QString& requestName,
                                                          const QStringList& rows, int status)
{
    // The query selects a single field, so the first row is the flag itself: "1" gives true, while
    // "0", text that is not a number, an empty result or status 0 gives false.
    if (requestName == itemControlQuery)
        _itemControl = status != 0 && !rows.isEmpty() && rows.first().toInt() != 0;
}

bool FormItemMovementTypeConcept::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (_objectModel->rowCount() == 0) {
        emit addLogEntry(tr("No es posible grabar. No existe ningún concepto introducido."),
                         WarningMessage);
        return false;
    }
    // Walks the proxy rows, because refuse selects the cell by its position in the grid.
    for (int row = 0; row < _proxyModel->rowCount(); ++row) {
        const QString accountKey =
            _proxyModel->index(row, AccountColumn).data(NKItemRoles::ValueRole).toString();
        if (accountKey.simplified().isEmpty()) {
            refuse(tr("No es posible grabar concepto con cuentas vacías"), row, AccountColumn);
            return false;
        }
        if (isRepeated(row)) {
            refuse(tr("Código de concepto repetido"), row, CodeColumn);
            return false;
        }
    }
    return true;
}

bool FormItemMovementTypeConcept::isRepeated(int proxyRow) const
{
    // findItems searches the source model, so the proxy row is mapped first. The row always has
    // itself to match, which is why a repeat starts at two matches. The comparison is exact: "a1"
    // and "A1" count as different codes.
    const QModelIndex source = _proxyModel->mapToSource(_proxyModel->index(proxyRow, CodeColumn));
    const QString code = _objectModel->index(source.row(), CodeColumn).data(Qt::DisplayRole).toString();
    return _objectModel->findItems(code, Qt::MatchExactly, CodeColumn).size() > 1;
}

void FormItemMovementTypeConcept::refuse(const QString& text, int proxyRow, int column)
{
    emit addLogEntry(text, WarningMessage);
    xdvItemMovementTypeConcept->setCurrentIndex(_proxyModel->index(proxyRow, column));
}
