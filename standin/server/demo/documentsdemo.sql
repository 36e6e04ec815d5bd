-- Demo documents in dollars (currency 2) dated on the first day of the month
-- the demo is made, each booked by its entry at 6.86 Bs. per dollar while
-- the exchange-rate record of the demo says 6.96: a receivable of 1,000 $
-- (debit 6,860 on the receivables account), a payable of 500 $ (credit 3,430
-- on the payables account) and a deposit of 200 $ in the dollar bank account
-- (debit 1,372 on the banks account). The exchange-rate adjustment of this
-- month revalues them: +100 on receivables, -50 on payables, +20 on banks,
-- and 70 on the exchange-difference account to balance.

INSERT INTO ptcPettyCash (pkyPettyCash, fldName, codUser, codCity, txtDescription) VALUES (1, 'Caja Central', 1, 1, '');
INSERT INTO ptcPettyCashConfig (pkyPettyCashConfig, codPettyCashAccount) VALUES (1, 1101);

INSERT INTO tryBankDetail (pkyBankDetail, codBank, fldNumber, codBankAccountType, codCity, codCurrency, codAccount, fldBalance)
VALUES (1, 1, '1000-2233-44', NULL, 1, 1, 1102, 15000), (2, 1, '1000-5566-77', NULL, 1, 2, 1102, 2000);

-- The ways of collection and payment as the documents number them: 1 petty
-- cash, 2 check, 3 bank, 4 card (no record of its own: the card company
-- owes the amount); above 100 a way without a record of its own, booked on
-- its account.
INSERT INTO colCollectionRoute (pkyCollectionRoute, fldCollectionRouteName, codCollectionRouteAccount)
VALUES (1, 'Caja', 1101), (2, 'Cheque', NULL), (3, 'Banco', 1102), (4, 'Tarjeta', NULL),
       (101, 'Compensación con cuentas por pagar', 2101);
INSERT INTO payPaymentRoute (pkyPaymentRoute, fldPaymentRouteName, codPaymentRouteAccount)
VALUES (1, 'Caja', 1101), (2, 'Cheque', NULL), (3, 'Banco', 1102), (4, 'Tarjeta', NULL),
       (101, 'Compensación con cuentas por cobrar', 1103);

INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate, codType, codExchangeRate,
    fldParentComponent, cosComponentKey, txtDescription)
VALUES
    (501, '', 'CXC-1', date('now', 'start of month'), 1, 1, 'FormAccountsReceivable', '1', ''),
    (502, '', 'CXP-1', date('now', 'start of month'), 1, 1, 'FormAccountsPayable', '1', ''),
    (503, '', 'BCO-1', date('now', 'start of month'), 1, 1, 'FormBankMovement', '1', '');
INSERT INTO actAccountEntryDetail (pkyAccountEntryDetail, codAccountEntry, codAccount, fldDebit, fldCredit)
VALUES
    (5011, 501, 1103, 6860, 0), (5012, 501, 4101, 0, 6860),
    (5021, 502, 5103, 3430, 0), (5022, 502, 2101, 0, 3430),
    (5031, 503, 1102, 1372, 0), (5032, 503, 4102, 0, 1372);

INSERT INTO colAccountsReceivable (pkyAccountsReceivable, fldDocumentNumber, fldDate, fldCollectionDate, codConcept,
    codIncomeConcept, codClient, codEmployee, codCurrency, codExchangeRate, fldTotal, fldBalance, fldParentComponent,
    cosComponentKey, fldIsPayed, codAccountEntry, fldBanking, fldContract, txtDescription)
VALUES (1, 'CXC-1', date('now', 'start of month'), date('now', 'start of month', '+30 days'), 1, 1, 3, NULL, 2, 1,
    1000, 1000, NULL, NULL, 0, 501, 0, '', '');

INSERT INTO payAccountsPayable (pkyAccountsPayable, fldDocumentNumber, fldDate, fldPaymentDate, codConcept, codSupplier,
    codEmployee, codCurrency, codExchangeRate, fldTotal, fldBalance, fldParentComponent, cosComponentKey, fldIsPayed,
    codPendingTaxAccountEntry, codAccountEntry, codProductionProjection, fldBanking, fldContract, fldProductionPeriod,
    txtDescription)
VALUES (1, 'CXP-1', date('now', 'start of month'), date('now', 'start of month', '+30 days'), 1, 4, NULL, 2, 1,
    500, 500, NULL, NULL, 0, NULL, 502, NULL, 0, '', '2000-01-01', '');

INSERT INTO tryBankMovement (pkyBankMovement, fldDate, codBank, codBankAccount, codCurrency, codType, codTypeConcept,
    fldTotal, codExchangeRate, codAccountEntry, codPettyCash, codPettyCashMovement, fldParentComponent, cosComponentKey,
    txtDescription)
VALUES (1, date('now', 'start of month'), 1, 2, 2, 1, NULL, 200, 1, 503, NULL, NULL, NULL, NULL, '');

-- A check in bolivianos received from a client and not yet deposited
-- (status 1), keyed by hand.
INSERT INTO tryCheck (pkyCheck, fldNumber, codBank, codLocalAccount, codEmployee, codCompany, fldForeignAccount, fldName,
    fldReceived, fldDate, codCurrency, fldNominalTotal, fldRealTotal, fldLiteral, codStatus, fldParentComponent,
    cosComponentKey, txtDescription)
