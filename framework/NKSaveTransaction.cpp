#include "NKSaveTransaction.h"

#include "DKForeignComponent.h"
#include "DKPrimaryKey.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRecordTree.h"
#include "NKRequestWriter.h"
#include "NKSaveValue.h"

#include <QDataWidgetMapper>
#include <QPointer>
#include <QStandardItemModel>

namespace {

constexpr int modifierCount = 6;
const char keptTextProperty[] = "TxtValue";
const QString parentButtonName = QStringLiteral("xfcParentComponent");
const QString updateAction = QStringLiteral("RuradaDBUpdate");
const QString insertAction = QStringLiteral("RuradaDBInsert");
const QString deleteAction = QStringLiteral("RuradaDBDelete");
const QChar valueSeparator = QLatin1Char('|');
const QChar listSeparator = QLatin1Char(',');

// Keeps the texts of the form's plain-text editors while a save runs and
// gives them back when it ends, whatever the widget mapper did to them.
class KeptTexts
{
public:
    explicit KeptTexts(const QList<DKTextField*>& fields)
    {
        for (DKTextField* field : fields) {
            field->setProperty(keptTextProperty, field->toPlainText());
            _fields << field;
        }
    }
    KeptTexts(const KeptTexts&) = delete;
    KeptTexts& operator=(const KeptTexts&) = delete;

    ~KeptTexts()
    {
        for (const QPointer<DKTextField>& field : qAsConst(_fields)) {
            if (!field)
                continue;
            const QString kept = field->property(keptTextProperty).toString();
            if (field->toPlainText() != kept)
                field->setPlainText(kept);
        }
    }

private:
    QList<QPointer<DKTextField>> _fields;
};

QString rowState(const QStandardItem* first)
{
    return first ? first->data(NKItemRoles::RowStateRole).toString() : QString();
}

bool isMarked(const QStandardItem* item, int role)
{
    return item && item->data(role).toString() == QLatin1String("1");
}

} // namespace

bool NKSaveTransaction::Changes::isEmpty() const
{
    return updateRows.isEmpty() && insertRows.isEmpty() && deleteValues.isEmpty();
}

NKSaveTransaction::NKSaveTransaction(NKComponentBase& form)
    : _form(form)
{
}

// ---- The form's save ---------------------------------------------------------------

void NKSaveTransaction::accept()
{
    _form._validationStatus = true;
    if (_form.dbTable().isEmpty()) {
        _form._validationStatus = false;
        if (_form._commandBar)
            _form._commandBar->acceptProcessed();
        return;
    }

    _form.acceptFormPreCommit();
    const KeptTexts keptTexts(_form._textFields);
    _form._widgetMapper->submit();
    const bool deleting = _form._currentAction == NKComponentBase::Deleting;
    if (!deleting && !validates()) {
        _form._validationStatus = false;
        if (_form._commandBar)
            _form._commandBar->acceptProcessed();
        if (NKMainWindowBase* host = _form.mainWindow())
            host->setComponentWindowsLocked(false);
        return;
    }

    _form.setState(NKComponentBase::Saving);
    _form._transactionXml.clear();
    if (NKMainWindowBase* host = _form.mainWindow())
        host->setComponentWindowsLocked(true);
    NKRequestWriter writer(NKRequestWriter::Document, &_form._transactionXml);
    writer.insertRaw(_form.acceptFormInitialCommit());

    const Changes changes = collectChanges(false);
    if (!changes.refusal.isEmpty()) {
        refuse(changes.refusal);
        stopWithoutSending(true);
        return;
    }
    if (changes.isEmpty()) {
        stopWithoutSending(false);
        return;
    }
    // A document's sub-forms follow its own sections; any other form's lead.
    const bool transaction = _form.componentType() == NKComponentBase::Transaction;
    if (!transaction && !deleting)
        appendSubFormFragments(writer);
    writeUpdate(writer, changes);
    writeInsert(writer, changes, true);
    writeDelete(writer, changes);
    if (transaction && !deleting)
        appendSubFormFragments(writer);
    _form.acceptFormPostCommit();
    if (!deleting && !appendDetailFragments(writer)) {
        stopWithoutSending(true);
        return;
    }
    if (_form._currentAction == NKComponentBase::Adding)
        writeLinkUpdate(writer);
    if (!_form._validationStatus) {
        stopWithoutSending(true);
        return;
    }
    writer.finish();
    emit _form.actionRequest(_form._transactionXml);
    _form.acceptFormPost();
}

