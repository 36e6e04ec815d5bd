-- Tables of the stand-ins, for the person and company forms' tests, of forms
-- that other parts of the client deliver (accounts, expense
-- concepts, employee movements, the human-resources configuration, sales
-- commissions and discount exceptions). Their names are their
-- own, so that the real forms' tables can join the built-in modules later.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnAccount', 'Plan de Cuentas', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnAccount', 'pkyAccount', 'Código', 'Código de la cuenta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnAccount', 'fldName', 'Nombre', 'Nombre de la cuenta', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnExpensesConcept', 'Conceptos de Gasto', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnExpensesConcept', 'pkyExpensesConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnExpensesConcept', 'fldName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('stnExpensesConcept', 'codAccount', 'Cuenta', 'Cuenta del gasto', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'stnAccount');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnEmployeeMovement', 'Movimientos de Empleados', 'fldDocumentNumber', 'fldDocumentNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnEmployeeMovement', 'pkyEmployeeMovement', 'Código', 'Código del movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnEmployeeMovement', 'fldDocumentNumber', 'Nro. Contrato', 'Número del contrato', 'FALSE', 'VARCHAR', '20', '''''', '', 3, '');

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

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnSalesCommission', 'Comisiones', 'fldItem', 'fldItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnSalesCommission', 'pkySalesCommission', 'Código', 'Código de la comisión', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnSalesCommission', 'codPerson', 'Vendedor', 'Vendedor de la comisión', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnPerson'),
    ('stnSalesCommission', 'fldItem', 'Item', 'Item vendido', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('stnSalesCommission', 'fldCommission', 'Comisión (%)', 'Comisión del item', 'TRUE', 'VARCHAR', '10', '''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnDiscountException', 'Excepciones de Descuento', 'fldDescription', 'fldDescription');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnDiscountException', 'pkyDiscountException', 'Código', 'Código de la excepción', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnDiscountException', 'codPerson', 'Empleado', 'Empleado de la excepción', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnPerson'),
    ('stnDiscountException', 'fldDescription', 'Descripción', 'Descuento que no se aplica', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormAccount', 'ModuleStandin', 5, 'stnAccount', ''),
    ('FormExpensesConcept', 'ModuleStandin', 5, 'stnExpensesConcept', ''),
    ('FormEmployeeMovement', 'ModuleStandin', 2, 'stnEmployeeMovement', ''),
    ('FormHumanResourcesConfig', 'ModuleStandin', 0, 'stnHumanResourcesConfig', ''),
    ('FormSalesCommission', 'ModuleStandin', 6, 'stnSalesCommission', 'FormPerson'),
    ('FormDiscountException', 'ModuleStandin', 6, 'stnDiscountException', 'FormPerson');
