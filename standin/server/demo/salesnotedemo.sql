-- Demo records of the sales notes: two cash sales of the head office to
-- the demo's clients, with their lines.
INSERT INTO slsSalesNote (pkySalesNote, fldNumber, fldDate, codClient, codSeller, codWarehouse,
    codDeliveryAddress, codFixedContactPhone, codMovilContactPhone, codSalesPlace, codCurrency,
    codExchangeRate, codOrderNote, codType, fldGrossTotal, fldTotalDiscountPercent,
    fldGlobalDiscountPercent, fldTotalGlobalDiscount, codAccountReceivable, fldNetTotal,
    codAccountEntry, codItemMovement, codPettyCashMovement, codCheck, codBankMovement, codInvoice,
    codVehicleContract, txtDescription)
VALUES
    (1, 1, '2026-12-03', 3, 1, 1, NULL, NULL, NULL, 1, 1, 1, NULL, 1, 125, 0, 0, 0, NULL, 125,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Venta de mercadería'),
    (2, 2, '2026-12-04', 2, 1, 1, NULL, NULL, NULL, 1, 1, 1, NULL, 1, 89, 1.1011, 0, 0, NULL, 88.02,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Venta a cliente ocasional');
INSERT INTO slsSalesNoteDetail (pkySalesNoteDetail, codSalesNote, codItem, fldIsBonus, fldQuantity,
    fldPrice, fldDiscount, fldTotalNetPrice, fldCommission, fldExempt, fldTax, fldICE)
VALUES
    (1, 1, 101, 0, 10, 12.5, 0, 125, 0, 0, 13, 0),
    (2, 2, 102, 0, 10, 4, 0, 40, 0, 0, 13, 0),
    (3, 2, 103, 0, 5, 9.8, 2, 48.02, 0, 0, 13, 0),
    (4, 2, 102, 1, 1, 0, 0, 0, 0, 0, 13, 0);

-- Documents of 7000 or more (in the base currency) are offered for banking;
-- bank transactions pay 0.3 % of tax, owed under the payables concept 22 and
-- spent under the expense concept 12.
INSERT INTO tryTreasuryConfig (pkyTreasuryConfig, fldBankingThreshold, fldBankTaxPercent, codBankTaxConcept,
    codBankTaxApplication)
VALUES (1, 7000, 0.3, 22, 12);

-- The head office books a note's taxes: the value-added tax it owes, the
-- transactions tax, owed and spent, and the excise tax (ICE) of the goods
-- that bear it (the demo's soft drink), owed and spent.
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (5105, 'Impuesto a las Transacciones', 1, '', NULL, 0, 5100),
    (2105, 'ICE por Pagar', 1, '', NULL, 0, 2100),
    (5106, 'Impuesto a los Consumos Especificos', 1, '', NULL, 0, 5100);
-- Every sales place books on the demo's own accounts: the debit tax that the
-- prices hold moves out of the sales (the deduction of the debit), and the
-- discounts, promotions and fees have accounts of their own (the pending
-- VAT account is the tax configuration's). No configured account is 0.
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (4103, 'Descuentos en Ventas', 1, '', NULL, 0, 4100),
    (4104, 'Descuentos por Promociones', 1, '', NULL, 0, 4100),
    (4105, 'Deduccion del Debito Fiscal', 1, '', NULL, 0, 4100),
    (5107, 'Comisiones sobre Ventas', 1, '', NULL, 0, 5100),
    (2106, 'IVA Pendiente', 1, '', NULL, 0, 2100);
UPDATE slsSalesPlace SET codTaxDebitAccount = 2103, codTaxPaymentAccount = 2104, codTaxExpenseAccount = 5105,
    codICEPaymentAccount = 2105, codICEExpenseAccount = 5106, codTaxDebitDeductionAccount = 4105,
    codSalesDiscountAccount = 4103, codPromotionalDiscountAccount = 4104, codSalesFeeAccount = 5107;

-- The demo's seller: a user of type "Usuario" who sells at the head office
-- from its warehouse, into a box he keeps himself ("Caja Ventas", empty
-- when the demo starts), with every right on the sales forms and none on
-- the others. The run script gives him his password.
-- Key 1 stays the administrator's, who is made after the demo: the demo's
-- other boxes and documents name him by it.
INSERT INTO accUser (pkyUser, fldLogin, codType, codWarehouse, codSalesPlace, codPriceList, codSeller, codPettyCash)
VALUES (20, 'vendedor', 3, 1, 1, 0, 1, 3);
INSERT INTO ptcPettyCash (pkyPettyCash, fldName, codUser, codCity, txtDescription)
VALUES (3, 'Caja Ventas', 20, 1, 'Caja del vendedor de la casa matriz');
INSERT INTO ptcPettyCashDetail (pkyPettyCashDetail, codPettyCash, codCurrency, fldBalance) VALUES (3, 3, 1, 0);
INSERT INTO accAccessComponent (codUser, codComponent, fldRead, fldWrite, fldDisable, fldReadOnlyFields)
SELECT U.pkyUser, C.pkyComponent, 1, 1, 1, ''
FROM accUser AS U, accComponent AS C
WHERE U.fldLogin = 'vendedor' AND C.fldModuleName = 'ModuleSales' AND C.fldType <> 6;
