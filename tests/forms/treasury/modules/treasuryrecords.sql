-- Records of the treasury forms' tests, beside the accounting test records
-- (a chart of 1.1.1 with banks 112 and the exchange difference 513, four
-- decimals of accounts) and the entry records (the months of 2021, April
-- closed, and the rate sheet of 2021-01-04: one dollar is 6.96 bolivianos).
-- Two banks, the first with an account in bolivianos and one in dollars
-- and the second with one in bolivianos, the checks account 113 of the
-- sales configuration, and checks: received and in the portfolio (1),
-- received and deposited (2), issued (5).

INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (113, 'Cheques en Cartera', 1, '', NULL, 0, 110);

INSERT INTO agnBank (pkyBank, fldBankName) VALUES (1, 'Banco Unión'), (2, 'Banco Mercantil'), (3, 'Banco Nuevo');
INSERT INTO agnCity (pkyCity, fldCityName, codCostCenter) VALUES (1, 'La Paz', '10'), (2, 'El Alto', '');
INSERT INTO tryBankAccountType (pkyBankAccountType, fldBankAccountTypeName)
VALUES (1, 'Cuenta Corriente'), (2, 'Caja de Ahorro');
INSERT INTO tryBankDetail (pkyBankDetail, codBank, fldNumber, codBankAccountType, codCity, codCurrency, codAccount, fldBalance)
VALUES (1, 1, '1000-2233-44', 1, 1, 1, 112, 5000),
       (2, 1, '1000-5566-77', 2, 2, 2, 112, 2000),
       (3, 2, '2001-0001-01', 1, 1, 1, NULL, 0);

INSERT INTO agnCompany (pkyCompany, fldName, fldAlternativeKey, fldNIT, codCityLocation, fldZipCode,
    fldWebSite, codHeading, codType, fldIsClient, fldIsSupplier, codChannel, codPriceList,
    fldCreditDays, fldMaxInvoiceReceptionDay, codSeller, fldTotalSold, txtDescription)
VALUES (3, 'Distribuidora El Sol', 'SOL', '4455667', 1, '', '', NULL, NULL, 1, 0, NULL, NULL, 0, NULL, NULL, 0, '');

INSERT INTO slsSalesConfig (pkySalesConfig, fldOrderNoteControl, fldPrintPrice, codDefaultOrderNoteType,
    codCheckAccount, codCardSupplier, codCardConcept, fldUseDescription, fldShowItemMovement,
    fldCommission, fldGenerateDocNumber, fldBlockPrice, txtDefaultDescription,
    fldDisableDetailDiscount, fldDisableGlobalDiscount, fldPriceListLimit, fldPrintInvoice,
    fldLoadClientFromID, fldLoadRecipe, fldShowBarcode, fldShowUnit, fldBatchID, fldHidePrice)
