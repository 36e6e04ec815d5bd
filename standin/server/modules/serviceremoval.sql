-- Removals of the products that sold services consume: the recipe lines of
-- the sales notes' lines (what a sold service uses up), the removal of a
-- warehouse and its summed lines. The removal's lines are read by position:
-- key, removal, item, quantity (the stock beside them is the grid's own).

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsSalesNoteDetailRecipe', 'Recetas de Notas de Venta', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsSalesNoteDetailRecipe', 'pkySalesNoteDetailRecipe', 'Código', 'Código de la línea de receta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsSalesNoteDetailRecipe', 'codSalesNote', 'Nota de Venta', 'Nota de venta del servicio', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'slsSalesNote'),
    ('slsSalesNoteDetailRecipe', 'codItem', 'Item', 'Producto que consume el servicio', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'invItem'),
    ('slsSalesNoteDetailRecipe', 'fldQuantity', 'Cantidad', 'Cantidad consumida', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('slsServiceProductRemoval', 'Baja de items por servicios', 'fldDocumentNumber', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsServiceProductRemoval', 'pkyServiceProductRemoval', 'Código', 'Código de la baja', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsServiceProductRemoval', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('slsServiceProductRemoval', 'fldDate', 'Fecha', 'Fecha de la baja', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('slsServiceProductRemoval', 'codWarehouse', 'Almacén', 'Almacén del que salen los productos', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('slsServiceProductRemoval', 'codExchangeRate', 'Tipo de Cambio', 'Tipos de cambio de la fecha', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('slsServiceProductRemoval', 'codAccountEntry', 'Asiento', 'Asiento contable generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('slsServiceProductRemoval', 'codItemMovement', 'Mov. Mercadería', 'Movimiento de mercadería generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItemMovement'),
    ('slsServiceProductRemoval', 'txtDescription', 'Glosa', 'Glosa de la baja', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsServiceProductRemovalDetail', 'Detalle de Bajas por Servicios', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsServiceProductRemovalDetail', 'pkyServiceProductRemovalDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsServiceProductRemovalDetail', 'codServiceProductRemoval', 'Baja', 'Baja de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'slsServiceProductRemoval'),
    ('slsServiceProductRemovalDetail', 'codItem', 'Item', 'Producto dado de baja', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'invItem'),
    ('slsServiceProductRemovalDetail', 'fldQuantity', 'Cantidad', 'Cantidad consumida por los servicios vendidos', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormServiceProductRemoval', 'ModuleSales', 3, 'slsServiceProductRemoval', ''),
    ('FormServiceProductRemovalDetail', 'ModuleSales', 6, 'slsServiceProductRemovalDetail', 'FormServiceProductRemoval');

-- A removal of service products reads the sales notes whose recipes it
-- removes, their items with their categories' cost accounts and stock, and
-- its warehouse's account; its save generates its entry and the stock
-- movement.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormServiceProductRemoval', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'stock movement')
UNION ALL
SELECT 'FormServiceProductRemoval', column1, column2
FROM (VALUES ('invItem', 0), ('invItemCategory', 0), ('invItemMovementConsolidated', 0), ('invWarehouse', 0),
             ('slsSalesNote', 0));