-- Production: the production order with its product lines, the raw
-- materials of each product line and its extra items, and the production
-- records an order names that other parts of the client keep (production
-- lines, recipes, cost concepts, the production configuration,
-- pre-production notes and production projections). The forms read the rows by
-- position: the columns stand in the order they rely on. The name columns
-- of the records an order names carry names of their own, since a browse
-- joins the tables of its foreign keys.

-- Production lines: the warehouse the raw materials come from and the one
-- the products go to ("Warehouses").
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdProductionLine', 'Líneas de Producción', 'fldProductionLineName', 'fldProductionLineName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdProductionLine', 'pkyProductionLine', 'Código', 'Código de la línea de producción', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdProductionLine', 'fldProductionLineName', 'Nombre', 'Nombre de la línea de producción', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('prdProductionLine', 'codSourceWarehouse', 'Almacén Origen', 'Almacén de la materia prima', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('prdProductionLine', 'codTargetWarehouse', 'Almacén Destino', 'Almacén del producto terminado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse');

-- The production settings: whether the indirect costs of an order follow
-- its projection ("ProjectionMode") or the production factors.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdProductionConfig', 'Configuración de Producción', 'pkyProductionConfig', 'pkyProductionConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdProductionConfig', 'pkyProductionConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdProductionConfig', 'fldProjectionMode', 'Por Proyección', 'Costos indirectos según la proyección', 'FALSE', 'TINYINT', '', '0', '', 12, '');

-- The indirect cost concepts of production with their account.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdProductionConcept', 'Conceptos de Producción', 'fldProductionConceptName', 'fldProductionConceptName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdProductionConcept', 'pkyProductionConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdProductionConcept', 'fldProductionConceptName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('prdProductionConcept', 'codAccount', 'Cuenta', 'Cuenta contable del concepto', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, '');

-- Recipes: the product a recipe makes (codItem, which the recipe look-up
-- reads by name beside invItem's pkyItem) and, per recipe, the quantity of
-- each raw material for one unit of the product.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdRecipe', 'Recetas', 'fldRecipeName', 'fldRecipeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdRecipe', 'pkyRecipe', 'Código', 'Código de la receta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdRecipe', 'codItem', 'Producto', 'Producto de la receta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('prdRecipe', 'fldRecipeName', 'Nombre', 'Nombre de la receta', 'FALSE', 'VARCHAR', '60', '''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdRecipeDetail', 'Detalle de Recetas', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdRecipeDetail', 'pkyRecipeDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdRecipeDetail', 'codRecipe', 'Receta', 'Receta de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdRecipe'),
    ('prdRecipeDetail', 'codItem', 'Materia Prima', 'Materia prima', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('prdRecipeDetail', 'fldQuantity', 'Cantidad', 'Cantidad por unidad de producto', 'FALSE', 'DECIMAL', '18,6', '0', '', 6, '');

-- Production projections: 1 the document number (shown when an order
-- names the projection), 2 and 3 the first and last days of its period
-- (a payable of the projection reads them), 5 whether an order absorbed
-- it; their items with amount and share of the whole, and the indirect
-- expenses of the period, one per production concept.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('prdProductionProjection', 'Proyecciones de Producción', 'fldDocumentNumber', 'fldInitDate', 'fldInitDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdProductionProjection', 'pkyProductionProjection', 'Código', 'Código de la proyección', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdProductionProjection', 'fldDocumentNumber', 'Nro. Documento', 'Número de la proyección', 'FALSE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('prdProductionProjection', 'fldInitDate', 'Desde', 'Inicio del periodo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('prdProductionProjection', 'fldEndDate', 'Hasta', 'Fin del periodo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('prdProductionProjection', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio de la proyección', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('prdProductionProjection', 'fldUsed', 'Usada', 'Usada por una orden de producción', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('prdProductionProjection', 'txtDescription', 'Descripción', 'Descripción de la proyección', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdProductionProjectionItem', 'Items de Proyección', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdProductionProjectionItem', 'pkyProductionProjectionItem', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdProductionProjectionItem', 'codProductionProjection', 'Proyección', 'Proyección de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionProjection'),
    ('prdProductionProjectionItem', 'codItem', 'Item', 'Item proyectado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('prdProductionProjectionItem', 'fldAmount', 'Cantidad', 'Cantidad proyectada', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('prdProductionProjectionItem', 'fldPercent', 'Porcentaje', 'Parte de su familia', 'FALSE', 'DECIMAL', '18,10', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdProductionProjectionItemExpense', 'Gastos de Proyección', 'codProductionConcept', 'codProductionConcept');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdProductionProjectionItemExpense', 'pkyProductionProjectionItemExpense', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdProductionProjectionItemExpense', 'codProductionProjection', 'Proyección', 'Proyección de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionProjection'),
    ('prdProductionProjectionItemExpense', 'codProductionConcept', 'Concepto', 'Concepto de producción', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionConcept'),
    ('prdProductionProjectionItemExpense', 'codExpensesConcept', 'Concepto de Gasto', 'Concepto de gasto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('prdProductionProjectionItemExpense', 'fldAmount', 'Monto', 'Monto del gasto', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, '');

-- Pre-production notes of a production line and their product lines; an
-- order takes up the quantities of the notes not yet used ("LoadOrders").
-- The note's columns are read by name beside its lines' (codItem and
-- fldQuantity are the lines' alone).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('prdPreproductionNote', 'Notas de Preproducción', 'fldDocumentNumber', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdPreproductionNote', 'pkyPreproductionNote', 'Código', 'Código de la nota', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdPreproductionNote', 'fldDocumentNumber', 'Nro. Documento', 'Número de la nota', 'FALSE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('prdPreproductionNote', 'fldDate', 'Fecha', 'Fecha de la nota', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('prdPreproductionNote', 'codProductionLine', 'Línea de Producción', 'Línea de producción de la nota', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionLine'),
    ('prdPreproductionNote', 'fldIsUsed', 'Usada', 'Usada por una orden de producción', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('prdPreproductionNote', 'txtDescription', 'Descripción', 'Descripción de la nota', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdPreproductionNoteDetail', 'Detalle de Notas de Preproducción', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdPreproductionNoteDetail', 'pkyPreproductionNoteDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdPreproductionNoteDetail', 'codPreproductionNote', 'Nota', 'Nota de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdPreproductionNote'),
    ('prdPreproductionNoteDetail', 'codItem', 'Producto', 'Producto a fabricar', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('prdPreproductionNoteDetail', 'fldQuantity', 'Cantidad', 'Cantidad a fabricar', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, '');

-- The raw materials of each product line of a note: 1 the product line, 2
-- the note, 3 the raw material, 4 the quantity its product line needs. The
-- grid shows the stock after them.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdPreproductionNoteDetailRecipe', 'Materia Prima de Notas de Preproducción', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdPreproductionNoteDetailRecipe', 'pkyPreproductionNoteDetailRecipe', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdPreproductionNoteDetailRecipe', 'codPreproductionNoteDetail', 'Producto', 'Línea de producto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdPreproductionNoteDetail'),
    ('prdPreproductionNoteDetailRecipe', 'codPreproductionNote', 'Nota', 'Nota de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdPreproductionNote'),
    ('prdPreproductionNoteDetailRecipe', 'codItem', 'Materia Prima', 'Materia prima', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('prdPreproductionNoteDetailRecipe', 'fldQuantity', 'Cantidad', 'Cantidad requerida', 'FALSE', 'DECIMAL', '18,6', '0', '', 6, '');

-- The production order: 5 its production line, 6 and 8 the raw-material
-- egress and the product ingress its save generates, 7 the projection whose
-- indirect costs it absorbs (looked up by the order itself).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('prdProductionOrder', 'Órdenes de Producción', 'fldDocumentNumber', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdProductionOrder', 'pkyProductionOrder', 'Código', 'Código de la orden', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdProductionOrder', 'fldDocumentNumber', 'Nro. Documento', 'Número de documento de la orden', 'FALSE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('prdProductionOrder', 'fldDate', 'Fecha', 'Fecha de producción', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('prdProductionOrder', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio de la fecha', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('prdProductionOrder', 'codAccountEntry', 'Asiento', 'Asiento contable generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('prdProductionOrder', 'codProductionLine', 'Línea de Producción', 'Línea de producción', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionLine'),
    ('prdProductionOrder', 'codItemMovementOut', 'Egr. Materia Prima', 'Egreso de materia prima generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('prdProductionOrder', 'codProjection', 'Proyección', 'Proyección cuyos costos indirectos absorbe', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('prdProductionOrder', 'codItemMovementIn', 'Ing. Producto Terminado', 'Ingreso de producto terminado generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('prdProductionOrder', 'txtDescription', 'Descripción', 'Descripción de la orden', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

-- The products of an order: 2 the recipe, 3 the product, 4 the quantity to
-- make, 5 the indirect cost the save spreads onto the line. The grid adds
-- three columns of its own after them (batch id, expiry, priority).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdProductionOrderDetail', 'Detalle de Órdenes de Producción', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdProductionOrderDetail', 'pkyProductionOrderDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdProductionOrderDetail', 'codProductionOrder', 'Orden', 'Orden de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionOrder'),
    ('prdProductionOrderDetail', 'codRecipe', 'Receta', 'Receta del producto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdRecipe'),
    ('prdProductionOrderDetail', 'codItem', 'Producto', 'Producto a fabricar', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('prdProductionOrderDetail', 'fldQuantity', 'Cantidad', 'Cantidad a fabricar', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('prdProductionOrderDetail', 'fldIndirectCost', 'Costo Indirecto', 'Costo indirecto de la línea', 'TRUE', 'DECIMAL', '18,4', '0', '', 6, '');

-- The raw materials of each product line: 1 the product line, 2 the order,
-- 3 the raw material, 4 the quantity its product line needs. The grid
-- shows the stock and the cost of the quantity after them.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdProductionOrderDetailRecipe', 'Materia Prima de Órdenes de Producción', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdProductionOrderDetailRecipe', 'pkyProductionOrderDetailRecipe', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdProductionOrderDetailRecipe', 'codProductionOrderDetail', 'Producto', 'Línea de producto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionOrderDetail'),
    ('prdProductionOrderDetailRecipe', 'codProductionOrder', 'Orden', 'Orden de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionOrder'),
    ('prdProductionOrderDetailRecipe', 'codItem', 'Materia Prima', 'Materia prima', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('prdProductionOrderDetailRecipe', 'fldQuantity', 'Cantidad', 'Cantidad requerida', 'FALSE', 'DECIMAL', '18,6', '0', '', 6, '');

-- The extra items an order consumes: 2 the item, 4 the quantity, 5 its
-- unit cost, 6 the line's cost. The grid shows the item's barcode after
-- the item and its stock last.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdExtraItem', 'Insumos Extra', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdExtraItem', 'pkyExtraItem', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdExtraItem', 'codProductionOrder', 'Orden', 'Orden de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionOrder'),
    ('prdExtraItem', 'codItem', 'Item', 'Insumo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('prdExtraItem', 'fldQuantity', 'Cantidad', 'Cantidad consumida', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('prdExtraItem', 'fldUnitCost', 'Costo Unitario', 'Costo unitario del insumo', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('prdExtraItem', 'fldCost', 'Costo', 'Costo de la línea', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, '');

-- The indirect costs of an order: 2 the production concept, 3 the amount,
-- 4 the product the line belongs to (none: the whole order), 5 and 6 the
-- expenses concept and the factor of the production factor that made it.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('prdProductionOrderConcept', 'Costos Indirectos', 'codProductionConcept', 'codProductionConcept');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdProductionOrderConcept', 'pkyProductionOrderConcept', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdProductionOrderConcept', 'codProductionOrder', 'Orden', 'Orden de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionOrder'),
    ('prdProductionOrderConcept', 'codProductionConcept', 'Concepto', 'Concepto de producción', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionConcept'),
    ('prdProductionOrderConcept', 'fldAmount', 'Monto', 'Monto del costo indirecto', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('prdProductionOrderConcept', 'codItem', 'Producto', 'Producto al que se carga', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('prdProductionOrderConcept', 'codExpensesConcept', 'Concepto de Gasto', 'Concepto de gasto del factor', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('prdProductionOrderConcept', 'fldFactor', 'Factor', 'Factor de producción', 'TRUE', 'DECIMAL', '18,6', 'NULL', '', 6, '');

-- The production factors of a period: per product, each concept's cost for
-- one unit made.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('prdProductionFactors', 'Factores de Producción', 'fldInitDate', 'fldInitDate', 'fldInitDate'),
       ('prdProductionFactorsDetail', 'Factores por Producto', 'codItem', 'codItem', '');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('prdProductionFactors', 'pkyProductionFactors', 'Código', 'Código del periodo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdProductionFactors', 'fldDocumentNumber', 'Nro. Documento', 'Número del periodo', 'FALSE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('prdProductionFactors', 'fldInitDate', 'Desde', 'Inicio del periodo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('prdProductionFactors', 'fldEndDate', 'Hasta', 'Fin del periodo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('prdProductionFactors', 'txtDescription', 'Glosa', 'Glosa del periodo', 'TRUE', 'TEXT', '255', '''''', '', 5, ''),
    ('prdProductionFactorsDetail', 'pkyProductionFactorsDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('prdProductionFactorsDetail', 'codMaster', 'Periodo', 'Periodo del factor', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionFactors'),
    ('prdProductionFactorsDetail', 'codItem', 'Producto', 'Producto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('prdProductionFactorsDetail', 'codProductionConcept', 'Concepto', 'Concepto de producción', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'prdProductionConcept'),
    ('prdProductionFactorsDetail', 'codExpensesConcept', 'Concepto de Gasto', 'Concepto de gasto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('prdProductionFactorsDetail', 'fldFactor', 'Factor', 'Costo por unidad producida', 'FALSE', 'DECIMAL', '18,6', '0', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormProductionConfig', 'ModuleProduction', 0, 'prdProductionConfig', ''),
    ('FormProductionLine', 'ModuleProduction', 2, 'prdProductionLine', ''),
    ('FormProductionConcept', 'ModuleProduction', 5, 'prdProductionConcept', ''),
    ('FormRecipe', 'ModuleProduction', 2, 'prdRecipe', ''),
    ('FormRecipeDetail', 'ModuleProduction', 6, 'prdRecipeDetail', 'FormRecipe'),
    ('FormProductionProjection', 'ModuleProduction', 3, 'prdProductionProjection', ''),
    ('FormProductionProjectionItem', 'ModuleProduction', 6, 'prdProductionProjectionItem', 'FormProductionProjection'),
    ('FormProductionProjectionItemExpense', 'ModuleProduction', 6, 'prdProductionProjectionItemExpense', 'FormProductionProjection'),
    ('FormPreproductionNote', 'ModuleProduction', 3, 'prdPreproductionNote', ''),
    ('FormPreproductionNoteDetail', 'ModuleProduction', 6, 'prdPreproductionNoteDetail', 'FormPreproductionNote'),
    ('FormPreproductionNoteDetailRecipe', 'ModuleProduction', 6, 'prdPreproductionNoteDetailRecipe', 'FormPreproductionNoteDetail'),
    ('FormProductionOrder', 'ModuleProduction', 3, 'prdProductionOrder', ''),
    ('FormProductionOrderDetail', 'ModuleProduction', 6, 'prdProductionOrderDetail', 'FormProductionOrder'),
    ('FormProductionOrderDetailRecipe', 'ModuleProduction', 6, 'prdProductionOrderDetailRecipe', 'FormProductionOrderDetail'),
    ('FormExtraItem', 'ModuleProduction', 6, 'prdExtraItem', 'FormProductionOrder'),
    ('FormProductionOrderConcept', 'ModuleProduction', 6, 'prdProductionOrderConcept', 'FormProductionOrder'),
    ('FormProductionFactors', 'ModuleProduction', 3, 'prdProductionFactors', ''),
    ('FormProductionFactorsDetail', 'ModuleProduction', 6, 'prdProductionFactorsDetail', 'FormProductionFactors');

-- A production order reads the preproduction notes it takes, the recipes,
-- concepts, factors and projected costs of its lines, their items, stock
-- and warehouses' accounts, and its save generates its entry, the stock
-- movements of what it takes and makes, and the mark on the notes it took.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormProductionOrder', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'stock movement')
UNION ALL
SELECT 'FormProductionOrder', column1, column2
FROM (VALUES ('prdPreproductionNote', 0), ('prdPreproductionNote', 1), ('prdPreproductionNoteDetail', 0),
             ('prdRecipe', 0), ('prdRecipeDetail', 0), ('prdProductionConcept', 0),
             ('prdProductionFactors', 0), ('prdProductionFactorsDetail', 0), ('prdProductionProjection', 0),
             ('prdProductionProjectionItem', 0), ('prdProductionProjectionItemExpense', 0), ('invItem', 0),
             ('invItemMovementConsolidated', 0), ('invWarehouse', 0));

-- A preproduction note reads the recipes of its items and their stock; a
-- projection, the items of the families it projects.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
VALUES ('FormPreproductionNote', 'prdRecipe', 0), ('FormPreproductionNote', 'prdRecipeDetail', 0),
       ('FormPreproductionNote', 'invItem', 0), ('FormPreproductionNote', 'invItemMovementConsolidated', 0),
       ('FormProductionProjection', 'invItem', 0), ('FormProductionProjection', 'invItemCategory', 0);

-- Guards: what a save consumes, enforced here whatever the client read

-- A pre-production note is taken up by one production order, never once
-- annulled.
CREATE TRIGGER guard_prdPreproductionNote_usedOnce BEFORE UPDATE OF fldIsUsed ON prdPreproductionNote
WHEN NEW.fldIsUsed <> 0 AND (OLD.fldIsUsed <> 0 OR OLD.sysEnabled = 0)
BEGIN SELECT RAISE(ABORT, 'una nota de preproducción ya fue usada por otra orden de producción o fue anulada: vuelva a elegir la línea de producción'); END;
-- The periods of the production factors in force do not overlap.
CREATE TRIGGER guard_prdProductionFactors_periodFree BEFORE INSERT ON prdProductionFactors
WHEN NEW.sysEnabled <> 0 AND EXISTS (
    SELECT 1 FROM prdProductionFactors
    WHERE sysEnabled <> 0 AND fldInitDate <= NEW.fldEndDate AND fldEndDate >= NEW.fldInitDate)
BEGIN SELECT RAISE(ABORT, 'el periodo se cruza con otro periodo de factores vigente: vuelva a cargar y elija otras fechas'); END;
CREATE TRIGGER guard_prdProductionFactors_periodChanged BEFORE UPDATE OF fldInitDate, fldEndDate, sysEnabled ON prdProductionFactors
WHEN NEW.sysEnabled <> 0 AND EXISTS (
    SELECT 1 FROM prdProductionFactors
    WHERE sysEnabled <> 0 AND pkyProductionFactors <> NEW.pkyProductionFactors
      AND fldInitDate <= NEW.fldEndDate AND fldEndDate >= NEW.fldInitDate)
BEGIN SELECT RAISE(ABORT, 'el periodo se cruza con otro periodo de factores vigente: vuelva a cargar y elija otras fechas'); END;
