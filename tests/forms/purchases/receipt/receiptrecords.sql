-- Records of the receipt-of-goods tests, over the purchasing records.
-- Rice (104) is counted in units, one to a box. Packed, a box of cola
-- weighs 2, of biscuits 0.5 and of rice 1.8.
INSERT INTO invItem (pkyItem, fldName, codType, codMaximumStorageUnit, codMinimumStorageUnit,
    fldStorageUnitCoefficient, fldFactoryKey, fldItemWeight, fldPackagedItemWeight, fldItemVolume, fldTax, fldICE)
VALUES (104, 'Arroz', 1, 1, 2, 1, 'F-104', 1.8, 1.8, 1, 13, 0);
UPDATE invItem SET fldPackagedItemWeight = 2 WHERE pkyItem = 101;
UPDATE invItem SET fldPackagedItemWeight = 0.5 WHERE pkyItem = 102;

-- Open orders of Importadora Andina, in bolivianos, none of which
-- generated its payable. 70: three lines (2 boxes of biscuits at 24 less
-- 10 %, 10 boxes of cola at 12, 5 of rice at 17.36), worth 250 with two
-- expense sheets; 71 and 72 the biscuits alone with 5 % off the whole
-- order, the discounts functional on 71 and promotional on 72; 73 ten
-- boxes of rice at 100; 74 five at 20, with a sheet dated after today;
-- 75 was used by a receipt, 76 annulled.
INSERT INTO pchPurchaseOrder (pkyPurchaseOrder, fldDate, fldNumber, codStatus, codSupplier, codWarehouse,
    codCurrency, codExchangeRate, fldGenAccountPayable, fldGrossTotal, fldGlobalDiscountPercent, fldNetTotal,
    codDocumentType, fldIsDiscountFunctional, txtDescription, sysEnabled)
VALUES (70, '2020-06-02', 'OC-70', 1, 7, 1, 1, 2, 0, 250, 0, 250, NULL, 1, '', 1),
       (71, '2020-06-02', 'OC-71', 1, 7, 1, 1, 2, 0, 48, 5, 40.8, NULL, 1, '', 1),
       (72, '2020-06-02', 'OC-72', 1, 7, 1, 1, 2, 0, 48, 5, 40.8, NULL, 0, '', 1),
       (73, '2020-06-02', 'OC-73', 1, 7, 2, 1, 2, 0, 1000, 0, 1000, NULL, 1, '', 1),
       (74, '2020-06-02', 'OC-74', 1, 7, 1, 1, 2, 0, 100, 0, 100, NULL, 1, '', 1),
       (75, '2020-06-02', 'OC-75', 2, 7, 1, 1, 2, 0, 100, 0, 100, NULL, 1, '', 1),
       (76, '2020-06-02', 'OC-76', 1, 7, 1, 1, 2, 0, 100, 0, 100, NULL, 1, '', 0),
       (77, '2020-06-02', 'OC-77', 1, 7, 1, 1, 2, 0, 100, 0, 100, NULL, 1, '', 1);
INSERT INTO pchPurchaseOrderDetail (pkyPurchaseOrderDetail, codPurchaseOrder, codItem, fldQuantity, fldPrice,
    fldDiscount, fldTotal)
VALUES (701, 70, 102, 2, 24, 10, 43.2), (702, 70, 101, 10, 12, 0, 120), (703, 70, 104, 5, 17.36, 0, 86.8),
       (711, 71, 102, 2, 24, 10, 43.2), (721, 72, 102, 2, 24, 10, 43.2), (731, 73, 104, 10, 100, 0, 1000),
       (741, 74, 104, 5, 20, 0, 100), (751, 75, 104, 5, 20, 0, 100), (761, 76, 104, 5, 20, 0, 100),
       (771, 77, 104, 5, 20, 0, 100);

-- The purchase concepts spread by value (1) and by weight (2). Order 70's
-- sheets cost 3 by value and 10 + 5 by weight, and posted 18 to the
-- goods in transit; a third sheet of it is annulled. Order 74's sheet is
-- dated tomorrow.
INSERT INTO pchPurchaseConcept (pkyPurchaseConcept, fldPurchaseConceptName, fldApportionmentMethod)
VALUES (1, 'Flete', 1), (2, 'Estibaje', 2);
INSERT INTO pchPayrollExpenses (pkyPayrollExpenses, fldDate, fldNumber, codSupplier, codPurchaseOrder, codCurrency,
    codAccountEntry, fldTotal, sysEnabled, sysAuthorized)
