-- Taxes: the tax algorithms (the invoice control code), the company's tax
-- configuration, the retention types, the invoice authorizations granted by
-- the tax authority and their assignment to sales places. The forms read
-- several of these tables by column position: the columns stand in the
-- order the forms rely on.

-- Forms outside the client that the tax forms name (stand-ins of the
-- catalogue): bill types (key 1 is the computer-issued invoice) and invoice
-- sheet types. The sales places are the sales module's.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('txsBillType', 'Tipos de Facturación', 'fldBillTypeName', 'fldBillTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsBillType', 'pkyBillType', 'Código', 'Código del tipo de facturación', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsBillType', 'fldBillTypeName', 'Nombre', 'Nombre del tipo de facturación', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('txsInvoiceSheetType', 'Formatos de Factura', 'fldInvoiceSheetTypeName', 'fldInvoiceSheetTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsInvoiceSheetType', 'pkyInvoiceSheetType', 'Código', 'Código del formato', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsInvoiceSheetType', 'fldInvoiceSheetTypeName', 'Nombre', 'Nombre del formato', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO txsBillType (pkyBillType, fldBillTypeName) VALUES (1, 'Computarizada'), (2, 'Manual');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('txsTaxAlgorithm', 'Algoritmos Impositivos', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsTaxAlgorithm', 'pkyTaxAlgorithm', 'Código', 'Código del algoritmo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsTaxAlgorithm', 'fldName', 'Nombre', 'Nombre del algoritmo', 'FALSE', 'VARCHAR', '60', '''''', '^[a-zA-Z0-9áéíóúÁÉÍÓÚüÜÑñ'' .,&()\-]+$', 3, ''),
    ('txsTaxAlgorithm', 'txtDescription', 'Descripción', 'Descripción del algoritmo', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- One record. Read by position: 1 IT account, 2 VAT account, 3 pending VAT
-- account, 4 IT percent, 5 VAT percent, 6 header switch, 7 sheet type,
-- 9 import percent, 10 and 11 the return concepts, 13 debit account, 14 ICE;
-- 8 and 12 are read by nobody.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('txsTaxesConfig', 'Configuración Impositiva', 'pkyTaxesConfig', 'pkyTaxesConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsTaxesConfig', 'pkyTaxesConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsTaxesConfig', 'codTransactionTaxAccount', 'Cta. IT', 'Cuenta del impuesto a las transacciones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('txsTaxesConfig', 'codVATAccount', 'Cta. IVA', 'Cuenta del IVA', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('txsTaxesConfig', 'codPendingVATAccount', 'Cta. IVA Pendiente', 'Cuenta del IVA pendiente', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('txsTaxesConfig', 'fldTransactionTaxPercent', 'Porcentaje IT', 'Porcentaje del impuesto a las transacciones', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('txsTaxesConfig', 'fldVATPercent', 'Porcentaje IVA', 'Porcentaje del IVA', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('txsTaxesConfig', 'fldShowHeader', 'Cabecera', 'Mostrar cabecera al imprimir la factura', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('txsTaxesConfig', 'codInvoiceSheetType', 'Formato de Factura', 'Formato de la hoja de factura', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsInvoiceSheetType'),
    ('txsTaxesConfig', 'codPerson', 'Empleado', 'Empleado responsable', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('txsTaxesConfig', 'fldImportPercent', 'Porcentaje Importaciones', 'Porcentaje de las importaciones', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('txsTaxesConfig', 'codDevolutionsConcept', 'Concepto Devoluciones', 'Concepto de las devoluciones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('txsTaxesConfig', 'codIncomeDevolutionsConcept', 'Concepto Ing. Devoluciones', 'Concepto de ingreso de las devoluciones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('txsTaxesConfig', 'fldShowDescription', 'Glosa', 'Mostrar la glosa en la factura', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('txsTaxesConfig', 'codDebitAccount', 'Cta. Débito Fiscal', 'Cuenta del débito fiscal', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('txsTaxesConfig', 'fldICE', 'ICE x Litro', 'Impuesto a los consumos específicos por litro', 'TRUE', 'DECIMAL', '12,4', '0', '', 6, '');

-- Read by position: 0 the code, 2 the percent, 3 the account.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('txsRetentionType', 'Tipos de Retención', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsRetentionType', 'pkyRetentionType', 'Código', 'Código del tipo de retención', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsRetentionType', 'fldName', 'Nombre', 'Nombre del tipo de retención', 'FALSE', 'VARCHAR', '60', '''''', '^[a-zA-Z0-9áéíóúÁÉÍÓÚüÜÑñ'' .,&()\-]+$', 3, ''),
    ('txsRetentionType', 'fldPercent', 'Porcentaje', 'Porcentaje retenido', 'FALSE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('txsRetentionType', 'codAccount', 'Cuenta', 'Cuenta de lo retenido', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('txsRetentionType', 'txtDescription', 'Descripción', 'Descripción del tipo de retención', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- The control key takes any character but the record separator "|".
-- Read by position: 0 the key, 1 and 2 the label of a chosen authorization
-- ("2 - 1"), 3 invoices or notes, 6 and 7 the range, 9 the control key,
-- 11 activated, 12 the next number.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('txsAuthorizationControl', 'Dosificaciones', 'fldAuthorization', 'fldAuthorization');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsAuthorizationControl', 'pkyAuthorizationControl', 'Código', 'Código de la dosificación', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsAuthorizationControl', 'fldAuthorization', 'Nro. Autorización', 'Número de autorización', 'FALSE', 'VARCHAR', '30', '''''', '^[0-9]+$', 3, ''),
    ('txsAuthorizationControl', 'fldEconomicActivity', 'Actividad Económica', 'Actividad económica autorizada', 'TRUE', 'VARCHAR', '120', '''''', '^[a-zA-Z0-9áéíóúÁÉÍÓÚüÜÑñ'' .,&()\-]+$', 3, ''),
    ('txsAuthorizationControl', 'fldIsBill', 'Es Factura', 'Facturas (si no, notas de crédito / débito)', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('txsAuthorizationControl', 'codCompanyBranch', 'Sucursal', 'Sucursal de la empresa', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('txsAuthorizationControl', 'codBillType', 'Tipo de Facturación', 'Tipo de facturación', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsBillType'),
    ('txsAuthorizationControl', 'fldStartNumber', 'Documento Inicial', 'Primer número del rango', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('txsAuthorizationControl', 'fldEndNumber', 'Documento Final', 'Último número del rango', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('txsAuthorizationControl', 'codTaxAlgorithm', 'Algoritmo', 'Algoritmo del código de control', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsTaxAlgorithm'),
    ('txsAuthorizationControl', 'fldControlKey', 'Llave de Control', 'Llave de control de la dosificación', 'TRUE', 'VARCHAR', '255', '''''', '^[^|]+$', 3, ''),
    ('txsAuthorizationControl', 'fldClosed', 'Cerrada', 'La dosificación está cerrada', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('txsAuthorizationControl', 'fldActivated', 'Activada', 'La dosificación fue asignada a un local', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('txsAuthorizationControl', 'fldNextNumber', 'Próximo Número', 'Próximo número a emitir', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('txsAuthorizationControl', 'fldContingency', 'Contingencia', 'Se usa para contingencia', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('txsAuthorizationControl', 'codInvoiceSheetType', 'Formato de Factura', 'Formato de la hoja de factura', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsInvoiceSheetType'),
    ('txsAuthorizationControl', 'fldDate', 'Fecha', 'Fecha de la dosificación', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('txsAuthorizationControl', 'fldEmissionDate', 'Fecha Límite de Emisión', 'Último día de emisión', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('txsAuthorizationControl', 'txtDescription', 'Descripción', 'Descripción de la dosificación', 'TRUE', 'TEXT', '500', '''''', '', 5, '');
-- The control key goes back to the forms that compute control codes, but
-- never into the server's trace or recorded documents.
UPDATE sysColumn SET fldMasked = 1 WHERE fldTable = 'txsAuthorizationControl' AND fldName = 'fldControlKey';

-- The assignments browse by date, a column the authorizations have too: the
-- authorization is not joined (the form looks it up itself).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('txsBillingSalesPlace', 'Asignación de Dosificación', 'codAuthorizationControl', 'codAuthorizationControl', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsBillingSalesPlace', 'pkyBillingSalesPlace', 'Código', 'Código de la asignación', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsBillingSalesPlace', 'codSalesPlace', 'Local de Venta', 'Local de venta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsSalesPlace'),
    ('txsBillingSalesPlace', 'codAuthorizationControl', 'Dosificación', 'Dosificación asignada', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('txsBillingSalesPlace', 'fldActive', 'Activa', 'La asignación está activa', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('txsBillingSalesPlace', 'fldDate', 'Fecha', 'Fecha de la asignación', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('txsBillingSalesPlace', 'fldIsBill', 'Es Factura', 'Facturas (si no, notas de crédito / débito)', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('txsBillingSalesPlace', 'txtDescription', 'Descripción', 'Descripción de la asignación', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormBillType', 'ModuleTaxes', 5, 'txsBillType', ''),
    ('FormInvoiceSheetType', 'ModuleTaxes', 5, 'txsInvoiceSheetType', ''),
    ('FormTaxAlgorithm', 'ModuleTaxes', 5, 'txsTaxAlgorithm', ''),
    ('FormTaxesConfig', 'ModuleTaxes', 0, 'txsTaxesConfig', ''),
    ('FormRetentionType', 'ModuleTaxes', 5, 'txsRetentionType', ''),
    ('FormAuthorizationControl', 'ModuleTaxes', 2, 'txsAuthorizationControl', ''),
    ('FormBillingSalesPlace', 'ModuleTaxes', 3, 'txsBillingSalesPlace', '');

-- A sales place's billing reads the authorizations it assigns and closes
-- those it replaces.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
VALUES ('FormBillingSalesPlace', 'txsAuthorizationControl', 0),
       ('FormBillingSalesPlace', 'txsAuthorizationControl', 1);

-- Every installation knows the control-code algorithm.
INSERT INTO txsTaxAlgorithm (pkyTaxAlgorithm, fldName, txtDescription)
VALUES (1, 'Código de Control', '');
