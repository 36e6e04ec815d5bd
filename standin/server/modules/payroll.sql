-- The expense concepts under which payroll books a person's costs (on the
-- accounts of the chart of accounts): the person form's payroll tab and the
-- human-resources configuration list them. Stand-ins of forms that other
-- parts of the client deliver (standin/forms/StandinCatalog/catalog/
-- payroll.json); their tables carry names of their own, so that the real
-- forms' tables can join the built-in modules later.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnExpensesConcept', 'Conceptos de Gasto', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnExpensesConcept', 'pkyExpensesConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnExpensesConcept', 'fldName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('stnExpensesConcept', 'codAccount', 'Cuenta', 'Cuenta del gasto', 'FALSE', 'BIGINT', 'UNSIGNED', '0', '', 2, 'actAccount');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormExpensesConcept', 'ModuleAdministration', 5, 'stnExpensesConcept', '');
