-- The accounting records of the accounting forms' tests: a structure of three
-- levels of one digit (1.1.1), a small chart of accounts, the configuration
-- that names its accounts, three cost-centre types, cost centres of two of
-- them, and the types allowed for two expense accounts.

INSERT INTO actAccountStructure (pkyAccountStructure, fldFormat) VALUES (1, '1.1.1');

INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (100, 'Activo', NULL, '', 1, 0, NULL),
    (110, 'Activo Corriente', NULL, '', NULL, 0, 100),
    (111, 'Caja', 1, '', NULL, 0, 110),
    (112, 'Bancos', 1, '', NULL, 0, 110),
    (200, 'Pasivo', NULL, '', 2, 0, NULL),
    (210, 'Pasivo Corriente', NULL, '', NULL, 0, 200),
    (211, 'Cuentas por Pagar', 1, '', NULL, 0, 210),
    (300, 'Patrimonio', NULL, '', 3, 0, NULL),
    (310, 'Resultados', NULL, '', NULL, 0, 300),
    (311, 'Resultados Acumulados', 1, '', NULL, 1, 310),
    (312, 'Resultados de la Gestion', 1, '', NULL, 1, 310),
    (500, 'Egresos', NULL, '', 5, 0, NULL),
    (510, 'Gastos Operativos', NULL, '', NULL, 0, 500),
    (511, 'Sueldos', 1, '', NULL, 0, 510),
    (512, 'Ajuste por Inflacion', 1, '', NULL, 0, 510),
    (513, 'Diferencia de Cambio', 1, '', NULL, 0, 510),
    (514, 'Redondeo', 1, '', NULL, 0, 510);

INSERT INTO actAccountingConfig (pkyAccountingConfig, codBaseCurrency, codResultsAccount,
    codAcumAccount, codInflationAccount, codExchangeRateAccount, fldReportDigits,
    fldAccountEntryDecimalDigits, fldSalesRoundDigits, codRoundUpAccount, codInflationCurrency)
VALUES (1, 1, 312, 311, 512, 513, 3, 4, 2, 514, 3);

INSERT INTO actCostCenterType (pkyCostCenterType, fldCostCenterTypeName)
VALUES (1, 'Sucursal'), (2, 'Departamento'), (3, 'Proyecto');

INSERT INTO actCostCenter (pkyCostCenter, parParent, codType, fldName, txtDescription)
VALUES
    (10, NULL, 1, 'Casa Matriz', ''),
    (11, NULL, 1, 'Sucursal Norte', ''),
    (20, 10, 2, 'Ventas', '');

INSERT INTO actAccountCostCenterType (pkyAccountCostCenterType, codAccount, codCostCenterType)
VALUES (1, 511, 1), (2, 511, 2), (3, 512, 3);