QString NKSaveTransaction::detailFragment()
{
    // A veto of an earlier save must not stand against this one.
    _form._validationStatus = true;
    _form._transactionXml.clear();
    NKRequestWriter writer(NKRequestWriter::Fragment, &_form._transactionXml);
    _form.acceptFormPreCommit();
    _form._widgetMapper->submit();
    if (_form._currentAction != NKComponentBase::Deleting && !validates()) {
        _form._validationStatus = false;
        return QString();
    }

    appendSubFormFragments(writer);
    const int type = _form.componentType();
    const Changes changes =
        collectChanges(type == NKComponentBase::Detail || type == NKComponentBase::Tool);
    if (!changes.refusal.isEmpty()) {
        refuse(changes.refusal);
        _form._validationStatus = false;
        return QString();
    }
    writeInsert(writer, changes, false);
    writeUpdate(writer, changes);
    writeDelete(writer, changes);
    _form.acceptFormPostCommit();
    if (!appendDetailFragments(writer))
        _form._validationStatus = false;
    const QString fragment = writer.finish();
    return _form._validationStatus ? fragment : QString();
}

bool NKSaveTransaction::validates()
{
    QWidget* focusWidget = nullptr;
    const bool valid = _form.validateForm(&focusWidget);
    if (!valid && focusWidget)
        focusWidget->setFocus(Qt::OtherFocusReason);
    return valid;
}

void NKSaveTransaction::refuse(const QString& reason)
{
    emit _form.addLogEntry(reason, NKComponentBase::ErrorMessage);
}

// The windows that the save locked are unlocked and the accept button works
// again, whoever stopped the save: nothing else would release them, as no
// answer is coming.
void NKSaveTransaction::stopWithoutSending(bool vetoed)
{
    if (vetoed)
        _form._validationStatus = false;
    _form.setState(NKComponentBase::Ready);
    if (_form._commandBar)
        _form._commandBar->acceptProcessed();
    if (NKMainWindowBase* host = _form.mainWindow())
        host->setComponentWindowsLocked(false);
}

// ---- Rows and values -----------------------------------------------------------------

NKSaveTransaction::Changes NKSaveTransaction::collectChanges(bool rawValues) const
{
    Changes changes;
    const QStandardItemModel* model = _form._objectModel;
    if (!model)
        return changes;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (isSavedColumn(column))
            changes.fields << model->headerData(column, Qt::Horizontal, NKItemRoles::FieldNameRole)
                                  .toString();
    }

    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem* first = model->item(row, 0);
        if (isMarked(first, NKItemRoles::NotSavedRole))
            continue;
        const QString state = rowState(first);
        if (state == QLatin1String("E") || state == QLatin1String("I")) {
            const QStringList values = rowValues(row, rawValues, changes.refusal);
            if (!changes.refusal.isEmpty())
                return changes;
            if (state == QLatin1String("E")) {
                changes.updateRows << values.join(valueSeparator);
            } else {
                changes.insertRows << NKSaveValue::recordValues(values, rowModifiers(row));
                changes.lineNumbers << QString::number(row);
            }
        } else if (state == QLatin1String("D") && !addDeleteValues(row, rawValues, changes)) {
            return changes;
        }
    }
    return changes;
}

bool NKSaveTransaction::isSavedColumn(int column) const
{
    return !isMarked(_form._objectModel->horizontalHeaderItem(column), NKItemRoles::NotSavedRole);
}

