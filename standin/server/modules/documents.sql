-- The documents of treasury, payables and receivables that other forms book
-- or revalue (the exchange-rate adjustment reads the entries of their
-- foreign-currency documents). Their forms are stand-ins in the catalogue
-- (catalog/documents.json), but for the bank accounts, checks and check
-- deposits, which the treasury module's own forms keep (modules/treasury.sql
-- registers them); forms read the rows by position, so the column order is
-- the documents' own. A document that another form generated
-- names that form in fldParentComponent (NULL when keyed by hand) and its
-- record in cosComponentKey.

-- The petty-cash boxes (FormPettyCash, of the treasury module) and the
-- petty-cash configuration (FormPettyCashConfig: the accounting account of
-- petty cash). A box's requests read its record by position: the key at 0,
-- the user who keeps it at 2, its city at 3. The user is kept as a bare key,
-- no reference to the users' table: whoever reads the boxes (every seller
-- taking cash) must not come to read who the users are.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('ptcPettyCash', 'Cajas Chicas', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('ptcPettyCash', 'pkyPettyCash', 'Código', 'Código de la caja', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('ptcPettyCash', 'fldName', 'Nombre', 'Nombre de la caja', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('ptcPettyCash', 'codUser', 'Usuario', 'Usuario que maneja la caja', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('ptcPettyCash', 'codCity', 'Ciudad', 'Ciudad de la caja', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCity'),
    ('ptcPettyCash', 'txtDescription', 'Descripción', 'Descripción de la caja', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('ptcPettyCashConfig', 'Configuración de Caja Chica', 'codPettyCashAccount', 'codPettyCashAccount');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('ptcPettyCashConfig', 'pkyPettyCashConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('ptcPettyCashConfig', 'codPettyCashAccount', 'Cuenta de Caja', 'Cuenta contable de caja chica', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount');

-- Petty-cash movements (FormPettyCashMovement), 13 columns: the origin form's
-- name at 10 and its record at 11.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('ptcPettyCashMovement', 'Movimientos de Caja', 'pkyPettyCashMovement', 'pkyPettyCashMovement', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('ptcPettyCashMovement', 'pkyPettyCashMovement', 'Código', 'Código del movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('ptcPettyCashMovement', 'fldDate', 'Fecha', 'Fecha del movimiento', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('ptcPettyCashMovement', 'codPettyCash', 'Caja', 'Caja del movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCash'),
    ('ptcPettyCashMovement', 'codDestinyPettyCash', 'Caja Destino', 'Caja que recibe un traspaso', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCash'),
    ('ptcPettyCashMovement', 'codCurrency', 'Moneda', 'Moneda del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('ptcPettyCashMovement', 'codType', 'Tipo', 'Tipo de movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('ptcPettyCashMovement', 'codTypeConcept', 'Concepto', 'Concepto del tipo de movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('ptcPettyCashMovement', 'fldTotal', 'Total', 'Importe del movimiento', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('ptcPettyCashMovement', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('ptcPettyCashMovement', 'codAccountEntry', 'Asiento', 'Asiento del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('ptcPettyCashMovement', 'fldParentComponent', 'Componente', 'Formulario que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('ptcPettyCashMovement', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('ptcPettyCashMovement', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- The company's own bank accounts (FormBankDetail, under the banks of
-- FormBank): number at 2, currency at 5, accounting account at 6 and the
-- balance at 7.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tryBankDetail', 'Cuentas Bancarias', 'fldNumber', 'fldNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tryBankDetail', 'pkyBankDetail', 'Código', 'Código de la cuenta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tryBankDetail', 'codBank', 'Banco', 'Banco de la cuenta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnBank'),
    ('tryBankDetail', 'fldNumber', 'Número', 'Número de la cuenta', 'FALSE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('tryBankDetail', 'codBankAccountType', 'Tipo', 'Tipo de cuenta', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'tryBankAccountType'),
    ('tryBankDetail', 'codCity', 'Ciudad', 'Ciudad de la cuenta', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCity'),
    ('tryBankDetail', 'codCurrency', 'Moneda', 'Moneda del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('tryBankDetail', 'codAccount', 'Cuenta Contable', 'Cuenta contable de la cuenta bancaria', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('tryBankDetail', 'fldBalance', 'Saldo', 'Saldo de la cuenta', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, '');

-- Bank movements (FormBankMovement), 15 columns: the origin form's name at
-- 12 and its record at 13.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('tryBankMovement', 'Movimientos Bancarios', 'pkyBankMovement', 'pkyBankMovement', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tryBankMovement', 'pkyBankMovement', 'Código', 'Código del movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tryBankMovement', 'fldDate', 'Fecha', 'Fecha del movimiento', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('tryBankMovement', 'codBank', 'Banco', 'Banco del movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnBank'),
    ('tryBankMovement', 'codBankAccount', 'Cuenta', 'Cuenta bancaria del movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'tryBankDetail'),
    ('tryBankMovement', 'codCurrency', 'Moneda', 'Moneda del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('tryBankMovement', 'codType', 'Tipo', 'Tipo de movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('tryBankMovement', 'codTypeConcept', 'Concepto', 'Concepto del tipo de movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('tryBankMovement', 'fldTotal', 'Total', 'Importe del movimiento', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('tryBankMovement', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('tryBankMovement', 'codAccountEntry', 'Asiento', 'Asiento del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('tryBankMovement', 'codPettyCash', 'Caja', 'Caja de un traspaso a caja', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCash'),
    ('tryBankMovement', 'codPettyCashMovement', 'Mov. Caja', 'Movimiento de caja del traspaso', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCashMovement'),
    ('tryBankMovement', 'fldParentComponent', 'Componente', 'Formulario que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('tryBankMovement', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('tryBankMovement', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- A deposit (type 1) adds its total to the account's balance and a
-- withdrawal (2) takes it, converted to the account's currency by the
-- movement's rate sheet as the client converts it: by the rate whose base
-- is the one of the two currencies first in the text order of their keys
-- (units of the base per unit of the other), dividing an amount in the
-- base, multiplying one in the other. Without that rate it moves nothing
-- known, and no balance moves with it on a document's behalf.
INSERT INTO accBalanceSource (fldTable, fldColumn, fldSource, fldLink, fldAmount)
VALUES ('tryBankDetail', 'fldBalance', 'tryBankMovement', 'codBankAccount',
        'CASE S.codType WHEN 1 THEN 1 WHEN 2 THEN -1 ELSE 0 END * CASE WHEN S.codCurrency = B.codCurrency '
        || 'THEN S.fldTotal ELSE (SELECT CASE WHEN R.codBaseCurrency = S.codCurrency THEN S.fldTotal * 1.0 / R.fldRate '
        || 'ELSE S.fldTotal * R.fldRate END FROM main.actExchangeRateDetail AS R '
        || 'WHERE R.codExchangeRate = S.codExchangeRate AND R.fldRate > 0 AND R.codBaseCurrency = CASE '
        || 'WHEN CAST(S.codCurrency AS TEXT) < CAST(B.codCurrency AS TEXT) THEN S.codCurrency ELSE B.codCurrency END '
        || 'AND R.codTargetCurrency = CASE WHEN CAST(S.codCurrency AS TEXT) < CAST(B.codCurrency AS TEXT) '
        || 'THEN B.codCurrency ELSE S.codCurrency END LIMIT 1) END');

-- The kinds of bank movement (FormBankMovementType: 1 money paid in, 2
-- money taken out): a payment loads them before it builds its bank movements.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tryBankMovementType', 'Tipos de Movimiento Bancario', 'fldBankMovementTypeName', 'fldBankMovementTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tryBankMovementType', 'pkyBankMovementType', 'Código', 'Código del tipo de movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tryBankMovementType', 'fldBankMovementTypeName', 'Nombre', 'Nombre del tipo de movimiento', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

-- Accounts receivable (FormAccountsReceivable), 19 columns: the origin
-- form's name at 12 and its record at 13, the entry at 15.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('colAccountsReceivable', 'Cuentas por Cobrar', 'fldDocumentNumber', 'fldDocumentNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('colAccountsReceivable', 'pkyAccountsReceivable', 'Código', 'Código de la cuenta por cobrar', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('colAccountsReceivable', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('colAccountsReceivable', 'fldDate', 'Fecha', 'Fecha del documento', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('colAccountsReceivable', 'fldCollectionDate', 'Fecha de Cobro', 'Fecha en que se cobra', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('colAccountsReceivable', 'codConcept', 'Concepto', 'Concepto de la cuenta por cobrar', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colAccountsReceivableConcept'),
    ('colAccountsReceivable', 'codIncomeConcept', 'Concepto de Ingreso', 'Concepto de ingreso', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colIncomeConcept'),
    ('colAccountsReceivable', 'codClient', 'Empresa', 'Empresa deudora', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('colAccountsReceivable', 'codEmployee', 'Empleado', 'Empleado deudor', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('colAccountsReceivable', 'codCurrency', 'Moneda', 'Moneda del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('colAccountsReceivable', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('colAccountsReceivable', 'fldTotal', 'Total', 'Importe del documento', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('colAccountsReceivable', 'fldBalance', 'Saldo', 'Saldo por cobrar', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('colAccountsReceivable', 'fldParentComponent', 'Componente', 'Formulario que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('colAccountsReceivable', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('colAccountsReceivable', 'fldIsPayed', 'Cancelada', 'Cobrada del todo', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('colAccountsReceivable', 'codAccountEntry', 'Asiento', 'Asiento del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('colAccountsReceivable', 'fldBanking', 'Bancarizar', 'Se bancariza', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('colAccountsReceivable', 'fldContract', 'Nro.Contrato', 'Contrato a bancarizar', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('colAccountsReceivable', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- Early payments (FormEarlyPayment) and early collections
-- (FormEarlyCollection): the route at 7, the bank movement, check and
-- petty-cash movement at 15 to 17; the origin form's name and record follow
-- the description.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('colEarlyPayment', 'Anticipos por Cobrar', 'fldDocumentNumber', 'fldDocumentNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('colEarlyPayment', 'pkyEarlyPayment', 'Código', 'Código del anticipo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('colEarlyPayment', 'fldDate', 'Fecha', 'Fecha del anticipo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('colEarlyPayment', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('colEarlyPayment', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('colEarlyPayment', 'codConcept', 'Concepto', 'Concepto del anticipo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colAccountsReceivableConcept'),
    ('colEarlyPayment', 'codClient', 'Empresa', 'Empresa del anticipo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('colEarlyPayment', 'codEmployee', 'Empleado', 'Empleado del anticipo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('colEarlyPayment', 'codRoute', 'Vía', 'Vía del anticipo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colCollectionRoute'),
    ('colEarlyPayment', 'fldCollectionDate', 'A Cobrar', 'Fecha en que se liquida', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('colEarlyPayment', 'codCurrency', 'Moneda', 'Moneda del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('colEarlyPayment', 'fldTotal', 'Total', 'Importe del anticipo', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('colEarlyPayment', 'fldBalance', 'Saldo', 'Saldo del anticipo', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('colEarlyPayment', 'fldIsPayed', 'Cancelado', 'Liquidado del todo', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('colEarlyPayment', 'codAccountsReceivable', 'Documento', 'Documento del anticipo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colAccountsReceivable'),
    ('colEarlyPayment', 'codAccountEntry', 'Asiento', 'Asiento del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('colEarlyPayment', 'codBankMovement', 'Mov. Banco', 'Movimiento bancario', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'tryBankMovement'),
    ('colEarlyPayment', 'codCheck', 'Cheque', 'Cheque', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('colEarlyPayment', 'codPettyCashMovement', 'Mov. Caja', 'Movimiento de caja', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCashMovement'),
    ('colEarlyPayment', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '500', '''''', '', 5, ''),
    ('colEarlyPayment', 'fldParentComponent', 'Componente', 'Formulario que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('colEarlyPayment', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('payEarlyCollection', 'Anticipos por Pagar', 'fldDocumentNumber', 'fldDocumentNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('payEarlyCollection', 'pkyEarlyCollection', 'Código', 'Código del anticipo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('payEarlyCollection', 'fldDate', 'Fecha', 'Fecha del anticipo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('payEarlyCollection', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('payEarlyCollection', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('payEarlyCollection', 'codConcept', 'Concepto', 'Concepto del anticipo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('payEarlyCollection', 'codClient', 'Empresa', 'Empresa del anticipo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('payEarlyCollection', 'codEmployee', 'Empleado', 'Empleado del anticipo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('payEarlyCollection', 'codRoute', 'Vía', 'Vía del anticipo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payPaymentRoute'),
    ('payEarlyCollection', 'fldPaymentDate', 'A Pagar', 'Fecha en que se liquida', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('payEarlyCollection', 'codCurrency', 'Moneda', 'Moneda del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('payEarlyCollection', 'fldTotal', 'Total', 'Importe del anticipo', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('payEarlyCollection', 'fldBalance', 'Saldo', 'Saldo del anticipo', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('payEarlyCollection', 'fldIsPayed', 'Cancelado', 'Liquidado del todo', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('payEarlyCollection', 'codAccountsPayable', 'Documento', 'Documento del anticipo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayable'),
    ('payEarlyCollection', 'codAccountEntry', 'Asiento', 'Asiento del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('payEarlyCollection', 'codBankMovement', 'Mov. Banco', 'Movimiento bancario', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'tryBankMovement'),
    ('payEarlyCollection', 'codCheck', 'Cheque', 'Cheque', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('payEarlyCollection', 'codPettyCashMovement', 'Mov. Caja', 'Movimiento de caja', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCashMovement'),
    ('payEarlyCollection', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '500', '''''', '', 5, ''),
    ('payEarlyCollection', 'fldParentComponent', 'Componente', 'Formulario que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('payEarlyCollection', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, '');

-- The collections' configuration (FormCollectionsConfig): whether a
-- collection of a single receivable takes its description.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('colCollectionsConfig', 'Configuración de Cobranzas', 'pkyCollectionsConfig', 'pkyCollectionsConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('colCollectionsConfig', 'pkyCollectionsConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('colCollectionsConfig', 'fldCopyDescription', 'Copiar Glosa', 'Una cobranza de una sola cuenta toma su glosa', 'TRUE', 'TINYINT', '', '0', '', 12, '');

-- The balance of each petty-cash box in each currency (FormPettyCashDetail):
-- key, box, currency, balance, in this order.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('ptcPettyCashDetail', 'Saldos de Caja Chica', 'pkyPettyCashDetail', 'pkyPettyCashDetail');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('ptcPettyCashDetail', 'pkyPettyCashDetail', 'Código', 'Código del saldo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('ptcPettyCashDetail', 'codPettyCash', 'Caja', 'Caja del saldo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCash'),
    ('ptcPettyCashDetail', 'codCurrency', 'Moneda', 'Moneda del saldo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('ptcPettyCashDetail', 'fldBalance', 'Saldo', 'Saldo de la caja en la moneda', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, '');

-- The types of petty-cash movements (1 income, 2 expense, 3 transfer).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('ptcPettyCashMovementType', 'Tipos de Movimiento de Caja', 'fldPettyCashMovementTypeName', 'fldPettyCashMovementTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('ptcPettyCashMovementType', 'pkyPettyCashMovementType', 'Código', 'Código del tipo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('ptcPettyCashMovementType', 'fldPettyCashMovementTypeName', 'Nombre', 'Nombre del tipo', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

-- The routes of collections and payments (FormCollectionRoute,
-- FormPaymentRoute): their keys are the means of payment, 1 petty cash, 2 a
-- check, 3 a bank movement, for collections also 4 a card; a route above
-- 100 has an account of its own and no means record.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('colCollectionRoute', 'Vías de Cobranza', 'fldCollectionRouteName', 'fldCollectionRouteName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('colCollectionRoute', 'pkyCollectionRoute', 'Código', 'Código de la vía', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('colCollectionRoute', 'fldCollectionRouteName', 'Nombre', 'Nombre de la vía', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('colCollectionRoute', 'codCollectionRouteAccount', 'Cuenta', 'Cuenta contable de la vía', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('payPaymentRoute', 'Vías de Pago', 'fldPaymentRouteName', 'fldPaymentRouteName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('payPaymentRoute', 'pkyPaymentRoute', 'Código', 'Código de la vía', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('payPaymentRoute', 'fldPaymentRouteName', 'Nombre', 'Nombre de la vía', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('payPaymentRoute', 'codPaymentRouteAccount', 'Cuenta', 'Cuenta contable de la vía', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount');

-- Collections (FormCollection) and their lines (FormCollectionDetail): the
-- route at 3, the currency at 7, the means records at 10 to 13 and the origin
-- form's name at 14; a line settles one account receivable.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('colCollection', 'Cobranzas', 'fldDocumentNumber', 'fldDocumentNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('colCollection', 'pkyCollection', 'Código', 'Código de la cobranza', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('colCollection', 'fldDate', 'Fecha', 'Fecha de la cobranza', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('colCollection', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('colCollection', 'codRoute', 'Vía', 'Vía de la cobranza', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colCollectionRoute'),
    ('colCollection', 'codClient', 'Empresa', 'Empresa que paga', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('colCollection', 'codEmployee', 'Empleado', 'Empleado que paga', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('colCollection', 'codCollector', 'Cobrador', 'Cobrador', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('colCollection', 'codCurrency', 'Moneda', 'Moneda del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('colCollection', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('colCollection', 'codAccountEntry', 'Asiento', 'Asiento del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('colCollection', 'codBankMovement', 'Mov. Banco', 'Movimiento bancario', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'tryBankMovement'),
    ('colCollection', 'codCheck', 'Cheque', 'Cheque', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('colCollection', 'codPettyCashMovement', 'Mov. Caja', 'Movimiento de caja', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCashMovement'),
    ('colCollection', 'codAccountsReceivable', 'CxC Tarjeta', 'Cuenta por cobrar de la tarjeta', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colAccountsReceivable'),
    ('colCollection', 'fldParentComponent', 'Componente', 'Formulario que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('colCollection', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('colCollection', 'codType', 'Tipo', 'Tipo de cobranza', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('colCollection', 'codConcept', 'Concepto', 'Concepto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colAccountsReceivableConcept'),
    ('colCollection', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('colCollectionDetail', 'Detalle de Cobranzas', 'pkyCollectionDetail', 'pkyCollectionDetail');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('colCollectionDetail', 'pkyCollectionDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('colCollectionDetail', 'codCollection', 'Cobranza', 'Cobranza de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colCollection'),
    ('colCollectionDetail', 'codAccountsReceivable', 'Cuenta por Cobrar', 'Cuenta por cobrar cobrada', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colAccountsReceivable'),
    ('colCollectionDetail', 'fldTotal', 'Importe', 'Importe cobrado', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, '');

-- Payments (FormPayment), 16 columns: the route at 3, the currency at 6, the
-- means records at 9 to 11 and the origin form's name at 12; a line
-- (FormPaymentDetail) settles an account payable or nets an account
-- receivable.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('payPayment', 'Pagos', 'fldDocumentNumber', 'fldDocumentNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('payPayment', 'pkyPayment', 'Código', 'Código del pago', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('payPayment', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('payPayment', 'fldDate', 'Fecha', 'Fecha del pago', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('payPayment', 'codRoute', 'Vía', 'Vía del pago', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payPaymentRoute'),
    ('payPayment', 'codClient', 'Empresa', 'Empresa pagada', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('payPayment', 'codEmployee', 'Empleado', 'Empleado pagado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('payPayment', 'codCurrency', 'Moneda', 'Moneda del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('payPayment', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('payPayment', 'codAccountEntry', 'Asiento', 'Asiento del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('payPayment', 'codBankMovement', 'Mov. Banco', 'Movimiento bancario', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'tryBankMovement'),
    ('payPayment', 'codCheck', 'Cheque', 'Cheque', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('payPayment', 'codPettyCashMovement', 'Mov. Caja', 'Movimiento de caja', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCashMovement'),
    ('payPayment', 'fldParentComponent', 'Componente', 'Formulario que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('payPayment', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('payPayment', 'codType', 'Tipo', 'Tipo de pago', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('payPayment', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('payPaymentDetail', 'Detalle de Pagos', 'pkyPaymentDetail', 'pkyPaymentDetail');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('payPaymentDetail', 'pkyPaymentDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('payPaymentDetail', 'codPayment', 'Pago', 'Pago de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payPayment'),
    ('payPaymentDetail', 'codAccountsPayable', 'Cuenta por Pagar', 'Cuenta por pagar pagada', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayable'),
    ('payPaymentDetail', 'codAccountsReceivable', 'Cuenta por Cobrar', 'Cuenta por cobrar compensada', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colAccountsReceivable'),
    ('payPaymentDetail', 'fldTotal', 'Importe', 'Importe de la línea', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, '');

-- Checks (FormCheck), 18 columns, issued by the company or received from a
-- client: the bank and own bank account at 2 and 3, the received mark at 8,
-- the currency at 10, the status at 14 (1 received, 5 issued, 2 deposited,
-- 6 annulled) and the origin form's name at 15 and its record at 16.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tryCheck', 'Cheques', 'fldNumber', 'fldNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tryCheck', 'pkyCheck', 'Código', 'Código del cheque', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tryCheck', 'fldNumber', 'Número', 'Número del cheque', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('tryCheck', 'codBank', 'Banco', 'Banco del cheque', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnBank'),
    ('tryCheck', 'codLocalAccount', 'Cuenta (Propia)', 'Cuenta bancaria propia del cheque', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'tryBankDetail'),
    ('tryCheck', 'codEmployee', 'Empleado', 'Empleado del cheque', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('tryCheck', 'codCompany', 'Empresa', 'Empresa del cheque', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('tryCheck', 'fldForeignAccount', 'Cuenta (Ajena)', 'Cuenta bancaria de quien paga', 'TRUE', 'VARCHAR', '50', '''''', '', 3, ''),
    ('tryCheck', 'fldName', 'A Nombre De', 'A nombre de quien se emite', 'TRUE', 'VARCHAR', '100', '''''', '', 3, ''),
    ('tryCheck', 'fldReceived', 'Recibido', 'Cheque recibido de un tercero', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('tryCheck', 'fldDate', 'Fecha', 'Fecha del cheque', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('tryCheck', 'codCurrency', 'Moneda', 'Moneda del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('tryCheck', 'fldNominalTotal', 'Total Nominal', 'Importe escrito en el cheque', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('tryCheck', 'fldRealTotal', 'Total Real', 'Importe cobrado', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('tryCheck', 'fldLiteral', 'Literal', 'Importe en letras', 'TRUE', 'VARCHAR', '200', '''''', '', 3, ''),
    ('tryCheck', 'codStatus', 'Estado', 'Estado del cheque', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 2, 'tryCheckStatus'),
    ('tryCheck', 'fldParentComponent', 'Componente', 'Formulario que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('tryCheck', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('tryCheck', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- Check deposits (FormCheckDeposit): bank, bank account and currency at 2
-- to 4, the origin form's name at 7.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('tryCheckDeposit', 'Depósitos de Cheques', 'pkyCheckDeposit', 'pkyCheckDeposit', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tryCheckDeposit', 'pkyCheckDeposit', 'Código', 'Código del depósito', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tryCheckDeposit', 'fldDate', 'Fecha', 'Fecha del depósito', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('tryCheckDeposit', 'codBank', 'Banco', 'Banco del depósito', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnBank'),
    ('tryCheckDeposit', 'codBankAccount', 'Cuenta', 'Cuenta bancaria del depósito', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'tryBankDetail'),
    ('tryCheckDeposit', 'codCurrency', 'Moneda', 'Moneda del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('tryCheckDeposit', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('tryCheckDeposit', 'fldTotal', 'Total', 'Importe depositado', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('tryCheckDeposit', 'fldParentComponent', 'Componente', 'Formulario que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('tryCheckDeposit', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('tryCheckDeposit', 'codAccountEntry', 'Asiento', 'Asiento del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('tryCheckDeposit', 'codConcept', 'Concepto', 'Concepto del depósito', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('tryCheckDeposit', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '500', '''''', '', 5, '');
INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormPettyCashConfig', 'ModuleAdministration', 0, 'ptcPettyCashConfig', ''),
    ('FormBankMovement', 'ModuleTreasury', 3, 'tryBankMovement', ''),
    ('FormBankMovementType', 'ModuleAdministration', 5, 'tryBankMovementType', ''),
    ('FormAccountsReceivable', 'ModuleCollections', 3, 'colAccountsReceivable', ''),
    ('FormEarlyPayment', 'ModulePayables', 3, 'colEarlyPayment', ''),
    ('FormEarlyCollection', 'ModuleCollections', 3, 'payEarlyCollection', ''),
    ('FormCollectionRoute', 'ModuleAdministration', 5, 'colCollectionRoute', ''),
    ('FormCollectionsConfig', 'ModuleCollections', 0, 'colCollectionsConfig', ''),
    ('FormPettyCashDetail', 'ModuleAdministration', 5, 'ptcPettyCashDetail', ''),
    ('FormPettyCashMovementType', 'ModuleAdministration', 5, 'ptcPettyCashMovementType', ''),
    ('FormPaymentRoute', 'ModuleAdministration', 5, 'payPaymentRoute', ''),
    ('FormCollection', 'ModuleCollections', 3, 'colCollection', ''),
    ('FormCollectionDetail', 'ModuleCollections', 6, 'colCollectionDetail', 'FormCollection'),
    ('FormPayment', 'ModulePayables', 3, 'payPayment', ''),
    ('FormPaymentDetail', 'ModulePayables', 6, 'payPaymentDetail', 'FormPayment');

-- The bank movement reads its account's balance, its bank, its type, the
-- accounts of its concept and of the box it feeds with the box's balance,
-- and the concepts of the bank tax; its save generates its entry with its lines'
-- shares, the account's new balance, the bank tax's payable and its
-- payment, and the petty-cash movement that takes the money into a box.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormBankMovement', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'payable', 'payment', 'petty-cash movement')
UNION ALL
SELECT 'FormBankMovement', column1, column2
FROM (VALUES ('tryBankDetail', 0), ('tryBankDetail', 1), ('ptcPettyCashDetail', 0), ('agnBank', 0),
             ('tryBankMovementType', 0), ('tryBankMovementTypeConcept', 0), ('ptcPettyCash', 0), ('payExpensesConcept', 0),
             ('payAccountsPayableConcept', 0));

-- A receivable keyed on the desk reads its concepts' accounts and its
-- debtor, and its save generates its entry.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormAccountsReceivable', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry')
UNION ALL
SELECT 'FormAccountsReceivable', column1, column2
FROM (VALUES ('colAccountsReceivableConcept', 0), ('colIncomeConcept', 0), ('agnCompany', 0));

-- An early payment reads its concept's and route's accounts and the balance
-- of the bank account or box its money comes into, and its save generates
-- its entry, the bank movement, check or petty-cash movement that takes the
-- money and the receivable it leaves until it is used.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormEarlyPayment', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'bank movement', 'check', 'petty-cash movement', 'receivable')
UNION ALL
SELECT 'FormEarlyPayment', column1, column2
FROM (VALUES ('colAccountsReceivableConcept', 0), ('payPaymentRoute', 0), ('tryBankDetail', 0),
             ('ptcPettyCashDetail', 0));

-- An early collection reads its concept's and route's accounts, the balance
-- of the account or box its money leaves and the bank tax's concepts, and
-- its save generates its entry, its payable, the bank movement, check,
-- petty-cash movement or card receivable its money takes, and the bank
-- tax's payable and payment.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormEarlyCollection', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'payable', 'payment', 'bank movement', 'check',
                    'petty-cash movement', 'receivable')
UNION ALL
SELECT 'FormEarlyCollection', column1, column2
FROM (VALUES ('payAccountsPayableConcept', 0), ('payPaymentRoute', 0), ('payExpensesConcept', 0),
             ('agnBank', 0), ('tryBankDetail', 0), ('ptcPettyCashDetail', 0));

-- The collection reads the receivables it collects with their concepts, its
-- routes' accounts and the bank tax's concepts, and its save generates its
-- entry, the receivables' new balances, the petty-cash movement, check,
-- bank movement or card receivable each line's money takes, and the bank
-- tax's payable and payment.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormCollection', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'receivable', 'payable', 'payment', 'bank movement', 'check',
                    'petty-cash movement')
UNION ALL
SELECT 'FormCollection', column1, column2
FROM (VALUES ('colAccountsReceivable', 0), ('colAccountsReceivableConcept', 0), ('colCollectionRoute', 0),
             ('payExpensesConcept', 0), ('payAccountsPayableConcept', 0), ('agnBank', 0));

-- The payment reads the payables and receivables it settles with their
-- concepts, its routes' accounts, its bank movements' concept and the
-- balance of the account or box each line's money leaves, and its save
-- generates its entry, their new balances and the bank movement, check or
-- petty-cash movement each line's money leaves by.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormPayment', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'payable', 'receivable', 'bank movement', 'check',
                    'petty-cash movement')
UNION ALL
SELECT 'FormPayment', column1, column2
FROM (VALUES ('payAccountsPayable', 0), ('payAccountsPayableConcept', 0), ('colAccountsReceivable', 0),
             ('colAccountsReceivableConcept', 0), ('payPaymentRoute', 0), ('tryBankMovementTypeConcept', 0),
             ('tryBankDetail', 0), ('ptcPettyCashDetail', 0));

-- Indexes: what forms order and look records up by (names, numbers, dates,
-- a document's lines by its key), so that no read sorts or scans the table.
CREATE INDEX colAccountsReceivableNumber ON colAccountsReceivable (fldDocumentNumber);
CREATE INDEX colAccountsReceivableDate ON colAccountsReceivable (fldDate);
CREATE INDEX colCollectionNumber ON colCollection (fldDocumentNumber);
CREATE INDEX colCollectionDate ON colCollection (fldDate);
CREATE INDEX colCollectionDetailCollection ON colCollectionDetail (codCollection);
CREATE INDEX payPaymentNumber ON payPayment (fldDocumentNumber);
CREATE INDEX payPaymentDate ON payPayment (fldDate);
CREATE INDEX payPaymentDetailPayment ON payPaymentDetail (codPayment);

-- Guards: what a save consumes, enforced here whatever the client read
-- A balance counts as gone below zero when it does so by half a cent or
-- more (the balances are stored as binary numbers); a guard of a balance
-- refuses only a change that lowers it, so that money given back to a
-- balance already short is never refused.

-- A bank account is not overdrawn.
CREATE TRIGGER guard_tryBankDetail_balance BEFORE UPDATE OF fldBalance ON tryBankDetail
WHEN NEW.fldBalance < OLD.fldBalance AND round(NEW.fldBalance, 2) < 0
BEGIN SELECT RAISE(ABORT, 'la cuenta bancaria no tiene saldo suficiente: vuelva a cargar'); END;

-- A petty-cash box does not pay out more than it holds in the currency.
CREATE TRIGGER guard_ptcPettyCashDetail_balance BEFORE UPDATE OF fldBalance ON ptcPettyCashDetail
WHEN NEW.fldBalance < OLD.fldBalance AND round(NEW.fldBalance, 2) < 0
BEGIN SELECT RAISE(ABORT, 'la caja no tiene saldo suficiente: vuelva a cargar'); END;

-- One balance per box and currency: the first income of two tills in a
-- currency adds to one record (the insert keeps the existing one).
CREATE UNIQUE INDEX guard_ptcPettyCashDetail_boxcurrency ON ptcPettyCashDetail (codPettyCash, codCurrency);

-- A receivable is not collected beyond its balance.
CREATE TRIGGER guard_colAccountsReceivable_balance BEFORE UPDATE OF fldBalance ON colAccountsReceivable
WHEN OLD.sysEnabled <> 0 AND NEW.fldBalance < OLD.fldBalance AND round(NEW.fldBalance, 2) < 0
BEGIN SELECT RAISE(ABORT, 'la cuenta por cobrar ya no tiene saldo suficiente: vuelva a cargar'); END;

-- An annulled receivable is not collected.
CREATE TRIGGER guard_colAccountsReceivable_annulled BEFORE UPDATE OF fldBalance ON colAccountsReceivable
WHEN OLD.sysEnabled = 0 AND NEW.sysEnabled = 0 AND NEW.fldBalance < OLD.fldBalance
BEGIN SELECT RAISE(ABORT, 'la cuenta por cobrar fue anulada: vuelva a cargar'); END;

-- A receivable collected in part or whole is not annulled.
CREATE TRIGGER guard_colAccountsReceivable_collected BEFORE UPDATE OF sysEnabled ON colAccountsReceivable
WHEN OLD.sysEnabled <> 0 AND NEW.sysEnabled = 0 AND round(OLD.fldBalance, 2) <> round(OLD.fldTotal, 2)
BEGIN SELECT RAISE(ABORT, 'la cuenta por cobrar ya fue cobrada: no se puede anular'); END;

-- A receivable is marked collected exactly when its stored balance is gone.
CREATE TRIGGER guard_colAccountsReceivable_paid AFTER UPDATE OF fldBalance, fldIsPayed ON colAccountsReceivable
WHEN NEW.fldIsPayed IS NOT (round(NEW.fldBalance, 2) <= 0)
BEGIN
    UPDATE colAccountsReceivable SET fldIsPayed = (round(NEW.fldBalance, 2) <= 0)
    WHERE pkyAccountsReceivable = NEW.pkyAccountsReceivable;
END;

-- An advance is not settled beyond its balance, and is marked settled
-- exactly when its stored balance is gone.
CREATE TRIGGER guard_colEarlyPayment_balance BEFORE UPDATE OF fldBalance ON colEarlyPayment
WHEN NEW.fldBalance < OLD.fldBalance AND round(NEW.fldBalance, 2) < 0
BEGIN SELECT RAISE(ABORT, 'el anticipo ya no tiene saldo suficiente: vuelva a cargar'); END;
CREATE TRIGGER guard_colEarlyPayment_paid AFTER UPDATE OF fldBalance, fldIsPayed ON colEarlyPayment
WHEN NEW.fldIsPayed IS NOT (round(NEW.fldBalance, 2) <= 0)
BEGIN
    UPDATE colEarlyPayment SET fldIsPayed = (round(NEW.fldBalance, 2) <= 0)
    WHERE pkyEarlyPayment = NEW.pkyEarlyPayment;
END;
CREATE TRIGGER guard_payEarlyCollection_balance BEFORE UPDATE OF fldBalance ON payEarlyCollection
WHEN NEW.fldBalance < OLD.fldBalance AND round(NEW.fldBalance, 2) < 0
BEGIN SELECT RAISE(ABORT, 'el anticipo ya no tiene saldo suficiente: vuelva a cargar'); END;
CREATE TRIGGER guard_payEarlyCollection_paid AFTER UPDATE OF fldBalance, fldIsPayed ON payEarlyCollection
WHEN NEW.fldIsPayed IS NOT (round(NEW.fldBalance, 2) <= 0)
BEGIN
    UPDATE payEarlyCollection SET fldIsPayed = (round(NEW.fldBalance, 2) <= 0)
    WHERE pkyEarlyCollection = NEW.pkyEarlyCollection;
END;

-- A check is deposited only from the portfolio: never twice.
CREATE TRIGGER guard_tryCheck_deposited BEFORE UPDATE OF codStatus ON tryCheck
WHEN NEW.codStatus = 2 AND OLD.codStatus IS NOT 1
BEGIN SELECT RAISE(ABORT, 'el cheque ya no está en cartera: vuelva a cargar'); END;
-- A deposited check leaves the deposit only back to the portfolio, by the
-- deposit's annulment: a document that read it in the portfolio does not
-- annul it meanwhile.
CREATE TRIGGER guard_tryCheck_depositedKept BEFORE UPDATE OF codStatus ON tryCheck
WHEN OLD.codStatus = 2 AND NEW.codStatus NOT IN (1, 2)
BEGIN SELECT RAISE(ABORT, 'el cheque ya fue depositado: anule primero el depósito'); END;
-- A check goes back to the portfolio only from a deposit: a deposit whose
-- checks moved on since is not annulled.
CREATE TRIGGER guard_tryCheck_backToPortfolio BEFORE UPDATE OF codStatus ON tryCheck
WHEN NEW.codStatus = 1 AND OLD.codStatus NOT IN (1, 2)
BEGIN SELECT RAISE(ABORT, 'el cheque del depósito ya no está depositado: no se puede anular el depósito'); END;
