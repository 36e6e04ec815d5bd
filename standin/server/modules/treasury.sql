-- Treasury: the company's bank accounts under their banks (FormBankDetail,
-- with the bank register FormBank as its master), the register of checks
-- received and issued (FormCheck) and the deposits of received checks into
-- a bank account (FormCheckDeposit) with one line per check
-- (FormCheckDepositDetail), and the currency exchanges inside a petty-cash
-- box (FormCurrencyExchange). The accounts, checks and deposits keep the
-- tables of modules/documents.sql, which the documents that book or revalue
-- them share; this file adds the deposit lines, the states of a check and
-- the kinds of bank account and the concepts of the petty-cash movements
-- (forms of catalog/treasury.json) and of the bank movements, and registers the forms in the treasury
-- module, the petty-cash boxes and their movements among them.

-- The states of a check: the documents set them by key (1 a received check
-- waiting in the portfolio, 2 deposited, 5 issued, 6 annulled or given
-- back), so the keys are the system's own.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tryCheckStatus', 'Estados de Cheque', 'fldCheckStatusName', 'fldCheckStatusName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tryCheckStatus', 'pkyCheckStatus', 'Código', 'Código del estado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tryCheckStatus', 'fldCheckStatusName', 'Nombre', 'Nombre del estado', 'FALSE', 'VARCHAR', '60', '''''', '', 3, '');

