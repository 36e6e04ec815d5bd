-- The accounting registers: the level structure of account codes
-- (FormAccountStructure), the chart of accounts (FormAccount) with the
-- cost-centre types each account allows (FormAccountCostCenterType), the
-- cost centres (FormCostCenter) and the accounting configuration
-- (FormAccountingConfig). The forms and the forms that ask them read records
-- by position: the structure's format is column 1; an account's use is
-- column 4; a cost centre's type is column 2; the configuration holds the
-- base currency at 1, the results, accumulated-results, inflation and
-- exchange-rate accounts at 2 to 5, the decimals of reports, of amounts and
-- of sales rounding at 6 to 8, the rounding account at 9 and the currency
-- of inflation adjustments at 10.

-- Forms outside the client that the accounting forms name: currencies
-- (FormCurrency), account uses (FormAccountUse: 1 to 3 are the balance-sheet
-- uses) and cost-centre types (FormCostCenterType). Their name columns carry
-- names of their own, since a browse joins them with the forms' tables.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actCurrency', 'Monedas', 'fldCurrencyName', 'fldCurrencyName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actCurrency', 'pkyCurrency', 'Código', 'Código de la moneda', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actCurrency', 'fldCurrencyName', 'Nombre', 'Nombre de la moneda', 'FALSE', 'VARCHAR', '40', '''''', 'SPACE', 3, ''),
    ('actCurrency', 'fldSymbol', 'Símbolo', 'Abreviatura de la moneda', 'TRUE', 'VARCHAR', '10', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actAccountUse', 'Usos de Cuenta', 'fldAccountUseName', 'fldAccountUseName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actAccountUse', 'pkyAccountUse', 'Código', 'Código del uso', 'FALSE', 'TINYINT', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actAccountUse', 'fldAccountUseName', 'Nombre', 'Uso de las cuentas de un grupo', 'FALSE', 'VARCHAR', '40', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actCostCenterType', 'Tipos de Centro de Costo', 'fldCostCenterTypeName', 'fldCostCenterTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actCostCenterType', 'pkyCostCenterType', 'Código', 'Código del tipo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actCostCenterType', 'fldCostCenterTypeName', 'Nombre', 'Nombre del tipo de centro de costo', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

-- Further outside forms that the accounting documents name: fiscal years
-- (FormFiscalYear) and their months with the entry sequence of each
-- (FormFiscalMonth), the dated headers of exchange-rate sheets
-- (FormExchangeRate: key, date, time and a column that takes 1) and the
-- types of entries (FormAccountEntryType: 1 to 9 are those of generated
-- entries).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actFiscalYear', 'Gestiones', 'fldFiscalYearName', 'fldFiscalYearName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actFiscalYear', 'pkyFiscalYear', 'Código', 'Código de la gestión', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actFiscalYear', 'fldFiscalYearName', 'Nombre', 'Nombre de la gestión', 'FALSE', 'VARCHAR', '40', '''''', 'SPACE', 3, ''),
    ('actFiscalYear', 'fldStartDate', 'Inicio', 'Primer día de la gestión', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('actFiscalYear', 'fldEndDate', 'Fin', 'Último día de la gestión', 'FALSE', 'DATE', '', 'NULL', '', 8, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actFiscalMonth', 'Meses de Gestión', 'fldMonth', 'fldMonth');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actFiscalMonth', 'pkyFiscalMonth', 'Código', 'Código del mes', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actFiscalMonth', 'codFiscalYear', 'Gestión', 'Gestión del mes', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actFiscalYear'),
    ('actFiscalMonth', 'fldYear', 'Año', 'Año del mes', 'FALSE', 'SMALLINT', 'UNSIGNED', '0', 'YEAR', 4, ''),
    ('actFiscalMonth', 'fldMonth', 'Mes', 'Número del mes', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 4, ''),
    ('actFiscalMonth', 'fldSequence', 'Secuencia', 'Último número de asiento del mes', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('actFiscalMonth', 'fldOpen', 'Abierto', 'El mes admite documentos', 'FALSE', 'TINYINT', '', '1', '', 12, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actExchangeRate', 'Tipos de Cambio', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actExchangeRate', 'pkyExchangeRate', 'Código', 'Código de la planilla de tipos de cambio', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actExchangeRate', 'fldDate', 'Fecha', 'Fecha desde la que rigen los tipos de cambio', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('actExchangeRate', 'fldTime', 'Hora', 'Hora en que se registraron', 'TRUE', 'TIME', '', 'NULL', '', 13, ''),
    ('actExchangeRate', 'fldActive', 'Vigente', 'La planilla está vigente', 'FALSE', 'TINYINT', '', '1', '', 12, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actAccountEntryType', 'Tipos de Asiento', 'fldAccountEntryTypeName', 'fldAccountEntryTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actAccountEntryType', 'pkyAccountEntryType', 'Código', 'Código del tipo de asiento', 'FALSE', 'SMALLINT', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actAccountEntryType', 'fldAccountEntryTypeName', 'Nombre', 'Nombre del tipo de asiento', 'FALSE', 'VARCHAR', '40', '''''', 'SPACE', 3, '');

-- The contexts a record is kept in (FormContext, a form an installation
-- brings along): the number in every record's sysContext; 0 is no
-- context, the one of generated records and of the default context.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actContext', 'Contextos', 'fldContextName', 'fldContextName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actContext', 'pkyContext', 'Código', 'Código del contexto', 'FALSE', 'SMALLINT', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actContext', 'fldContextName', 'Nombre', 'Nombre del contexto', 'FALSE', 'VARCHAR', '40', '''''', 'SPACE', 3, '');

-- The level structure: one record whose format lists the digits of each
-- level joined with "." (1.1.2: three levels, four digits).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actAccountStructure', 'Estructura de Cuentas', 'fldFormat', 'fldFormat');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actAccountStructure', 'pkyAccountStructure', 'Código', 'Código de la estructura', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actAccountStructure', 'fldFormat', 'Formato', 'Dígitos de cada nivel, separados por puntos', 'FALSE', 'VARCHAR', '100', '''''', '^[0-9.]*$', 3, '');

-- The chart of accounts: the code is a whole number of the structure's
-- length; the parent is the code of the account one level up.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldInputWhenForeignFields)
VALUES ('actAccount', 'Plan de Cuentas', 'fldName', 'fldName', 'pkyAccount');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actAccount', 'pkyAccount', 'Código', 'Código de la cuenta', 'FALSE', 'BIGINT', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actAccount', 'fldName', 'Nombre', 'Nombre de la cuenta', 'FALSE', 'VARCHAR', '80', '''''', 'SPACE', 3, ''),
    ('actAccount', 'codCurrency', 'Moneda', 'Moneda de la cuenta', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('actAccount', 'txtDescription', 'Descripción', 'Descripción de la cuenta', 'TRUE', 'TEXT', '500', '''''', '', 5, ''),
    ('actAccount', 'codUse', 'Uso', 'Uso de las cuentas del grupo', 'TRUE', 'TINYINT', 'UNSIGNED', 'NULL', '', 2, 'actAccountUse'),
    ('actAccount', 'fldForInflationAdjustment', 'Ajuste X Inflación', 'La cuenta se usará en el ajuste por inflación', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('actAccount', 'parParent', 'Padre', 'Código de la cuenta padre', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 4, '');

-- The cost-centre types an account may be booked with.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actAccountCostCenterType', 'Tipo Centro de Costo X Cta.', 'codCostCenterType', 'codCostCenterType');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actAccountCostCenterType', 'pkyAccountCostCenterType', 'Código', 'Código del registro', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actAccountCostCenterType', 'codAccount', 'Cuenta', 'Cuenta contable', 'FALSE', 'BIGINT', 'UNSIGNED', '0', '', 2, 'actAccount'),
    ('actAccountCostCenterType', 'codCostCenterType', 'Tipo', 'Tipo de centro de costo habilitado a la cuenta', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'actCostCenterType');

-- Cost centres, a tree by their parent, each of one type.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actCostCenter', 'Centros de Costo', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actCostCenter', 'pkyCostCenter', 'Código', 'Código del centro de costo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actCostCenter', 'parParent', 'Padre', 'Centro de costo del que depende', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCostCenter'),
    ('actCostCenter', 'codType', 'Tipo', 'Tipo de centro de costo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCostCenterType'),
    ('actCostCenter', 'fldName', 'Nombre', 'Nombre del centro de costo', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('actCostCenter', 'txtDescription', 'Descripción', 'Descripción del centro de costo', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- The accounting configuration: one record.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actAccountingConfig', 'Configuración Contable', 'pkyAccountingConfig', 'pkyAccountingConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actAccountingConfig', 'pkyAccountingConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actAccountingConfig', 'codBaseCurrency', 'Moneda', 'Moneda de la contabilidad', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('actAccountingConfig', 'codResultsAccount', 'Cta. Resultados', 'Cuenta de resultados de la gestión', 'FALSE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('actAccountingConfig', 'codAcumAccount', 'Cta. Resultados Acumulados', 'Cuenta de resultados acumulados', 'FALSE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('actAccountingConfig', 'codInflationAccount', 'Cta. Ajuste X Inflación', 'Cuenta del ajuste por inflación', 'FALSE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('actAccountingConfig', 'codExchangeRateAccount', 'Cta. Ajuste X Tipo de Cambio', 'Cuenta del ajuste por tipo de cambio', 'FALSE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('actAccountingConfig', 'fldReportDigits', 'Decimales en reportes', 'Decimales de los montos en los reportes', 'FALSE', 'TINYINT', 'UNSIGNED', '2', '', 4, ''),
    ('actAccountingConfig', 'fldAccountEntryDecimalDigits', 'Decimales en Transacciones', 'Decimales de montos y tipos de cambio', 'FALSE', 'TINYINT', 'UNSIGNED', '2', '', 4, ''),
    ('actAccountingConfig', 'fldSalesRoundDigits', 'Decimales en Ventas', 'Decimales del redondeo de las ventas', 'FALSE', 'TINYINT', 'UNSIGNED', '2', '', 4, ''),
    ('actAccountingConfig', 'codRoundUpAccount', 'Cta. Redondeo', 'Cuenta del redondeo', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('actAccountingConfig', 'codInflationCurrency', 'Moneda para ajuste por inflación', 'Moneda que mide la inflación', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormAccountStructure', 'ModuleAccounting', 5, 'actAccountStructure', ''),
    ('FormAccount', 'ModuleAccounting', 2, 'actAccount', ''),
    ('FormAccountCostCenterType', 'ModuleAccounting', 6, 'actAccountCostCenterType', 'FormAccount'),
    ('FormCostCenter', 'ModuleAccounting', 2, 'actCostCenter', ''),
    ('FormAccountingConfig', 'ModuleAccounting', 0, 'actAccountingConfig', ''),
    ('FormCurrency', 'ModuleAccounting', 5, 'actCurrency', ''),
    ('FormAccountUse', 'ModuleAccounting', 5, 'actAccountUse', ''),
    ('FormCostCenterType', 'ModuleAccounting', 5, 'actCostCenterType', ''),
    ('FormFiscalYear', 'ModuleAccounting', 5, 'actFiscalYear', ''),
    ('FormFiscalMonth', 'ModuleAccounting', 5, 'actFiscalMonth', ''),
    ('FormExchangeRate', 'ModuleAccounting', 2, 'actExchangeRate', ''),
    ('FormAccountEntryType', 'ModuleAccounting', 5, 'actAccountEntryType', ''),
    ('FormContext', 'ModuleAccounting', 5, 'actContext', '');

-- A document whose records name a rate sheet (its rate page) reads the
-- sheets and their rates, and writes its own sheet in its save, whoever may
-- use it: every form whose table refers to the sheets, those registered
-- before this module and those registered after.
CREATE VIEW accRateSheetUse AS
SELECT C.fldName AS fldComponent, S.column1 AS fldTable, W.column1 AS fldWrite
FROM accComponent AS C,
     (VALUES ('actExchangeRate'), ('actExchangeRateDetail'), ('actExchangeRateSalesDetail')) AS S,
     (VALUES (0), (1)) AS W
WHERE C.fldType <> 6
    AND EXISTS (SELECT 1 FROM sysColumn WHERE fldTable = C.fldTable AND fldForeignTable = 'actExchangeRate');
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT fldComponent, fldTable, fldWrite FROM accRateSheetUse;
CREATE TRIGGER accComponentRateSheets AFTER INSERT ON accComponent
BEGIN
    INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
    SELECT fldComponent, fldTable, fldWrite FROM accRateSheetUse WHERE fldComponent = NEW.fldName;
END;

-- The documents that keep their records in a context, which the user picks
-- by its key, read the contexts' names, whoever may use them (the sales
-- note says so with the rest of what it reads).
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT column1, 'actContext', 0
FROM (VALUES ('FormAccountEntry'), ('FormAccountsReceivable'), ('FormCollection'), ('FormEarlyCollection'),
             ('FormFixedAssetDepreciation'), ('FormFixedAssetMovement'), ('FormFixedAssetValueUpdate'),
             ('FormEgressTicket'), ('FormItemMovement'), ('FormAccountsPayable'), ('FormEarlyPayment'),
             ('FormPayment'), ('FormBonusDiscount'), ('FormSalaryPayroll'), ('FormSalaryReimbursement'),
             ('FormSpecialBonus'), ('FormTaxesForm'), ('FormEmployeeMovement'), ('FormOvertime'),
             ('FormVacation'), ('FormWorkedTime'), ('FormPreproductionNote'), ('FormProductionOrder'),
             ('FormProductionProjection'), ('FormImportDocument'), ('FormPayrollExpenses'),
             ('FormPurchaseOrder'), ('FormPurchaseRequest'), ('FormReceiptOfGoods'),
             ('FormRequestAuthorization'), ('FormOrderNote'), ('FormServiceProductRemoval'),
             ('FormDiscountsDevolutions'), ('FormBankMovement'), ('FormCheckDeposit'),
             ('FormCurrencyExchange'), ('FormPettyCashMovement'), ('FormMaintenanceOrder'));

-- Every installation knows its currencies, the uses of accounts and its contexts.
INSERT INTO actCurrency (pkyCurrency, fldCurrencyName, fldSymbol)
VALUES (1, 'Bolivianos', 'Bs'), (2, 'Dolares', 'USD'), (3, 'Unidad de Fomento a la Vivienda', 'UFV');
INSERT INTO actAccountUse (pkyAccountUse, fldAccountUseName)
VALUES (1, 'Activo'), (2, 'Pasivo'), (3, 'Patrimonio'), (4, 'Ingresos'), (5, 'Egresos');
-- The generated entries are of the types the documents write: 1 those of
-- sales, receipts and collections, 2 those of payables, payments and
-- payrolls, 3 those of stock documents, production and the year's closing,
-- 4 adjustments and pending VAT.
INSERT INTO actAccountEntryType (pkyAccountEntryType, fldAccountEntryTypeName)
VALUES (1, 'Generado por documento'), (2, 'Cuentas por pagar y pagos'), (3, 'Inventario, producción y cierre'),
    (4, 'Ajuste'), (10, 'Diario'), (11, 'Ingreso'), (12, 'Egreso'), (13, 'Traspaso');
INSERT INTO actContext (pkyContext, fldContextName)
VALUES (0, 'Sin contexto'), (1, 'General'), (2, 'Gerencia'), (3, 'Auditoria');

-- Indexes: what forms order and look records up by (names, numbers, dates,
-- a document's lines by its key), so that no read sorts or scans the table.
CREATE INDEX actAccountName ON actAccount (fldName);