NKSaveColumn NKSaveTransaction::saveColumn(int column) const
{
    const QStandardItem* header = _form._objectModel->horizontalHeaderItem(column);
    NKSaveColumn saveColumn;
    saveColumn.keyColumn = column == 0;
    if (header) {
        saveColumn.format = header->data(NKItemRoles::FormatRole).toInt();
        saveColumn.defaultText = header->data(NKItemRoles::DefaultRole).toString();
        saveColumn.unquoted = header->data(NKItemRoles::UnquotedRole).toInt() == 1;
    }
    return saveColumn;
}

QStringList NKSaveTransaction::rowValues(int row, bool rawValues, QString& refusal) const
{
    const QStandardItemModel* model = _form._objectModel;
    QStringList values;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!isSavedColumn(column))
            continue;
        const QString value = NKSaveValue::cellValue(cellText(model->item(row, column), rawValues),
                                                     saveColumn(column));
        // The server splits a record's values at every "|": such a value
        // would shift the columns after it.
        if (value.contains(valueSeparator)) {
            QString title = model->headerData(column, Qt::Horizontal).toString();
            if (title.isEmpty())
                title = model->headerData(column, Qt::Horizontal, NKItemRoles::FieldNameRole)
                            .toString();
            refusal = NKComponentBase::tr("El campo '%1' de '%2' contiene el carácter '|', que "
                                          "no se puede grabar. Quítelo y vuelva a aceptar.")
                          .arg(title, _form.title());
            return QStringList();
        }
        values << value;
    }
    return values;
}

QString NKSaveTransaction::cellText(const QStandardItem* item, bool rawValues) const
{
    if (!item)
        return QString();
    return item->data(rawValues ? int(NKItemRoles::ValueRole) : int(Qt::DisplayRole)).toString();
}

QList<int> NKSaveTransaction::rowModifiers(int row) const
{
    const QStandardItem* header = _form._objectModel->verticalHeaderItem(row);
    QStringList texts;
    for (int modifier = 0; header && modifier < modifierCount; ++modifier)
        texts << header->data(NKItemRoles::VerticalModifierRole + modifier).toString();
    return NKSaveValue::modifiersFromTexts(texts);
}

bool NKSaveTransaction::addDeleteValues(int row, bool rawValues, Changes& changes) const
{
    const QString key = cellText(_form._objectModel->item(row, 0), rawValues);
    QStringList values;
    QStandardItem* record = NKRecordTree::findRecord(_form._setModel, key);
    for (const QStandardItem* child : NKRecordTree::childRecordsForDelete(record)) {
        const QString childKey = NKRecordTree::key(child);
        if (!NKSaveValue::isRecordKey(childKey)) {
            changes.refusal = invalidKey(childKey);
            return false;
        }
        values << NKSaveValue::deleteValue(
            childKey, NKSaveValue::modifiersFromTexts(NKRecordTree::modifiers(child)));
    }
    if (!NKSaveValue::isRecordKey(key)) {
        changes.refusal = invalidKey(key);
        return false;
    }
    changes.deleteValues << values << NKSaveValue::deleteValue(key, rowModifiers(row));
    return true;
}

QString NKSaveTransaction::invalidKey(const QString& key) const
{
    return NKComponentBase::tr("La clave '%1' del componente '%2' no es válida; no se envió.")
        .arg(key, _form.title());
}

// ---- Sections ------------------------------------------------------------------------

void NKSaveTransaction::writeUpdate(NKRequestWriter& writer, const Changes& changes) const
{
    if (changes.updateRows.isEmpty())
        return;
    writer.startAction(updateAction, _form.componentName());
    writer.writeText(QStringLiteral("Table"), _form.dbTable());
    writer.writeText(QStringLiteral("Fields"), changes.fields.join(listSeparator));
    writer.writeText(QStringLiteral("Log"), _form.logFlag());
    writer.writeText(QStringLiteral("Where"), QString());
    for (const QString& row : changes.updateRows)
        writer.writeText(QStringLiteral("Values"), row);
    writer.endAction();
}

