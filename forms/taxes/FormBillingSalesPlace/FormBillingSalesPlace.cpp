/*
 * Assigns authorizations to sales places and, when an assignment is saved as active, switches off
 * the others of the same place and kind. validateFormRecord must run first, because for a new
 * record it reads the highest key that acceptFormPostCommit needs to tell the older assignments
 * apart. acceptFormPostCommit adds the updates to the save's transaction, and acceptFormPost then
 * reloads the list. The authorization field has its own search path, which brings the whole record
 * so that its range can be shown. Other forms ask "AuthorizationControlData" for the authorization
 * in force at a place.
 */
#include "FormBillingSalesPlace.h"

#include "NKFiscalMonth.h"
#include "NKRequestWriter.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QDate>

namespace {

const QString authorizationForm = QStringLiteral("FormAuthorizationControl");
const QString highestKeyQuery = QStringLiteral("SELMax");
const QString authorizationQuery = QStringLiteral("SELAuthorizationControl");
const QString completeRole = QStringLiteral("Complete");

// The eight columns of authorizationColumnRequests plus the two that authorizationData adds by
// name. An answer of another size is dropped, so the three must change together.
constexpr int authorizationDataSize = 10;

// Positions in an authorization's record as the server sends it.
enum AuthorizationColumn {
    AuthorizationText = 1,
    AuthorizationCaption = 2,
    AuthorizationIsBill = 3,
    AuthorizationStart = 6,
    AuthorizationEnd = 7,
    AuthorizationNext = 12,
};

// The authorization's columns that the sales invoice reads, in its order.
const QStringList& authorizationColumnRequests()
{
    // FLDKey must stay first: authorizationData takes the first column as the key that joins the
    // two tables.
    static const QStringList requests{
        QStringLiteral("FLDKey"),          QStringLiteral("FLDAuthorization"),
        QStringLiteral("FLDBillType"),     QStringLiteral("FLDControlKey"),
        QStringLiteral("FLDTaxAlgorithm"), QStringLiteral("FLDEmissionDate"),
        QStringLiteral("FLDEndNumber"),    QStringLiteral("FLDNextNumber")};
    return requests;
}

// Blank texts in every position, so that the data can be read by position even when no
// authorization was found.
QStringList emptyAuthorizationData()
{
    return QStringList(QVector<QString>(authorizationDataSize).toList());
}

} // namespace

FormBillingSalesPlace::FormBillingSalesPlace()
    : _authorizationData(emptyAuthorizationData())
{
}

int FormBillingSalesPlace::componentType()
{
    return Transaction;
}

QIcon FormBillingSalesPlace::icon()
{
    return QIcon();
}

QString FormBillingSalesPlace::title()
{
    return tr("Asignación de Dosificación");
}

QString FormBillingSalesPlace::componentName()
{
    return QStringLiteral("FormBillingSalesPlace");
}

QString FormBillingSalesPlace::dbTable()
{
    return QStringLiteral("txsBillingSalesPlace");
}

void FormBillingSalesPlace::uiSetup()
{
    setupUi(this);
}

void FormBillingSalesPlace::activateInit()
{
    // Set before the base method runs, so that the order already applies to anything it loads.
    _orderBy = QStringLiteral("fldDate DESC");
    NKComponentBase::activateInit();
}

void FormBillingSalesPlace::addSetupConf()
{
    xfcSalesPlace->setEnabled(true);
    xftAuthorizationControl->setEnabled(true);
    xbfActive->setEnabled(true);
    // Neither the date nor the kind is typed: the date is set to today below, and the kind comes
    // from the chosen authorization in showAuthorization.
    xdfDate->setEnabled(false);
    xbfIsBill->setEnabled(false);
    xdfDate->setDate(QDate::currentDate());
}

void FormBillingSalesPlace::editSetupConf()
{
    xfcSalesPlace->setEnabled(false);
    xftAuthorizationControl->setEnabled(false);
    // An inactive assignment can be activated, but an active one cannot be unchecked here; it is
    // switched off by the activation of another one.
    xbfActive->setEnabled(!xbfActive->isChecked());
    xdfDate->setEnabled(false);
    xbfIsBill->setEnabled(false);
}

bool FormBillingSalesPlace::editCondition()
{
    return !xbfActive->isChecked();
}

bool FormBillingSalesPlace::validateFormRecord(QWidget**)
{
    // An inactive assignment touches no other record, so it needs neither the authorizations' form
    // nor the highest key.
    if (!xbfActive->isChecked())
        return true;
    // The activation is written through the authorizations' form.
    if (!requiredComponent(authorizationForm))
        return false;
    // A stored assignment has its own key, and deactivationCondition excludes it by that.
    if (componentCurrentAction() != Adding)
        return true;
    if (!readHighestKey()) {
        emit addLogEntry(tr("Error en el query FormBillingSalesPlace::processCustomAnswerExec!"),
                         FaultMessage);
        return false;
    }
    return true;
}

