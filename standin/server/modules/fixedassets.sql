-- The fixed-assets configuration (FormFixedAssetsConfig, outside the client):
-- the account of fixed assets still outstanding, the currency the assets'
-- values are updated in and the account of the inflation the updates post.
-- Whether the form is there tells the other forms that the fixed-assets
-- module is installed.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('fxaFixedAssetsConfig', 'Configuración de Activos Fijos', 'pkyFixedAssetsConfig', 'pkyFixedAssetsConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('fxaFixedAssetsConfig', 'pkyFixedAssetsConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('fxaFixedAssetsConfig', 'codOutstandingAccount', 'Cuenta de Activos en Tránsito', 'Cuenta de los activos fijos aún no recibidos', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('fxaFixedAssetsConfig', 'codRevaluationCurrency', 'Moneda de Actualización', 'Moneda en que se actualiza el valor de los activos', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fxaFixedAssetsConfig', 'codInflationAccount', 'Cuenta de Inflación', 'Cuenta del ajuste por inflación de los activos', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormFixedAssetsConfig', 'ModuleAdministration', 0, 'fxaFixedAssetsConfig', '');

-- The fixed assets: the categories of four levels (family, sub-family,
-- group, sub-group) with the accounts and depreciation of each family, the
-- allowed paths through the levels, the register of the assets and their
-- movements. The forms read the asset, category and classification rows by
-- position: the column order below is part of their contract. The asset's
-- accumulators take 0, never NULL, since the runs add to them. Keys whose
-- tables share column names with the referring table (fldName, fldValue)
-- name no foreign table, so that a browse joins none of them.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES
    ('fasFixedAssetCategory', 'Categorías de Activo Fijo', 'fldName', 'fldName', ''),
    ('fasFixedAssetClassification', 'Clasificación de Activos Fijos', 'pkyFixedAssetClassification', 'pkyFixedAssetClassification', ''),
    ('fasFixedAsset', 'Activos Fijos', 'fldName', 'fldName', ''),
    ('fasFixedAssetMovementType', 'Tipos de Movimiento de Activo Fijo', 'fldFixedAssetMovementTypeName', 'fldFixedAssetMovementTypeName', ''),
    ('fasFixedAssetMovement', 'Movimientos de Activo Fijo', 'fldDocumentNumber', 'fldDocumentNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('fasFixedAssetCategory', 'pkyFixedAssetCategory', 'Código', 'Código de la categoría', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('fasFixedAssetCategory', 'fldName', 'Nombre', 'Nombre de la categoría', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('fasFixedAssetCategory', 'fldLevel', 'Nivel', '1 familia, 2 sub familia, 3 grupo, 4 sub grupo', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 4, ''),
    ('fasFixedAssetCategory', 'codAccount', 'Cta. Alta', 'Cuenta del activo', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetCategory', 'codAccumulatedDepreciationAccount', 'Cta. Dep. Acumulada', 'Cuenta de la depreciación acumulada', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetCategory', 'codDepreciationAccount', 'Cta. Depreciación', 'Cuenta de gasto de la depreciación', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetCategory', 'codRevaluationAccount', 'Cta. Revalorización', 'Cuenta de la revalorización', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetCategory', 'fldIsDepreciated', 'Se Deprecia', 'Sujeta a depreciación', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('fasFixedAssetCategory', 'fldDepreciationTime', 'Meses', 'Tiempo de depreciación en meses', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('fasFixedAssetCategory', 'txtDescription', 'Descripción', 'Descripción de la categoría', 'TRUE', 'TEXT', '255', '''''', '', 5, ''),
    ('fasFixedAssetClassification', 'pkyFixedAssetClassification', 'Código', 'Código de la clasificación', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('fasFixedAssetClassification', 'codFamily', 'Familia', 'Familia', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetClassification', 'codSubFamily', 'Sub Familia', 'Sub familia', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetClassification', 'codGroup', 'Grupo', 'Grupo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetClassification', 'codSubGroup', 'Sub Grupo', 'Sub grupo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAsset', 'pkyFixedAsset', 'Código', 'Código del activo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('fasFixedAsset', 'fldName', 'Nombre', 'Nombre del activo', 'FALSE', 'VARCHAR', '100', '''''', 'SPACE', 3, ''),
    ('fasFixedAsset', 'codFamily', 'Familia', 'Familia', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAsset', 'codSubFamily', 'Sub Familia', 'Sub familia', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAsset', 'codGroup', 'Grupo', 'Grupo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAsset', 'codSubGroup', 'Sub Grupo', 'Sub grupo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAsset', 'codBrand', 'Marca', 'Marca', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invBrand'),
    ('fasFixedAsset', 'codEmployeeResponsible', 'Responsable', 'Empleado responsable', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('fasFixedAsset', 'fldFactoryKey', 'Código Fab', 'Código de fábrica', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('fasFixedAsset', 'fldAlternativeKey', 'Código Alt', 'Código alternativo', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('fasFixedAsset', 'fldBarcode', 'Código Barra', 'Código de barras', 'TRUE', 'VARCHAR', '30', 'NULL', '', 3, ''),
    ('fasFixedAsset', 'fldWarranty', 'Garantía', 'Garantía en días', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('fasFixedAsset', 'codBrandModel', 'Modelo', 'Modelo de la marca', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invBrandModel'),
    ('fasFixedAsset', 'fldMaintenance', 'En Mantenimiento', 'En mantenimiento', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('fasFixedAsset', 'fldMaintenanceStartDate', 'Inicio Mantenimiento', 'Fecha inicial de mantenimiento', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('fasFixedAsset', 'fldMaintenanceEndDate', 'Fin Mantenimiento', 'Fecha final de mantenimiento', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('fasFixedAsset', 'codCompanyBranch', 'Sucursal', 'Sucursal donde está el activo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('fasFixedAsset', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del alta', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAsset', 'fldValue', 'Valor', 'Valor del activo', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAsset', 'fldRevaluationCurrencyValue', 'Valor Moneda Act.', 'Valor en la moneda de actualización', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAsset', 'fldAccumulatedDepreciationValue', 'Dep. Acumulada', 'Depreciación acumulada', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAsset', 'fldUpdatedAccumulatedDepreciationValue', 'Dep. Acum. Actualizada', 'Depreciación acumulada actualizada', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAsset', 'fldUpdateValue', 'Se Actualiza', 'Sujeto a actualización de valor', 'FALSE', 'TINYINT', '', '1', '', 12, ''),
    ('fasFixedAsset', 'fldOriginalValue', 'Valor Original', 'Valor del alta', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAsset', 'fldIncomingDate', 'Ingreso', 'Fecha de ingreso', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('fasFixedAsset', 'fldRemovalDate', 'Baja', 'Fecha de baja', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('fasFixedAsset', 'fldAccumulatedRevaluationValue', 'Acum. Actualización', 'Actualización acumulada', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAsset', 'fldYearDepreciationValue', 'Dep. Anual', 'Depreciación de la gestión', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAsset', 'txtDescription', 'Descripción', 'Descripción del activo', 'TRUE', 'TEXT', '255', '''''', '', 5, ''),
    ('fasFixedAssetMovementType', 'pkyFixedAssetMovementType', 'Código', 'Código del tipo de movimiento', 'FALSE', 'TINYINT', 'UNSIGNED', 'NULL', '', 1, ''),
    ('fasFixedAssetMovementType', 'fldFixedAssetMovementTypeName', 'Nombre', 'Nombre del tipo de movimiento', 'FALSE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('fasFixedAssetMovement', 'pkyFixedAssetMovement', 'Código', 'Código del movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('fasFixedAssetMovement', 'fldDate', 'Fecha', 'Fecha del movimiento', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('fasFixedAssetMovement', 'codType', 'Tipo', '1 alta, 2 baja, 3 traspaso', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 2, 'fasFixedAssetMovementType'),
    ('fasFixedAssetMovement', 'codFixedAsset', 'Activo Fijo', 'Activo del movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetMovement', 'codBranch', 'Sucursal', 'Sucursal a la que va el activo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('fasFixedAssetMovement', 'codPerson', 'Responsable', 'Empleado responsable del activo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('fasFixedAssetMovement', 'fldDocumentNumber', 'Nro. Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('fasFixedAssetMovement', 'codItem', 'Item', 'Item de inventario del que sale el activo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetMovement', 'fldValue', 'Valor', 'Valor del movimiento', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAssetMovement', 'codAccountEntry', 'Asiento', 'Asiento generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('fasFixedAssetMovement', 'codItemMovement', 'Mov. Mercadería', 'Movimiento de inventario generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItemMovement'),
    ('fasFixedAssetMovement', 'cosComponentKey', 'Generado Por', 'Registro del formulario que generó el movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetMovement', 'fldComponentName', 'Formulario', 'Formulario que generó el movimiento', 'TRUE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('fasFixedAssetMovement', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetMovement', 'codPreviousPerson', 'Responsable Anterior', 'Responsable antes de un traspaso', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('fasFixedAssetMovement', 'codPreviousBranch', 'Sucursal Anterior', 'Sucursal antes de un traspaso', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('fasFixedAssetMovement', 'txtDescription', 'Glosa', 'Glosa del movimiento', 'TRUE', 'TEXT', '300', '''''', '', 5, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormFixedAssetCategory', 'ModuleFixedAssets', 5, 'fasFixedAssetCategory', ''),
    ('FormFixedAssetClassification', 'ModuleFixedAssets', 2, 'fasFixedAssetClassification', ''),
    ('FormFixedAsset', 'ModuleFixedAssets', 2, 'fasFixedAsset', ''),
    ('FormFixedAssetMovement', 'ModuleFixedAssets', 3, 'fasFixedAssetMovement', ''),
    ('FormFixedAssetMovementType', 'ModuleFixedAssets', 5, 'fasFixedAssetMovementType', '');

-- An asset movement reads its rate page's sheets, the asset with its
-- category's accounts and its item's stock, and its save generates its
-- entry, the asset's new values and the stock movement of its item.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormFixedAssetMovement', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'stock movement')
UNION ALL
SELECT 'FormFixedAssetMovement', column1, column2
FROM (VALUES ('actExchangeRate', 0), ('actExchangeRateDetail', 0), ('fasFixedAsset', 0),
             ('fasFixedAsset', 1), ('fasFixedAssetCategory', 0), ('fasFixedAssetClassification', 0),
             ('invItem', 0), ('invItemMovementConsolidated', 0));

-- A depreciation run reads its rate page's sheets, the assets with their
-- categories and the value updates after it, and its save generates its
-- entry and the assets' accumulated depreciation.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormFixedAssetDepreciation', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry')
UNION ALL
SELECT 'FormFixedAssetDepreciation', column1, column2
FROM (VALUES ('actExchangeRate', 0), ('actExchangeRateDetail', 0), ('fasFixedAsset', 0),
             ('fasFixedAsset', 1), ('fasFixedAssetCategory', 0), ('fasFixedAssetValueUpdate', 0));

-- A value update reads its rate page's sheets, the assets with their
-- categories and the depreciation runs after it, and its save generates its
-- entry and the assets' revalued amounts.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormFixedAssetValueUpdate', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry')
UNION ALL
SELECT 'FormFixedAssetValueUpdate', column1, column2
FROM (VALUES ('actExchangeRate', 0), ('actExchangeRateDetail', 0), ('fasFixedAsset', 0),
             ('fasFixedAsset', 1), ('fasFixedAssetCategory', 0), ('fasFixedAssetDepreciation', 0));

-- An asset shows its category's depreciation and its movements.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
VALUES ('FormFixedAsset', 'fasFixedAssetCategory', 0), ('FormFixedAsset', 'fasFixedAssetMovement', 0);

-- The kinds of movement the forms compare by key.
INSERT INTO fasFixedAssetMovementType (pkyFixedAssetMovementType, fldFixedAssetMovementTypeName)
VALUES (1, 'Alta'), (2, 'Baja'), (3, 'Traspaso');

-- The monthly depreciation runs and the value-update (revaluation) runs,
-- each with one detail row per asset. A run is added and may be annulled;
-- its entry and the assets' accumulators change in its own save. The
-- detail rows are read by position: key, run, asset (shown with its
-- name), then the amounts.
-- A depreciation row keeps the amount in the revaluation currency too, so
-- that annulling the run lowers exactly what its save raised.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES
    ('fasFixedAssetDepreciation', 'Depreciaciones de Activo Fijo', 'fldDocumentNumber', 'fldDocumentNumber', 'fldDate'),
    ('fasFixedAssetDepreciationDetail', 'Detalle de Depreciación', 'pkyFixedAssetDepreciationDetail', 'pkyFixedAssetDepreciationDetail', ''),
    ('fasFixedAssetValueUpdate', 'Actualizaciones de Activo Fijo', 'fldDocumentNumber', 'fldDocumentNumber', 'fldDate'),
    ('fasFixedAssetValueUpdateDetail', 'Detalle de Actualización', 'pkyFixedAssetValueUpdateDetail', 'pkyFixedAssetValueUpdateDetail', '');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('fasFixedAssetDepreciation', 'pkyFixedAssetDepreciation', 'Código', 'Código de la depreciación', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('fasFixedAssetDepreciation', 'fldDocumentNumber', 'Nro. Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('fasFixedAssetDepreciation', 'fldDate', 'Periodo', 'Último día del mes depreciado', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('fasFixedAssetDepreciation', 'codFamily', 'Familia', 'Familia depreciada; vacía: todas', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetDepreciation', 'codCompanyBranch', 'Sucursal', 'Sucursal depreciada; vacía: todas', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('fasFixedAssetDepreciation', 'codExpensesConcept', 'Concepto de Gasto', 'Concepto de gasto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetDepreciation', 'codProductionProjection', 'Proyección', 'Proyección de producción', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetDepreciation', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio de la depreciación', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetDepreciation', 'codAccountEntry', 'Asiento', 'Asiento generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('fasFixedAssetDepreciation', 'txtDescription', 'Glosa', 'Glosa de la depreciación', 'TRUE', 'TEXT', '300', '''''', '', 5, ''),
    ('fasFixedAssetDepreciationDetail', 'pkyFixedAssetDepreciationDetail', 'Código', 'Código de la fila', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('fasFixedAssetDepreciationDetail', 'codFixedAssetDepreciation', 'Depreciación', 'Depreciación de la fila', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetDepreciationDetail', 'codFixedAsset', 'Activo Fijo', 'Activo depreciado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'fasFixedAsset'),
    ('fasFixedAssetDepreciationDetail', 'fldAmount', 'Depreciación', 'Depreciación del mes', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAssetDepreciationDetail', 'fldAccumulatedDepreciationValue', 'Dep. Acumulada', 'Depreciación acumulada con la del mes', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAssetDepreciationDetail', 'fldUpdatedAmount', 'Dep. Moneda Act.', 'Depreciación del mes en la moneda de actualización', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAssetValueUpdate', 'pkyFixedAssetValueUpdate', 'Código', 'Código de la actualización', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('fasFixedAssetValueUpdate', 'fldDocumentNumber', 'Nro. Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('fasFixedAssetValueUpdate', 'fldDate', 'Fecha Final', 'Fecha de la actualización', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('fasFixedAssetValueUpdate', 'codCompanyBranch', 'Sucursal', 'Sucursal actualizada; vacía: todas', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('fasFixedAssetValueUpdate', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio de la actualización', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetValueUpdate', 'codAccountEntry', 'Asiento', 'Asiento generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('fasFixedAssetValueUpdate', 'txtDescription', 'Glosa', 'Glosa de la actualización', 'TRUE', 'TEXT', '300', '''''', '', 5, ''),
    ('fasFixedAssetValueUpdateDetail', 'pkyFixedAssetValueUpdateDetail', 'Código', 'Código de la fila', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('fasFixedAssetValueUpdateDetail', 'codFixedAssetValueUpdate', 'Actualización', 'Actualización de la fila', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('fasFixedAssetValueUpdateDetail', 'codFixedAsset', 'Activo Fijo', 'Activo actualizado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'fasFixedAsset'),
    ('fasFixedAssetValueUpdateDetail', 'fldRevaluationValue', 'Actualización', 'Actualización del valor', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAssetValueUpdateDetail', 'fldDepreciationUpdateValue', 'Act. Depreciación', 'Actualización de la depreciación acumulada', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('fasFixedAssetValueUpdateDetail', 'fldPreviousValue', 'Valor Anterior', 'Valor y actualización acumulada antes de la actualización', 'FALSE', 'DECIMAL', '27,10', '0', '', 6, ''),
    ('fasFixedAssetValueUpdateDetail', 'fldPreviousDepreciationValue', 'Dep. Anterior', 'Depreciación acumulada antes de la actualización', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormFixedAssetDepreciation', 'ModuleFixedAssets', 3, 'fasFixedAssetDepreciation', ''),
    ('FormFixedAssetDepreciationDetail', 'ModuleFixedAssets', 6, 'fasFixedAssetDepreciationDetail', 'FormFixedAssetDepreciation'),
    ('FormFixedAssetValueUpdate', 'ModuleFixedAssets', 3, 'fasFixedAssetValueUpdate', ''),
    ('FormFixedAssetValueUpdateDetail', 'ModuleFixedAssets', 6, 'fasFixedAssetValueUpdateDetail', 'FormFixedAssetValueUpdate');

-- Indexes: what forms order and look records up by (names, numbers, dates,
-- a document's lines by its key), so that no read sorts or scans the table.
CREATE INDEX fasFixedAssetName ON fasFixedAsset (fldName);

-- Guards: what a save consumes, enforced here whatever the client read

-- One depreciation run in force per month, branch and family, and one value
-- update per month and branch; a run of every branch or family covers each.
CREATE TRIGGER guard_fasFixedAssetDepreciation_oncePerMonth BEFORE INSERT ON fasFixedAssetDepreciation
WHEN NEW.sysEnabled <> 0 AND EXISTS (
    SELECT 1 FROM fasFixedAssetDepreciation
    WHERE sysEnabled <> 0 AND strftime('%Y-%m', fldDate) = strftime('%Y-%m', NEW.fldDate)
      AND (IFNULL(codCompanyBranch, 0) IN (0, '') OR IFNULL(NEW.codCompanyBranch, 0) IN (0, '')
           OR codCompanyBranch = NEW.codCompanyBranch)
      AND (IFNULL(codFamily, 0) IN (0, '') OR IFNULL(NEW.codFamily, 0) IN (0, '') OR codFamily = NEW.codFamily))
BEGIN SELECT RAISE(ABORT, 'ya hay una depreciación de ese mes para esa sucursal y familia: vuelva a cargar'); END;
CREATE TRIGGER guard_fasFixedAssetValueUpdate_oncePerMonth BEFORE INSERT ON fasFixedAssetValueUpdate
WHEN NEW.sysEnabled <> 0 AND EXISTS (
    SELECT 1 FROM fasFixedAssetValueUpdate
    WHERE sysEnabled <> 0 AND strftime('%Y-%m', fldDate) = strftime('%Y-%m', NEW.fldDate)
      AND (IFNULL(codCompanyBranch, 0) IN (0, '') OR IFNULL(NEW.codCompanyBranch, 0) IN (0, '')
           OR codCompanyBranch = NEW.codCompanyBranch))
BEGIN SELECT RAISE(ABORT, 'ya hay una actualización de valor de ese mes para esa sucursal: vuelva a cargar'); END;