VALUES (1, '004512', 2, NULL, NULL, 3, '2001-4455-12', 'Distribuidora El Sol', 1, date('now', 'start of month'), 1,
    350, 350, '', 1, NULL, NULL, '');

-- The types of bank and petty-cash movements, and the collections'
-- configuration.
INSERT INTO tryBankMovementType (pkyBankMovementType, fldBankMovementTypeName) VALUES (1, 'Depósito'), (2, 'Retiro');
-- The concepts of bank movements: 1 cash taken from a petty-cash box (booked
-- on the boxes' account), those up to 100 the documents' own (3 an advance
-- to a supplier, booked by the advance's own entry), 101 and 102 the user's.
INSERT INTO tryBankMovementTypeConcept (pkyBankMovementTypeConcept, codBankMovementType, fldName, codAccount)
VALUES (1, 1, 'Depósito de efectivo de caja', 1101), (2, 1, 'Cobranza', 1103),
       (3, 2, 'Anticipo a proveedor', NULL), (4, 2, 'ITF', 5104),
       (5, 1, 'Anticipo', 2101), (6, 1, 'Nota de venta', 4101), (101, 1, 'Otros ingresos', 4102),
       (102, 2, 'Pago de servicios', 5104);
INSERT INTO ptcPettyCashMovementType (pkyPettyCashMovementType, fldPettyCashMovementTypeName)
VALUES (1, 'Ingreso'), (2, 'Egreso'), (3, 'Traspaso');
INSERT INTO colCollectionsConfig (pkyCollectionsConfig, fldCopyDescription) VALUES (1, 1);
INSERT INTO ptcPettyCashDetail (pkyPettyCashDetail, codPettyCash, codCurrency, fldBalance) VALUES (1, 1, 1, 2500);

-- The bank tax of a movement is owed to the bank's company: the demo's
-- first supplier stands in for Banco Unión's.
UPDATE agnBank SET codCompany = (SELECT MIN(pkyCompany) FROM agnCompany WHERE fldIsSupplier = 1) WHERE pkyBank = 1;

-- A cash advance of 500 Bs. that Distribuidora El Sol paid into the
-- central box, with what its save generated: the payable owed back to the
-- client (concept 1) with its line, the petty-cash movement (income under
-- concept 4, money received ahead; already in the box's balance) and its
-- entry.
-- The run command's client can annul it.
INSERT INTO payEarlyCollection (pkyEarlyCollection, fldDate, fldDocumentNumber, codExchangeRate, codConcept, codClient,
    codEmployee, codRoute, fldPaymentDate, codCurrency, fldTotal, fldBalance, fldIsPayed, codAccountsPayable,
    codAccountEntry, codBankMovement, codCheck, codPettyCashMovement, sysContext, txtDescription)
VALUES (1, date('now', 'start of month'), 'ANT-1', 1, 23, 3, NULL, 1, date('now', 'start of month', '+30 days'), 1,
    500, 500, 0, 801, 801, NULL, NULL, 801, 1, 'Anticipo del pedido de fin de mes');
INSERT INTO payAccountsPayable (pkyAccountsPayable, fldDocumentNumber, fldDate, fldPaymentDate, codConcept, codSupplier,
    codEmployee, codCurrency, codExchangeRate, fldTotal, fldBalance, fldParentComponent, cosComponentKey, fldIsPayed,
    codPendingTaxAccountEntry, codAccountEntry, codProductionProjection, fldBanking, fldContract, fldProductionPeriod,
    txtDescription)
VALUES (801, 'ECO--ANT-1', date('now', 'start of month'), date('now', 'start of month', '+30 days'), 23, 3, NULL, 1, 1,
    500, 500, 'FormEarlyCollection', '1', 0, NULL, NULL, NULL, 0, '0', '2000-01-01', '');
INSERT INTO payAccountsPayableDetail (pkyAccountsPayableDetail, codAccountsPayable, codExpensesConcept,
    codDocumentType, fldAmount, fldInvoice, codItem, codImportDocument, fldAmountRedeemed)
VALUES (801, 801, 1, 6, 500, NULL, NULL, NULL, 0);
INSERT INTO ptcPettyCashMovement (pkyPettyCashMovement, fldDate, codPettyCash, codDestinyPettyCash, codCurrency,
    codType, codTypeConcept, fldTotal, codExchangeRate, codAccountEntry, fldParentComponent, cosComponentKey,
    txtDescription)
VALUES (801, date('now', 'start of month'), 1, NULL, 1, 1, 4, 500, 1, NULL, 'FormEarlyCollection', '1', '');
INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate, codType, codExchangeRate,
    fldParentComponent, cosComponentKey, txtDescription)
VALUES (801, '', 'ECO--ANT-1', date('now', 'start of month'), 1, 1, 'FormEarlyCollection', '1', '');
INSERT INTO actAccountEntryDetail (pkyAccountEntryDetail, codAccountEntry, codAccount, fldDebit, fldCredit)
VALUES (8011, 801, 1101, 500, 0), (8012, 801, 2101, 0, 500);
