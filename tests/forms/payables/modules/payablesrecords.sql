-- Records of the payables' tests: the current fiscal month open, an
-- exchange-rate sheet (a dollar is 6.96 bolivianos), a chart of accounts of
-- four digits with the accounting configuration (bolivianos, two
-- decimals), a payables concept, expense concepts (7 the system's own
-- without an account, 20 a fixed asset, 101 services, 103 air tickets of
-- which 10 % is exempt, 104 spare parts that name their item), the
-- retention types 100 (12.5 %), 101 (13 %), 102 (100 %) and 103 (20 %), a
-- banking threshold of 1000, a supplier, and what the outside forms the
-- payables consult hold: the routes of payments and collections, a bank
-- of the supplier, the payments and fixed-assets configurations.

INSERT INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (1, 'Gestion actual', strftime('%Y', 'now') || '-01-01', strftime('%Y', 'now') || '-12-31');
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (1, 1, CAST(strftime('%Y', 'now') AS INTEGER), CAST(strftime('%m', 'now') AS INTEGER), 0, 1);

INSERT INTO actExchangeRate (pkyExchangeRate, fldDate, fldTime, fldActive) VALUES (1, '2020-01-02', '08:00:00', 1);
INSERT INTO actExchangeRateDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 6.96), (1, 2, 1, 0.14);
INSERT INTO actExchangeRateSalesDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 6.96), (1, 2, 1, 0.14);

INSERT INTO actAccountStructure (pkyAccountStructure, fldFormat) VALUES (1, '1.1.2');
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (1000, 'Activo', NULL, '', 1, 0, NULL), (1100, 'Activo Corriente', NULL, '', NULL, 0, 1000),
       (1101, 'Caja', 1, '', NULL, 0, 1100), (1104, 'Inventarios', 1, '', NULL, 0, 1100),
       (2000, 'Pasivo', NULL, '', 2, 0, NULL), (2100, 'Pasivo Corriente', NULL, '', NULL, 0, 2000),
       (2101, 'Cuentas por Pagar', 1, '', NULL, 0, 2100), (3000, 'Patrimonio', NULL, '', 3, 0, NULL),
       (3100, 'Resultados', NULL, '', NULL, 0, 3000), (3101, 'Resultados Acumulados', 1, '', NULL, 1, 3100),
       (3102, 'Resultados de la Gestion', 1, '', NULL, 1, 3100), (5000, 'Egresos', NULL, '', 5, 0, NULL),
       (5100, 'Gastos Operativos', NULL, '', NULL, 0, 5000), (5104, 'Servicios', 1, '', NULL, 0, 5100),
       (5201, 'Ajuste por Inflacion', 1, '', NULL, 0, 5100), (5202, 'Diferencia de Cambio', 1, '', NULL, 0, 5100),
       (5203, 'Redondeo', 1, '', NULL, 0, 5100);
INSERT INTO actAccountingConfig (pkyAccountingConfig, codBaseCurrency, codResultsAccount,
    codAcumAccount, codInflationAccount, codExchangeRateAccount, fldReportDigits,
    fldAccountEntryDecimalDigits, fldSalesRoundDigits, codRoundUpAccount, codInflationCurrency)
VALUES (1, 1, 3102, 3101, 5201, 5202, 2, 2, 2, 5203, 3);

INSERT INTO payAccountsPayableConcept (pkyAccountsPayableConcept, fldPayableConceptName, codPayableConceptAccount)
VALUES (21, 'Proveedores de servicios', 2101);
INSERT INTO payExpensesConcept (pkyExpensesConcept, fldName, codAccount, fldItemControl, fldExempt, txtDescription)
VALUES (7, 'Aporte Solidario', NULL, 0, 0, ''), (20, 'Activos fijos', 1104, 0, 0, ''),
       (101, 'Servicios profesionales', 5104, 0, 0, 'Honorarios'),
       (103, 'Pasajes aéreos', 5104, 0, 10, ''), (104, 'Repuestos', 1104, 1, 0, '');

INSERT INTO txsRetentionType (pkyRetentionType, fldName, fldPercent, codAccount, txtDescription)
VALUES (100, 'IUE Servicios', 12.5, NULL, ''), (101, 'RC-IVA', 13, 1101, ''), (102, 'Total', 100, 1101, ''),
       (103, 'Veinte', 20, 1101, '');

