-- Records for the purchase invoices of hand-keyed entries: the VAT credit
-- account of the test chart and the tax configuration that names it, at
-- 13 %.

INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (113, 'IVA Credito Fiscal', 1, '', NULL, 0, 110);

INSERT INTO txsTaxesConfig (pkyTaxesConfig, codVATAccount, fldTransactionTaxPercent, fldVATPercent)
VALUES (1, 113, 3, 13);
