-- Records of the expense sheets' tests, beside the purchasing records: two
-- purchase concepts; a stored sheet of the supplier with a line of each,
-- the second an invoice registered later; and two sheets of orders, 91 of
-- order 61, which was received (status 2), 92 of order 60, still open;
-- a retention type of 1.5 %; the tax configuration.
INSERT INTO pchPurchaseConcept (pkyPurchaseConcept, fldPurchaseConceptName, fldApportionmentMethod)
VALUES (1, 'Flete', 1), (2, 'Estibaje', 2);
INSERT INTO pchPayrollExpenses (pkyPayrollExpenses, fldDate, fldNumber, codSupplier, codCurrency, codExchangeRate,
    fldTotal, sysContext, sysEnabled, sysAuthorized)
VALUES (90, date('now'), 'PG-90', 7, 1, 1, 130, 1, 1, 1);
-- Sheet 91 was made while order 61 was still open.
UPDATE pchPurchaseOrder SET codStatus = 1 WHERE pkyPurchaseOrder = 61;
INSERT INTO pchPayrollExpenses (pkyPayrollExpenses, fldDate, fldNumber, codSupplier, codCurrency, codExchangeRate,
    codPurchaseOrder, fldTotal, sysContext, sysEnabled, sysAuthorized)
VALUES (91, date('now'), 'PG-91', 7, 1, 1, 61, 20, 1, 1, 1), (92, date('now'), 'PG-92', 7, 1, 1, 60, 20, 1, 1, 1);
UPDATE pchPurchaseOrder SET codStatus = 2 WHERE pkyPurchaseOrder = 61;
INSERT INTO pchPayrollExpensesDetail (pkyPayrollExpensesDetail, codPayrollExpenses, codPurchaseConcept,
    codDocumentType, fldRealTotal, fldDeduction, fldNetAmount, fldLedgerNetAmount)
VALUES (901, 90, 1, 3, 100, 0, 100, 100), (902, 90, 2, 2, 30, 0, 30, 26.1), (911, 91, 1, 3, 20, 0, 20, 20),
       (921, 92, 1, 3, 20, 0, 20, 20);
INSERT INTO txsRetentionType (pkyRetentionType, fldName, fldPercent, codAccount, txtDescription)
VALUES (1, 'Retencion IT', 1.5, 2101, '');

-- The tax configuration: VAT 13 % on its credit and pending accounts.
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (1105, 'Credito Fiscal IVA', 1, '', NULL, 0, 1100), (1107, 'IVA Diferido', 1, '', NULL, 0, 1100);
INSERT INTO txsTaxesConfig (pkyTaxesConfig, codTransactionTaxAccount, codVATAccount, codPendingVATAccount,
    fldTransactionTaxPercent, fldVATPercent, fldShowHeader, fldImportPercent, fldShowDescription, codDebitAccount,
    fldICE)
VALUES (1, 2101, 1105, 1107, 3, 13, 1, 10, 0, 2101, 0);

-- The user's petty-cash box holds 60 bolivianos, booked on its own account;
-- the cash a sheet pays at once leaves it under concept 7.
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (1101, 'Caja Chica', 1, '', NULL, 0, 1100);
INSERT INTO ptcPettyCashConfig (pkyPettyCashConfig, codPettyCashAccount) VALUES (1, 1101);
INSERT INTO ptcPettyCash (pkyPettyCash, fldName, codUser, codCity, txtDescription) VALUES (1, 'Caja Compras', 1, 1, '');
INSERT INTO ptcPettyCashDetail (pkyPettyCashDetail, codPettyCash, codCurrency, fldBalance) VALUES (1, 1, 1, 60);
INSERT OR IGNORE INTO ptcPettyCashMovementType (pkyPettyCashMovementType, fldPettyCashMovementTypeName)
VALUES (1, 'Ingreso'), (2, 'Egreso'), (3, 'Traspaso');
INSERT INTO ptcPettyCashMovementTypeConcept (pkyPettyCashMovementTypeConcept, codPettyCashMovementType, fldName,
    codAccount, txtDescription)
VALUES (7, 2, 'Pago de planilla de gastos', NULL, '');