INSERT INTO tryTreasuryConfig (pkyTreasuryConfig, fldBankingThreshold, fldBankTaxPercent, codBankTaxConcept,
    codBankTaxApplication)
VALUES (1, 1000, 0.3, 21, 101);

INSERT INTO agnCompany (pkyCompany, fldName, fldAlternativeKey, fldNIT, fldIsClient, fldIsSupplier,
    fldCreditDays, fldTotalSold, txtDescription)
VALUES (4, 'Importadora Andina', 'AND', '7788990', 0, 1, 30, 0, '');

INSERT INTO payPaymentRoute (pkyPaymentRoute, fldPaymentRouteName, codPaymentRouteAccount)
VALUES (1, 'Caja', 1101), (2, 'Cheque', NULL), (3, 'Banco', 1104), (101, 'Compensación', 2101);
INSERT INTO colCollectionRoute (pkyCollectionRoute, fldCollectionRouteName, codCollectionRouteAccount)
VALUES (1, 'Caja', 1101), (2, 'Cheque', NULL), (3, 'Banco', 1104), (4, 'Tarjeta', NULL), (101, 'Compensación', 2101);
INSERT INTO agnBank (pkyBank, fldBankName, codCompany) VALUES (1, 'Banco Andino', 4);
-- The bank movements the payments generate: a payment taken out of an
-- account (concept 4) and an advance paid to a supplier (concept 3), both
-- withdrawals, each booked by its document's own entry.
INSERT INTO tryBankMovementType (pkyBankMovementType, fldBankMovementTypeName) VALUES (1, 'Depósito'), (2, 'Retiro');
INSERT INTO tryBankMovementTypeConcept (pkyBankMovementTypeConcept, codBankMovementType, fldName, codAccount,
    txtDescription)
VALUES (3, 2, 'Anticipo a proveedor', NULL, ''), (4, 2, 'Pago a proveedores', NULL, '');
INSERT INTO payPaymentsConfig (pkyPaymentsConfig, fldCopyDescription) VALUES (1, 1);
INSERT INTO fxaFixedAssetsConfig (pkyFixedAssetsConfig, codOutstandingAccount) VALUES (1, 1104);

-- Payable 50 waits for the later document of its line; payable 51 names
-- no document.
INSERT INTO payAccountsPayable (pkyAccountsPayable, fldDocumentNumber, fldDate, fldPaymentDate, codConcept, codSupplier,
    codEmployee, codCurrency, codExchangeRate, fldTotal, fldBalance, fldParentComponent, cosComponentKey, fldIsPayed,
    codPendingTaxAccountEntry, codAccountEntry, codProductionProjection, fldBanking, fldContract, fldProductionPeriod,
    txtDescription)
VALUES (50, 'CXP-50', '2020-01-10', '2020-01-10', 21, 4, NULL, 1, 1, 300, 300, NULL, NULL, 0, NULL, NULL, NULL, 0, '',
        '2000-01-01', 'Honorarios con factura posterior'),
       (51, 'CXP-51', '2020-01-10', '2020-01-10', 21, 4, NULL, 1, 1, 200, 200, NULL, NULL, 0, NULL, NULL, NULL, 0, '',
        '2000-01-01', 'Honorarios sin documento');
INSERT INTO payAccountsPayableDetail (pkyAccountsPayableDetail, codAccountsPayable, codExpensesConcept,
    codDocumentType, fldAmount, fldInvoice, codItem, codImportDocument, fldAmountRedeemed)
VALUES (50, 50, 101, 2, 300, NULL, NULL, NULL, 0), (51, 51, 101, 6, 200, NULL, NULL, NULL, 0);

-- The cost centres an entry line's shares spread over: two branches and
-- two departments. No account needs them until a test asks.
INSERT INTO actCostCenterType (pkyCostCenterType, fldCostCenterTypeName) VALUES (1, 'Sucursal'), (2, 'Departamento');
INSERT INTO actCostCenter (pkyCostCenter, parParent, codType, fldName, txtDescription)
VALUES (10, NULL, 1, 'Oficina Central', ''), (11, NULL, 1, 'Sucursal Sur', ''), (20, 10, 2, 'Contabilidad', ''),
       (21, 10, 2, 'Logística', '');
