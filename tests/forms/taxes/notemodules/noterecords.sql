-- Records of the discount and return notes' tests, over the accounting
-- tests' chart (structure 1.1.1) and fiscal year 2021 (March open, its next
-- entry number 42): the accounts a note books, the tax configuration with
-- the concepts of discounts, sales place 1 with its devolution concepts and
-- an active note authorization (next number 41), sales invoice 1501 of
-- sales note 9 with two lines and the entry that booked it (credits of
-- 1000 on sales and 130 on VAT, and a zero credit), and purchase invoice 88.

INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (113, 'IVA Credito Fiscal', 1, '', NULL, 0, 110),
    (212, 'IVA Debito Fiscal', 1, '', NULL, 0, 210),
    (213, 'Devoluciones por Pagar', 1, '', NULL, 0, 210),
    (400, 'Ingresos', NULL, '', 4, 0, NULL),
    (410, 'Ingresos Operativos', NULL, '', NULL, 0, 400),
    (411, 'Ventas', 1, '', NULL, 0, 410),
    (412, 'Descuentos Obtenidos', 1, '', NULL, 0, 410),
    (515, 'Descuentos por Cobrar', 1, '', NULL, 0, 510);

INSERT INTO colAccountsReceivableConcept (pkyAccountsReceivableConcept, fldReceivableConceptName, codReceivableConceptAccount)
VALUES (1, 'Descuentos de proveedores', 515);
INSERT INTO colIncomeConcept (pkyIncomeConcept, fldIncomeConceptName, codIncomeConceptAccount)
VALUES (1, 'Descuentos obtenidos', 412);
INSERT INTO payAccountsPayableConcept (pkyAccountsPayableConcept, fldPayableConceptName, codPayableConceptAccount)
VALUES (1, 'Devoluciones a clientes', 213);

INSERT INTO txsTaxesConfig (pkyTaxesConfig, codTransactionTaxAccount, codVATAccount,
    codPendingVATAccount, fldTransactionTaxPercent, fldVATPercent, fldShowHeader,
    fldImportPercent, codDevolutionsConcept, codIncomeDevolutionsConcept, fldShowDescription,
    codDebitAccount, fldICE)
VALUES (1, 211, 113, 113, 3, 13, 1, 10, 1, 1, 0, 212, 0);

INSERT INTO slsSalesPlace (pkySalesPlace, fldName, codLiabilityConcept, codItemRefundConcept)
VALUES (1, 'Casa Matriz', 1, 3), (2, 'Sucursal Norte', NULL, NULL);

INSERT INTO txsAuthorizationControl (pkyAuthorizationControl, fldAuthorization, fldEconomicActivity,
    fldIsBill, codCompanyBranch, codBillType, fldStartNumber, fldEndNumber, codTaxAlgorithm,
    fldControlKey, fldClosed, fldActivated, fldNextNumber, fldContingency, codInvoiceSheetType,
    fldDate, fldEmissionDate, txtDescription)
VALUES (3, '29040011009', 'Notas', 0, NULL, 2, 1, 800, 1, 'notas', 0, 1, 41, 0, NULL,
    '2021-01-01', '2021-12-31', '');
INSERT INTO txsBillingSalesPlace (pkyBillingSalesPlace, codSalesPlace, codAuthorizationControl,
    fldActive, fldDate, fldIsBill, txtDescription)
VALUES (1, 1, 3, 1, '2021-01-01', 0, '');

-- The customer of the notes issued, owed by their payables, and the
-- supplier of the notes received.
INSERT INTO agnCompany (pkyCompany, fldName, fldNIT, fldIsClient, fldIsSupplier)
VALUES (3, 'Distribuidora El Sol', '4455667', 1, 0), (4, 'Importadora Andina', '7788990', 0, 1);

INSERT INTO invItemCategory (pkyItemCategory, fldName, fldLevel, codAccount) VALUES (1, 'Repuestos', 1, 411);
INSERT INTO invItem (pkyItem, fldName, codType, fldInUse, fldMaintenance, codFamily)
VALUES (101, 'Filtro de aceite', 1, 1, 0, 1), (102, 'Bujia', 1, 1, 0, 1);

INSERT INTO slsSalesNote (pkySalesNote, fldNumber, fldDate, codClient, codWarehouse, codSalesPlace,
    codCurrency, codType, fldGrossTotal, fldTotalDiscountPercent, fldGlobalDiscountPercent,
    fldTotalGlobalDiscount, fldNetTotal, txtDescription)
VALUES (9, 9, '2021-03-02', 3, 1, 1, 1, 1, 1130, 0, 0, 0, 1130, 'Venta de repuestos');
INSERT INTO slsSalesNoteDetail (pkySalesNoteDetail, codSalesNote, codItem, fldIsBonus, fldQuantity,
    fldPrice, fldDiscount, fldTotalNetPrice, fldCommission, fldExempt, fldTax, fldICE)