VALUES (80, '2020-06-03', 'PG-80', 7, 70, 1, 880, 13, 1, 1), (81, '2020-06-04', 'PG-81', 7, 70, 1, 881, 5, 1, 1),
       (82, '2020-06-04', 'PG-82', 7, 70, 1, NULL, 99, 0, 1),
       (84, date('now', '+1 day'), 'PG-84', 7, 74, 1, NULL, 7, 1, 1);
INSERT INTO pchPayrollExpensesDetail (pkyPayrollExpensesDetail, codPayrollExpenses, fldRealTotal,
    codPurchaseConcept, codDocumentType, fldNetAmount)
VALUES (801, 80, 10, 2, 3, 10), (802, 80, 3, 1, 3, 3), (811, 81, 5, 2, 3, 5),
       (821, 82, 99, 1, 3, 99), (841, 84, 7, 1, 3, 7);
INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate, codType,
    codExchangeRate, fldParentComponent, cosComponentKey, txtDescription, sysEnabled, sysAuthorized)
VALUES (880, '2020060000880', 'PG-80', '2020-06-03', 9, 2, 'FormPayrollExpenses', '80', '', 1, 1),
       (881, '2020060000881', 'PG-81', '2020-06-04', 9, 2, 'FormPayrollExpenses', '81', '', 1, 1);
INSERT INTO actAccountEntryDetail (pkyAccountEntryDetail, codAccountEntry, codAccount, fldDebit, fldCredit)
VALUES (8801, 880, 1106, 13, 0), (8802, 880, 2101, 0, 13), (8811, 881, 1106, 5, 0), (8812, 881, 2101, 0, 5);

-- The retention withheld on receipts with retentions: 1.5 %.
INSERT INTO txsRetentionType (pkyRetentionType, fldName, fldPercent, codAccount, txtDescription)
VALUES (1, 'Retencion IT', 1.5, 2101, '');

-- The petty cash is booked on its own account.
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (1101, 'Caja Chica', 1, '', NULL, 0, 1100);
INSERT INTO ptcPettyCashConfig (pkyPettyCashConfig, codPettyCashAccount) VALUES (1, 1101);

-- The user's petty-cash box holds 99.99 bolivianos; box 2 is another user's.
INSERT INTO ptcPettyCash (pkyPettyCash, fldName, codUser, codCity, txtDescription)
VALUES (1, 'Caja Compras', 1, 1, ''), (2, 'Caja Ajena', 2, 1, '');
INSERT INTO ptcPettyCashDetail (pkyPettyCashDetail, codPettyCash, codCurrency, fldBalance)
VALUES (1, 1, 1, 99.99), (2, 2, 1, 5000);

-- Early payments: 40 open for Rosa Mamani, 41 paid, 42 naming nobody.
INSERT INTO colEarlyPayment (pkyEarlyPayment, fldDate, fldDocumentNumber, codConcept, codEmployee, codCurrency,
    fldTotal, fldBalance, fldIsPayed)
VALUES (40, '2020-06-01', 'ANT-40', 1, 21, 1, 30, 30, 0), (41, '2020-06-01', 'ANT-41', 1, 21, 1, 30, 0, 1),
       (42, '2020-06-01', 'ANT-42', 1, NULL, 1, 30, 30, 0);

-- The month of tomorrow is open too, for the receipts dated after today.
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
SELECT 4, 1, CAST(strftime('%Y', date('now', '+1 day')) AS INTEGER), CAST(strftime('%m', date('now', '+1 day')) AS INTEGER),
       0, 1
WHERE strftime('%m', date('now', '+1 day')) <> strftime('%m', 'now');

-- Receipt 95 of order 78 (used by it), saved today: it generated payable
-- 951, the cash movement 952 out of box 1, the stock entry 950 of 5 boxes
-- of rice and two invoices of the purchases ledger. Payable 953 and
-- invoice 962 belong to other documents of the same supplier.
INSERT INTO pchPurchaseOrder (pkyPurchaseOrder, fldDate, fldNumber, codStatus, codSupplier, codWarehouse,
    codCurrency, codExchangeRate, fldGenAccountPayable, fldGrossTotal, fldGlobalDiscountPercent, fldNetTotal,
    codDocumentType, fldIsDiscountFunctional, txtDescription, sysEnabled)
VALUES (78, '2020-06-02', 'OC-78', 1, 7, 1, 1, 2, 0, 100, 0, 100, NULL, 1, '', 1);
INSERT INTO pchPurchaseOrderDetail (pkyPurchaseOrderDetail, codPurchaseOrder, codItem, fldQuantity, fldPrice,
    fldDiscount, fldTotal)
