-- Records of the order-note tests: an open fiscal month (the current one)
-- and a closed one, an exchange rate, the accounting and sales
-- configurations, a warehouse with stock of two items, a client with a
-- price list, two sellers, and counterfoil books whose numbers show every
-- status the numbering knows: free (5), takeable in any order (3), used
-- (1) and moved to another book (6).

INSERT INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (1, 'Gestion actual', strftime('%Y', 'now') || '-01-01', strftime('%Y', 'now') || '-12-31'),
       (2, 'Gestion 2020', '2020-01-01', '2020-12-31');
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (1, 1, CAST(strftime('%Y', 'now') AS INTEGER), CAST(strftime('%m', 'now') AS INTEGER), 0, 1),
       (2, 2, 2020, 3, 0, 0);

INSERT INTO actExchangeRate (pkyExchangeRate, fldDate, fldTime, fldActive) VALUES (1, '2020-01-02', '08:00:00', 1);
INSERT INTO actExchangeRateDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 0.14), (1, 2, 1, 6.96);
INSERT INTO actExchangeRateSalesDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 0.14), (1, 2, 1, 6.96);

INSERT INTO actAccountStructure (pkyAccountStructure, fldFormat) VALUES (1, '1.1.1');
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (100, 'Activo', NULL, '', 1, 0, NULL), (110, 'Activo Corriente', NULL, '', NULL, 0, 100),
       (113, 'Cuentas por Cobrar', 1, '', NULL, 0, 110), (115, 'Inventarios', 1, '', NULL, 0, 110),
       (200, 'Pasivo', NULL, '', 2, 0, NULL), (210, 'Pasivo Corriente', NULL, '', NULL, 0, 200),
       (215, 'Ingresos Diferidos', 1, '', NULL, 0, 210), (511, 'Costo de Ventas', 1, '', NULL, 0, 510),
       (300, 'Patrimonio', NULL, '', 3, 0, NULL), (310, 'Resultados', NULL, '', NULL, 0, 300),
       (311, 'Resultados Acumulados', 1, '', NULL, 1, 310), (312, 'Resultados de la Gestion', 1, '', NULL, 1, 310),
       (500, 'Egresos', NULL, '', 5, 0, NULL), (510, 'Gastos Operativos', NULL, '', NULL, 0, 500),
       (512, 'Ajuste por Inflacion', 1, '', NULL, 0, 510), (513, 'Diferencia de Cambio', 1, '', NULL, 0, 510),
       (514, 'Redondeo', 1, '', NULL, 0, 510);
INSERT INTO actAccountingConfig (pkyAccountingConfig, codBaseCurrency, codResultsAccount,
    codAcumAccount, codInflationAccount, codExchangeRateAccount, fldReportDigits,
    fldAccountEntryDecimalDigits, fldSalesRoundDigits, codRoundUpAccount, codInflationCurrency)
VALUES (1, 1, 312, 311, 512, 513, 2, 2, 2, 514, 3);

INSERT INTO slsSalesConfig (pkySalesConfig, fldOrderNoteControl, fldPrintPrice, codDefaultOrderNoteType,
    txtDefaultDescription)
VALUES (1, 1, 1, 1, 'Pedido de mostrador');

