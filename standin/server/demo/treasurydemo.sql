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