VALUES (781, 78, 104, 5, 20, 0, 100);
INSERT INTO pchReceiptOfGoods (pkyReceiptOfGoods, fldNumber, fldDate, codPurchaseOrder, codExchangeRate, codSupplier,
    codDocumentType, codCurrency, codEarlyPayment, codWarehouse, fldRetentions, fldGrossTotal, fldNetTotal,
    txtDescription, codAccountEntry, codItemMovement, codAccountPayable, codPettyCashMovement, sysContext)
VALUES (95, 'R-95', date('now'), 78, 2, 7, 1, 1, NULL, 1, 0, 100, 100, '', NULL, 950, 951, 952, 1);
-- Its receipt marks the order used, as the receipt's save does.
UPDATE pchPurchaseOrder SET codStatus = 2 WHERE pkyPurchaseOrder = 78;
INSERT INTO pchReceiptOfGoodsDetail (pkyReceiptOfGoodsDetail, codReceiptOfGoods, codItem, fldQuantity, fldUnitCost,
    fldExtraCost, fldAmount, fldTax, fldTotalCost, codPurchaseStorageUnit, codStorageUnit, fldCoefficient)
VALUES (9501, 95, 104, 5, 20, 0, 100, 0, 100, 1, 2, 1);

INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName, codAccount,
    fldItemControl, txtDescription)
VALUES (901, 1, 'Recepción de mercadería', 1104, 0, ''), (701, 1, 'Recepción de compras', 1104, 0, '');
INSERT INTO invItemMovement (pkyItemMovement, fldDate, fldDocumentNumber, codExchangeRate, codTypeConcept, codType,
    codCurrency, codSourceWarehouse, codTargetWarehouse, codSupplier, codItem, codAccountEntry, cosComponentKey,
    txtDescription)
VALUES (950, date('now'), 'R-95', 2, 901, 1, 1, NULL, 1, 7, NULL, NULL, '95', 'Recepción R-95');
INSERT INTO invItemMovementDetail (pkyItemMovementDetail, codItemMovement, codItem, fldQuantity, fldUnitCost,
    fldExpenseShare, fldTotalCost)
VALUES (9501, 950, 104, 5, 20, 0, 100);
INSERT INTO invItemMovementConsolidated (codWarehouse, codItem, fldQuantity, fldCost) VALUES (1, 104, 5, 100);

INSERT INTO payAccountsPayable (pkyAccountsPayable, fldDocumentNumber, fldDate, fldPaymentDate, codConcept,
    codSupplier, codCurrency, codExchangeRate, fldTotal, fldBalance, fldParentComponent, cosComponentKey,
    fldIsPayed, txtDescription)
VALUES (951, 'R-95', date('now'), date('now'), 1, 7, 1, 2, 100, 0, 'FormReceiptOfGoods', '95', 1, ''),
       (953, 'F-953', date('now'), date('now'), 1, 7, 1, 2, 40, 40, NULL, NULL, 0, '');

INSERT OR IGNORE INTO ptcPettyCashMovementType (pkyPettyCashMovementType, fldPettyCashMovementTypeName)
VALUES (1, 'Ingreso'), (2, 'Egreso'), (3, 'Traspaso');
-- The box's concept of the payments of a receipt paid in cash.
INSERT OR IGNORE INTO ptcPettyCashMovementTypeConcept (pkyPettyCashMovementTypeConcept, codPettyCashMovementType,
    fldName, codAccount, txtDescription)
VALUES (3, 2, 'Pago de cuentas por pagar', NULL, '');
INSERT INTO ptcPettyCashMovement (pkyPettyCashMovement, fldDate, codPettyCash, codDestinyPettyCash, codCurrency,
    codType, codTypeConcept, fldTotal, codExchangeRate, codAccountEntry, fldParentComponent, cosComponentKey,
    txtDescription)
VALUES (952, date('now'), 1, NULL, 1, 2, NULL, 100, 2, NULL, 'FormReceiptOfGoods', '95', 'Pago de R-95');

INSERT INTO txsPurchasesLedger (pkyPurchasesLedger, fldNumber, fldAuthorization, fldDate, codSupplier, fldName, fldNIT,
    fldGrossTotal, fldNetTotal, fldTaxCredit, codType, fldEmissionDate, codCurrency, fldParentComponent,
    cosComponentKey, txtDescription)
VALUES (960, '960', 'A-1', date('now'), 7, 'Importadora Andina', '7788990', 60, 60, 7.8, 1, date('now'), 1,
        'FormReceiptOfGoods', '95', ''),
       (961, '961', 'A-1', date('now'), 7, 'Importadora Andina', '7788990', 40, 40, 5.2, 1, date('now'), 1,
        'FormReceiptOfGoods', '95', ''),
       (962, '962', 'A-1', date('now'), 7, 'Importadora Andina', '7788990', 40, 40, 5.2, 1, date('now'), 1,
        'FormReceiptOfGoods', '996', '');

