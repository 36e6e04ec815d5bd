-- Records of the purchasing tests: open fiscal months (the current one and
-- March 2024) and a closed one, two exchange-rate sheets of January and
-- June 2020 (a dollar is 6.96 bolivianos), a chart of accounts of four digits (1.1.2) with the
-- accounting configuration (bolivianos, two decimals), the concepts and
-- the purchases configuration that names them, the treasury's banking
-- threshold of 50000, two warehouses, items of two storage units, a
-- supplier with its addresses and phones and a client who sells nothing.

INSERT INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (1, 'Gestion actual', strftime('%Y', 'now') || '-01-01', strftime('%Y', 'now') || '-12-31'),
       (2, 'Gestion 2024', '2024-01-01', '2024-12-31'), (3, 'Gestion 2020', '2020-01-01', '2020-12-31');
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (1, 1, CAST(strftime('%Y', 'now') AS INTEGER), CAST(strftime('%m', 'now') AS INTEGER), 0, 1),
       (2, 2, 2024, 3, 0, 1), (3, 3, 2020, 3, 0, 0);

INSERT INTO actExchangeRate (pkyExchangeRate, fldDate, fldTime, fldActive)
VALUES (1, '2020-01-02', '08:00:00', 1), (2, '2020-06-01', '08:00:00', 1);
INSERT INTO actExchangeRateDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 6.96), (1, 2, 1, 0.14), (2, 1, 2, 6.96), (2, 2, 1, 0.14);
INSERT INTO actExchangeRateSalesDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 6.96), (1, 2, 1, 0.14), (2, 1, 2, 6.96), (2, 2, 1, 0.14);

INSERT INTO actAccountStructure (pkyAccountStructure, fldFormat) VALUES (1, '1.1.2');
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (1000, 'Activo', NULL, '', 1, 0, NULL), (1100, 'Activo Corriente', NULL, '', NULL, 0, 1000),
       (1104, 'Inventarios', 1, '', NULL, 0, 1100), (1106, 'Mercaderias en Transito', 1, '', NULL, 0, 1100),
       (2000, 'Pasivo', NULL, '', 2, 0, NULL), (2100, 'Pasivo Corriente', NULL, '', NULL, 0, 2000),
       (2101, 'Cuentas por Pagar', 1, '', NULL, 0, 2100), (3000, 'Patrimonio', NULL, '', 3, 0, NULL),
       (3100, 'Resultados', NULL, '', NULL, 0, 3000), (3101, 'Resultados Acumulados', 1, '', NULL, 1, 3100),
       (3102, 'Resultados de la Gestion', 1, '', NULL, 1, 3100), (4000, 'Ingresos', NULL, '', 4, 0, NULL),
       (4100, 'Otros Ingresos', NULL, '', NULL, 0, 4000), (4102, 'Descuentos en Compras', 1, '', NULL, 0, 4100),
       (5000, 'Egresos', NULL, '', 5, 0, NULL), (5100, 'Gastos Operativos', NULL, '', NULL, 0, 5000),
       (5104, 'Gastos de Compras', 1, '', NULL, 0, 5100), (5105, 'Gastos de Importacion', 1, '', NULL, 0, 5100),
       (5201, 'Ajuste por Inflacion', 1, '', NULL, 0, 5100), (5202, 'Diferencia de Cambio', 1, '', NULL, 0, 5100),
       (5203, 'Redondeo', 1, '', NULL, 0, 5100);
INSERT INTO actAccountingConfig (pkyAccountingConfig, codBaseCurrency, codResultsAccount,
    codAcumAccount, codInflationAccount, codExchangeRateAccount, fldReportDigits,
    fldAccountEntryDecimalDigits, fldSalesRoundDigits, codRoundUpAccount, codInflationCurrency)
VALUES (1, 1, 3102, 3101, 5201, 5202, 2, 2, 2, 5203, 3);