void NKSaveTransaction::writeInsert(NKRequestWriter& writer, const Changes& changes,
                                   bool mainTransaction) const
{
    if (changes.insertRows.isEmpty())
        return;
    const QStringList fields = changes.fields + NKComponentBase::modifierFieldNames();
    writer.startAction(insertAction, _form.componentName());
    writer.writeText(QStringLiteral("Table"), _form.dbTable());
    writer.writeText(QStringLiteral("Fields"), fields.join(listSeparator));
    if (mainTransaction)
        writer.writeText(QStringLiteral("MainTransaction"), QStringLiteral("1"));
    writer.writeText(QStringLiteral("LineNumbers"), changes.lineNumbers.join(listSeparator));
    writer.writeText(QStringLiteral("Log"), _form.logFlag());
    for (const QString& row : changes.insertRows)
        writer.writeText(QStringLiteral("Values"), row);
    writer.endAction();
}

void NKSaveTransaction::writeDelete(NKRequestWriter& writer, const Changes& changes) const
{
    if (changes.deleteValues.isEmpty())
        return;
    writer.startAction(deleteAction, _form.componentName());
    writer.writeText(QStringLiteral("Table"), _form.dbTable());
    writer.writeText(QStringLiteral("Log"), _form.logFlag());
    for (const QString& value : changes.deleteValues)
        writer.writeText(QStringLiteral("Values"), value);
    writer.writeText(QStringLiteral("DetailTables"), detailTables());
    writer.endAction();
}

QString NKSaveTransaction::detailTables() const
{
    NKMainWindowBase* host = _form.mainWindow();
    if (!host)
        return QString();
    QStringList tables;
    for (NKComponentBase* detail : _form.loadedForms(host->allDetailComponents(_form.componentName())))
        tables << detail->dbTable();
    return tables.join(listSeparator);
}

bool NKSaveTransaction::appendDetailFragments(NKRequestWriter& writer) const
{
    NKMainWindowBase* host = _form.mainWindow();
    if (!host)
        return true;
    for (NKComponentBase* detail : _form.loadedForms(host->detailComponents(_form.componentName()))) {
        const QString fragment = detail->acceptFormXML();
        if (!detail->_validationStatus)
            return false;
        writer.insertRaw(fragment);
    }
    return true;
}

void NKSaveTransaction::appendSubFormFragments(NKRequestWriter& writer) const
{
    for (NKComponentBaseEmbedded* subForm : qAsConst(_form._embeddedComponents)) {
        if (subForm)
            writer.insertRaw(subForm->acceptFormXML());
    }
}

// A new record whose foreign buttons create records of other forms in the
// same request is linked to them: each such field gets the local id of the
// record inserted first into that form's table.
void NKSaveTransaction::writeLinkUpdate(NKRequestWriter& writer) const
{
    const QString table = _form.dbTable();
    const QString keyField = _form._primaryKey
        ? _form._primaryKey->fieldName()
        : _form._objectModel->headerData(0, Qt::Horizontal, NKItemRoles::FieldNameRole).toString();
    QStringList fields{keyField};
    QStringList values{NKSaveValue::localId(table, 0)};
    for (const DKForeignComponent* button : qAsConst(_form._foreignComponents)) {
        if (button->objectName() == parentButtonName || !button->generateRecord()
            || fields.contains(button->fieldName()))
            continue;
        NKComponentBase* foreign = _form.component(button->foreignComponentName());
        if (!foreign)
            continue;
        fields << button->fieldName();
        values << NKSaveValue::localId(foreign->dbTable(), 0);
    }
    // Without a linked field the update would assign nothing.
    if (fields.size() < 2)
        return;
    writer.startAction(updateAction, _form.componentName());
    writer.writeText(QStringLiteral("Table"), table);
    writer.writeText(QStringLiteral("Fields"), fields.join(listSeparator));
    writer.writeText(QStringLiteral("Log"), _form.logFlag());
    writer.writeText(QStringLiteral("Where"), QString());
    writer.writeText(QStringLiteral("Values"), values.join(valueSeparator));
    writer.endAction();
}