-- The kinds of bank account.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tryBankAccountType', 'Tipos de Cuenta Bancaria', 'fldBankAccountTypeName', 'fldBankAccountTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tryBankAccountType', 'pkyBankAccountType', 'Código', 'Código del tipo de cuenta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tryBankAccountType', 'fldBankAccountTypeName', 'Nombre', 'Nombre del tipo de cuenta', 'FALSE', 'VARCHAR', '60', '''''', '', 3, '');

-- The lines of a check deposit: the deposit at 1 and the deposited check at
-- 2 (the lines' grid adds the check's currency and amount after them).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tryCheckDepositDetail', 'Cheques Depositados', 'codCheck', 'codCheck');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tryCheckDepositDetail', 'pkyCheckDepositDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tryCheckDepositDetail', 'codCheckDeposit', 'Depósito', 'Depósito de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'tryCheckDeposit'),
    ('tryCheckDepositDetail', 'codCheck', 'Cheque', 'Cheque depositado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'tryCheck');

-- The concepts of each kind of petty-cash movement, with the ledger account
-- the movement's entry books against the box's: the code is the key (up to
-- 100 reserved for the movements other documents generate), then the kind
-- of movement, the name, the account and a description.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('ptcPettyCashMovementTypeConcept', 'Conceptos de Movimiento de Caja', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('ptcPettyCashMovementTypeConcept', 'pkyPettyCashMovementTypeConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('ptcPettyCashMovementTypeConcept', 'codPettyCashMovementType', 'Tipo', 'Tipo de movimiento del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCashMovementType'),
    ('ptcPettyCashMovementTypeConcept', 'fldName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('ptcPettyCashMovementTypeConcept', 'codAccount', 'Cuenta', 'Cuenta contable del concepto', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('ptcPettyCashMovementTypeConcept', 'txtDescription', 'Descripción', 'Descripción del concepto', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- The concepts of each kind of bank movement, as those of the petty-cash
-- movements: the code is the key, then the kind, the name, the account and a
-- description.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tryBankMovementTypeConcept', 'Conceptos de Movimiento Bancario', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tryBankMovementTypeConcept', 'pkyBankMovementTypeConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tryBankMovementTypeConcept', 'codBankMovementType', 'Tipo', 'Tipo de movimiento del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'tryBankMovementType'),
    ('tryBankMovementTypeConcept', 'fldName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('tryBankMovementTypeConcept', 'codAccount', 'Cuenta', 'Cuenta contable del concepto', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('tryBankMovementTypeConcept', 'txtDescription', 'Descripción', 'Descripción del concepto', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- Currency exchanges inside a petty-cash box (FormCurrencyExchange): the out
-- currency and total leave the box, the in currency and total come in. The
-- exchange names its entry and its two petty-cash movements; the form that
-- generated an exchange, if any, is at 12 (the annulment reads it there).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('ptcCurrencyExchange', 'Cambios de Moneda', 'pkyCurrencyExchange', 'pkyCurrencyExchange', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('ptcCurrencyExchange', 'pkyCurrencyExchange', 'Código', 'Código del cambio', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('ptcCurrencyExchange', 'fldDate', 'Fecha', 'Fecha del cambio', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('ptcCurrencyExchange', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('ptcCurrencyExchange', 'codPettyCash', 'Caja', 'Caja del cambio', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCash'),
    ('ptcCurrencyExchange', 'codOutCurrency', 'Moneda de Egreso', 'Moneda que sale de la caja', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('ptcCurrencyExchange', 'fldOutTotal', 'Total Egreso', 'Importe que sale de la caja', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('ptcCurrencyExchange', 'codInCurrency', 'Moneda de Ingreso', 'Moneda que entra a la caja', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('ptcCurrencyExchange', 'fldInTotal', 'Total Ingreso', 'Importe que entra a la caja', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('ptcCurrencyExchange', 'codAccountEntry', 'Asiento', 'Asiento de la diferencia de cambio', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('ptcCurrencyExchange', 'codPettyCashInMovement', 'Ingreso Caja', 'Movimiento de caja del ingreso', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCashMovement'),
    ('ptcCurrencyExchange', 'codPettyCashOutMovement', 'Egreso Caja', 'Movimiento de caja del egreso', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCashMovement'),
    ('ptcCurrencyExchange', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('ptcCurrencyExchange', 'fldParentComponent', 'Componente', 'Formulario que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('ptcCurrencyExchange', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormPettyCash', 'ModuleTreasury', 2, 'ptcPettyCash', ''),
    ('FormPettyCashMovement', 'ModuleTreasury', 3, 'ptcPettyCashMovement', ''),
    ('FormCurrencyExchange', 'ModuleTreasury', 3, 'ptcCurrencyExchange', ''),
    ('FormPettyCashMovementTypeConcept', 'ModuleTreasury', 6, 'ptcPettyCashMovementTypeConcept',
     'FormPettyCashMovementType'),
    ('FormBankMovementTypeConcept', 'ModuleTreasury', 6, 'tryBankMovementTypeConcept', 'FormBankMovementType'),
    ('FormBankDetail', 'ModuleTreasury', 6, 'tryBankDetail', 'FormBank'),
    ('FormCheck', 'ModuleTreasury', 2, 'tryCheck', ''),
    ('FormCheckDeposit', 'ModuleTreasury', 3, 'tryCheckDeposit', ''),
    ('FormCheckDepositDetail', 'ModuleTreasury', 6, 'tryCheckDepositDetail', 'FormCheckDeposit'),
    ('FormCheckStatus', 'ModuleTreasury', 5, 'tryCheckStatus', ''),
    ('FormBankAccountType', 'ModuleTreasury', 5, 'tryBankAccountType', '');

-- A petty-cash movement reads its boxes' balances and accounts and its
-- concept's accounts, and its save generates its entry (and a transfer's
-- second one) and the boxes' new balances.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormPettyCashMovement', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'petty-cash movement')
UNION ALL
SELECT 'FormPettyCashMovement', column1, column2
FROM (VALUES ('ptcPettyCashDetail', 0), ('ptcPettyCash', 0), ('ptcPettyCashMovementTypeConcept', 0));

-- A currency exchange reads its box's balances and account, and its save
-- generates its entry and the box's movements in and out with their
-- balances.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormCurrencyExchange', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'petty-cash movement')
UNION ALL
SELECT 'FormCurrencyExchange', column1, column2
FROM (VALUES ('ptcPettyCashDetail', 0), ('ptcPettyCash', 0));

-- A check deposit reads the checks it may deposit and its account's balance
-- and bank, and its save generates its entry, the checks' status and the
-- account's new balance.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormCheckDeposit', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'check')
UNION ALL
SELECT 'FormCheckDeposit', column1, column2
FROM (VALUES ('tryBankDetail', 0), ('tryBankDetail', 1), ('tryCheck', 0), ('agnBank', 0));

-- A petty-cash box shows its balances and takes its city's cost centre.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
VALUES ('FormPettyCash', 'ptcPettyCashDetail', 0), ('FormPettyCash', 'agnCity', 0);

INSERT INTO tryCheckStatus (pkyCheckStatus, fldCheckStatusName)
VALUES (1, 'En cartera'), (2, 'Depositado'), (3, 'Cobrado'), (4, 'Rechazado'), (5, 'Emitido'),
       (6, 'Anulado');