INSERT INTO payAccountsPayableConcept (pkyAccountsPayableConcept, fldPayableConceptName, codPayableConceptAccount)
VALUES (1, 'Compras locales', 2101), (2, 'Importaciones', 2101), (3, 'Sin cuenta', NULL);
INSERT INTO payExpensesConcept (pkyExpensesConcept, fldName, codAccount)
VALUES (1, 'Gastos de compras', 5104), (2, 'Gastos de importación', 5105);
INSERT INTO pchPurchasesConfig (pkyPurchasesConfig, codPurchaseConcept, codPurchaseExpensesConcept, codImportConcept,
    codImportExpensesConcept, codGoodsInTransitAccount, codDiscountAccount)
VALUES (1, 1, 1, 2, 2, 1106, 4102);

INSERT INTO tryTreasuryConfig (pkyTreasuryConfig, fldBankingThreshold) VALUES (1, 50000);

INSERT INTO agnCity (pkyCity, fldCityName, codCostCenter) VALUES (1, 'Cochabamba', 'CC-CBBA');
INSERT INTO invWarehouse (pkyWarehouse, fldName, codCity, codAccount, fldAcceptNegative,
    fldDispatchWarehouse, fldControlOwner, txtDescription)
VALUES (1, 'Central', 1, 1104, 0, 0, 0, ''), (2, 'Repuestos', 1, 1104, 0, 0, 0, '');
INSERT INTO invStorageUnit (pkyStorageUnit, fldStorageUnitName) VALUES (1, 'Caja'), (2, 'Unidad');
INSERT INTO invItem (pkyItem, fldName, codType, codMaximumStorageUnit, codMinimumStorageUnit,
    fldStorageUnitCoefficient, fldFactoryKey, fldItemWeight, fldItemVolume, fldTax, fldICE)
VALUES (101, 'Gaseosa Cola', 1, 1, 2, 6, 'F-101', 2, 2.2, 13, 0),
       (102, 'Galletas', 1, 1, 2, 12, 'F-102', 0.5, 0.6, 13, 0),
       (103, 'Instalación', 2, NULL, NULL, 1, '', 0, 0, 13, 0);

INSERT INTO agnCompany (pkyCompany, fldName, fldAlternativeKey, fldNIT, fldIsClient, fldIsSupplier,
    fldCreditDays, fldTotalSold, txtDescription)
VALUES (5, 'Distribuidora El Sol', 'SOL', '4455667', 1, 0, 0, 0, ''),
       (7, 'Importadora Andina', 'AND', '7788990', 0, 1, 30, 0, '');
INSERT INTO slsClientAddress (pkyClientAddress, codCompany, fldClientAddressText)
VALUES (71, 7, 'Av. Blanco Galindo km 5'), (72, 7, 'Parque Industrial'), (51, 5, 'Calle Sucre 20');
INSERT INTO slsClientPhone (pkyClientPhone, codCompany, fldClientPhoneNumber)
VALUES (71, 7, '4-4401122'), (72, 7, '70712345'), (51, 5, '4-4223344');

-- Order 60 generated its payable, order 61 was taken by a receipt, order
-- 62 was annulled; each of them is no longer changed.
INSERT INTO pchPurchaseOrder (pkyPurchaseOrder, fldDate, fldNumber, codStatus, codSupplier, codWarehouse,
    codCurrency, codExchangeRate, fldGenAccountPayable, fldGrossTotal, fldNetTotal, codDocumentType,
    fldIsDiscountFunctional, txtDescription, sysEnabled)
VALUES (60, '2020-01-10', 'OC-60', 1, 7, 1, 1, 1, 1, 150, 150, 1, 0, '', 1),
       (61, '2020-01-11', 'OC-61', 2, 7, 1, 1, 1, 0, 150, 150, NULL, 1, '', 1),
       (62, '2020-01-12', 'OC-62', 1, 7, 1, 1, 1, 0, 150, 150, NULL, 1, '', 0);
INSERT INTO pchPurchaseOrderDetail (pkyPurchaseOrderDetail, codPurchaseOrder, codItem, fldQuantity, fldPrice,
    fldDiscount, fldTotal)
VALUES (601, 60, 101, 10, 10, 0, 100), (602, 60, 102, 5, 10, 0, 50), (611, 61, 101, 10, 10, 0, 100),
       (612, 61, 102, 5, 10, 0, 50), (621, 62, 101, 10, 10, 0, 100), (622, 62, 102, 5, 10, 0, 50);

