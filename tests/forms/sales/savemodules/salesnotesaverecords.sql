-- Records of the sales note's save, over those of the note's other tests:
-- the fiscal months of today and tomorrow open and April 2021 closed, an
-- authorization of bill type 1 for sales place 1 (with the control key of
-- the tax forms' tests) and one for sales place 7, which has no ICE
-- accounts; the numbers of order notes in counterfoil book 1, of which 57
-- was moved to book 2 (its line in book 1 is dead, status 6).

INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES
    (1, 1, CAST(strftime('%Y', 'now') AS INTEGER), CAST(strftime('%m', 'now') AS INTEGER), 0, 1),
    (2, 1, CAST(strftime('%Y', 'now', '+1 day') AS INTEGER), CAST(strftime('%m', 'now', '+1 day') AS INTEGER), 0, 1),
    (3, 1, 2021, 4, 0, 0);

INSERT INTO txsAuthorizationControl (pkyAuthorizationControl, fldAuthorization, fldEconomicActivity,
    fldIsBill, codCompanyBranch, codBillType, fldStartNumber, fldEndNumber, codTaxAlgorithm,
    fldControlKey, fldClosed, fldActivated, fldNextNumber, fldContingency, codInvoiceSheetType,
    fldDate, fldEmissionDate, txtDescription)
VALUES
    (1, '29040011007', 'Comercio', 1, NULL, 1, 1, 999999999, 1,
     '9rCB7Sv4X29d)5k7N%3ab89p-3(5[A', 0, 1, 1503, 0, NULL, '2007-07-01', '2099-12-31', ''),
    (2, '29040011008', 'Comercio', 1, NULL, 1, 1, 5000, 1,
     'clave', 0, 1, 1, 0, NULL, '2007-07-01', '2099-12-31', '');

INSERT INTO txsBillingSalesPlace (pkyBillingSalesPlace, codSalesPlace, codAuthorizationControl,
    fldActive, fldDate, fldIsBill, txtDescription)
VALUES (1, 1, 1, 1, '2007-07-01', 1, ''), (2, 7, 2, 1, '2007-07-02', 1, '');

INSERT INTO slsOrderNoteCounterfoilDetail (pkyOrderNoteCounterfoilDetail, codOrderNoteCounterfoil,
    fldNumber, codStatus, fldUseDate)
VALUES (1, 1, 12, 3, NULL), (2, 1, 57, 6, NULL), (3, 2, 57, 3, NULL);

-- The petty cash that sales paid in cash go to, and its account; the
-- kinds of petty-cash movement and the concept (6) a sale's cash comes in
-- under.
INSERT INTO ptcPettyCash (pkyPettyCash, fldName, codUser, codCity, txtDescription) VALUES (1, 'Caja Central', 1, 1, '');
INSERT INTO ptcPettyCashConfig (pkyPettyCashConfig, codPettyCashAccount) VALUES (1, 1110103);
INSERT INTO ptcPettyCashMovementType (pkyPettyCashMovementType, fldPettyCashMovementTypeName)
VALUES (1, 'Ingreso'), (2, 'Egreso'), (3, 'Traspaso');
INSERT INTO ptcPettyCashMovementTypeConcept (pkyPettyCashMovementTypeConcept, codPettyCashMovementType, fldName,
    codAccount, txtDescription)
VALUES (6, 1, 'Venta al contado', NULL, '');
-- The kinds of bank movement and the concept (6) a sale paid into the bank
-- comes in under.
INSERT INTO tryBankMovementType (pkyBankMovementType, fldBankMovementTypeName) VALUES (1, 'Depósito'), (2, 'Retiro');
INSERT INTO tryBankMovementTypeConcept (pkyBankMovementTypeConcept, codBankMovementType, fldName, codAccount,
    txtDescription)
VALUES (6, 1, 'Nota de venta', NULL, '');

-- An open order note numbered 57 of counterfoil book 2 (the number moved
-- there from book 1), not yet billed. Its seller and the client's are
-- employees who sell.
UPDATE agnPerson SET fldIsEmployee = 1 WHERE fldCanSell = 1;
INSERT INTO slsOrderNote (pkyOrderNote, fldDate, fldNumber, codStatus, codSeller, codClient, codDeliveryAddress,
    codFixedContactPhone, codMovilContactPhone, codWarehouse, codSalesPlace, codCurrency, codExchangeRate, codType,
    fldGrossTotal, fldGlobalDiscountPercent, fldTotalDiscountPercent, fldNetTotal, fldIsModified, codAccountReceivable,
    codItemMovement, codAccountEntry, txtDescription)
VALUES (3, date('now'), 57, 1, 1, 5, NULL, NULL, NULL, 1, 1, 1, NULL, 1, 21, 0, 0, 21, 0, NULL, NULL, NULL,
    'Pedido de mostrador');