-- Order 79: 3 boxes of rice and 7 of cola at 10, worth 30 and 70; its
-- sheet costs 50 spread by value and 10 spread by value into the tax.
INSERT INTO pchPurchaseConcept (pkyPurchaseConcept, fldPurchaseConceptName, fldApportionmentMethod)
VALUES (6, 'Flete con crédito fiscal', 6);
INSERT INTO pchPurchaseOrder (pkyPurchaseOrder, fldDate, fldNumber, codStatus, codSupplier, codWarehouse,
    codCurrency, codExchangeRate, fldGenAccountPayable, fldGrossTotal, fldGlobalDiscountPercent, fldNetTotal,
    codDocumentType, fldIsDiscountFunctional, txtDescription, sysEnabled)
VALUES (79, '2020-06-02', 'OC-79', 1, 7, 1, 1, 2, 0, 100, 0, 100, NULL, 1, '', 1);
INSERT INTO pchPurchaseOrderDetail (pkyPurchaseOrderDetail, codPurchaseOrder, codItem, fldQuantity, fldPrice,
    fldDiscount, fldTotal)
VALUES (791, 79, 104, 3, 10, 0, 30), (792, 79, 101, 7, 10, 0, 70);
INSERT INTO pchPayrollExpenses (pkyPayrollExpenses, fldDate, fldNumber, codSupplier, codPurchaseOrder, codCurrency,
    codAccountEntry, fldTotal, sysEnabled, sysAuthorized)
VALUES (85, '2020-06-03', 'PG-85', 7, 79, 1, NULL, 60, 1, 1);
INSERT INTO pchPayrollExpensesDetail (pkyPayrollExpensesDetail, codPayrollExpenses, fldRealTotal,
    codPurchaseConcept, codDocumentType, fldNetAmount)
VALUES (851, 85, 50, 1, 3, 50), (852, 85, 10, 6, 3, 10);

-- The figures of the receipts' documents. 90: ten boxes of rice at 113,
-- worth 1130; 91: five boxes of rice given for nothing; 92: five boxes of
-- rice at 100 dollars, on the sheet of the last day of 2019 (an open
-- month), where a dollar is 6.9 bolivianos. The user's box also holds
-- 1000 dollars. The tax
-- configuration taxes nothing and names no account until a test says so.
INSERT INTO actExchangeRate (pkyExchangeRate, fldDate, fldTime, fldActive) VALUES (3, '2019-12-31', '08:00:00', 1);
INSERT INTO actExchangeRateDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (3, 1, 2, 6.9), (3, 2, 1, 0.1449);
INSERT INTO pchPurchaseOrder (pkyPurchaseOrder, fldDate, fldNumber, codStatus, codSupplier, codWarehouse,
    codCurrency, codExchangeRate, fldGenAccountPayable, fldGrossTotal, fldGlobalDiscountPercent, fldNetTotal,
    codDocumentType, fldIsDiscountFunctional, txtDescription, sysEnabled)
VALUES (90, '2020-06-02', 'OC-90', 1, 7, 1, 1, 2, 0, 1130, 0, 1130, NULL, 1, '', 1),
       (91, '2020-06-02', 'OC-91', 1, 7, 1, 1, 2, 0, 0, 0, 0, NULL, 1, '', 1),
       (92, '2020-06-02', 'OC-92', 1, 7, 1, 2, 3, 0, 500, 0, 500, NULL, 1, '', 1);
INSERT INTO pchPurchaseOrderDetail (pkyPurchaseOrderDetail, codPurchaseOrder, codItem, fldQuantity, fldPrice,
    fldDiscount, fldTotal)
VALUES (901, 90, 104, 10, 113, 0, 1130), (911, 91, 104, 5, 0, 0, 0), (921, 92, 104, 5, 100, 0, 500);
INSERT INTO ptcPettyCashDetail (pkyPettyCashDetail, codPettyCash, codCurrency, fldBalance) VALUES (3, 1, 2, 1000);
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (1107, 'IVA Crédito Fiscal', 1, '', NULL, 0, 1100), (2102, 'IVA Débito Fiscal', 1, '', NULL, 0, 2100);
INSERT INTO txsTaxesConfig (pkyTaxesConfig, codTransactionTaxAccount, codVATAccount, codPendingVATAccount,
    fldTransactionTaxPercent, fldVATPercent, fldShowHeader, fldImportPercent, fldShowDescription, codDebitAccount,
    fldICE)
VALUES (1, NULL, NULL, NULL, 0, 0, 1, 0, 0, NULL, 0);
INSERT INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (9, 'Gestion 2019', '2019-01-01', '2019-12-31');
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (9, 9, 2019, 12, 0, 1);
