-- Records of the transfer-expense and egress-ticket tests: the accounts of
-- the warehouses and of purchases in transit, the accounting configuration
-- (two decimals, currency 1 as the inventory's), the open March 2024,
-- stock whose unit costs are round, the purchase concepts of each
-- apportionment method and expense sheets of every state, with the entries
-- that put their costs in transit.

INSERT OR IGNORE INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse,
    fldForInflationAdjustment, parParent)
VALUES
    (11501, 'Almacén Central', 1, '', NULL, 0, NULL),
    (11502, 'Almacén Despachos', 1, '', NULL, 0, NULL),
    (21105, 'Compras en Tránsito', 1, '', NULL, 0, NULL),
    (21101, 'Cuentas por Pagar', 1, '', NULL, 0, NULL);
INSERT OR IGNORE INTO actAccountingConfig (pkyAccountingConfig, codBaseCurrency, codResultsAccount,
    codAcumAccount, codInflationAccount, codExchangeRateAccount, fldReportDigits, fldAccountEntryDecimalDigits,
    fldSalesRoundDigits)
VALUES (1, 1, 21101, 21101, 21101, 21101, 2, 2, 2);
INSERT OR IGNORE INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (24, 'Gestion 2024', '2024-01-01', '2024-12-31');
INSERT OR IGNORE INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (2403, 24, 2024, 3, 0, 1);
-- Documents dated before a later one of their warehouses are refused.
UPDATE invInventoryConfig SET fldControlDate = 1;
INSERT OR REPLACE INTO pchPurchasesConfig (pkyPurchasesConfig, codGoodsInTransitAccount) VALUES (1, 21105);

INSERT INTO invWarehouse (pkyWarehouse, fldName, codCity, codAccount, fldAcceptNegative, fldDispatchWarehouse,
    fldControlOwner, txtDescription)
VALUES (5, 'Sin Cuenta', 1, NULL, 0, 0, 0, '');

-- Central holds 3 colas worth 30 and 10 waters worth 50: unit costs 10 and
-- 5; Despachos no water, so that a transfer of water there can be annulled.
UPDATE invItemMovementConsolidated SET fldQuantity = 3, fldCost = 30 WHERE codWarehouse = 1 AND codItem = 101;
UPDATE invItemMovementConsolidated SET fldQuantity = 10, fldCost = 50 WHERE codWarehouse = 1 AND codItem = 102;
UPDATE invItemMovementConsolidated SET fldQuantity = 0, fldCost = 0 WHERE codWarehouse = 2 AND codItem = 102;

INSERT INTO pchPurchaseConcept (pkyPurchaseConcept, fldPurchaseConceptName, fldApportionmentMethod)
VALUES (1, 'Flete', 1), (2, 'Estibaje', 2), (3, 'Almacenaje', 3);

-- Sheets 11 and 12 are open; 13 is used, 14 annulled, 15 not authorized,
-- 16 already tied to a purchase order, 17 dated after the transfers.
INSERT INTO pchPayrollExpenses (pkyPayrollExpenses, fldDate, fldRetentions, fldNumber, codCurrency, codPurchaseOrder,
    codAccountEntry, fldTotal, txtDescription, fldUsed, sysEnabled, sysAuthorized)
VALUES
    (11, '2024-03-01', 0, 'PG-11', 1, NULL, 811, 100, 'Fletes', 0, 1, 1),
    (12, '2024-03-15', 0, 'PG-12', 1, NULL, 812, 89, 'Estibadores', 0, 1, 1),
    (13, '2024-03-01', 0, 'PG-13', 1, NULL, NULL, 10, 'Fletes', 1, 1, 1),
    (14, '2024-03-01', 0, 'PG-14', 1, NULL, NULL, 10, 'Fletes', 0, 0, 1),
    (15, '2024-03-01', 0, 'PG-15', 1, NULL, NULL, 10, 'Fletes', 0, 1, 0),
    (16, '2024-03-01', 0, 'PG-16', 1, 3, NULL, 10, 'Fletes', 0, 1, 1),
    (17, '2024-03-20', 0, 'PG-17', 1, NULL, NULL, 10, 'Fletes', 0, 1, 1);

INSERT INTO pchPayrollExpensesDetail (pkyPayrollExpensesDetail, codPayrollExpenses, fldRealTotal,
    codPurchaseConcept, codDocumentType, fldNetAmount)
VALUES
    (111, 11, 100, 1, 3, 100),
    (121, 12, 89, 2, 3, 89),
    (131, 13, 10, 1, 3, 10),
    (171, 17, 10, 3, 3, 10);

INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate, codType,
    codExchangeRate, fldParentComponent, cosComponentKey, txtDescription, sysEnabled, sysAuthorized)
VALUES
    (811, '2024030000811', 'PG-11', '2024-03-01', 9, NULL, 'FormPayrollExpenses', '11', '', 1, 1),
    (812, '2024030000812', 'PG-12', '2024-03-15', 9, NULL, 'FormPayrollExpenses', '12', '', 1, 1);
INSERT INTO actAccountEntryDetail (pkyAccountEntryDetail, codAccountEntry, codAccount, fldDebit, fldCredit)
VALUES
    (8111, 811, 21105, 100, 0), (8112, 811, 21101, 0, 100),
    (8121, 812, 21105, 60, 0), (8122, 812, 21105, 29, 0), (8123, 812, 21101, 0, 89);