bool FormBillingSalesPlace::readHighestKey()
{
    // Empty text is the sign of failure, so the value of an earlier save has to go before the
    // query is sent.
    _highestKey.clear();
    selectRecordsXML(highestKeyQuery, QStringLiteral("MAX(pkyBillingSalesPlace)"), dbTable(),
                     QString(), QString(), QString(), true);
    return waitForCustomRequest(customRequestNumber()) && !_highestKey.isEmpty();
}

void FormBillingSalesPlace::processCustomAnswerExec(const QString& requestName,
                                                    const QStringList& rows, int status)
{
    if (requestName == highestKeyQuery) {
        if (status == 0 || rows.isEmpty()) {
            _highestKey.clear();
            return;
        }
        // MAX over no assignment: NULL, which arrives as "NULL" or as nothing.
        const QString highest = rows.first().trimmed();
        const bool none = highest.isEmpty() || highest == QLatin1String("NULL");
        // "57" is kept as it is, "NULL" becomes "0", which is below any assigned key, and a text
        // such as "5x" becomes empty, so that readHighestKey fails. The check matters because the
        // value goes unquoted into the deactivation condition.
        _highestKey = none ? QStringLiteral("0")
                           : (NKSaveValue::isWholeNumber(highest) ? highest : QString());
    } else if (requestName == authorizationQuery) {
        _authorizationData = emptyAuthorizationData();
        if (status == 0 || rows.isEmpty())
            return;
        const QStringList values = rows.first().split(QLatin1Char('|'));
        // With a different number of fields the positions could not be relied on, so the blank
        // data stays.
        if (values.size() == authorizationDataSize)
            _authorizationData = values;
    }
}

// Selects the assignments to switch off. A new record's own key is not yet known, so the older
// ones are those up to the highest key read before: with 57, a new record stored as 58 stays
// active. When editing, all but the record itself are taken.
QString FormBillingSalesPlace::deactivationCondition(const QString& kind) const
{
    const QString salesPlace = NKSqlLiteral::quoted(xfcSalesPlace->currentValue());
    if (componentCurrentAction() == Adding)
        return QStringLiteral("codSalesPlace = %1 AND fldIsBill = %2 AND pkyBillingSalesPlace <= %3")
            .arg(salesPlace, kind, _highestKey);
    return QStringLiteral("codSalesPlace = %1 AND fldIsBill = %2 AND pkyBillingSalesPlace != %3")
        .arg(salesPlace, NKSqlLiteral::quoted(kind),
             NKSqlLiteral::quoted(xpkBillingSalesPlace->text()));
}

void FormBillingSalesPlace::acceptFormPostCommit()
{
    // Deleting an assignment, or saving it inactive, leaves the others and the authorization as
    // they are.
    if (componentCurrentAction() == Deleting || !xbfActive->isChecked())
        return;
    NKComponentBase* authorizations = component(authorizationForm);
    if (!authorizations)
        return;
    // The kind is part of the condition, so a place can have one active assignment for bills and
    // another for the other kind.
    const QString kind = xbfIsBill->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QString active = QStringLiteral("fldActive");
    // The rows are chosen by the condition and not by a key, so both positions carry the same
    // column and value.
    transactionXml() += editRecord({{QStringLiteral("0"), QStringLiteral("0")}},
                                   {active, active}, deactivationCondition(kind), false);
    const QStringList activation{
        authorizations->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
        authorizations->processRequestExec(QStringLiteral("FLDActivated"), QVariant()).toString()};
    // Here the first position is the authorization's key and the second its new value. From then
    // on FormAuthorizationControl opens that record with its main fields locked.
    transactionXml() += authorizations->editRecord(
        {{xftAuthorizationControl->currentValue(), QStringLiteral("1")}}, activation, QString(),
        false);
    _refreshAfterSave = true;
}

void FormBillingSalesPlace::acceptFormPost()
{
    // The other assignments of the place changed too: the browse follows the
    // save, so that it shows them deactivated.
    if (!_refreshAfterSave)
        return;
    // Cleared before reloading, so that a later save that changes no other assignment does not
    // reload the list again.
    _refreshAfterSave = false;
    browseRecordsXML(dbTable(), 0, true, true);
}

bool FormBillingSalesPlace::enableDisableValidation(bool restore, bool)
{
    // An annulled assignment cannot be restored; annulling one depends on the fiscal month of its
    // date being open.
    if (restore)
        return false;
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate,
                                 NKFiscalMonth::WithoutMonths::Closed);
}

QStringList FormBillingSalesPlace::enableDisablePreCommitBlocks(bool)
{
    return QStringList();
}

