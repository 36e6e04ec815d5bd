-- Records of the payables' saves, postings and annulments, beside the
-- payables' records.

-- The tax configuration of the payables' documents and entries: VAT at 13 %
-- on its credit and pending accounts, imports at 10 %.
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (1105, 'Credito Fiscal IVA', 1, '', NULL, 0, 1100), (1107, 'IVA Diferido', 1, '', NULL, 0, 1100);
INSERT INTO txsTaxesConfig (pkyTaxesConfig, codVATAccount, codPendingVATAccount, fldTransactionTaxPercent,
    fldVATPercent, fldShowHeader, fldImportPercent, fldShowDescription, fldICE)
VALUES (1, 1105, 1107, 3, 13, 1, 10, 0, 0);

-- Stored payables of this month with their entries, for posting and
-- annulling: 52 waits for the later document of its line of 100; 53 was
-- paid by payment 60, 54 by payment 61, which is annulled; 55 is of a
-- month that is closed; 56, like 52, waits for the later document of its
-- line of 100, which two tills post at once.
INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate, codType,
    codExchangeRate, fldParentComponent, cosComponentKey, txtDescription)
VALUES (952, '', 'ACP--CXP-52', date('now'), 2, 1, 'FormAccountsPayable', '52', ''),
       (953, '', 'ACP--CXP-53', date('now'), 2, 1, 'FormAccountsPayable', '53', ''),
       (954, '', 'ACP--CXP-54', date('now'), 2, 1, 'FormAccountsPayable', '54', ''),
       (955, '', 'ACP--CXP-55', '2020-01-10', 2, 1, 'FormAccountsPayable', '55', ''),
       (956, '', 'ACP--CXP-56', date('now'), 2, 1, 'FormAccountsPayable', '56', '');
INSERT INTO payAccountsPayable (pkyAccountsPayable, fldDocumentNumber, fldDate, fldPaymentDate, codConcept, codSupplier,
    codEmployee, codCurrency, codExchangeRate, fldTotal, fldBalance, fldParentComponent, cosComponentKey, fldIsPayed,
    codPendingTaxAccountEntry, codAccountEntry, codProductionProjection, fldBanking, fldContract, fldProductionPeriod,
    txtDescription)
VALUES (52, 'CXP-52', date('now'), date('now'), 21, 4, NULL, 1, 1, 100, 100, NULL, NULL, 0, NULL, 952, NULL, 0, '',
        '2000-01-01', 'Honorarios con factura posterior'),
       (53, 'CXP-53', date('now'), date('now'), 21, 4, NULL, 1, 1, 80, 0, NULL, NULL, 1, NULL, 953, NULL, 0, '',
        '2000-01-01', 'Pagada'),
       (54, 'CXP-54', date('now'), date('now'), 21, 4, NULL, 1, 1, 70, 70, NULL, NULL, 0, NULL, 954, NULL, 0, '',
        '2000-01-01', 'Pago anulado'),
       (55, 'CXP-55', '2020-01-10', '2020-01-10', 21, 4, NULL, 1, 1, 60, 60, NULL, NULL, 0, NULL, 955, NULL, 0, '',
        '2000-01-01', 'Mes cerrado'),
       (56, 'CXP-56', date('now'), date('now'), 21, 4, NULL, 1, 1, 100, 100, NULL, NULL, 0, NULL, 956, NULL, 0, '',
        '2000-01-01', 'Honorarios con factura posterior de dos cajas');
INSERT INTO payAccountsPayableDetail (pkyAccountsPayableDetail, codAccountsPayable, codExpensesConcept,
    codDocumentType, fldAmount, fldInvoice, codItem, codImportDocument, fldAmountRedeemed)
VALUES (52, 52, 101, 2, 100, NULL, NULL, NULL, 0), (53, 53, 101, 6, 80, NULL, NULL, NULL, 0),
       (54, 54, 101, 6, 70, NULL, NULL, NULL, 0), (55, 55, 101, 6, 60, NULL, NULL, NULL, 0),
       (56, 56, 101, 2, 100, NULL, NULL, NULL, 0);
INSERT INTO payPayment (pkyPayment, fldDocumentNumber, fldDate, codRoute, codClient, codEmployee, codCurrency,
    codExchangeRate, codAccountEntry, codBankMovement, codCheck, codPettyCashMovement, fldParentComponent,
    cosComponentKey, codType, txtDescription, sysEnabled)
VALUES (60, 'PAG-60', date('now'), 1, 4, NULL, 1, 1, NULL, NULL, NULL, NULL, NULL, '0', NULL, '', 1),
       (61, 'PAG-61', date('now'), 1, 4, NULL, 1, 1, NULL, NULL, NULL, NULL, NULL, '0', NULL, '', 0);
INSERT INTO payPaymentDetail (pkyPaymentDetail, codPayment, codAccountsPayable, codAccountsReceivable, fldTotal)
VALUES (60, 60, 53, NULL, 80), (61, 61, 54, NULL, 70);

-- Payables paid at once come out of the petty cash's account.
INSERT INTO ptcPettyCashConfig (pkyPettyCashConfig, codPettyCashAccount) VALUES (1, 1101);
