-- Discount and return notes: notes the company issues against its sales
-- invoices and notes its suppliers issue against purchase invoices, with
-- the lines taken from the sales note behind an issued note's invoice.
-- The note form reads a stored note by position: column 17 is the kind
-- (received or issued), 20 the generated payable and 27 the description;
-- the generated receivable's link stands beside the payable's, at 21.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('txsDiscountsDevolutions', 'Descuentos / Devoluciones', 'fldNumber', 'fldName', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsDiscountsDevolutions', 'pkyDiscountsDevolutions', 'Código', 'Código de la nota', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsDiscountsDevolutions', 'fldDate', 'Fecha', 'Fecha de la nota', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('txsDiscountsDevolutions', 'fldNumber', 'Número', 'Número de la nota', 'FALSE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('txsDiscountsDevolutions', 'fldAuthorization', 'Autorización', 'Autorización de la nota', 'FALSE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('txsDiscountsDevolutions', 'fldControlCode', 'Código Control', 'Código de control de la nota', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('txsDiscountsDevolutions', 'codCompany', 'Empresa', 'Cliente o proveedor de la factura', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('txsDiscountsDevolutions', 'fldName', 'Nombre', 'Nombre o razón social', 'TRUE', 'VARCHAR', '120', '''''', '', 3, ''),
    ('txsDiscountsDevolutions', 'fldNIT', 'NIT', 'Número de identificación tributaria', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('txsDiscountsDevolutions', 'fldGrossTotal', 'Total Bruto', 'Importe total de la nota', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('txsDiscountsDevolutions', 'fldExempt', 'Exento', 'Importe exento', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('txsDiscountsDevolutions', 'fldNetTotal', 'Total Neto', 'Importe gravado a la tasa general', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('txsDiscountsDevolutions', 'fldTaxCredit', 'Crédito Fiscal', 'Impuesto a la tasa general', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('txsDiscountsDevolutions', 'fldNetTotalAlternative', 'Gravable 5%', 'Importe gravado a la tasa reducida', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('txsDiscountsDevolutions', 'fldTaxCreditAlternative', 'Impuesto 5%', 'Impuesto a la tasa reducida', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('txsDiscountsDevolutions', 'fldEmissionDate', 'Vencimiento', 'Vencimiento del timbrado', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('txsDiscountsDevolutions', 'codSalesLedger', 'Factura de venta', 'Factura de venta de la nota emitida', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsSalesLedger'),
    ('txsDiscountsDevolutions', 'codPurchasesLedger', 'Factura de compra', 'Factura de compra de la nota recibida', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsPurchasesLedger'),
    ('txsDiscountsDevolutions', 'fldIsReceived', 'Recibida', 'Nota de crédito recibida de un proveedor', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('txsDiscountsDevolutions', 'codCurrency', 'Moneda', 'Moneda de la nota', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('txsDiscountsDevolutions', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio de la nota', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('txsDiscountsDevolutions', 'codAccountPayable', 'CxP', 'Cuenta por pagar generada por la nota emitida', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayable'),
    ('txsDiscountsDevolutions', 'codAccountReceivable', 'CxC', 'Cuenta por cobrar generada por la nota recibida', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colAccountsReceivable'),
    ('txsDiscountsDevolutions', 'codAccountEntry', 'Asiento', 'Asiento contable generado por la nota', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('txsDiscountsDevolutions', 'codItemMovement', 'Mov.Stock', 'Movimiento de stock de la devolución', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItemMovement'),
    ('txsDiscountsDevolutions', 'codSalesPlace', 'Local', 'Local de venta de la factura', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('txsDiscountsDevolutions', 'fldParentComponent', 'Generado Por', 'Formulario que generó la nota', 'TRUE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('txsDiscountsDevolutions', 'cosComponentKey', 'Registro Origen', 'Código del registro que generó la nota', 'TRUE', 'VARCHAR', '100', '''''', '', 3, ''),
    ('txsDiscountsDevolutions', 'txtDescription', 'Glosa', 'Glosa de la nota', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('txsDiscountsDevolutionsDetail', 'Detalle', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('txsDiscountsDevolutionsDetail', 'pkyDiscountsDevolutionsDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('txsDiscountsDevolutionsDetail', 'codDiscountsDevolutions', 'Nota', 'Nota de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsDiscountsDevolutions'),
    ('txsDiscountsDevolutionsDetail', 'codItem', 'Item', 'Item devuelto o descontado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('txsDiscountsDevolutionsDetail', 'fldQuantity', 'Cantidad', 'Cantidad', 'TRUE', 'DECIMAL', '14,4', '0', '', 6, ''),
    ('txsDiscountsDevolutionsDetail', 'fldPrice', 'Precio', 'Precio unitario', 'TRUE', 'DECIMAL', '14,4', '0', '', 6, ''),
    ('txsDiscountsDevolutionsDetail', 'fldDiscount', 'Descuento', 'Importe del descuento', 'TRUE', 'DECIMAL', '24,10', '0', '', 6, ''),
    ('txsDiscountsDevolutionsDetail', 'fldTotal', 'Total', 'Total de la línea tras el descuento', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('txsDiscountsDevolutionsDetail', 'fldExempt', 'Exento', 'Importe exento', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('txsDiscountsDevolutionsDetail', 'fldTax', 'Impuesto', 'Impuesto de la línea', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormDiscountsDevolutions', 'ModuleTaxes', 3, 'txsDiscountsDevolutions', ''),
    ('FormDiscountsDevolutionsDetail', 'ModuleTaxes', 6, 'txsDiscountsDevolutionsDetail', 'FormDiscountsDevolutions');

-- A discounts and devolutions note reads the rate sheets of its rate page,
-- the sale it corrects with its lines, entry, items and their categories'
-- accounts, and the authorization of its sales place; its save generates
-- its entry, the receivable or payable it leaves and the authorization's
-- next number.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormDiscountsDevolutions', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'receivable', 'payable')
UNION ALL
SELECT 'FormDiscountsDevolutions', column1, column2
FROM (VALUES ('actExchangeRate', 0), ('actExchangeRateDetail', 0), ('txsAuthorizationControl', 0),
             ('txsAuthorizationControl', 1), ('slsSalesNote', 0), ('slsSalesNoteDetail', 0),
             ('actAccountEntry', 0), ('actAccountEntryDetail', 0), ('invItem', 0), ('invItemCategory', 0),
             ('txsBillingSalesPlace', 0), ('slsSalesPlace', 0), ('agnCompany', 0));

-- An authorization issues each note number once. Two clients that read the
-- same next number save the first note; the second save is refused whole
-- and its client, accepting again, reads the number that follows. Received
-- notes carry their supplier's numbers and are left out.
CREATE UNIQUE INDEX txsDiscountsDevolutionsAuthorizationNumber
ON txsDiscountsDevolutions (fldAuthorization, fldNumber)
WHERE fldIsReceived = 0 AND fldNumber IS NOT NULL AND fldNumber <> '';
CREATE TRIGGER txsDiscountsDevolutionsNumberIssued BEFORE INSERT ON txsDiscountsDevolutions
WHEN NEW.fldIsReceived = 0 AND NEW.fldNumber IS NOT NULL AND NEW.fldNumber <> '' AND EXISTS (
    SELECT 1 FROM txsDiscountsDevolutions
    WHERE fldIsReceived = 0 AND fldAuthorization = NEW.fldAuthorization AND fldNumber = NEW.fldNumber)
BEGIN SELECT RAISE(ABORT, 'ese número de nota ya fue emitido con la dosificación: acepte de nuevo para tomar el siguiente'); END;
CREATE TRIGGER txsDiscountsDevolutionsNumberChanged
BEFORE UPDATE OF fldAuthorization, fldNumber, fldIsReceived ON txsDiscountsDevolutions
WHEN NEW.fldIsReceived = 0 AND NEW.fldNumber IS NOT NULL AND NEW.fldNumber <> '' AND EXISTS (
    SELECT 1 FROM txsDiscountsDevolutions
    WHERE fldIsReceived = 0 AND fldAuthorization = NEW.fldAuthorization AND fldNumber = NEW.fldNumber
      AND pkyDiscountsDevolutions <> NEW.pkyDiscountsDevolutions)
BEGIN SELECT RAISE(ABORT, 'ese número de nota ya fue emitido con la dosificación: acepte de nuevo para tomar el siguiente'); END;
