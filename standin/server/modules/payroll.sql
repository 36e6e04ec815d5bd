-- The expense concepts under which payroll books a person's costs (on the
-- accounts of the chart of accounts) and the human-resources configuration
-- that names the default ones: the person form's payroll tab lists them.
-- Stand-ins of forms that other parts of the client deliver
-- (standin/forms/StandinCatalog/catalog/payroll.json); their tables carry
-- names of their own, so that the real forms' tables can join the built-in
-- modules later.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnExpensesConcept', 'Conceptos de Gasto', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnExpensesConcept', 'pkyExpensesConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnExpensesConcept', 'fldName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('stnExpensesConcept', 'codAccount', 'Cuenta', 'Cuenta del gasto', 'FALSE', 'BIGINT', 'UNSIGNED', '0', '', 2, 'actAccount');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnHumanResourcesConfig', 'Configuración de Recursos Humanos', 'pkyHumanResourcesConfig', 'pkyHumanResourcesConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnHumanResourcesConfig', 'pkyHumanResourcesConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnHumanResourcesConfig', 'codWagesExpenseConcept', 'Sueldos', 'Concepto de sueldos', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'stnExpensesConcept'),
    ('stnHumanResourcesConfig', 'codSecondBonusExpenseConcept', '2do Aguinaldo', 'Concepto del segundo aguinaldo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'stnExpensesConcept'),
    ('stnHumanResourcesConfig', 'codBonusExpenseConcept', 'Aguinaldo', 'Concepto de aguinaldos', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'stnExpensesConcept'),
    ('stnHumanResourcesConfig', 'codCompensationExpenseConcept', 'Indemnización', 'Concepto de indemnizaciones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'stnExpensesConcept'),
    ('stnHumanResourcesConfig', 'codEmployerContributionsExpenseConcept', 'Aportes', 'Concepto de aportes patronales', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'stnExpensesConcept'),
    ('stnHumanResourcesConfig', 'codSalaryReimbursementExpenseConcept', 'Reintegro', 'Concepto de reintegros', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'stnExpensesConcept'),
    ('stnHumanResourcesConfig', 'codSpecialExpenseConcept', 'Aporte Solidario', 'Concepto del aporte solidario', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'stnExpensesConcept'),
    ('stnHumanResourcesConfig', 'codPrimaExpenseConcept', 'Prima', 'Concepto de la prima', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'stnExpensesConcept');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormExpensesConcept', 'ModuleAdministration', 5, 'stnExpensesConcept', ''),
    ('FormHumanResourcesConfig', 'ModuleAdministration', 0, 'stnHumanResourcesConfig', '');
