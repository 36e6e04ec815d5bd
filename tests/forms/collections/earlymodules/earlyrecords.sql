-- The ways an early collection comes in by: petty cash, a check, a bank
-- movement and a card.
INSERT INTO payPaymentRoute (pkyPaymentRoute, fldPaymentRouteName, codPaymentRouteAccount)
VALUES (1, 'Caja', 1101), (2, 'Cheque', NULL), (3, 'Banco', 1104), (4, 'Tarjeta', NULL);

-- A client's advance received in petty cash, with its payable, entry and
-- petty-cash movement.
INSERT INTO payEarlyCollection (pkyEarlyCollection, fldDate, fldDocumentNumber, codExchangeRate, codConcept, codClient,
    codEmployee, codRoute, fldPaymentDate, codCurrency, fldTotal, fldBalance, fldIsPayed, codAccountsPayable,
    codAccountEntry, codBankMovement, codCheck, codPettyCashMovement, sysContext, txtDescription)
VALUES (1, '2021-03-10', 'ANT-STORED', 1, 1, 3, NULL, 1, '2021-04-10', 1, 300, 300, 0, 40, 41, NULL, NULL, 9, 1, '');
