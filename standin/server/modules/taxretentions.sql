-- Retention lines of payable documents and of purchase expense sheets. Read
-- by position: 0 the key, 1 the expense line the retention belongs to (its
-- key, or its local id while it is new), 2 the document's key, 3 the
-- retention type, 4 the percent, 5 the retained amount.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('txsRetentionDetail', 'Retenciones', 'codRetentionType', 'codRetentionType');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsRetentionDetail', 'pkyRetentionDetail', 'Código', 'Código de la retención', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsRetentionDetail', 'codAccountsPayableDetail', 'Línea', 'Línea de gasto de la retención', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('txsRetentionDetail', 'codAccountsPayable', 'Cuenta por Pagar', 'Documento de la retención', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayable'),
    ('txsRetentionDetail', 'codRetentionType', 'Tipo', 'Tipo de retención', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsRetentionType'),
    ('txsRetentionDetail', 'fldPercent', '%', 'Porcentaje retenido', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('txsRetentionDetail', 'fldAmount', 'Importe', 'Importe retenido', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('txsPurchaseRetentionDetail', 'Retenciones X Compras', 'codRetentionType', 'codRetentionType');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsPurchaseRetentionDetail', 'pkyPurchaseRetentionDetail', 'Código', 'Código de la retención', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsPurchaseRetentionDetail', 'codPayrollExpensesDetail', 'Línea', 'Línea de gasto de la retención', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('txsPurchaseRetentionDetail', 'codPayrollExpenses', 'Planilla', 'Planilla de la retención', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchPayrollExpenses'),
    ('txsPurchaseRetentionDetail', 'codRetentionType', 'Tipo', 'Tipo de retención', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsRetentionType'),
    ('txsPurchaseRetentionDetail', 'fldPercent', '%', 'Porcentaje retenido', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('txsPurchaseRetentionDetail', 'fldAmount', 'Importe', 'Importe retenido', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormRetentionDetail', 'ModuleTaxes', 6, 'txsRetentionDetail', 'FormAccountsPayableDetail'),
    ('FormPurchaseRetentionDetail', 'ModuleTaxes', 6, 'txsPurchaseRetentionDetail', 'FormPayrollExpensesDetail');