-- Material requests and their authorizations. An employee of the
-- warehouses; requests 12 and 15 wait for an authorization (12 asks for
-- cola and biscuits, the biscuits' description holding a "|", 15 for more
-- cola); request 16 was taken by authorization 30; request 17 is annulled
-- and 18 not authorized, so that neither is offered. Authorization 30 was
-- accepted and an order used one of its lines; authorization 31, not
-- accepted, had a line used too; authorization 32, neither accepted nor
-- used, buys cola twice (3 and 2 at 10).
INSERT INTO agnPerson (pkyPerson, fldAlternativeKey, fldFirstName, fldLastName, fldIsEmployee)
VALUES (21, 'E21', 'Rosa', 'Mamani', 1);

INSERT INTO pchRequestAuthorization (pkyRequestAuthorization, fldDocumentNumber, fldDate, codExchangeRate,
    fldAccepted, txtDescription)
VALUES (30, 'AP-30', '2024-03-05', 1, 1, ''), (31, 'AP-31', '2024-03-06', 1, 0, ''),
       (32, 'AP-32', '2024-03-07', 1, 0, '');
INSERT INTO pchPurchaseRequest (pkyPurchaseRequest, fldDocumentNumber, fldDate, codExchangeRate, codWarehouse,
    codEmployee, fldUsed, codRequestAuthorization, txtDescription, sysEnabled, sysAuthorized)
VALUES (12, 'PM-12', '2024-03-10', 1, 1, 21, 0, NULL, 'Tienda central', 1, 1),
       (15, 'PM-15', '2024-03-11', 1, 2, 21, 0, NULL, '', 1, 1),
       (16, 'PM-16', '2024-03-01', 1, 1, 21, 1, 30, '', 1, 1),
       (17, 'PM-17', '2024-03-02', 1, 1, 21, 0, NULL, '', 0, 1),
       (18, 'PM-18', '2024-03-03', 1, 1, 21, 0, NULL, '', 1, 0);
INSERT INTO pchPurchaseRequestDetail (pkyPurchaseRequestDetail, codPurchaseRequest, codItem, txtDescription,
    fldQuantity)
VALUES (121, 12, 101, 'Para la tienda', 3), (122, 12, 102, 'Stock | urgente', 2), (151, 15, 101, 'Reposición', 2),
       (161, 16, 101, '', 4), (171, 17, 102, '', 9), (181, 18, 102, '', 8);
INSERT INTO pchRequestAuthorizationDetail (pkyRequestAuthorizationDetail, codRequestAuthorization, codItem,
    txtReference, fldRequestedQuantity, fldStockQuantity, fldBuyingQuantity, fldPrice, fldCost, codSeller, fldUsed,
    codPurchaseOrder)
VALUES (301, 30, 101, 'PM-16 - Central - ', 4, 0, 4, 10, 40, 7, 1, 60),
       (311, 31, 102, 'PM-16 - Central - ', 5, 0, 5, 4, 20, 7, 1, 60),
       (312, 31, 101, 'PM-16 - Central - ', 1, 0, 1, 10, 10, 7, 0, NULL),
       (321, 32, 101, 'PM-9 - Central - ', 3, 0, 3, 10, 30, 7, 0, NULL),
       (322, 32, 101, 'PM-10 - Repuestos - ', 2, 0, 2, 10, 20, 7, 0, NULL);

-- The cost centres an entry line's shares spread over: two branches, a
-- department and a project. No account needs them until a test asks.
INSERT INTO actCostCenterType (pkyCostCenterType, fldCostCenterTypeName)
VALUES (1, 'Sucursal'), (2, 'Departamento'), (3, 'Proyecto');
INSERT INTO actCostCenter (pkyCostCenter, parParent, codType, fldName, txtDescription)
VALUES (10, NULL, 1, 'Casa Matriz', ''), (11, NULL, 1, 'Sucursal Cochabamba', ''), (20, 10, 2, 'Compras', ''),
       (30, NULL, 3, 'Ampliación del almacén', '');
