-- Stored sheets with the documents they generated, for their annulment.
-- 93, on credit (150): entry 930, payable 931, the pending-VAT entry 934
-- of its invoice registered later, and the ledger invoices 935 and 936 of
-- its two invoice lines; a line with retentions and one to register later.
-- 94, paid in cash (25) from box 93, which now holds 50: entry 941 and
-- the cash movement 940. 95's payable 951 was paid (payment 959); 96's
-- cash movement 960 is of a closed month; 97 itself is of a closed month.
-- 98 is another sheet of the supplier with its own documents (entry 980,
-- payable 981, ledger invoice 987): none of the others' annulments touch
-- them.
INSERT INTO pchPayrollExpenses (pkyPayrollExpenses, fldDate, fldNumber, codSupplier, codCurrency, codExchangeRate,
    fldTotal, codAccountEntry, codAccountPayable, codPettyCashMovement, codPendingTaxAccountEntry, sysContext,
    sysEnabled, sysAuthorized)
VALUES (93, date('now'), 'PG-93', 7, 1, 1, 150, 930, 931, NULL, 934, 1, 1, 1),
       (94, date('now'), 'PG-94', 7, 1, 1, 25, 941, NULL, 940, NULL, 1, 1, 1),
       (95, date('now'), 'PG-95', 7, 1, 1, 40, 950, 951, NULL, NULL, 1, 1, 1),
       (96, date('now'), 'PG-96', 7, 1, 1, 10, 961, NULL, 960, NULL, 1, 1, 1),
       (97, '2020-03-16', 'PG-97', 7, 1, 1, 10, NULL, NULL, NULL, NULL, 1, 1, 1),
       (98, date('now'), 'PG-98', 7, 1, 1, 70, 980, 981, NULL, NULL, 1, 1, 1);
INSERT INTO pchPayrollExpensesDetail (pkyPayrollExpensesDetail, codPayrollExpenses, codPurchaseConcept,
    codDocumentType, fldRealTotal, fldDeduction, fldNetAmount, codInvoice, fldLedgerNetAmount)
VALUES (9301, 93, 1, 1, 60, 0, 60, 935, 52.2), (9302, 93, 2, 3, 20, 0, 20, NULL, 20),
       (9303, 93, 2, 1, 40, 0, 40, 936, 34.8), (9304, 93, 1, 2, 30, 0, 30, NULL, 26.1),
       (9401, 94, 1, 3, 25, 0, 25, NULL, 25), (9501, 95, 1, 1, 40, 0, 40, 955, 34.8),
       (9601, 96, 1, 3, 10, 0, 10, NULL, 10), (9701, 97, 1, 3, 10, 0, 10, NULL, 10),
       (9801, 98, 1, 1, 70, 0, 70, 987, 60.9);

INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate, codType,
    codExchangeRate, fldParentComponent, cosComponentKey, txtDescription, sysEnabled, sysAuthorized)
VALUES (930, '930', 'PYE--PG-93', date('now'), 2, 1, 'FormPayrollExpenses', '93', '', 1, 1),
       (934, '934', 'PG-93', date('now'), 4, 1, 'FormPayrollExpenses', '93', '', 1, 1),
       (941, '941', 'PYE--PG-94', date('now'), 2, 1, 'FormPayrollExpenses', '94', '', 1, 1),
       (950, '950', 'PYE--PG-95', date('now'), 2, 1, 'FormPayrollExpenses', '95', '', 1, 1),
       (961, '961', 'PYE--PG-96', date('now'), 2, 1, 'FormPayrollExpenses', '96', '', 1, 1),
       (980, '980', 'PYE--PG-98', date('now'), 2, 1, 'FormPayrollExpenses', '98', '', 1, 1);
INSERT INTO actAccountEntryDetail (pkyAccountEntryDetail, codAccountEntry, codAccount, fldDebit, fldCredit)
VALUES (9301, 930, 1106, 150, 0), (9302, 930, 2101, 0, 150), (9341, 934, 1106, 3.9, 0), (9342, 934, 2101, 0, 3.9),
       (9411, 941, 1106, 25, 0), (9412, 941, 1101, 0, 25), (9801, 980, 1106, 70, 0), (9802, 980, 2101, 0, 70);

INSERT INTO payAccountsPayable (pkyAccountsPayable, fldDocumentNumber, fldDate, fldPaymentDate, codConcept,
    codSupplier, codCurrency, codExchangeRate, fldTotal, fldBalance, fldParentComponent, cosComponentKey,
    fldIsPayed, txtDescription)
VALUES (931, 'PEX--PG-93', date('now'), date('now'), 2, 7, 1, 1, 150, 150, 'FormPayrollExpenses', '93', 0, ''),
       (951, 'PEX--PG-95', date('now'), date('now'), 2, 7, 1, 1, 40, 0, 'FormPayrollExpenses', '95', 1, ''),
       (981, 'PEX--PG-98', date('now'), date('now'), 2, 7, 1, 1, 70, 70, 'FormPayrollExpenses', '98', 0, '');