VALUES (1, 9, 101, 0, 2, 50, 10, 90, 0, 0, 11.7, 0),
    (2, 9, 102, 0, 10, 104, 0, 1040, 0, 0, 135.2, 0);

INSERT INTO txsSalesLedger (pkySalesLedger, fldNumber, fldAuthorization, fldDate, fldControlCode,
    codClient, fldName, fldNIT, fldGrossTotal, fldICE, fldExempt, fldNetTotal, fldTaxDebit,
    fldDiscount, codStatus, codCurrency, fldParentComponent, cosComponentKey, txtDescription)
VALUES (1, '1501', '29040011007', '2021-03-02', '6A-DC-53-05-14', 3, 'Distribuidora El Sol',
    '4455667', 1130, 0, 0, 1000, 130, 0, 2, 1, 'FormSalesNote', '9', 'Venta de repuestos'),
    (2, '1502', '29040011007', '2021-03-03', '4B-07-11', 3, 'Distribuidora El Sol',
    '4455667', 150, 0, 0, 150, 19.5, 0, 3, 1, 'FormSalesNote', '10', 'Anulada');
UPDATE txsSalesLedger SET sysAuthorized = 0 WHERE pkySalesLedger = 2;

INSERT INTO txsPurchasesLedger (pkyPurchasesLedger, fldNumber, fldAuthorization, fldDate,
    fldControlCode, codSupplier, fldName, fldNIT, fldGrossTotal, fldICE, fldExempt, fldNetTotal,
    fldTaxCredit, fldDiscount, codType, fldEmissionDate, fldTaxCreditAlternative,
    fldNetTotalAlternative, codCurrency, fldIsImport, fldParentComponent, cosComponentKey,
    txtDescription)
VALUES (1, '88', '29040011020', '2021-03-05', '1A-2B-3C', 4, 'Importadora Andina', '7788990',
    565, 0, 0, 500, 65, 0, 1, NULL, 0, 0, 1, 0, '', '', 'Herramientas');

INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate,
    codType, codExchangeRate, fldParentComponent, cosComponentKey, txtDescription)
VALUES (1, '2021030000041', 'VTA--9', '2021-03-02', 1, 1, 'FormSalesNote', '9', 'Venta');
INSERT INTO actAccountEntryDetail (pkyAccountEntryDetail, codAccountEntry, codAccount, fldDebit, fldCredit)
VALUES (1, 1, 111, 1130, 0), (2, 1, 411, 0, 1000), (3, 1, 212, 0, 130), (4, 1, 213, 0, 0);

-- The server refuses notes while the algorithm named BLOQUEO exists, as it
-- refuses any write that breaks a rule of its own.
CREATE TRIGGER refuseBlockedNote BEFORE INSERT ON txsDiscountsDevolutions
WHEN EXISTS (SELECT 1 FROM txsTaxAlgorithm WHERE fldName = 'BLOQUEO')
BEGIN
    SELECT RAISE(ABORT, 'Nota bloqueada');
END;

-- Sales invoice 1503 of sales note 10, of the branch, which holds no notes
-- authorization.
INSERT INTO slsSalesNote (pkySalesNote, fldNumber, fldDate, codClient, codWarehouse, codSalesPlace,
    codCurrency, codType, fldGrossTotal, fldTotalDiscountPercent, fldGlobalDiscountPercent,
    fldTotalGlobalDiscount, fldNetTotal, txtDescription)
VALUES (10, 10, '2021-03-04', 3, 1, 2, 1, 1, 104, 0, 0, 0, 104, 'Venta de la sucursal');
INSERT INTO slsSalesNoteDetail (pkySalesNoteDetail, codSalesNote, codItem, fldIsBonus, fldQuantity,
    fldPrice, fldDiscount, fldTotalNetPrice, fldCommission, fldExempt, fldTax, fldICE)
VALUES (3, 10, 102, 0, 1, 104, 0, 104, 0, 0, 13.52, 0);
INSERT INTO txsSalesLedger (pkySalesLedger, fldNumber, fldAuthorization, fldDate, fldControlCode,
    codClient, fldName, fldNIT, fldGrossTotal, fldICE, fldExempt, fldNetTotal, fldTaxDebit,
    fldDiscount, codStatus, codCurrency, fldParentComponent, cosComponentKey, txtDescription)
VALUES (3, '1503', '29040011007', '2021-03-04', '1C-2D', 3, 'Distribuidora El Sol', '4455667',
    104, 0, 0, 104, 13.52, 0, 2, 1, 'FormSalesNote', '10', 'Venta de la sucursal');
