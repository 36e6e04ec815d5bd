-- Demo records of the tax ledgers: purchase invoices of the spare-parts
-- supplier (one booked by an accounting entry, one typed without a
-- generating form), issued sales invoices (one of them lost) and an air
-- ticket.

INSERT INTO txsPurchasesLedger (pkyPurchasesLedger, fldNumber, fldAuthorization, fldDate,
    fldControlCode, codSupplier, fldName, fldNIT, fldGrossTotal, fldICE, fldExempt, fldNetTotal,
    fldTaxCredit, fldDiscount, codType, fldEmissionDate, fldTaxCreditAlternative,
    fldNetTotalAlternative, codCurrency, fldIsImport, fldParentComponent, cosComponentKey,
    txtDescription)
VALUES
    (1, '1503', '29040011007', '2024-05-02', '7B-0F-A1-C3', 4, 'Importadora Andina', '7788990',
     1000, 100, 50, 850, 110.5, 0, 1, NULL, 0, 0, NULL, 0, 'FormAccountEntry', '1',
     'Repuestos'),
    (2, '88', '29040011020', '2024-05-10', '1A-2B-3C', 4, 'Importadora Andina', '7788990',
     565, 0, 0, 565, 73.45, 0, 1, NULL, 0, 0, NULL, 0, '', '', 'Herramientas');

INSERT INTO txsSalesLedger (pkySalesLedger, fldNumber, fldAuthorization, fldDate, fldControlCode,
    codClient, fldName, fldNIT, fldGrossTotal, fldICE, fldExempt, fldNetTotal, fldTaxDebit,
    fldDiscount, codStatus, codCurrency, fldParentComponent, cosComponentKey, txtDescription)
VALUES
    (1, '1501', '29040011007', '2024-05-03', '6A-DC-53-05-14', 3, 'Distribuidora El Sol',
     '4455667', 2260, 0, 0, 2260, 293.8, 0, 2, NULL, 'FormSalesNote', '1', 'Venta al por mayor'),
    (2, '1502', '29040011007', '2024-05-04', '4B-07-11', 2, 'Clientes Varios', '0',
     150, 0, 0, 150, 19.5, 0, 3, NULL, 'FormSalesNote', '2', 'Venta de mostrador');

INSERT INTO txsTicket (pkyTicket, fldNumber, fldDate, codSupplier, fldName, fldNIT, fldGrossTotal,
    fldExempt, fldNetTotal, fldTaxCredit, codType, fldParentComponent, cosComponentKey,
    txtDescription)
VALUES
    (1, '930-2101', '2024-05-06', 4, 'Importadora Andina', '7788990', 1130, 130, 1000, 130, 1,
     'FormAccountsPayable', '1', 'Viaje');
