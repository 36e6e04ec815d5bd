-- Inventory: warehouses, item categories and the classifications that chain
-- them, items, the concepts of the movement types and the consolidated stock
-- (one record per warehouse and item: quantity on hand and its total cost).
-- The forms read these tables by position: the columns stand in the order
-- the forms expect. The catalogues the item form names (types, brands,
-- units, countries) and the movement types are stand-ins of forms outside
-- the client; their name columns carry names of their own, since a browse
-- joins the tables of its foreign keys.

-- Warehouses. Users of type 3 see and write only the warehouses free of
-- owner control and those assigned to them in invUserWarehouse; the client
-- checks the same, and this keeps it whatever a client sends.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldRowFilter)
VALUES ('invWarehouse', 'Almacenes', 'fldName', 'fldName',
        'fldControlOwner = 0 OR dolvan_user_type() < 3
         OR pkyWarehouse IN (SELECT codWarehouse FROM invUserWarehouse WHERE codUser = dolvan_user())');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invWarehouse', 'pkyWarehouse', 'Código', 'Código del almacén', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invWarehouse', 'fldName', 'Nombre', 'Nombre del almacén', 'FALSE', 'VARCHAR', '60', '''''', '^[a-zA-Z0-9áéíóúÁÉÍÓÚüÜÑñ'' .,&()\-]+$', 3, ''),
    ('invWarehouse', 'codCity', 'Ciudad', 'Ciudad del almacén', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnCity'),
    ('invWarehouse', 'codAccount', 'Cuenta', 'Cuenta contable del almacén', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invWarehouse', 'fldAcceptNegative', 'Acepta Negativos', 'Acepta inventarios negativos', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('invWarehouse', 'fldDispatchWarehouse', 'Despachos', 'Almacén para despachos', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('invWarehouse', 'fldControlOwner', 'Control de Dueños', 'Solo sus dueños lo usan', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('invWarehouse', 'txtDescription', 'Descripción', 'Descripción del almacén', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

-- The warehouses assigned to a user; the login answers them as
-- UserWarehouses. Kept by administrators and supervisors through the form
-- of the assignments (FormUserWarehouse).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invUserWarehouse', 'Almacenes del Usuario', 'codWarehouse', 'codWarehouse');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invUserWarehouse', 'pkyUserWarehouse', 'Código', 'Código de la asignación', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invUserWarehouse', 'codUser', 'Usuario', 'Usuario dueño del almacén', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accUser'),
    ('invUserWarehouse', 'codWarehouse', 'Almacén', 'Almacén asignado', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'invWarehouse');

-- Item categories of four levels (1 family, 2 sub-family, 3 group, 4
-- sub-group) with their accounts.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invItemCategory', 'Categorías de Items', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invItemCategory', 'pkyItemCategory', 'Código', 'Código de la categoría', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invItemCategory', 'fldName', 'Nombre', 'Nombre de la categoría', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('invItemCategory', 'fldLevel', 'Nivel', 'Nivel de la categoría (1 a 4)', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 4, ''),
    ('invItemCategory', 'codAccount', 'Cuenta', 'Cuenta de ventas', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invItemCategory', 'codCostAccount', 'Cuenta de Costo', 'Cuenta de costo de ventas', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invItemCategory', 'codStorageAccount', 'Cuenta de Costo Almacén', 'Cuenta de almacén', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invItemCategory', 'txtDescription', 'Descripción', 'Descripción de la categoría', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

-- The allowed paths through the four levels: a family, a sub-family under
-- it, and optionally a group and a sub-group.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invItemClassification', 'Clasificación de Items', 'codFamily', 'codFamily');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invItemClassification', 'pkyItemClassification', 'Código', 'Código de la clasificación', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invItemClassification', 'codFamily', 'Familia', 'Familia', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invItemClassification', 'codSubFamily', 'Sub Familia', 'Sub familia', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invItemClassification', 'codGroup', 'Grupo', 'Grupo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invItemClassification', 'codSubGroup', 'Sub Grupo', 'Sub grupo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, '');

-- Stand-ins of the catalogues the item form names.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invItemType', 'Tipos de Item', 'fldItemTypeName', 'fldItemTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invItemType', 'pkyItemType', 'Código', 'Código del tipo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invItemType', 'fldItemTypeName', 'Nombre', 'Nombre del tipo', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invBrand', 'Marcas', 'fldBrandName', 'fldBrandName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invBrand', 'pkyBrand', 'Código', 'Código de la marca', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invBrand', 'fldBrandName', 'Nombre', 'Nombre de la marca', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invBrandModel', 'Modelos', 'fldBrandModelName', 'fldBrandModelName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invBrandModel', 'pkyBrandModel', 'Código', 'Código del modelo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invBrandModel', 'fldBrandModelName', 'Nombre', 'Nombre del modelo', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('invBrandModel', 'codBrand', 'Marca', 'Marca del modelo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invBrand');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invMeasureUnit', 'Unidades de Medida', 'fldMeasureUnitName', 'fldMeasureUnitName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invMeasureUnit', 'pkyMeasureUnit', 'Código', 'Código de la unidad', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invMeasureUnit', 'fldMeasureUnitName', 'Nombre', 'Nombre de la unidad', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invStorageUnit', 'Unidades de Almacenaje', 'fldStorageUnitName', 'fldStorageUnitName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invStorageUnit', 'pkyStorageUnit', 'Código', 'Código de la unidad', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invStorageUnit', 'fldStorageUnitName', 'Nombre', 'Nombre de la unidad', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invCountry', 'Países', 'fldCountryName', 'fldCountryName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invCountry', 'pkyCountry', 'Código', 'Código del país', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invCountry', 'fldCountryName', 'Nombre', 'Nombre del país', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

-- Items. Positions the forms read: 0 key, 1 name, 2 type, 7 and 8 the
-- storage units, 9 their coefficient, 12 factory code, 14 barcode, 18
-- packaged weight, 21 packaged volume, 24 brand model. The category columns
-- join no table: the categories' name column is the items' own "fldName",
-- by which the item list is ordered.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invItem', 'Items', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invItem', 'pkyItem', 'Código', 'Código del item', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invItem', 'fldName', 'Nombre', 'Nombre del item', 'FALSE', 'VARCHAR', '100', '''''', '^[a-zA-Z0-9áéíóúÁÉÍÓÚüÜÑñ'' .,&()\-]+$', 3, ''),
    ('invItem', 'codType', 'Tipo', 'Tipo de item', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 2, 'invItemType'),
    ('invItem', 'codBrand', 'Marca', 'Marca', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invBrand'),
    ('invItem', 'codFamily', 'Familia', 'Familia', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invItem', 'codSubFamily', 'Sub Familia', 'Sub familia', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invItem', 'codGroup', 'Grupo', 'Grupo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invItem', 'codMaximumStorageUnit', 'U. Max', 'Unidad máxima de almacenaje', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invStorageUnit'),
    ('invItem', 'codMinimumStorageUnit', 'U. Min', 'Unidad mínima de almacenaje', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invStorageUnit'),
    ('invItem', 'fldStorageUnitCoefficient', 'Conversión', 'Conversión de la unidad máxima a la mínima', 'TRUE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('invItem', 'codSubGroup', 'Sub Grupo', 'Sub grupo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invItem', 'fldAlternativeKey', 'Código Alt', 'Código alternativo', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('invItem', 'fldFactoryKey', 'Código Fab', 'Código de fábrica', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('invItem', 'codSource', 'Origen', 'País de origen', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invCountry'),
    ('invItem', 'fldBarcode', 'Código Barra', 'Código de barras', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('invItem', 'fldMinimumStock', 'Min.Stock', 'Stock mínimo', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('invItem', 'fldMaximumStock', 'Max.Stock', 'Stock máximo', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('invItem', 'fldItemWeight', 'Peso Neto', 'Peso neto', 'TRUE', 'DECIMAL', '12,3', '0', '', 6, ''),
    ('invItem', 'fldPackagedItemWeight', 'Peso Embalaje', 'Peso con embalaje', 'TRUE', 'DECIMAL', '12,3', '0', '', 6, ''),
    ('invItem', 'codWeightMeasureUnit', 'Unidad de Peso', 'Unidad de peso', 'TRUE', 'INTEGER', 'UNSIGNED', '101', '', 2, 'invMeasureUnit'),
    ('invItem', 'fldItemVolume', 'Volúmen Neto', 'Volumen neto en litros', 'TRUE', 'DECIMAL', '12,3', '0', '', 6, ''),
    ('invItem', 'fldPackagedItemVolume', 'Volúmen Embalaje', 'Volumen con embalaje', 'TRUE', 'DECIMAL', '12,3', '0', '', 6, ''),
    ('invItem', 'codVolumeMeasureUnit', 'Unidad de Volumen', 'Unidad de volumen', 'TRUE', 'INTEGER', 'UNSIGNED', '201', '', 2, 'invMeasureUnit'),
    ('invItem', 'fldTax', 'Impuesto', 'Porcentaje para impuestos (-1 el predefinido)', 'TRUE', 'DECIMAL', '6,2', '-1', '', 6, ''),
    ('invItem', 'codBrandModel', 'Modelo', 'Modelo de la marca', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invBrandModel'),
    ('invItem', 'fldExempt', 'Exento', 'Porcentaje exento de impuestos', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('invItem', 'fldICE', 'ICE', 'Impuesto ICE (-1 el predefinido)', 'TRUE', 'DECIMAL', '6,2', '-1', '', 6, ''),
    ('invItem', 'fldWarranty', 'Garantía', 'Garantía en días', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('invItem', 'txtDescription', 'Descripción', 'Descripción del item', 'TRUE', 'TEXT', '255', '''''', '', 5, ''),
    ('invItem', 'fldInUse', 'En Uso', 'Vehículo en uso', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('invItem', 'fldMaintenance', 'En Mantenimiento', 'Vehículo en mantenimiento', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('invItem', 'fldMaintenanceStartDate', 'Inicio de Mantenimiento', 'Fecha inicial de mantenimiento', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('invItem', 'fldMaintenanceEndDate', 'Fin de Mantenimiento', 'Fecha final de mantenimiento', 'TRUE', 'DATE', '', 'NULL', '', 8, '');

-- The movement types (1 ingress, 2 egress, 3 transfer): a stand-in of the
-- master of the concepts.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invItemMovementType', 'Tipos de Movimiento', 'fldItemMovementTypeName', 'fldItemMovementTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invItemMovementType', 'pkyItemMovementType', 'Código', 'Código del tipo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invItemMovementType', 'fldItemMovementTypeName', 'Nombre', 'Nombre del tipo', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

-- The concepts of a movement type with the account of their entries.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invItemMovementTypeConcept', 'Conceptos de Movimiento', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invItemMovementTypeConcept', 'pkyItemMovementTypeConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invItemMovementTypeConcept', 'codItemMovementType', 'Tipo', 'Tipo de movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'invItemMovementType'),
    ('invItemMovementTypeConcept', 'fldName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('invItemMovementTypeConcept', 'codAccount', 'Cuenta', 'Cuenta del concepto', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invItemMovementTypeConcept', 'fldItemControl', 'Controla Items', 'El concepto controla items', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('invItemMovementTypeConcept', 'txtDescription', 'Descripción', 'Descripción del concepto', 'TRUE', 'VARCHAR', '255', '''''', '', 3, '');

-- The consolidated stock: exactly these six columns, since the posting of
-- movement lines inserts without a field list. fldCost is the total cost
-- of the quantity on hand, not a unit cost. Users of type 3 see the stock
-- of the warehouses they may use.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldRowFilter)
VALUES ('invItemMovementConsolidated', 'Stock Consolidado', 'codItem', 'codItem',
        'dolvan_user_type() < 3 OR codWarehouse IN (SELECT pkyWarehouse FROM invWarehouse WHERE fldControlOwner = 0)
         OR codWarehouse IN (SELECT codWarehouse FROM invUserWarehouse WHERE codUser = dolvan_user())');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invItemMovementConsolidated', 'pkyItemMovementConsolidated', 'Código', 'Código del registro', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invItemMovementConsolidated', 'codWarehouse', 'Almacén', 'Almacén', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'invWarehouse'),
    ('invItemMovementConsolidated', 'codItem', 'Item', 'Item', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'invItem'),
    ('invItemMovementConsolidated', 'fldQuantity', 'Cantidad', 'Cantidad en stock', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('invItemMovementConsolidated', 'fldCost', 'Costo', 'Costo total de la cantidad', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('invItemMovementConsolidated', 'fldDate', 'Fecha', 'Fecha del último movimiento', 'TRUE', 'DATE', '', 'NULL', '', 8, '');

CREATE UNIQUE INDEX invItemMovementConsolidatedWarehouseItem
    ON invItemMovementConsolidated (codWarehouse, codItem);

-- Stock movements: the header (position 4 the type concept, position 12 the
-- form that generated the movement) and its item lines. The barcode and the
-- stock of a line are columns of the line form alone.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('invItemMovement', 'Movimientos de Mercadería', 'fldDocumentNumber', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invItemMovement', 'pkyItemMovement', 'Código', 'Código del movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invItemMovement', 'fldDate', 'Fecha', 'Fecha del movimiento', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('invItemMovement', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('invItemMovement', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('invItemMovement', 'codTypeConcept', 'Concepto', 'Concepto del movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, 'invItemMovementTypeConcept'),
    ('invItemMovement', 'codType', 'Tipo', 'Tipo de movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, 'invItemMovementType'),
    ('invItemMovement', 'codCurrency', 'Moneda', 'Moneda del movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('invItemMovement', 'codSourceWarehouse', 'Almacén Origen', 'Almacén del que sale la mercadería', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('invItemMovement', 'codTargetWarehouse', 'Almacén Destino', 'Almacén al que entra la mercadería', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('invItemMovement', 'codSupplier', 'Empresa', 'Proveedor', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('invItemMovement', 'codItem', 'Item', 'Item controlado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('invItemMovement', 'codAccountEntry', 'Asiento', 'Asiento del movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('invItemMovement', 'cosComponentKey', 'Generado Por', 'Formulario que generó el movimiento', 'TRUE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('invItemMovement', 'txtDescription', 'Glosa', 'Glosa del movimiento', 'TRUE', 'VARCHAR', '255', '''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invItemMovementDetail', 'Detalle de Movimientos', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invItemMovementDetail', 'pkyItemMovementDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invItemMovementDetail', 'codItemMovement', 'Movimiento', 'Movimiento de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'invItemMovement'),
    ('invItemMovementDetail', 'codItem', 'Item', 'Item', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'invItem'),
    ('invItemMovementDetail', 'fldQuantity', 'Cantidad', 'Cantidad', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('invItemMovementDetail', 'fldUnitCost', 'Costo Unitario', 'Costo unitario', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('invItemMovementDetail', 'fldExpenseShare', 'Gastos', 'Gastos prorrateados a la línea', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('invItemMovementDetail', 'fldTotalCost', 'Costo Total', 'Costo total de la línea', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, '');

-- Batches: quantities of an item in a warehouse with an ID, an expiration
-- and a priority of use. A batch that a transfer made names the source
-- batch as its original batch; one that an ingress made names itself.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invItemBatch', 'Lotes', 'fldID', 'fldID');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invItemBatch', 'pkyItemBatch', 'Código', 'Código del lote', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invItemBatch', 'fldOriginalBatch', 'Lote Original', 'Lote del que proviene', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('invItemBatch', 'fldID', 'ID', 'Identificación del lote', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('invItemBatch', 'codWarehouse', 'Almacén', 'Almacén del lote', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, 'invWarehouse'),
    ('invItemBatch', 'codItem', 'Item', 'Item del lote', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, 'invItem'),
    ('invItemBatch', 'fldQuantity', 'Cantidad', 'Cantidad en el lote', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('invItemBatch', 'fldExpirationDate', 'Expiración', 'Fecha de expiración', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('invItemBatch', 'fldPriority', 'Prioridad', 'Orden de uso entre lotes', 'FALSE', 'INTEGER', 'UNSIGNED', '10', '', 4, ''),
    ('invItemBatch', 'fldDate', 'Fecha', 'Fecha del lote', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('invItemBatch', 'fldCost', 'Costo', 'Costo del lote', 'TRUE', 'DECIMAL', '18,4', '0', '', 6, '');

-- The batch lines of a movement line: position 1 the line, 2 the movement
-- (the annulment looks for the batches a movement filled), 3 the batch, 8
-- the side (1 puts the quantity into the batch, 2 takes it out).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invItemMovementDetailBatch', 'Lotes de Movimientos', 'fldID', 'fldID');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invItemMovementDetailBatch', 'pkyItemMovementDetailBatch', 'Código', 'Código de la línea de lote', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invItemMovementDetailBatch', 'codItemMovementDetail', 'Línea', 'Línea del movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('invItemMovementDetailBatch', 'codItemMovement', 'Movimiento', 'Movimiento de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('invItemMovementDetailBatch', 'codBatch', 'Lote', 'Lote', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('invItemMovementDetailBatch', 'fldQuantity', 'Cantidad', 'Cantidad', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('invItemMovementDetailBatch', 'fldID', 'ID', 'Identificación del lote', 'TRUE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('invItemMovementDetailBatch', 'fldExpirationDate', 'Expiración', 'Fecha de expiración', 'TRUE', 'VARCHAR', '10', '''''', '', 3, ''),
    ('invItemMovementDetailBatch', 'fldPriority', 'Prioridad', 'Prioridad del lote', 'TRUE', 'INTEGER', 'UNSIGNED', '10', '', 4, ''),
    ('invItemMovementDetailBatch', 'codType', 'Tipo', 'Lado del lote (1 entra, 2 sale)', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, '');

-- The inventory settings (batches, the currency of the stock costs, the
-- date control): a stand-in of the configuration form.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invInventoryConfig', 'Configuración de Inventarios', 'pkyInventoryConfig', 'pkyInventoryConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invInventoryConfig', 'pkyInventoryConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invInventoryConfig', 'fldUseBatches', 'Lotes', 'Se usan lotes', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('invInventoryConfig', 'codInventoryCurrency', 'Moneda', 'Moneda de los costos', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('invInventoryConfig', 'fldControlDate', 'Control de Fecha', 'Controla las fechas de los documentos', 'FALSE', 'TINYINT', '', '0', '', 12, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormWarehouse', 'ModuleInventory', 2, 'invWarehouse', ''),
    ('FormUserWarehouse', 'ModuleInventory', 5, 'invUserWarehouse', ''),
    ('FormItemCategory', 'ModuleInventory', 5, 'invItemCategory', ''),
    ('FormItemClassification', 'ModuleInventory', 2, 'invItemClassification', ''),
    ('FormItem', 'ModuleInventory', 2, 'invItem', ''),
    ('FormItemMovementType', 'ModuleInventory', 2, 'invItemMovementType', ''),
    ('FormItemMovementTypeConcept', 'ModuleInventory', 6, 'invItemMovementTypeConcept', 'FormItemMovementType'),
    ('FormItemMovementConsolidated', 'ModuleInventory', 3, 'invItemMovementConsolidated', ''),
    ('FormItemMovement', 'ModuleInventory', 3, 'invItemMovement', ''),
    ('FormItemMovementDetail', 'ModuleInventory', 6, 'invItemMovementDetail', 'FormItemMovement'),
    ('FormItemMovementDetailBatch', 'ModuleInventory', 6, 'invItemMovementDetailBatch', 'FormItemMovementDetail'),
    ('FormItemBatch', 'ModuleInventory', 3, 'invItemBatch', ''),
    ('FormInventoryConfig', 'ModuleInventory', 0, 'invInventoryConfig', ''),
    ('FormItemType', 'ModuleInventory', 5, 'invItemType', ''),
    ('FormBrand', 'ModuleInventory', 5, 'invBrand', ''),
    ('FormBrandModel', 'ModuleInventory', 5, 'invBrandModel', ''),
    ('FormMeasureUnit', 'ModuleInventory', 5, 'invMeasureUnit', ''),
    ('FormStorageUnit', 'ModuleInventory', 5, 'invStorageUnit', ''),
    ('FormCountry', 'ModuleInventory', 5, 'invCountry', '');

-- What the item movement reads to be keyed (the rate sheets of its rate
-- page, whose key its records carry without naming their table; its lines'
-- items, their stock, costs and batches; its warehouses' accounts; the
-- expense sheets a transfer apportions, with their lines, purchase concepts
-- and the transit account's debit in their entries) and what its save
-- generates (its entry with the shares of its lines, the stock and batches
-- it posts, the mark on the sheets it apportioned). A document that
-- generates a movement declares it too.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormItemMovement', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares')
UNION ALL
SELECT 'FormItemMovement', column1, column2
FROM (VALUES ('actExchangeRate', 0), ('actExchangeRateDetail', 0), ('invItem', 0), ('invWarehouse', 0),
             ('pchPayrollExpensesDetail', 0), ('pchPurchaseConcept', 0), ('actAccountEntryDetail', 0),
             ('invItemMovementConsolidated', 0), ('invItemMovementConsolidated', 1), ('invItemBatch', 0),
             ('invItemBatch', 1), ('pchPayrollExpenses', 0), ('pchPayrollExpenses', 1));

-- A category follows the classification's paths; a warehouse takes the cost
-- centre of its city.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
VALUES ('FormItemCategory', 'invItemClassification', 0), ('FormWarehouse', 'agnCity', 0);

-- The login answer's warehouses of the user.
INSERT INTO sysLoginQuery (fldElement, fldKind, fldQuery)
VALUES ('UserWarehouses', 'list',
        'SELECT codWarehouse FROM main.invUserWarehouse WHERE codUser = :userKey ORDER BY codWarehouse');

-- Who uses which warehouse is changed by administrators and supervisors alone.
CREATE TRIGGER invUserWarehouseInsertRights BEFORE INSERT ON invUserWarehouse
WHEN dolvan_user_type() >= 3
BEGIN SELECT RAISE(ABORT, 'solo un administrador o un supervisor asigna almacenes'); END;
CREATE TRIGGER invUserWarehouseUpdateRights BEFORE UPDATE ON invUserWarehouse
WHEN dolvan_user_type() >= 3
BEGIN SELECT RAISE(ABORT, 'solo un administrador o un supervisor asigna almacenes'); END;
CREATE TRIGGER invUserWarehouseDeleteRights BEFORE DELETE ON invUserWarehouse
WHEN dolvan_user_type() >= 3
BEGIN SELECT RAISE(ABORT, 'solo un administrador o un supervisor asigna almacenes'); END;

-- The movement types and the units the item form proposes are fixed keys.
INSERT INTO invItemMovementType (pkyItemMovementType, fldItemMovementTypeName)
VALUES (1, 'Ingreso'), (2, 'Egreso'), (3, 'Traspaso');
INSERT INTO invItemType (pkyItemType, fldItemTypeName)
VALUES (1, 'Producto'), (2, 'Servicio'), (4, 'Vehículo');
INSERT INTO invMeasureUnit (pkyMeasureUnit, fldMeasureUnitName)
VALUES (101, 'Kilogramo'), (102, 'Gramo'), (201, 'Litro');
INSERT INTO invInventoryConfig (pkyInventoryConfig, fldUseBatches, codInventoryCurrency, fldControlDate)
VALUES (1, 0, 1, 0);

-- Indexes: what forms order and look records up by (names, numbers, dates,
-- a document's lines by its key), so that no read sorts or scans the table.
CREATE INDEX invItemName ON invItem (fldName);
CREATE INDEX invItemMovementNumber ON invItemMovement (fldDocumentNumber);
CREATE INDEX invItemMovementDate ON invItemMovement (fldDate);
CREATE INDEX invItemMovementDetailMovement ON invItemMovementDetail (codItemMovement);

-- Guards: what a save consumes, enforced here whatever the client read
-- A quantity counts as gone below zero when it does so by half of its last
-- decimal or more; only a change that lowers it is refused.

-- The stock of a warehouse that does not accept negative stock is not
-- overdrawn (an egress, a transfer, the raw materials of a production).
CREATE TRIGGER guard_invItemMovementConsolidated_stock BEFORE UPDATE OF fldQuantity ON invItemMovementConsolidated
WHEN NEW.fldQuantity < OLD.fldQuantity AND round(NEW.fldQuantity, 4) < 0
    AND EXISTS (SELECT 1 FROM invWarehouse WHERE pkyWarehouse = NEW.codWarehouse AND fldAcceptNegative = 0)
BEGIN SELECT RAISE(ABORT, 'el almacén no tiene stock suficiente del item: vuelva a cargar'); END;

-- A batch does not give more than it holds.
CREATE TRIGGER guard_invItemBatch_quantity BEFORE UPDATE OF fldQuantity ON invItemBatch
WHEN NEW.fldQuantity < OLD.fldQuantity AND round(NEW.fldQuantity, 4) < 0
BEGIN SELECT RAISE(ABORT, 'el lote no tiene cantidad suficiente: vuelva a cargar'); END;
