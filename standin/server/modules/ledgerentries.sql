-- Exchange rates: the rate lines of the dated exchange-rate records
-- (FormExchangeRate, a form an installation brings along; ledger.sql), one per ordered pair
-- of currencies (FormExchangeRateDetail), with a second set for sales
-- (FormExchangeRateSalesDetail). A line's rate is how many units of its base
-- currency one unit of its target currency is worth.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actExchangeRateDetail', 'Conversión', 'fldRate', 'fldRate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actExchangeRateDetail', 'pkyExchangeRateDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actExchangeRateDetail', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('actExchangeRateDetail', 'codBaseCurrency', 'Moneda Base', 'Moneda de la fila', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('actExchangeRateDetail', 'codTargetCurrency', 'Moneda Destino', 'Moneda de la columna', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('actExchangeRateDetail', 'fldRate', 'Tipo de Cambio', 'Unidades de la moneda base por unidad de la moneda destino', 'FALSE', 'DECIMAL', '16,6', '1', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('actExchangeRateSalesDetail', 'Conversión Ventas', 'fldRate', 'fldRate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('actExchangeRateSalesDetail', 'pkyExchangeRateSalesDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('actExchangeRateSalesDetail', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('actExchangeRateSalesDetail', 'codBaseCurrency', 'Moneda Base', 'Moneda de la fila', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('actExchangeRateSalesDetail', 'codTargetCurrency', 'Moneda Destino', 'Moneda de la columna', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('actExchangeRateSalesDetail', 'fldRate', 'Tipo de Cambio', 'Unidades de la moneda base por unidad de la moneda destino', 'FALSE', 'DECIMAL', '16,6', '1', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormExchangeRateDetail', 'ModuleAccounting', 6, 'actExchangeRateDetail', 'FormExchangeRate'),
    ('FormExchangeRateSalesDetail', 'ModuleAccounting', 6, 'actExchangeRateSalesDetail', 'FormExchangeRate');
