-- The accounting processes of a period: the equity adjustment
-- (FormEquityAdjustment) and the inflation adjustment
-- (FormInflationAdjustment). Each stores its period, the exchange-rate
-- records of its first and last day and the entry it generated in the same
-- save; the equity adjustment books on the application and expense
-- accounts that actEquityAdjustmentAccount assigns to each equity account.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('actEquityAdjustment', 'Ajuste del Patrimonio', 'fldEndDate', 'fldEndDate', 'fldEndDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actEquityAdjustment', 'pkyEquityAdjustment', 'Código', 'Código del proceso', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actEquityAdjustment', 'fldStartDate', 'Fecha Inicio', 'Primer día del periodo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('actEquityAdjustment', 'fldEndDate', 'Fecha Final', 'Último día del periodo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('actEquityAdjustment', 'codStartExchangeRate', 'T/C Inicial', 'Tipo de cambio del primer día', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('actEquityAdjustment', 'codEndExchangeRate', 'T/C Final', 'Tipo de cambio del último día', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('actEquityAdjustment', 'codAccountEntry', 'Asiento', 'Asiento generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('actEquityAdjustment', 'fldUseTransactionDate', 'Fecha de Transacción', 'Cada movimiento con el tipo de cambio de su asiento', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('actEquityAdjustment', 'txtDescription', 'Glosa', 'Glosa del proceso', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actEquityAdjustmentAccount', 'Cuentas del Ajuste del Patrimonio', 'codEquityAccount', 'codEquityAccount');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actEquityAdjustmentAccount', 'pkyEquityAdjustmentAccount', 'Código', 'Código de la asignación', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actEquityAdjustmentAccount', 'codEquityAccount', 'Cuenta de Patrimonio', 'Cuenta de patrimonio ajustada', 'FALSE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('actEquityAdjustmentAccount', 'codApplicationAccount', 'Cuenta de Aplicación', 'Cuenta que recibe el ajuste', 'FALSE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('actEquityAdjustmentAccount', 'codExpenseAccount', 'Cuenta de Gasto', 'Cuenta de la contrapartida', 'FALSE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('actInflationAdjustment', 'Ajuste X Inflación', 'fldEndDate', 'fldEndDate', 'fldEndDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actInflationAdjustment', 'pkyInflationAdjustment', 'Código', 'Código del proceso', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actInflationAdjustment', 'fldStartDate', 'Fecha Inicio', 'Primer día del periodo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('actInflationAdjustment', 'fldEndDate', 'Fecha Final', 'Último día del periodo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('actInflationAdjustment', 'codStartExchangeRate', 'T/C Inicial', 'Tipo de cambio del primer día', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('actInflationAdjustment', 'codEndExchangeRate', 'T/C Final', 'Tipo de cambio del último día', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('actInflationAdjustment', 'codAccountEntry', 'Asiento', 'Asiento generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('actInflationAdjustment', 'fldUseTransactionDate', 'Fecha de Transacción', 'Cada movimiento con el tipo de cambio de su asiento', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('actInflationAdjustment', 'txtDescription', 'Glosa', 'Glosa del proceso', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormEquityAdjustment', 'ModuleAccounting', 4, 'actEquityAdjustment', ''),
    ('FormInflationAdjustment', 'ModuleAccounting', 4, 'actInflationAdjustment', '');

-- The closing of a fiscal year (FormFiscalYearClosure): the year, the
-- exchange rate of the closing day, and the two entries it generated (the
-- balances against the results account, and the result moved to the
-- accumulated results).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actFiscalYearClosure', 'Cierre de Gestión', 'codFiscalYear', 'codFiscalYear');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actFiscalYearClosure', 'pkyFiscalYearClosure', 'Código', 'Código del cierre', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actFiscalYearClosure', 'codFiscalYear', 'Año Fiscal', 'Gestión cerrada', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actFiscalYear'),
    ('actFiscalYearClosure', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del día del cierre', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('actFiscalYearClosure', 'codAccountEntryStart', 'Asiento Inicial', 'Asiento de los saldos de la gestión', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('actFiscalYearClosure', 'codAccountEntryEnd', 'Asiento Final', 'Asiento del traspaso del resultado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('actFiscalYearClosure', 'txtDescription', 'Descripción', 'Descripción del cierre', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES ('FormFiscalYearClosure', 'ModuleAccounting', 4, 'actFiscalYearClosure', '');

-- The exchange-rate adjustment of a period (FormExchangeRateAdjustment): the
-- exchange-rate record that revalued the period's foreign-currency
-- documents and the entry of the differences generated in the same save.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('actExchangeRateAdjustment', 'Ajuste X Tipo de Cambio', 'fldEndDate', 'fldEndDate', 'fldEndDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actExchangeRateAdjustment', 'pkyExchangeRateAdjustment', 'Código', 'Código del proceso', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actExchangeRateAdjustment', 'fldStartDate', 'Fecha Inicio', 'Primer día del periodo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('actExchangeRateAdjustment', 'fldEndDate', 'Fecha Final', 'Último día del periodo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('actExchangeRateAdjustment', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio que revalúa los documentos', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('actExchangeRateAdjustment', 'codAccountEntry', 'Asiento', 'Asiento generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('actExchangeRateAdjustment', 'txtDescription', 'Glosa', 'Glosa del proceso', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES ('FormExchangeRateAdjustment', 'ModuleAccounting', 4, 'actExchangeRateAdjustment', '');

-- The adjustments and the year's closing read the accounts and the entries
-- whose balances they adjust or close, and their saves generate their
-- entries (the closing's lines with their cost-centre shares).
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormEquityAdjustment', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry')
UNION ALL
SELECT 'FormEquityAdjustment', column1, column2
FROM (VALUES ('actAccountEntry', 0), ('actAccountEntryDetail', 0));

INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormInflationAdjustment', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry')
UNION ALL
SELECT 'FormInflationAdjustment', column1, column2
FROM (VALUES ('actAccountEntry', 0), ('actAccountEntryDetail', 0));

INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormFiscalYearClosure', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares')
UNION ALL
SELECT 'FormFiscalYearClosure', column1, column2
FROM (VALUES ('actAccountEntry', 0), ('actAccountEntryDetail', 0), ('actAccountEntryDetailCC', 0));

-- The exchange-rate adjustment also reads the documents in other currencies
-- whose entries it adjusts, with the accounts of their concepts, routes and
-- bank accounts.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormExchangeRateAdjustment', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry')
UNION ALL
SELECT 'FormExchangeRateAdjustment', column1, column2
FROM (VALUES ('actAccountEntry', 0), ('actAccountEntryDetail', 0), ('colAccountsReceivable', 0),
             ('colAccountsReceivableConcept', 0), ('colCollection', 0), ('colCollectionDetail', 0),
             ('colCollectionRoute', 0), ('colEarlyPayment', 0), ('payAccountsPayable', 0),
             ('payAccountsPayableConcept', 0), ('payEarlyCollection', 0), ('payPayment', 0),
             ('payPaymentDetail', 0), ('payPaymentRoute', 0), ('pchPayrollExpenses', 0),
             ('ptcPettyCashMovement', 0), ('slsSalesNote', 0), ('tryBankDetail', 0), ('tryBankMovement', 0),
             ('tryCheckDeposit', 0));