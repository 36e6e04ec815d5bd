-- Demo records of the treasury: the kinds of the bank accounts of the demo
-- (documentsdemo.sql), the ledger account of the checks in portfolio, which
-- the sales configuration names, and checks received from clients waiting
-- to be deposited (status 1), in bolivianos and in dollars, beside check 1
-- of the documents' demo and one check the company issued (status 5).

INSERT INTO tryBankAccountType (pkyBankAccountType, fldBankAccountTypeName)
VALUES (1, 'Cuenta Corriente'), (2, 'Caja de Ahorro');
UPDATE tryBankDetail SET codBankAccountType = 1 WHERE pkyBankDetail = 1;
UPDATE tryBankDetail SET codBankAccountType = 2 WHERE pkyBankDetail = 2;

INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (1107, 'Cheques en Cartera', 1, '', NULL, 0, 1100);
UPDATE slsSalesConfig SET codCheckAccount = 1107;

INSERT INTO tryCheck (pkyCheck, fldNumber, codBank, codLocalAccount, codEmployee, codCompany, fldForeignAccount, fldName,
    fldReceived, fldDate, codCurrency, fldNominalTotal, fldRealTotal, fldLiteral, codStatus, fldParentComponent,
    cosComponentKey, txtDescription)
VALUES
    (2, '118830', 1, NULL, NULL, 3, '3001-7788-01', 'Distribuidora El Sol', 1, date('now', 'start of month'), 1,
     1200, 1200, '', 1, NULL, NULL, ''),
    (3, '000927', 2, NULL, NULL, 3, '2001-4455-90', 'Distribuidora El Sol', 1, date('now', 'start of month'), 2,
     150, 150, '', 1, NULL, NULL, ''),
    (4, '000455', 1, 1, NULL, 4, '', 'Importadora Andina', 0, date('now', 'start of month'), 1,
     800, 800, 'Ochocientos 00/100 bolivianos', 5, NULL, NULL, '');

-- A second box of the administrator in Santa Cruz, and the concepts of the
-- petty-cash movements: the reserved ones the documents use (6 a sale paid
-- in cash, 7 an expense sheet paid at once, 8 and 9 the out and in
-- movements of a currency exchange) and those a user picks, each with its
-- ledger account; 4 is money received ahead (an advance of a client, a loan
-- of an employee), owed back.
INSERT INTO ptcPettyCash (pkyPettyCash, fldName, codUser, codCity, txtDescription)
VALUES (2, 'Caja Sucursal', 1, 2, '');
INSERT INTO ptcPettyCashDetail (pkyPettyCashDetail, codPettyCash, codCurrency, fldBalance) VALUES (2, 2, 1, 300);
INSERT INTO ptcPettyCashMovementTypeConcept (pkyPettyCashMovementTypeConcept, codPettyCashMovementType, fldName,
    codAccount, txtDescription)
VALUES (1, 1, 'Cobranza', 1103, ''), (4, 1, 'Anticipo recibido', 2101, ''), (6, 1, 'Venta al contado', 4101, ''),
       (7, 2, 'Pago de planilla de gastos', NULL, ''),
       (101, 1, 'Aporte de socios', 3101, ''), (102, 1, 'Otros ingresos', 4102, ''),
       (201, 2, 'Servicios básicos', 5104, ''), (202, 2, 'Alquileres', 5103, ''),
       (301, 3, 'Traspaso entre cajas', NULL, ''),
       (8, 2, 'Cambio de moneda', NULL, ''), (9, 1, 'Cambio de moneda', NULL, '');

-- A concept of the bank movements a user picks, beside the documents' own
-- (the documents' demo records).
INSERT INTO tryBankMovementTypeConcept (pkyBankMovementTypeConcept, codBankMovementType, fldName, codAccount,
    txtDescription)
VALUES (201, 2, 'Comisiones bancarias', 5104, '');

-- The box's own concepts of the money documents take out of it: an
-- advance paid (2), a payment of payables (3) and cash taken to a bank
-- account (10). The documents book their entries themselves.
INSERT INTO ptcPettyCashMovementTypeConcept (pkyPettyCashMovementTypeConcept, codPettyCashMovementType, fldName,
    codAccount, txtDescription)
VALUES (2, 2, 'Anticipo entregado', NULL, ''), (3, 2, 'Pago de cuentas por pagar', NULL, ''),
       (10, 2, 'Depósito en banco', NULL, '');
