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

-- What an advance's save asks: the payables concept advances are owed
-- under (2, on account 213), the expense concept of a client's advance (a
-- loan's is 2), and the petty-cash and bank concepts money received ahead
-- comes in under (4 and 5).
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (213, 'Anticipos de Clientes', 1, '', NULL, 0, 210);
INSERT INTO payAccountsPayableConcept (pkyAccountsPayableConcept, fldPayableConceptName, codPayableConceptAccount)
VALUES (2, 'Anticipos recibidos', 213);
INSERT INTO payExpensesConcept (pkyExpensesConcept, fldName, codAccount) VALUES (1, 'Gasto X Anticipo', 213);
INSERT INTO ptcPettyCashMovementTypeConcept (pkyPettyCashMovementTypeConcept, codPettyCashMovementType, fldName,
    codAccount, txtDescription)
VALUES (4, 1, 'Anticipo recibido', 213, '');
INSERT INTO tryBankMovementTypeConcept (pkyBankMovementTypeConcept, codBankMovementType, fldName, codAccount,
    txtDescription)
VALUES (5, 1, 'Anticipo recibido', 213, '');
