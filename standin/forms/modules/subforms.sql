-- Tables of the stand-in forms that offer sub-forms to other forms, and of
-- the form that shows them: sheets of exchange rates between the currencies
-- of the countries of standin.sql (applied before this file), accounts, and
-- payments from an account at the rates of two sheets.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnRate', 'Tipos de cambio', 'fldNotes', 'fldNotes');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnRate', 'pkyRate', 'Código', 'Código de la planilla', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnRate', 'fldDate', 'Fecha', 'Fecha de la planilla', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('stnRate', 'fldNotes', 'Notas', 'Origen de los tipos de cambio', 'TRUE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnRateDetail', 'Detalle de tipos de cambio', 'fldRate', 'fldRate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnRateDetail', 'pkyRateDetail', 'Código', 'Código del tipo de cambio', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnRateDetail', 'codRate', 'Planilla', 'Planilla del tipo de cambio', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'stnRate'),
    ('stnRateDetail', 'codBaseCountry', 'Moneda base', 'País de la moneda que se cambia', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 2, 'stnCountry'),
    ('stnRateDetail', 'codTargetCountry', 'Moneda destino', 'País de la moneda que se recibe', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 2, 'stnCountry'),
    ('stnRateDetail', 'fldRate', 'Tipo de cambio', 'Unidades de destino por unidad base', 'FALSE', 'DECIMAL', '12,4', '0', '', 4, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldInputWhenForeignFields)
VALUES ('stnLedgerAccount', 'Cuentas', 'fldName', 'fldName', 'fldCode');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnLedgerAccount', 'pkyAccount', 'Código', 'Código de la cuenta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnLedgerAccount', 'fldCode', 'Cuenta', 'Número en el plan de cuentas', 'FALSE', 'VARCHAR', '12', '''''', '[0-9.]*', 3, ''),
    ('stnLedgerAccount', 'fldName', 'Nombre', 'Nombre de la cuenta', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('stnLedgerAccount', 'codCountry', 'País', 'País de la cuenta', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 2, 'stnCountry'),
    ('stnLedgerAccount', 'fldOpened', 'Apertura', 'Fecha de apertura', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('stnLedgerAccount', 'fldLimit', 'Límite', 'Límite de la cuenta', 'FALSE', 'DECIMAL', '12,2', '0', '', 4, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnPayment', 'Pagos', 'fldNotes', 'fldNotes');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnPayment', 'pkyPayment', 'Código', 'Código del pago', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnPayment', 'fldDate', 'Fecha', 'Fecha del pago', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('stnPayment', 'fldAmount', 'Monto', 'Monto pagado', 'FALSE', 'DECIMAL', '12,2', '0', '', 4, ''),
    ('stnPayment', 'codAccount', 'Cuenta', 'Cuenta de la que se paga', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'stnLedgerAccount'),
    ('stnPayment', 'codRate', 'Tipo de cambio', 'Planilla del tipo de cambio', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'stnRate'),
    ('stnPayment', 'codOfficialRate', 'Tipo de cambio oficial', 'Planilla del tipo de cambio oficial', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'stnRate'),
    ('stnPayment', 'fldNotes', 'Notas', 'Concepto del pago', 'TRUE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormStandinRate', 'ModuleStandin', 2, 'stnRate', ''),
    ('FormStandinRateDetail', 'ModuleStandin', 6, 'stnRateDetail', 'FormStandinRate'),
    ('FormStandinAccount', 'ModuleStandin', 2, 'stnLedgerAccount', ''),
    ('FormStandinPayment', 'ModuleStandin', 2, 'stnPayment', '');

INSERT INTO stnRate (pkyRate, fldDate, fldNotes)
VALUES (1, '2024-03-01', 'Cierre de febrero'), (2, '2024-03-01', 'Oficial de marzo');

INSERT INTO stnRateDetail (pkyRateDetail, codRate, codBaseCountry, codTargetCountry, fldRate)
VALUES
    (1, 1, 1, 2, 0.0041), (2, 1, 1, 3, 0.9500),
    (3, 2, 1, 2, 0.0040), (4, 2, 1, 3, 0.9400), (5, 2, 2, 3, 230.5000);

INSERT INTO stnLedgerAccount (pkyAccount, fldCode, fldName, codCountry, fldOpened, fldLimit)
VALUES
    (1, '1.1.01', 'Caja', 1, '2020-01-01', 500000.00),
    (2, '1.1.02', 'Banco O''Higgins', 1, '2021-06-15', 2500000.00),
    (3, '2.1.01', 'Proveedores de Perú', 2, NULL, 0);

INSERT INTO stnPayment (pkyPayment, fldDate, fldAmount, codAccount, codRate, codOfficialRate, fldNotes)
VALUES (1, '2024-03-05', 1500.00, 2, 1, 2, 'Pago de marzo');
