/*
 * Shows one account inside another form and tells that form which key to store for it. Showing
 * sends a query, waits for it and reads the row that the answer handler has kept, then hands the
 * values to the base class for editing. Starting a new account skips the server. The key is read
 * from the first cell of the model, and its row state decides between a local id and the stored
 * key.
 */
#include "StandinAccountEmbedded.h"

#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"

#include <QStandardItemModel>

namespace {

const QString accountQuery = QStringLiteral("Account");
// Has to equal the number of names in modifierFieldNames(), since the modifiers are cut from the
// end of the row by this count.
constexpr int modifierCount = 6;

} // namespace

StandinAccountEmbedded::StandinAccountEmbedded(int row, int column, const QString& title,
                                               NKComponentBase* ownerComponent,
                                               NKComponentBase* parentComponent, QWidget* parent)
    : NKComponentBaseEmbedded(row, column, title, ownerComponent, parentComponent, parent)
{
}

QString StandinAccountEmbedded::embeddedTitle()
{
    return tr("Plan de cuentas embedido");
}

QString StandinAccountEmbedded::embeddedName()
{
    return QStringLiteral("StandinAccountEmbedded");
}

void StandinAccountEmbedded::uiSetup()
{
    setupUi(this);
}

QVariant StandinAccountEmbedded::processRequestExec(const QString& request,
                                                    const QVariant& argument)
{
    if (request == QLatin1String("ShowAccount"))
        return showAccount(argument.toString());
    if (request == QLatin1String("NewAccount")) {
        addSetup();
        return true;
    }
    if (request == QLatin1String("AccountKey"))
        return accountKey();
    return QVariant();
}

bool StandinAccountEmbedded::showAccount(const QString& key)
{
    // The key goes into the query text: only a whole number does.
    if (!NKSaveValue::isWholeNumber(key))
        return false;
    // The account's columns, as the owner describes them, then its modifiers.
    QStringList fields;
    // The model's column order sets the order of the query, and so the place of each value in the
    // answer.
    for (int column = 0; column < _objectModel->columnCount(); ++column)
        fields << QStringLiteral("T0.")
                + _objectModel->headerData(column, Qt::Horizontal, NKItemRoles::FieldNameRole)
                      .toString();
    for (const QString& modifier : NKComponentBase::modifierFieldNames())
        fields << QStringLiteral("T0.") + modifier;

    // The handler stores rows for a good status only, so without this a failed query would leave
    // the previous account to be shown.
    _accountAnswer.clear();
    selectRecordsXML(accountQuery, fields.join(QLatin1String(", ")),
                     QStringLiteral("stnLedgerAccount AS T0"),
                     QStringLiteral("T0.pkyAccount = %1").arg(key), QString(), QString(), true);
    if (!waitForCustomRequest(customRequestNumber()) || _accountAnswer.size() != 1)
        return false;
    const QStringList values = _accountAnswer.first().split(QLatin1Char('|'));
    // A value holding the separator itself would give more pieces than fields; the account is then
    // refused rather than shown with its values shifted.
    if (values.size() != fields.size())
        return false;

    QVariantList record;
    for (int column = 0; column < _objectModel->columnCount(); ++column)
        record << values.at(column);
    QList<int> modifiers;
    // With 8 columns and 6 modifiers there are 14 values, so the modifiers are those at 8 to 13.
    for (int k = values.size() - modifierCount; k < values.size(); ++k)
        modifiers << values.at(k).toInt();
    editSetup(record, QVariant(), modifiers);
    return true;
}

void StandinAccountEmbedded::processCustomAnswerExec(const QString& requestName,
                                                     const QStringList& rows, int status)
{
    if (requestName == accountQuery && status != 0)
        _accountAnswer = rows;
}

QString StandinAccountEmbedded::accountKey() const
{
    // Without a first cell there is no account, and the key is empty.
    const QStandardItem* key = _objectModel->item(0, 0);
    if (!key)
        return QString();
    // A new account gets its key in the same save as the master's record.
    if (key->data(NKItemRoles::RowStateRole).toString() == QLatin1String("I"))
        return NKSaveValue::localId(_ownerComponent ? _ownerComponent->dbTable() : QString(), 0);
    return key->text();
}