INSERT INTO payAccountsPayableDetail (pkyAccountsPayableDetail, codAccountsPayable, codExpensesConcept,
    codDocumentType, fldAmount)
VALUES (9311, 931, 2, 6, 60), (9312, 931, 2, 6, 20), (9313, 931, 2, 6, 40), (9314, 931, 2, 2, 30),
       (9511, 951, 2, 6, 40), (9811, 981, 2, 6, 70);
INSERT INTO payPayment (pkyPayment, fldDocumentNumber, fldDate, codRoute, codCurrency, codExchangeRate,
    txtDescription, sysEnabled)
VALUES (959, 'PAG-959', date('now'), 1, 1, 1, '', 1);
INSERT INTO payPaymentDetail (pkyPaymentDetail, codPayment, codAccountsPayable, fldTotal)
VALUES (9591, 959, 951, 40);

INSERT INTO txsPurchasesLedger (pkyPurchasesLedger, fldNumber, fldAuthorization, fldDate, codSupplier, fldName, fldNIT,
    fldGrossTotal, fldNetTotal, fldTaxCredit, codType, fldEmissionDate, codCurrency, fldParentComponent,
    cosComponentKey, txtDescription)
VALUES (935, '935', 'A-9', date('now'), 7, 'Importadora Andina', '7788990', 60, 60, 7.8, 1, date('now'), 1,
        'FormPayrollExpenses', '93', ''),
       (936, '936', 'A-9', date('now'), 7, 'Importadora Andina', '7788990', 40, 40, 5.2, 1, date('now'), 1,
        'FormPayrollExpenses', '93', ''),
       (955, '955', 'A-9', date('now'), 7, 'Importadora Andina', '7788990', 40, 40, 5.2, 1, date('now'), 1,
        'FormPayrollExpenses', '95', ''),
       (987, '987', 'A-9', date('now'), 7, 'Importadora Andina', '7788990', 70, 70, 9.1, 1, date('now'), 1,
        'FormPayrollExpenses', '98', '');

INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
SELECT 1101, 'Caja Chica', 1, '', NULL, 0, 1100 WHERE NOT EXISTS (SELECT 1 FROM actAccount WHERE pkyAccount = 1101);
INSERT INTO ptcPettyCash (pkyPettyCash, fldName, codUser, codCity, txtDescription)
VALUES (93, 'Caja Gastos', 1, 1, '');
INSERT INTO ptcPettyCashDetail (pkyPettyCashDetail, codPettyCash, codCurrency, fldBalance) VALUES (93, 93, 1, 50);
INSERT OR IGNORE INTO ptcPettyCashMovementType (pkyPettyCashMovementType, fldPettyCashMovementTypeName)
VALUES (1, 'Ingreso'), (2, 'Egreso'), (3, 'Traspaso');
INSERT INTO ptcPettyCashMovement (pkyPettyCashMovement, fldDate, codPettyCash, codDestinyPettyCash, codCurrency,
    codType, codTypeConcept, fldTotal, codExchangeRate, codAccountEntry, fldParentComponent, cosComponentKey,
    txtDescription)
VALUES (940, date('now'), 93, NULL, 1, 2, 7, 25, 1, NULL, 'FormPayrollExpenses', '94', 'Pago de PG-94'),
       (960, '2020-03-16', 93, NULL, 1, 2, 7, 10, 1, NULL, 'FormPayrollExpenses', '96', 'Pago de PG-96');

-- 89 waits for the invoices of two lines (30 and 20) to be registered
-- later, beside a line with retentions; 88 does too, in a closed month;
-- 87 waits for the invoice of its one line (40).
INSERT INTO pchPayrollExpenses (pkyPayrollExpenses, fldDate, fldNumber, codSupplier, codCurrency, codExchangeRate,
    fldTotal, codAccountEntry, sysContext, sysEnabled, sysAuthorized)
VALUES (89, date('now'), 'PG-89', 7, 1, 1, 100, NULL, 1, 1, 1),
       (88, '2020-03-16', 'PG-88', 7, 1, 1, 10, NULL, 1, 1, 1), (87, date('now'), 'PG-87', 7, 1, 1, 40, NULL, 1, 1, 1);
INSERT INTO pchPayrollExpensesDetail (pkyPayrollExpensesDetail, codPayrollExpenses, codPurchaseConcept,
    codDocumentType, fldRealTotal, fldDeduction, fldNetAmount, codInvoice, fldLedgerNetAmount)
VALUES (8901, 89, 1, 3, 50, 0, 50, NULL, 50), (8902, 89, 2, 2, 30, 0, 30, NULL, 30),
       (8903, 89, 1, 2, 20, 0, 20, NULL, 20), (8801, 88, 1, 2, 10, 0, 10, NULL, 10),
       (8701, 87, 2, 2, 40, 0, 40, NULL, 40);
