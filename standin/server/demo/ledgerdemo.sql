-- Demo records of the accounting registers: the chart of accounts of a small
-- trading company on a structure of three levels (1.1.2: group, subgroup
-- and two digits of account), its accounting configuration, three kinds of
-- cost centres and the cost centres of the company. Top-level accounts carry
-- their use (1 assets, 2 liabilities, 3 equity, 4 income, 5 expenses).

INSERT INTO actAccountStructure (pkyAccountStructure, fldFormat) VALUES (1, '1.1.2');

INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (1000, 'Activo', NULL, '', 1, 0, NULL),
    (1100, 'Activo Corriente', NULL, '', NULL, 0, 1000),
    (1101, 'Caja', 1, '', NULL, 0, 1100),
    (1102, 'Bancos', 1, '', NULL, 0, 1100),
    (1103, 'Cuentas por Cobrar', 1, '', NULL, 0, 1100),
    (1104, 'Inventario de Mercaderias', 1, '', NULL, 1, 1100),
    (1105, 'Credito Fiscal IVA', 1, '', NULL, 0, 1100),
    (1106, 'Mercaderias en Transito', 1, '', NULL, 0, 1100),
    (1200, 'Activo no Corriente', NULL, '', NULL, 0, 1000),
    (1201, 'Muebles y Enseres', 1, '', NULL, 1, 1200),
    (1202, 'Equipos de Computacion', 1, '', NULL, 1, 1200),
    (2000, 'Pasivo', NULL, '', 2, 0, NULL),
    (2100, 'Pasivo Corriente', NULL, '', NULL, 0, 2000),
    (2101, 'Cuentas por Pagar', 1, '', NULL, 0, 2100),
    (2102, 'Sueldos por Pagar', 1, '', NULL, 0, 2100),
    (2103, 'Debito Fiscal IVA', 1, '', NULL, 0, 2100),
    (2104, 'Impuestos por Pagar', 1, '', NULL, 0, 2100),
    (3000, 'Patrimonio', NULL, '', 3, 0, NULL),
    (3100, 'Capital y Resultados', NULL, '', NULL, 0, 3000),
    (3101, 'Capital Social', 1, '', NULL, 1, 3100),
    (3102, 'Ajuste de Capital', 1, '', NULL, 0, 3100),
    (3103, 'Resultados Acumulados', 1, '', NULL, 1, 3100),
    (3104, 'Resultados de la Gestion', 1, '', NULL, 0, 3100),
    (4000, 'Ingresos', NULL, '', 4, 0, NULL),
    (4100, 'Ingresos Operativos', NULL, '', NULL, 0, 4000),
    (4101, 'Ventas', 1, '', NULL, 0, 4100),
    (4102, 'Otros Ingresos', 1, '', NULL, 0, 4100),
    (5000, 'Egresos', NULL, '', 5, 0, NULL),
    (5100, 'Gastos Operativos', NULL, '', NULL, 0, 5000),
    (5101, 'Costo de Ventas', 1, '', NULL, 0, 5100),
    (5102, 'Sueldos y Salarios', 1, '', NULL, 0, 5100),
    (5103, 'Alquileres', 1, '', NULL, 0, 5100),
    (5104, 'Servicios Basicos', 1, '', NULL, 0, 5100),
    (5200, 'Otros Egresos', NULL, '', NULL, 0, 5000),
    (5201, 'Ajuste por Inflacion y Tenencia de Bienes', 1, '', NULL, 0, 5200),
    (5202, 'Diferencia de Cambio', 1, '', NULL, 0, 5200),
    (5203, 'Redondeo', 1, '', NULL, 0, 5200);

INSERT INTO actAccountingConfig (pkyAccountingConfig, codBaseCurrency, codResultsAccount,
    codAcumAccount, codInflationAccount, codExchangeRateAccount, fldReportDigits,
    fldAccountEntryDecimalDigits, fldSalesRoundDigits, codRoundUpAccount, codInflationCurrency)
VALUES (1, 1, 3104, 3103, 5201, 5202, 2, 2, 2, 5203, 3);

INSERT INTO actCostCenterType (pkyCostCenterType, fldCostCenterTypeName)
VALUES (1, 'Sucursal'), (2, 'Departamento'), (3, 'Proyecto');

INSERT INTO actCostCenter (pkyCostCenter, parParent, codType, fldName, txtDescription)
VALUES
    (10, NULL, 1, 'Casa Matriz', ''),
    (11, NULL, 1, 'Sucursal Santa Cruz', ''),
    (20, 10, 2, 'Ventas', ''),
    (21, 10, 2, 'Administracion', ''),
    (30, NULL, 3, 'Apertura de Tienda Norte', '');

INSERT INTO actAccountCostCenterType (pkyAccountCostCenterType, codAccount, codCostCenterType)
VALUES (1, 5102, 1), (2, 5102, 2), (3, 5103, 1), (4, 4101, 1);
