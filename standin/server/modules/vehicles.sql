-- Vehicles and their maintenance: the technical data of a vehicle item (an
-- item of type 4, one record each), the fuel types it names, the concepts a
-- maintenance order rates with their categories, and the maintenance orders
-- with their rated lines.
--
-- Positions the forms read: the vehicle data by position of its concept rows
-- (column r + 2 holds concept row r: 2 plate ... 8 tank capacity ... 13
-- colour); a maintenance order's line holds its key, order, concept, mark,
-- rating and assessment word in that order. The lookups by plate join the
-- item table and the vehicle data without table names, so no column name of
-- the vehicle data may be one of the item table's.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcFuelType', 'Tipos de Combustible', 'fldFuelTypeName', 'fldFuelTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcFuelType', 'pkyFuelType', 'Código', 'Código del tipo de combustible', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcFuelType', 'fldFuelTypeName', 'Nombre', 'Nombre del tipo de combustible', 'FALSE', 'VARCHAR', '40', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcVehicleDetail', 'Datos de Vehículo', 'fldCarPlate', 'fldCarPlate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcVehicleDetail', 'pkyVehicleDetail', 'Código', 'Código de los datos del vehículo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcVehicleDetail', 'codItem', 'Item', 'Item del vehículo', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'invItem'),
    ('vhcVehicleDetail', 'fldCarPlate', 'Placa', 'Placa del vehículo', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('vhcVehicleDetail', 'fldYear', 'Año', 'Año de fabricación', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('vhcVehicleDetail', 'fldChassis', 'Chasis', 'Número de chasis', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('vhcVehicleDetail', 'fldEngine', 'Motor', 'Número de motor', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('vhcVehicleDetail', 'codFuelType', 'Combustible', 'Tipo de combustible', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'vhcFuelType'),
    ('vhcVehicleDetail', 'fldVehicleCategory', 'Categoría', 'Categoría del vehículo', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('vhcVehicleDetail', 'fldTankCapacity', 'Tanque (Lts)', 'Capacidad del tanque en litros', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleDetail', 'codOwner', 'Propietario', 'Proveedor propietario del vehículo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('vhcVehicleDetail', 'fldPassengerCapacity', 'Personas', 'Capacidad en personas', 'TRUE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('vhcVehicleDetail', 'fldLuggageCapacity', 'Maletas', 'Capacidad en maletas', 'TRUE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('vhcVehicleDetail', 'fldLoadCapacity', 'Carga (Kgr)', 'Capacidad de carga en kilogramos', 'TRUE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('vhcVehicleDetail', 'fldColor', 'Color', 'Color del vehículo', 'TRUE', 'VARCHAR', '30', '''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcMaintenanceConceptCategory', 'Categorías de Concepto de Mantenimiento', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcMaintenanceConceptCategory', 'pkyMaintenanceConceptCategory', 'Código', 'Código de la categoría', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcMaintenanceConceptCategory', 'fldName', 'Nombre', 'Nombre de la categoría', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

-- The concepts: their code is typed, and orders list them by code as text.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcMaintenanceConcept', 'Conceptos de Mantenimiento', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcMaintenanceConcept', 'pkyMaintenanceConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcMaintenanceConcept', 'fldName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('vhcMaintenanceConcept', 'codCategory', 'Categoría', 'Categoría del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'vhcMaintenanceConceptCategory'),
    ('vhcMaintenanceConcept', 'txtDescription', 'Descripción', 'Descripción del concepto', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcMaintenanceOrder', 'Órdenes de Mantenimiento', 'fldDocumentNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcMaintenanceOrder', 'pkyMaintenanceOrder', 'Código', 'Código de la orden', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcMaintenanceOrder', 'codExchangeRate', 'Tipo de Cambio', 'Tipos de cambio de la fecha', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('vhcMaintenanceOrder', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('vhcMaintenanceOrder', 'fldDate', 'Fecha', 'Fecha de la orden', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('vhcMaintenanceOrder', 'fldTime', 'Hora', 'Hora de la orden', 'TRUE', 'TIME', '', 'NULL', '', 13, ''),
    ('vhcMaintenanceOrder', 'codCompanyBranch', 'Sucursal', 'Sucursal de la orden', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('vhcMaintenanceOrder', 'codResponsible', 'Responsable', 'Persona responsable del mantenimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('vhcMaintenanceOrder', 'fldMileage', 'Kilometraje', 'Kilometraje del vehículo', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcMaintenanceOrder', 'codVehicle', 'Vehículo', 'Vehículo mantenido', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('vhcMaintenanceOrder', 'fldFuel', 'Combustible', 'Litros de combustible en el tanque', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcMaintenanceOrder', 'txtExtraData', 'Datos Extra', 'Datos extra de la orden', 'TRUE', 'TEXT', '1000', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcMaintenanceOrderDetail', 'Detalle de Órdenes de Mantenimiento', 'codMaintenanceConcept', 'codMaintenanceConcept');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcMaintenanceOrderDetail', 'pkyMaintenanceOrderDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcMaintenanceOrderDetail', 'codMaintenanceOrder', 'Orden', 'Orden de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'vhcMaintenanceOrder'),
    ('vhcMaintenanceOrderDetail', 'codMaintenanceConcept', 'Concepto', 'Concepto calificado', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'vhcMaintenanceConcept'),
    ('vhcMaintenanceOrderDetail', 'fldChecked', 'Si/No', 'Concepto revisado', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('vhcMaintenanceOrderDetail', 'fldRating', 'Calificación', 'Calificación de 0 a 100', 'TRUE', 'DECIMAL', '5,2', '0', '', 6, ''),
    ('vhcMaintenanceOrderDetail', 'fldAssessment', 'Evaluación', 'Evaluación que sigue de la calificación', 'TRUE', 'VARCHAR', '40', '''''', '', 3, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormFuelType', 'ModuleVehicles', 5, 'vhcFuelType', ''),
    ('FormVehicleDetail', 'ModuleVehicles', 6, 'vhcVehicleDetail', 'FormItem'),
    ('FormMaintenanceConceptCategory', 'ModuleVehicles', 5, 'vhcMaintenanceConceptCategory', ''),
    ('FormMaintenanceConcept', 'ModuleVehicles', 2, 'vhcMaintenanceConcept', ''),
    ('FormMaintenanceOrder', 'ModuleVehicles', 3, 'vhcMaintenanceOrder', ''),
    ('FormMaintenanceOrderDetail', 'ModuleVehicles', 6, 'vhcMaintenanceOrderDetail', 'FormMaintenanceOrder');

-- An item has one record of vehicle data at the most.
CREATE UNIQUE INDEX vhcVehicleDetailItem ON vhcVehicleDetail (codItem);

-- The fuels every installation knows.
INSERT INTO vhcFuelType (pkyFuelType, fldFuelTypeName) VALUES (1, 'Gasolina'), (2, 'Diésel'), (3, 'Gas natural');
