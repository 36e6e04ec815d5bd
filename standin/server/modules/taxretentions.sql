-- Retention lines of payable documents and of purchase expense sheets. Read
-- by position: 0 the key, 1 the expense line the retention belongs to (its
-- key, or its local id while it is new), 2 the document's key, 3 the
-- retention type, 4 the percent, 5 the retained amount.

-- The documents and their expense lines (stand-ins of the catalogue until
-- the payables and expense sheets are built). A transfer reads a sheet's
-- record by position: 0 the key, 1 the date, 3 the number it shows, 5 the
-- document that settled it (blank while open), 13 the used flag.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('apsAccountsPayable', 'Cuentas por Pagar', 'fldNumber', 'fldNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('apsAccountsPayable', 'pkyAccountsPayable', 'Código', 'Código de la cuenta por pagar', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('apsAccountsPayable', 'fldNumber', 'Número', 'Número del documento', 'FALSE', 'VARCHAR', '30', '''''', 'SPACE', 3, ''),
    ('apsAccountsPayable', 'fldRetentions', 'Retenciones', 'Total de las retenciones', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('apsAccountsPayableDetail', 'Detalle de Cuentas por Pagar', 'fldDescription', 'fldDescription');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('apsAccountsPayableDetail', 'pkyAccountsPayableDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('apsAccountsPayableDetail', 'codAccountsPayable', 'Cuenta por Pagar', 'Documento de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'apsAccountsPayable'),
    ('apsAccountsPayableDetail', 'fldDescription', 'Concepto', 'Concepto del gasto', 'TRUE', 'VARCHAR', '120', '''''', '', 3, ''),
    ('apsAccountsPayableDetail', 'fldAmount', 'Importe', 'Importe del gasto', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prsPayrollExpenses', 'Planillas de Gastos', 'fldNumber', 'fldNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prsPayrollExpenses', 'pkyPayrollExpenses', 'Código', 'Código de la planilla', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prsPayrollExpenses', 'fldDate', 'Fecha', 'Fecha de la planilla', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('prsPayrollExpenses', 'fldRetentions', 'Retenciones', 'Total de las retenciones', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('prsPayrollExpenses', 'fldNumber', 'Número', 'Número de la planilla', 'FALSE', 'VARCHAR', '30', '''''', 'SPACE', 3, ''),
    ('prsPayrollExpenses', 'codCurrency', 'Moneda', 'Moneda de la planilla', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('prsPayrollExpenses', 'fldSettledBy', 'Liquidada Por', 'Documento que ya liquidó la planilla', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('prsPayrollExpenses', 'codAccountEntry', 'Asiento', 'Asiento de la planilla', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('prsPayrollExpenses', 'fldSupplier', 'Proveedor', 'Proveedor de los gastos', 'TRUE', 'VARCHAR', '80', '''''', '', 3, ''),
    ('prsPayrollExpenses', 'fldTotal', 'Total', 'Total de la planilla', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('prsPayrollExpenses', 'fldNetAmount', 'Neto', 'Monto neto de la planilla', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('prsPayrollExpenses', 'fldDocumentNumber', 'Documento', 'Documento de respaldo', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('prsPayrollExpenses', 'fldDueDate', 'Vencimiento', 'Fecha de vencimiento', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('prsPayrollExpenses', 'fldNote', 'Nota', 'Nota de la planilla', 'TRUE', 'VARCHAR', '120', '''''', '', 3, ''),
    ('prsPayrollExpenses', 'fldUsed', 'Usada', 'Sus gastos ya se cargaron a un traspaso', 'FALSE', 'TINYINT', '', '0', '', 12, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prsPayrollExpensesDetail', 'Detalle de Planillas de Gastos', 'fldDescription', 'fldDescription');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prsPayrollExpensesDetail', 'pkyPayrollExpensesDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prsPayrollExpensesDetail', 'codPayrollExpenses', 'Planilla', 'Planilla de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prsPayrollExpenses'),
    ('prsPayrollExpensesDetail', 'fldDescription', 'Concepto', 'Concepto del gasto', 'TRUE', 'VARCHAR', '120', '''''', '', 3, ''),
    ('prsPayrollExpensesDetail', 'fldAmount', 'Importe', 'Importe del gasto', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('prsPayrollExpensesDetail', 'codPurchaseConcept', 'Concepto de Compra', 'Concepto de compra del gasto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('prsPayrollExpensesDetail', 'codDocumentType', 'Tipo de Documento', 'Factura (1), factura pendiente (2) u otro', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('prsPayrollExpensesDetail', 'fldNetAmount', 'Neto', 'Monto sujeto a crédito fiscal', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('txsRetentionDetail', 'Retenciones', 'codRetentionType', 'codRetentionType');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsRetentionDetail', 'pkyRetentionDetail', 'Código', 'Código de la retención', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsRetentionDetail', 'codAccountsPayableDetail', 'Línea', 'Línea de gasto de la retención', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('txsRetentionDetail', 'codAccountsPayable', 'Cuenta por Pagar', 'Documento de la retención', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'apsAccountsPayable'),
    ('txsRetentionDetail', 'codRetentionType', 'Tipo', 'Tipo de retención', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsRetentionType'),
    ('txsRetentionDetail', 'fldPercent', '%', 'Porcentaje retenido', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('txsRetentionDetail', 'fldAmount', 'Importe', 'Importe retenido', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('txsPurchaseRetentionDetail', 'Retenciones X Compras', 'codRetentionType', 'codRetentionType');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsPurchaseRetentionDetail', 'pkyPurchaseRetentionDetail', 'Código', 'Código de la retención', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsPurchaseRetentionDetail', 'codPayrollExpensesDetail', 'Línea', 'Línea de gasto de la retención', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('txsPurchaseRetentionDetail', 'codPayrollExpenses', 'Planilla', 'Planilla de la retención', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prsPayrollExpenses'),
    ('txsPurchaseRetentionDetail', 'codRetentionType', 'Tipo', 'Tipo de retención', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsRetentionType'),
    ('txsPurchaseRetentionDetail', 'fldPercent', '%', 'Porcentaje retenido', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('txsPurchaseRetentionDetail', 'fldAmount', 'Importe', 'Importe retenido', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormAccountsPayable', 'ModuleTaxes', 3, 'apsAccountsPayable', ''),
    ('FormAccountsPayableDetail', 'ModuleTaxes', 6, 'apsAccountsPayableDetail', 'FormAccountsPayable'),
    ('FormRetentionDetail', 'ModuleTaxes', 6, 'txsRetentionDetail', 'FormAccountsPayableDetail'),
    ('FormPayrollExpenses', 'ModuleTaxes', 3, 'prsPayrollExpenses', ''),
    ('FormPayrollExpensesDetail', 'ModuleTaxes', 6, 'prsPayrollExpensesDetail', 'FormPayrollExpenses'),
    ('FormPurchaseRetentionDetail', 'ModuleTaxes', 6, 'txsPurchaseRetentionDetail', 'FormPayrollExpensesDetail');
