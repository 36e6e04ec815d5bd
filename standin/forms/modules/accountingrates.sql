-- The forms that the exchange-rate forms' tests name (catalog/accountingrates.json):
-- three currencies whose keys sort as text ("10" before "2").
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnCurrency', 'Monedas', 'fldCurrencyName', 'fldCurrencyName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnCurrency', 'pkyCurrency', 'Código', 'Código de la moneda', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnCurrency', 'fldCurrencyName', 'Nombre', 'Nombre de la moneda', 'FALSE', 'VARCHAR', '40', '''''', '', 3, '');
-- The accounting registers register the currency form of a whole client.
INSERT OR IGNORE INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES ('FormCurrency', 'ModuleAccounting', 5, 'stnCurrency', '');
INSERT INTO stnCurrency (pkyCurrency, fldCurrencyName) VALUES (1, 'Bs'), (10, 'EUR'), (2, 'USD');
