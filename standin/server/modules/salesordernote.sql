-- Order notes (quotations and orders) with their lines. The forms read both
-- tables by column position: the columns stand in the order they rely on.
-- An order note takes its number from a counterfoil book of the sales
-- module; a sales note that picks the note marks it used.

-- Read by position: 0 the key, 2 the number, 3 the status, 4 the seller,
-- 5 the client, 6 to 8 the delivery address and the two contact phones,
-- 9 the warehouse, 11 the currency, 12 the exchange rate, 13 the type,
-- 18 the mark of a note used by a sales note, 22 the description.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('slsOrderNote', 'Notas de Pedido', 'fldNumber', 'fldNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsOrderNote', 'pkyOrderNote', 'Código', 'Código de la nota de pedido', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsOrderNote', 'fldDate', 'Fecha', 'Fecha de la nota de pedido', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('slsOrderNote', 'fldNumber', 'Nro. Pedido', 'Número del talonario', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('slsOrderNote', 'codStatus', 'Estado', 'Estado de la nota de pedido', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 2, 'slsOrderNoteStatus'),
    ('slsOrderNote', 'codSeller', 'Vendedor', 'Vendedor', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('slsOrderNote', 'codClient', 'Cliente', 'Cliente', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('slsOrderNote', 'codDeliveryAddress', 'Dir. Entrega', 'Dirección de entrega', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsClientAddress'),
    ('slsOrderNote', 'codFixedContactPhone', 'Tel. Contacto 1', 'Teléfono fijo de contacto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsClientPhone'),
    ('slsOrderNote', 'codMovilContactPhone', 'Tel. Contacto 2', 'Teléfono móvil de contacto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsClientPhone'),
    ('slsOrderNote', 'codWarehouse', 'Almacén', 'Almacén de la mercadería', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('slsOrderNote', 'codSalesPlace', 'Local', 'Local de venta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsSalesPlace'),
    ('slsOrderNote', 'codCurrency', 'Moneda', 'Moneda de la nota', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('slsOrderNote', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('slsOrderNote', 'codType', 'Tipo', 'Tipo de la nota de pedido', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 2, 'slsOrderNoteType'),
    ('slsOrderNote', 'fldGrossTotal', 'Total Bruto', 'Total bruto de las líneas', 'TRUE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('slsOrderNote', 'fldGlobalDiscountPercent', 'Desc. Global (%)', 'Porcentaje de descuento global', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('slsOrderNote', 'fldTotalDiscountPercent', 'Desc. Parcial (%)', 'Porcentaje de los descuentos de las líneas', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('slsOrderNote', 'fldNetTotal', 'Total Neto', 'Total neto de la nota', 'TRUE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('slsOrderNote', 'fldIsModified', 'Usada', 'Usada por una nota de venta', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsOrderNote', 'codAccountReceivable', 'Cuenta X Cobrar', 'Cuenta por cobrar generada', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colAccountsReceivable'),
    ('slsOrderNote', 'codItemMovement', 'Mov. Mercadería', 'Movimiento de mercadería generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItemMovement'),
    ('slsOrderNote', 'codAccountEntry', 'Asiento', 'Asiento contable generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('slsOrderNote', 'txtDescription', 'Glosa', 'Glosa de la nota de pedido', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

-- The stored columns of a line. The grid shows three more of its own (the
-- barcode after the item, the discount amount after the percent and the
-- stock after the net amount), so that it reads 0 the key, 1 the note,
-- 2 the item, 4 the quantity, 5 the price, 6 the discount percent
-- (fldDiscount, which the sales note takes as a percent when it copies the
-- lines) and 8 the net amount. An order note computes no taxes: the lines
-- that the sales note copies carry the VAT and ICE of their items, whose
-- table the copy joins (so no column here may share a name with it).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsOrderNoteDetail', 'Detalle de Nota de Pedido', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsOrderNoteDetail', 'pkyOrderNoteDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsOrderNoteDetail', 'codOrderNote', 'Nota de Pedido', 'Nota de pedido de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsOrderNote'),
    ('slsOrderNoteDetail', 'codItem', 'Item', 'Item', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('slsOrderNoteDetail', 'fldQuantity', 'Cantidad', 'Cantidad', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('slsOrderNoteDetail', 'fldPrice', 'Precio', 'Precio unitario', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('slsOrderNoteDetail', 'fldDiscount', 'Dcto (%)', 'Porcentaje de descuento de la línea', 'FALSE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('slsOrderNoteDetail', 'fldTotalNetPrice', 'Total', 'Importe neto de la línea', 'FALSE', 'DECIMAL', '19,4', '0', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormOrderNote', 'ModuleSales', 3, 'slsOrderNote', ''),
    ('FormOrderNoteDetail', 'ModuleSales', 6, 'slsOrderNoteDetail', 'FormOrderNote');

-- An order note reads its items with their categories, stock and batches,
-- its warehouse's account, its client, sales place and price list, and its
-- save generates its entry, the receivable, the stock movement and the use
-- of its counterfoil's number.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormOrderNote', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'receivable', 'stock movement')
UNION ALL
SELECT 'FormOrderNote', column1, column2
FROM (VALUES ('slsOrderNoteCounterfoil', 0), ('slsOrderNoteCounterfoil', 1),
             ('slsOrderNoteCounterfoilDetail', 0), ('slsOrderNoteCounterfoilDetail', 1), ('invItem', 0),
             ('invItemCategory', 0), ('invItemMovementConsolidated', 0), ('invItemBatch', 0),
             ('invWarehouse', 0), ('agnCompany', 0), ('slsSalesPlace', 0), ('slsPriceList', 0),
             ('slsPriceListDetail', 0));

-- Indexes: what forms order and look records up by (names, numbers, dates,
-- a document's lines by its key), so that no read sorts or scans the table.
CREATE INDEX slsOrderNoteNumber ON slsOrderNote (fldNumber);
CREATE INDEX slsOrderNoteDate ON slsOrderNote (fldDate);
CREATE INDEX slsOrderNoteDetailNote ON slsOrderNoteDetail (codOrderNote);

-- Guards: what a save consumes, enforced here whatever the client read

-- A note takes a number of its counterfoil book that no other note took.
CREATE TRIGGER guard_slsOrderNote_numberFree BEFORE INSERT ON slsOrderNote
WHEN EXISTS (
    SELECT 1 FROM slsOrderNoteCounterfoilDetail
    WHERE fldNumber = NEW.fldNumber AND codStatus NOT IN (3, 5, 6))
BEGIN SELECT RAISE(ABORT, 'ese número de pedido ya fue usado por otra nota: vuelva a cargar el talonario'); END;
-- A sales note bills an order note once, and never an annulled one; a
-- billed note is not annulled.
CREATE TRIGGER guard_slsOrderNote_billedOnce BEFORE UPDATE OF fldIsModified ON slsOrderNote
WHEN NEW.fldIsModified <> 0 AND (OLD.fldIsModified <> 0 OR OLD.sysEnabled = 0 OR OLD.codStatus = 7)
BEGIN SELECT RAISE(ABORT, 'la nota de pedido ya fue facturada o anulada: vuelva a cargarla'); END;
CREATE TRIGGER guard_slsOrderNote_annulBilled BEFORE UPDATE OF sysEnabled ON slsOrderNote
WHEN OLD.sysEnabled <> 0 AND NEW.sysEnabled = 0 AND (OLD.fldIsModified <> 0 OR OLD.codStatus = 2)
BEGIN SELECT RAISE(ABORT, 'la nota de pedido ya fue facturada: anule primero la nota de venta'); END;
