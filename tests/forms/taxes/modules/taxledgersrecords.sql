-- Records for the tax ledgers' tests: a supplier and a client, a purchase
-- invoice an accounting entry generated, an annulled one whose number and
-- authorization a new invoice may take again, an issued and a lost sales
-- invoice, and an air ticket of a payable.

INSERT INTO agnCompany (pkyCompany, fldName, fldAlternativeKey, fldNIT, fldIsClient, fldIsSupplier,
    fldCreditDays, fldTotalSold, txtDescription)
VALUES (4, 'Importadora Andina', 'AND', '7788990', 0, 1, 0, 0, ''),
       (3, 'Distribuidora El Sol', 'SOL', '4455667', 1, 0, 0, 0, '');

INSERT INTO txsPurchasesLedger (pkyPurchasesLedger, fldNumber, fldAuthorization, fldDate,
    fldControlCode, codSupplier, fldName, fldNIT, fldGrossTotal, fldICE, fldExempt, fldNetTotal,
    fldTaxCredit, fldDiscount, codType, fldParentComponent, cosComponentKey, txtDescription)
VALUES
    (1, '1503', '29040011007', '2024-05-02', '7B-0F-A1-C3', 4, 'Importadora Andina', '7788990',
     1000, 100, 50, 850, 110.5, 0, 1, 'FormAccountEntry', '1', ''),
    (2, '77', '29040011030', '2024-05-03', '1A-2B', 4, 'Importadora Andina', '7788990',
     100, 0, 0, 100, 13, 0, 1, '', '', '');
UPDATE txsPurchasesLedger SET sysEnabled = 0 WHERE pkyPurchasesLedger = 2;

INSERT INTO txsSalesLedger (pkySalesLedger, fldNumber, fldAuthorization, fldDate, fldControlCode,
    codClient, fldName, fldNIT, fldGrossTotal, fldICE, fldExempt, fldNetTotal, fldTaxDebit,
    fldDiscount, codStatus, fldParentComponent, cosComponentKey, txtDescription)
VALUES
    (1, '1501', '29040011007', '2024-05-03', '6A-DC-53', 3, 'Distribuidora El Sol', '4455667',
     2260, 0, 0, 2260, 293.8, 0, 2, 'FormSalesNote', '1', ''),
    (2, '1502', '29040011007', '2024-05-04', '4B-07-11', 3, 'Distribuidora El Sol', '4455667',
     150, 0, 0, 150, 19.5, 0, 1, '', '', '');

INSERT INTO txsTicket (pkyTicket, fldNumber, fldDate, codSupplier, fldName, fldNIT, fldGrossTotal,
    fldExempt, fldNetTotal, fldTaxCredit, codType, fldParentComponent, cosComponentKey,
    txtDescription)
VALUES (1, '930-2101', '2024-05-06', 4, 'Importadora Andina', '7788990', 1130, 130, 1000, 130, 1,
     'FormAccountsPayable', '1', '');
