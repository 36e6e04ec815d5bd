/*
 * Looks for stock movements dated after a document, with one query for each warehouse named.
 * noneLater sends the queries through the form and then waits; the form hands the answers to
 * takeAnswer, which puts the first key of each in _laterSource or _laterTarget. noneLater reads
 * these two members after the wait, so a form that does not call takeAnswer would find no later
 * document.
 */
#include "NKLaterDocuments.h"

#include "NKComponentBase.h"
#include "NKSqlLiteral.h"

#include <QCoreApplication>
#include <QDate>

NKLaterDocuments::NKLaterDocuments(NKComponentBase& form, const QString& keyField)
    : _form(form)
    , _keyField(keyField)
{
}

QString NKLaterDocuments::sourceQuery()
{
    return QStringLiteral("SELCheckDateSource");
}

QString NKLaterDocuments::targetQuery()
{
    return QStringLiteral("SELCheckDateTarget");
}

bool NKLaterDocuments::noneLater(const QDate& date, const QString& sourceWarehouse, const QString& targetWarehouse)
{
    // A key left from an earlier check would otherwise refuse this document, since a side with a
    // blank warehouse gets no new answer.
    _laterSource.clear();
    _laterTarget.clear();
    // The comparison is strict, so a movement of the same day does not count as later.
    const QString where = QStringLiteral("fldDate > %1 AND (codSourceWarehouse = %2 OR codTargetWarehouse = %2) "
                                         "AND sysEnabled = 1 AND sysAuthorized = 1");
    const QString dateLiteral = NKSqlLiteral::quoted(date.toString(Qt::ISODate));
    bool sent = false;
    for (const auto& side : {qMakePair(sourceQuery(), sourceWarehouse), qMakePair(targetQuery(), targetWarehouse)}) {
        const QString warehouse = side.second.simplified();
        if (warehouse.isEmpty())
            continue;
        // Both texts are filled in by one arg call, so a percent sign in the warehouse text is not
        // taken for a place to fill.
        _form.selectRecordsXML(side.first, _keyField, _form.dbTable(),
                               where.arg(dateLiteral, NKSqlLiteral::quoted(warehouse)), QString(), QString(), true);
        sent = true;
    }
    // With both warehouses blank nothing was asked, and there is no answer to wait for.
    if (!sent)
        return true;
    if (!_form.waitForCustomRequest(_form.customRequestNumber()))
        return false;
    // The source side is told first; when both sides have a later document, the user gets one
    // warning.
    for (const QString& later : {_laterSource, _laterTarget}) {
        if (later.isEmpty())
            continue;
        emit _form.addLogEntry(
            QCoreApplication::translate("NKLaterDocuments",
                                        "El movimiento de mercadería con código '%1' tiene un fecha posterior!")
                .arg(later),
            NKComponentBase::WarningMessage);
        return false;
    }
    return true;
}

bool NKLaterDocuments::takeAnswer(const QString& requestName, const QStringList& rows, int status)
{
    QString* later = requestName == sourceQuery()   ? &_laterSource
                     : requestName == targetQuery() ? &_laterTarget
                                                    : nullptr;
    if (!later)
        return false;
    later->clear();
    if (status != 0 && !rows.isEmpty())
        *later = rows.first();
    return true;
}
