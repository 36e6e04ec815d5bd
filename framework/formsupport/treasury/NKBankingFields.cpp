#include "NKBankingFields.h"

#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKLayoutSettle.h"
#include "NKMainWindowBase.h"
#include "TKDouble.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

const QString treasuryConfigForm = QStringLiteral("FormTreasuryConfig");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");

} // namespace

void NKBankingFields::setShown(QWidget* contractLabel, QLineEdit* contract, QCheckBox* banking, bool shown)
{
    // Fields that appear may widen their page: it is laid out for them
    // before the form paints, so that they show once, in place. Fields that
    // go leave the page as it is until its next layout (a note saved is
    // laid out again for the next).
    if (shown && (contractLabel->isHidden() || contract->isHidden() || banking->isHidden()))
        NKLayoutSettle::beforeNextPaint();
    contractLabel->setVisible(shown);
    contract->setVisible(shown);
    banking->setVisible(shown);
    if (shown)
        return;
    banking->setChecked(false);
    contract->setText(QStringLiteral("0"));
}

void NKBankingFields::follow(NKComponentBase& document, const QString& netAmount, const QString& currency,
                             const Converter& convert, QWidget* contractLabel, QLineEdit* contract, QCheckBox* banking)
{
    if (document.componentCurrentAction() == NKComponentBase::Editing) {
        setShown(contractLabel, contract, banking, false);
        return;
    }
    if (document.componentCurrentAction() != NKComponentBase::Adding)
        return;
    NKMainWindowBase* host = document.mainWindow();
    if (!host || !host->findComponent(treasuryConfigForm))
        return;
    const TKDouble threshold = NKDecimalText::value(
        document.processRequest(treasuryConfigForm, QStringLiteral("BankingThreshold"), QVariant()).toString());
    if (!(threshold > TKDouble(0.0)))
        return;
    const QString accountingCurrency =
        document.processRequest(accountingConfigForm, QStringLiteral("Currency"), QVariant()).toString();
    const QString inAccountingCurrency =
        currency == accountingCurrency ? netAmount : convert(currency, accountingCurrency, netAmount);
    setShown(contractLabel, contract, banking, NKDecimalText::value(inAccountingCurrency) >= threshold);
}
