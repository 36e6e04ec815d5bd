-- Treasury: the company's bank accounts under their banks (FormBankDetail,
-- with the bank register FormBank as its master), the register of checks
-- received and issued (FormCheck) and the deposits of received checks into
-- a bank account (FormCheckDeposit) with one line per check
-- (FormCheckDepositDetail). The accounts, checks and deposits keep the
-- tables of modules/documents.sql, which the documents that book or revalue
-- them share; this file adds the deposit lines, the states of a check and
-- the kinds of bank account and the concepts of the petty-cash movements
-- (forms of catalog/treasury.json), and registers the forms in the treasury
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

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormPettyCash', 'ModuleTreasury', 2, 'ptcPettyCash', ''),
    ('FormPettyCashMovement', 'ModuleTreasury', 3, 'ptcPettyCashMovement', ''),
    ('FormPettyCashMovementTypeConcept', 'ModuleTreasury', 5, 'ptcPettyCashMovementTypeConcept', ''),
    ('FormBankDetail', 'ModuleTreasury', 6, 'tryBankDetail', 'FormBank'),
    ('FormCheck', 'ModuleTreasury', 2, 'tryCheck', ''),
    ('FormCheckDeposit', 'ModuleTreasury', 3, 'tryCheckDeposit', ''),
    ('FormCheckDepositDetail', 'ModuleTreasury', 6, 'tryCheckDepositDetail', 'FormCheckDeposit'),
    ('FormCheckStatus', 'ModuleTreasury', 5, 'tryCheckStatus', ''),
    ('FormBankAccountType', 'ModuleTreasury', 5, 'tryBankAccountType', '');

INSERT INTO tryCheckStatus (pkyCheckStatus, fldCheckStatusName)
VALUES (1, 'En cartera'), (2, 'Depositado'), (3, 'Cobrado'), (4, 'Rechazado'), (5, 'Emitido'),
       (6, 'Anulado');