void FormBillingSalesPlace::searchRecordXML(const QString& key, bool sendToServer,
                                            const QString& role, DKForeignComponent* foreignComp)
{
    // sender() is set only while a signal is being handled. On a direct call it is null, the
    // comparison below fails and the base search is used.
    auto* field = qobject_cast<DKForeignTextField*>(sender());
    NKComponentBase* authorizations = component(authorizationForm);
    if (role != QLatin1String("Label") || field != xftAuthorizationControl || !authorizations) {
        NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
        return;
    }
    if (!field->recordFilter().trimmed().isEmpty()) {
        // The field's filter text is itself the name of the request sent to the authorizations'
        // form, with the key as its argument. No answer counts as a refusal, and the server is
        // then not asked.
        const QVariant accepted = processRequest(authorizationForm, field->recordFilter(), key);
        if (!accepted.isValid() || !accepted.toBool()) {
            field->setStatus(DKForeignTextField::Invalid);
            field->setLabel(DKForeignTextField::invalidText());
            return;
        }
    }
    // The "Complete" role replaces "Label" and comes back with the answer; setForeignKey
    // recognises by it that the row is a full record.
    const NKRequestElements children = {
        {QStringLiteral("SenderWidget"), field->objectName()},
        {QStringLiteral("Table"), authorizations->dbTable()},
        {QStringLiteral("Key"), key},
        {QStringLiteral("Role"), completeRole},
    };
    if (sendToServer)
        emit actionRequest(NKRequestWriter::action(NKRequestWriter::Document,
                                                   QStringLiteral("RuradaDBSearch"),
                                                   componentName(), children,
                                                   NKRequestWriter::NameFirst));
}

void FormBillingSalesPlace::setForeignKey(const QString& status, const QString& row,
                                          const QString& senderWidget, const QString& key,
                                          const QString& role, const QString& rowModifiers)
{
    // Both must match, because the answers for the other foreign fields and roles arrive here as
    // well and belong to the base.
    if (role != completeRole || senderWidget != xftAuthorizationControl->objectName()) {
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
        return;
    }
    if (status != QLatin1String("1")) {
        xftAuthorizationControl->setLabel(DKForeignTextField::notFoundText());
        xftAuthorizationControl->setStatus(DKForeignTextField::Invalid);
        return;
    }
    showAuthorization(row.split(QLatin1Char('|')));
    xftAuthorizationControl->setStatus(DKForeignTextField::Valid);
}

void FormBillingSalesPlace::showAuthorization(const QStringList& values)
{
    // value() gives empty text for a missing position, so a short row shows 0 in the number fields
    // instead of failing.
    xifStartNumber->setValue(values.value(AuthorizationStart).toInt());
    xifEndNumber->setValue(values.value(AuthorizationEnd).toInt());
    xbfIsBill->setChecked(values.value(AuthorizationIsBill).toInt() != 0);
    ledNextNumber->setText(values.value(AuthorizationNext));
    xftAuthorizationControl->setLabel(values.value(AuthorizationCaption) + QStringLiteral(" - ")
                                      + values.value(AuthorizationText));
}

QVariant FormBillingSalesPlace::processRequestExec(const QString& request,
                                                   const QVariant& argument)
{
    if (request == QLatin1String("AuthorizationControlData")) {
        // Expects the sales place and then the kind; a missing one is passed on as empty text.
        const QStringList place = argument.toStringList();
        return authorizationData(place.value(0), place.value(1));
    }
    return QVariant();
}

QStringList FormBillingSalesPlace::authorizationData(const QString& salesPlace,
                                                     const QString& kind)
{
    // Reset first, so that no early return can hand out the data of the place asked for before. A
    // place without an active assignment and a failed query both give the blank data.
    _authorizationData = emptyAuthorizationData();
    NKComponentBase* authorizations = component(authorizationForm);
    if (!authorizations)
        return _authorizationData;
    QStringList columns;
    for (const QString& request : authorizationColumnRequests())
        columns << authorizations->processRequestExec(request, QVariant()).toString();
    // These two have no FLD request in the authorizations' form, so they are named directly; they
    // complete the ten fields expected.
    columns << QStringLiteral("fldClosed") << QStringLiteral("fldContingency");
    // fldIsBill exists in both tables and needs the table name in front; the kind compared is the
    // authorization's own.
    const QString authorizationTable = authorizations->dbTable();
    // Only an assignment in force numbers documents: an annulled one does not.
    const QString where =
        QStringLiteral("codAuthorizationControl = %1 AND codSalesPlace = %2 AND fldActive = 1 "
                       "AND %3.fldIsBill = %4 AND %5.sysEnabled = 1 AND %5.sysAuthorized = 1")
            .arg(columns.first(), NKSqlLiteral::quoted(salesPlace), authorizationTable,
                 NKSqlLiteral::quoted(kind), dbTable());
    selectRecordsXML(authorizationQuery, columns.join(QLatin1Char(',')),
                     dbTable() + QLatin1Char(',') + authorizationTable, where, QString(),
                     QString(), true);
    // The answer is stored by processCustomAnswerExec during the wait; when the wait fails,
    // whatever is there is discarded.
    if (!waitForCustomRequest(customRequestNumber()))
        _authorizationData = emptyAuthorizationData();
    return _authorizationData;
}
