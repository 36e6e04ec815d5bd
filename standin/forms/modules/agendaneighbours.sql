-- Tables of the stand-ins, for the person and company forms' tests, of forms
-- that other parts of the client deliver (sales commissions; the expense
-- concepts are the server's own, standin/server/modules/payroll.sql). Their names are their own, so that
-- the real forms' tables can join the built-in modules later.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnSalesCommission', 'Comisiones', 'fldItem', 'fldItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnSalesCommission', 'pkySalesCommission', 'Código', 'Código de la comisión', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnSalesCommission', 'codPerson', 'Vendedor', 'Vendedor de la comisión', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnPerson'),
    ('stnSalesCommission', 'fldItem', 'Item', 'Item vendido', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('stnSalesCommission', 'fldCommission', 'Comisión (%)', 'Comisión del item', 'TRUE', 'VARCHAR', '10', '''''', '', 3, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormSalesCommission', 'ModuleStandin', 6, 'stnSalesCommission', 'FormPerson');
