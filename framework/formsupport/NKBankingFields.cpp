/*
 * Switches the banking fields together and clears them on hiding; showing them again does not
 * bring the old values back.
 */
#include "NKBankingFields.h"

#include <QCheckBox>
#include <QLineEdit>

void NKBankingFields::setShown(QWidget* contractLabel, QLineEdit* contract, QCheckBox* banking, bool shown)
{
    contractLabel->setVisible(shown);
    contract->setVisible(shown);
    banking->setVisible(shown);
    if (shown)
        return;
    banking->setChecked(false);
    contract->setText(QStringLiteral("0"));
}