-- An order books its cost (511 against the warehouse's 115) and its net
-- (the receivable concept's 113 against the deferred income 215).
INSERT INTO colAccountsReceivableConcept (pkyAccountsReceivableConcept, fldReceivableConceptName,
    codReceivableConceptAccount)
VALUES (1, 'Ventas al crédito', 113);
INSERT INTO colIncomeConcept (pkyIncomeConcept, fldIncomeConceptName) VALUES (1, 'Ventas');
INSERT INTO slsSalesPlace (pkySalesPlace, fldName, txtDescription, codAccountsReceivableConcept, codIncomeConcept,
    codItemCostAccount, codDeferredIncomeAccount)
VALUES (1, 'Casa Matriz', '', 1, 1, 511, 215), (2, 'Sucursal', '', NULL, NULL, NULL, NULL);
INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName,
    codAccount, fldItemControl, txtDescription)
VALUES (801, 2, 'Venta por nota de pedido', 511, 0, '');

INSERT INTO agnCity (pkyCity, fldCityName, codCostCenter) VALUES (1, 'La Paz', '');
INSERT INTO invWarehouse (pkyWarehouse, fldName, codCity, codAccount, fldAcceptNegative,
    fldDispatchWarehouse, fldControlOwner, txtDescription)
VALUES (1, 'Central', 1, 115, 0, 0, 0, ''), (2, 'Norte', 1, NULL, 0, 0, 0, '');

INSERT INTO invItem (pkyItem, fldName, codType, fldBarcode, fldTax, fldICE)
VALUES (101, 'Gaseosa Cola', 1, '7790001', 13, 0.5), (102, 'Galletas', 1, '7790002', 13, 0),
       (103, 'Instalación', 2, '', 13, 0);
INSERT INTO invItemMovementConsolidated (codWarehouse, codItem, fldQuantity, fldCost, fldDate)
VALUES (1, 101, 10, 100, '2020-01-02'), (1, 102, 5, 20, '2020-01-02');

INSERT INTO slsPriceList (pkyPriceList, fldName, codType, codCurrency, txtDescription)
VALUES (1, 'General', 1, 1, '');
INSERT INTO slsPriceListDetail (pkyPriceListDetail, codPriceList, codItem, fldPrice, fldDiscount)
VALUES (1, 1, 101, 12.5, 10), (2, 1, 102, 4, 0);

INSERT INTO agnCompany (pkyCompany, fldName, fldAlternativeKey, fldNIT, fldIsClient, fldIsSupplier,
    codPriceList, fldCreditDays, fldTotalSold, txtDescription)
VALUES (5, 'Distribuidora El Sol', 'SOL', '4455667', 1, 0, 1, 0, 0, ''),
       (6, 'Comercial La Luna', 'LUNA', '7788990', 1, 0, 1, 0, 0, '');
INSERT INTO agnPerson (pkyPerson, fldAlternativeKey, fldFirstName, fldLastName, fldMiddleName, fldIsEmployee, fldCanSell)
VALUES (1, 'V1', 'Ana', 'Quispe', '', 1, 1), (2, 'V2', 'Luis', 'Mamani', '', 1, 1);

-- Book 1 holds the free numbers 1 to 3 and number 11, moved to book 2
-- (status 6 here, 3 there), and 13, moved out of every book. Book 2 offers
-- 7, 8 and 9 (free: only the lowest is due) and 4 (any order); its 5 is
-- used. Book 3 has no free number.
INSERT INTO slsOrderNoteCounterfoil (pkyOrderNoteCounterfoil, fldSerial, fldIsUsed, codSeller,
    codDefaultWarehouse, codDefaultSalesPlace, fldDate, fldStartNumber, fldEndNumber, txtDescription)
VALUES (1, 'A', 0, 1, 1, 1, '2020-01-02', 1, 3, ''), (2, 'B', 1, 2, 2, 2, '2020-01-02', 4, 11, ''),
       (3, 'C', 1, 1, 1, 1, '2020-01-02', 12, 12, '');

-- Note 50, number 5 of book 2, was used by a sales note; the book's numbers
-- follow, the note's taken.
INSERT INTO slsOrderNote (pkyOrderNote, fldDate, fldNumber, codStatus, codSeller, codClient, codWarehouse,
    codSalesPlace, codCurrency, codExchangeRate, codType, fldGrossTotal, fldNetTotal, fldIsModified, txtDescription)
VALUES (50, strftime('%Y-%m-%d', 'now'), 5, 2, 2, 5, 2, 2, 1, 1, 1, 8, 8, 1, '');
INSERT INTO slsOrderNoteDetail (pkyOrderNoteDetail, codOrderNote, codItem, fldQuantity, fldPrice, fldDiscount,
    fldTotalNetPrice)
VALUES (1, 50, 102, 2, 4, 0, 8);

INSERT INTO slsOrderNoteCounterfoilDetail (pkyOrderNoteCounterfoilDetail, codOrderNoteCounterfoil,
    fldNumber, codStatus, fldUseDate)
VALUES (1, 1, 1, 5, NULL), (2, 1, 2, 5, NULL), (3, 1, 3, 5, NULL), (4, 1, 11, 6, NULL), (5, 1, 13, 6, NULL),
       (6, 2, 4, 3, NULL), (7, 2, 5, 1, '2020-01-02'), (8, 2, 7, 5, NULL), (9, 2, 8, 5, NULL),
       (10, 2, 9, 5, NULL), (11, 2, 11, 3, NULL), (12, 3, 12, 1, '2020-01-02');

-- The taxes a sales note that copies an order note's lines computes.
INSERT INTO txsTaxesConfig (pkyTaxesConfig, fldVATPercent, fldTransactionTaxPercent, fldICE)
VALUES (1, 13, 3, 2);
