/*
 * Turns amounts per concept into amounts per ledger account. Each concept's account is looked up
 * through the document, and positive amounts are added into the caller's map. That map is not
 * emptied first, so sums already in it, or made before a failing concept, stay there.
 */
#include "NKConceptAccounts.h"

#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "TKDouble.h"

bool NKConceptAccounts::sum(NKComponentBase& document, const QVariantMap& amounts, const QString& conceptForm,
                            int decimals, QMap<QString, QString>* accounts)
{
    const TKDouble zero(0.0);
    for (auto concept = amounts.cbegin(); concept != amounts.cend(); ++concept) {
        const QStringList account =
            document.processRequest(conceptForm, QStringLiteral("ConceptAccount"), concept.key()).toStringList();
        if (account.value(0).trimmed().isEmpty()) {
            emit document.addLogEntry(
                tr("La cuenta contable del concepto '%1' no fue creada, revise el registro correspondiente.")
                    .arg(concept.key()),
                NKComponentBase::WarningMessage);
            return false;
        }
        const QString amount = concept.value().toString();
        if (!(NKDecimalText::value(amount) > zero))
            continue;
        // operator[] creates an empty text for a new account, which marks the first amount: 100
        // and then 50 on one account leave 100, then 150.
        QString& sum = (*accounts)[account.value(0) + QLatin1Char('|') + account.value(1)];
        sum = sum.isEmpty() ? amount
                            : (NKDecimalText::value(sum) + NKDecimalText::value(amount)).toQString(decimals);
    }
    return true;
}