VALUES (1, 0, 0, NULL, 113, NULL, NULL, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO tryCheck (pkyCheck, fldNumber, codBank, codLocalAccount, codEmployee, codCompany, fldForeignAccount, fldName,
    fldReceived, fldDate, codCurrency, fldNominalTotal, fldRealTotal, fldLiteral, codStatus, fldParentComponent,
    cosComponentKey, txtDescription)
VALUES
    (1, '004512', 2, NULL, NULL, 3, '2001-4455-12', 'Distribuidora El Sol', 1, '2021-03-01', 1, 350, 350, '', 1,
     'FormSalesNote', '1', ''),
    (2, '004513', 2, NULL, NULL, 3, '2001-4455-12', 'Distribuidora El Sol', 1, '2021-03-01', 1, 1150.50, 1150.50, '',
     1, NULL, NULL, ''),
    (3, '000927', 1, NULL, NULL, 3, '3001-7788-01', 'Distribuidora El Sol', 1, '2021-03-02', 2, 100, 100, '', 1, NULL,
     NULL, ''),
    (4, '000928', 1, NULL, NULL, 3, '3001-7788-01', 'Distribuidora El Sol', 1, '2021-03-02', 2, 50, 50, '', 1, NULL,
     NULL, ''),
    (5, '000929', 1, NULL, NULL, 3, '3001-7788-01', 'Distribuidora El Sol', 1, '2021-03-03', 2, 80, 80, '', 1, NULL,
     NULL, ''),
    (6, '004600', 2, NULL, NULL, 3, '2001-4455-12', 'Distribuidora El Sol', 1, '2021-02-20', 1, 200, 200, '', 2, NULL,
     NULL, ''),
    (7, '000455', 1, 1, NULL, NULL, '', 'Importadora Andina', 0, '2021-03-05', 1, 800, 800,
     'Ochocientos 00/100 bolivianos', 5, 'FormPayment', '4', ''),
    (8, '004700', 2, NULL, NULL, 3, '2001-4455-12', 'Distribuidora El Sol', 1, '2021-03-04', 1, 420, 420, '', 1, NULL,
     NULL, ''),
    (9, '004701', 2, NULL, NULL, 3, '2001-4455-12', 'Distribuidora El Sol', 1, '2021-03-04', 1, 75, 75, '', 1, NULL,
     NULL, ''),
    (10, '004702', 2, NULL, NULL, 3, '2001-4455-12', 'Distribuidora El Sol', 1, '2021-03-04', 1, 60, 60, '', 1, NULL,
     NULL, '');

-- A deposit that a collection generated (its origin at position 7): only
-- the collection may annul it.
INSERT INTO tryCheckDeposit (pkyCheckDeposit, fldDate, codBank, codBankAccount, codCurrency, codExchangeRate, fldTotal,
    fldParentComponent, cosComponentKey, codAccountEntry, codConcept, txtDescription)
VALUES (40, '2021-03-01', 1, 1, 1, 1, 200, 'FormCollection', '12', NULL, NULL, 'Depósito de la cobranza 12');
INSERT INTO tryCheckDepositDetail (pkyCheckDepositDetail, codCheckDeposit, codCheck) VALUES (1, 40, 6);

-- The server refuses to move a check while the state named BLOQUEO exists,
-- as it refuses any write that breaks a rule of its own.
CREATE TRIGGER refuseBlockedCheck BEFORE UPDATE ON tryCheck
WHEN EXISTS (SELECT 1 FROM tryCheckStatus WHERE fldCheckStatusName = 'BLOQUEO')
BEGIN
    SELECT RAISE(ABORT, 'Cheque bloqueado');
END;

-- Petty cash: the kinds of movement, the petty-cash account 111 of the
-- configuration, and boxes of the logged-in user 1: box 1 in La Paz (cost
-- centre 10) with 500 in currency 1, box 2 in El Alto with 100, box 4 in La
-- Paz too without any balance; box 3 is another user's, with 70. Concepts of
-- each kind, the reserved 6 and 100 among them, with their accounts, and the
-- reserved 8 and 9 of a currency exchange's out and in movements.
INSERT INTO ptcPettyCashMovementType (pkyPettyCashMovementType, fldPettyCashMovementTypeName)
VALUES (1, 'Ingreso'), (2, 'Egreso'), (3, 'Traspaso');
INSERT INTO ptcPettyCashConfig (pkyPettyCashConfig, codPettyCashAccount) VALUES (1, 111);
INSERT INTO ptcPettyCash (pkyPettyCash, fldName, codUser, codCity, txtDescription)
VALUES (1, 'Caja Central', 1, 1, ''), (2, 'Caja El Alto', 1, 2, ''), (3, 'Caja Ajena', 2, 1, ''),
       (4, 'Caja Recepción', 1, 1, ''), (5, 'Caja Sin Usuario', NULL, NULL, '');
INSERT INTO ptcPettyCashDetail (pkyPettyCashDetail, codPettyCash, codCurrency, fldBalance)
VALUES (1, 1, 1, 500), (2, 2, 1, 100), (3, 3, 1, 70);
INSERT INTO ptcPettyCashMovementTypeConcept (pkyPettyCashMovementTypeConcept, codPettyCashMovementType, fldName,
    codAccount, txtDescription)
VALUES (6, 1, 'Venta al contado', 311, ''), (100, 1, 'Reservado', 311, ''), (101, 1, 'Aporte de socios', 311, ''),
       (102, 1, 'Sin cuenta', NULL, ''), (201, 2, 'Sueldos', 511, ''), (301, 3, 'Traspaso entre cajas', NULL, ''),
       (8, 2, 'Cambio de moneda', NULL, ''), (9, 1, 'Cambio de moneda', NULL, ''),
       (7, 3, 'Traspaso reservado', 111, '');

-- Bank movements: money paid in (1) or taken out (2), under concepts of
-- each kind: 1 cash taken from a petty-cash box, up to 100 reserved for the
-- movements other documents generate (4 the bank tax; 50 a reserved one
-- without an account, 100 one with its account), above 100 the user's. The
-- treasury charges a bank tax of 0.3 % outside currency 1, owed to the
-- bank's company under payables concept 21 (account 211) and charged to
-- expense concept 30 (account 511); bank 1's company is the client 3.
INSERT INTO tryBankMovementType (pkyBankMovementType, fldBankMovementTypeName) VALUES (1, 'Depósito'), (2, 'Retiro');
INSERT INTO tryBankMovementTypeConcept (pkyBankMovementTypeConcept, codBankMovementType, fldName, codAccount,
    txtDescription)
VALUES (1, 1, 'Depósito de efectivo de caja', 111, ''), (4, 2, 'ITF', 511, ''), (50, 1, 'Reservado sin cuenta', NULL, ''),
       (100, 1, 'Reservado', 112, ''), (101, 1, 'Aporte de socios', 311, ''), (102, 2, 'Pago de servicios', 511, ''),
       (150, 1, 'Intereses', 311, ''), (250, 2, 'Comisiones', 511, ''),
       (103, 2, 'Pago a proveedores', 211, '');
INSERT INTO tryTreasuryConfig (pkyTreasuryConfig, fldBankingThreshold, fldBankTaxPercent, codBankTaxConcept,
    codBankTaxApplication)
VALUES (1, 0, 0.3, 21, 30);
INSERT INTO payAccountsPayableConcept (pkyAccountsPayableConcept, fldPayableConceptName, codPayableConceptAccount)
VALUES (21, 'ITF por pagar', 211);
INSERT INTO payExpensesConcept (pkyExpensesConcept, fldName, codAccount, fldItemControl, fldExempt, txtDescription)
VALUES (30, 'ITF', 511, 0, 0, '');
UPDATE agnBank SET codCompany = 3 WHERE pkyBank = 1;
-- The boxes' concept 10, under which cash leaves a box for a bank account.
INSERT INTO ptcPettyCashMovementTypeConcept (pkyPettyCashMovementTypeConcept, codPettyCashMovementType, fldName,
    codAccount, txtDescription)
VALUES (10, 2, 'Depósito en banco', 112, '');
-- A deposit of 80 that a collection generated, without an entry of its own:
-- only the collection may annul it.
INSERT INTO tryBankMovement (pkyBankMovement, fldDate, codBank, codBankAccount, codCurrency, codType, codTypeConcept,
    fldTotal, codExchangeRate, codAccountEntry, codPettyCash, codPettyCashMovement, fldParentComponent,
    cosComponentKey, txtDescription)
VALUES (50, '2021-03-01', 1, 1, 1, 1, 2, 80, 1, NULL, NULL, NULL, 'FormCollection', '12', 'Depósito de la cobranza 12');

