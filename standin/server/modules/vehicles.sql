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

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('vhcMaintenanceOrder', 'Órdenes de Mantenimiento', 'fldDocumentNumber', 'fldDate', 'fldDate');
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

-- Vehicle rental contracts (FormVehicleContract) with their extras, their
-- insurances and the equipment of a vehicle item, and the outside forms
-- they name: the contract types and statuses, the kinds of contact, the
-- catalogues of extras, insurances and equipment, the additional drivers of
-- a contract, the vehicles' configuration and the check of a client's
-- identity documents.
--
-- Positions the forms read: a contract is read by position by the contract
-- form itself when another one is replaced (1 number, 3 type ... 13 the
-- planned return, 17 to 27 the terms, the prices and the status, 36 to 51
-- the prices of extra time, the replaced mark, the promoter, the contact
-- type, the billed mark, the observations and the figures delivered and
-- received) and by the sales note that bills it (1 number, 2 date, 4
-- client, 34 contract total, 35 total billed, 45 billed mark, 47
-- observations). The check-lists keep their catalogue entry at 2 and the
-- amount or the tick at 3.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcVehicleContractType', 'Tipos de Contrato de Vehículo', 'fldContractTypeName', 'fldContractTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcVehicleContractType', 'pkyVehicleContractType', 'Código', 'Código del tipo de contrato', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcVehicleContractType', 'fldContractTypeName', 'Nombre', 'Nombre del tipo de contrato', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcVehicleContractStatus', 'Estados de Contrato de Vehículo', 'fldContractStatusName', 'fldContractStatusName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcVehicleContractStatus', 'pkyVehicleContractStatus', 'Código', 'Código del estado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcVehicleContractStatus', 'fldContractStatusName', 'Nombre', 'Nombre del estado', 'FALSE', 'VARCHAR', '40', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcContactType', 'Tipos de Contacto', 'fldContactTypeName', 'fldContactTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcContactType', 'pkyContactType', 'Código', 'Código del tipo de contacto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcContactType', 'fldContactTypeName', 'Nombre', 'Cómo llegó el cliente', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcVehicleExtra', 'Extras de Vehículo', 'fldVehicleExtraName', 'fldVehicleExtraName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcVehicleExtra', 'pkyVehicleExtra', 'Código', 'Código del extra', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcVehicleExtra', 'fldVehicleExtraName', 'Nombre', 'Extra que se cobra en un contrato', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcVehicleInsurance', 'Seguros de Vehículo', 'fldVehicleInsuranceName', 'fldVehicleInsuranceName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcVehicleInsurance', 'pkyVehicleInsurance', 'Código', 'Código del seguro', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcVehicleInsurance', 'fldVehicleInsuranceName', 'Nombre', 'Seguro que se cobra en un contrato', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcVehicleEquipment', 'Equipamiento de Vehículo', 'fldVehicleEquipmentName', 'fldVehicleEquipmentName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcVehicleEquipment', 'pkyVehicleEquipment', 'Código', 'Código del equipo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcVehicleEquipment', 'fldVehicleEquipmentName', 'Nombre', 'Equipo que un vehículo lleva', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

-- The configuration of the vehicles: the items whose price in the client's
-- price list gives the prices of an extra litre, kilometre, hour and day,
-- and whether the billing of an open contract is reminded, to which group.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcVehiclesConfig', 'Configuración de Vehículos', 'pkyVehiclesConfig', 'pkyVehiclesConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcVehiclesConfig', 'pkyVehiclesConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcVehiclesConfig', 'codFuelItem', 'Item Combustible', 'Item que da el precio del litro extra', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('vhcVehiclesConfig', 'codMileageItem', 'Item Kilometraje', 'Item que da el precio del kilómetro extra', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('vhcVehiclesConfig', 'codHourItem', 'Item Hora', 'Item que da el precio de la hora extra', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('vhcVehiclesConfig', 'codDayItem', 'Item Día', 'Item que da el precio del día extra', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('vhcVehiclesConfig', 'fldScheduleMessage', 'Recordar Facturación', 'Se planifica un recordatorio para facturar los contratos abiertos', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('vhcVehiclesConfig', 'codGroup', 'Grupo', 'Grupo al que va el recordatorio', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'accGroup'),
    ('vhcVehiclesConfig', 'fldGroupName', 'Nombre del Grupo', 'Nombre del grupo del recordatorio', 'TRUE', 'VARCHAR', '30', '''''', '', 3, '');

-- Whether the identity documents of a client allow a rental contract: one
-- record per client, keyed by the client's key.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnCompanyIdentityDocument', 'Documentos de Identidad', 'fldDocumentNumber', 'fldDocumentNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnCompanyIdentityDocument', 'pkyCompanyIdentityDocument', 'Cliente', 'Código del cliente', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnCompanyIdentityDocument', 'fldDocumentNumber', 'Documento', 'Número del documento de identidad', 'FALSE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('agnCompanyIdentityDocument', 'fldValidForContracts', 'Válido', 'Los documentos permiten un contrato de alquiler', 'TRUE', 'TINYINT', '', '0', '', 12, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcVehicleContract', 'Contratos de Vehículos', 'fldNumber', 'fldNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcVehicleContract', 'pkyVehicleContract', 'Código', 'Código del contrato', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcVehicleContract', 'fldNumber', 'Nro.Documento', 'Número del contrato', 'FALSE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('vhcVehicleContract', 'fldDate', 'Fecha', 'Fecha del contrato', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('vhcVehicleContract', 'codType', 'Tipo', 'Tipo de contrato', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'vhcVehicleContractType'),
    ('vhcVehicleContract', 'codClient', 'Cliente', 'Cliente del contrato', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('vhcVehicleContract', 'codVehicle', 'Vehículo', 'Vehículo alquilado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('vhcVehicleContract', 'codSourceWarehouse', 'Almacén Origen', 'Almacén de donde sale el vehículo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('vhcVehicleContract', 'fldDeliveryPlace', 'Lugar de Entrega', 'Lugar donde se entrega el vehículo', 'TRUE', 'VARCHAR', '100', '''''', '', 3, ''),
    ('vhcVehicleContract', 'fldDeliveryDate', 'Fecha de Entrega', 'Fecha de entrega del vehículo', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('vhcVehicleContract', 'fldDeliveryTime', 'Hora de Entrega', 'Hora de entrega del vehículo', 'TRUE', 'TIME', '', 'NULL', '', 13, ''),
    ('vhcVehicleContract', 'codReceptionWarehouse', 'Almacén Recepción', 'Almacén donde se recibe el vehículo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('vhcVehicleContract', 'fldReceptionPlace', 'Lugar de Recepción', 'Lugar donde se recibe el vehículo', 'TRUE', 'VARCHAR', '100', '''''', '', 3, ''),
    ('vhcVehicleContract', 'fldReceptionDate', 'Fecha de Recepción', 'Fecha en que se debe devolver el vehículo', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('vhcVehicleContract', 'fldReceptionTime', 'Hora de Recepción', 'Hora en que se debe devolver el vehículo', 'TRUE', 'TIME', '', 'NULL', '', 13, ''),
    ('vhcVehicleContract', 'codAddress', 'Dirección', 'Dirección del cliente', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsClientAddress'),
    ('vhcVehicleContract', 'codFixedContactPhone', 'Teléfono 1', 'Teléfono fijo del cliente', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsClientPhone'),
    ('vhcVehicleContract', 'codMovilContactPhone', 'Teléfono 2', 'Teléfono móvil del cliente', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsClientPhone'),
    ('vhcVehicleContract', 'fldMileage', 'Km. de Salida', 'Kilometraje al salir', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleContract', 'fldMileageRented', 'Kms. Acordados', 'Kilómetros incluidos en el alquiler', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleContract', 'fldMonths', 'Meses', 'Meses de alquiler', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleContract', 'fldWeeks', 'Semanas', 'Semanas de alquiler', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleContract', 'fldDays', 'Días', 'Días de alquiler', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleContract', 'fldFuel', 'Litros', 'Litros de combustible al salir', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleContract', 'fldFuelPrice', 'Precio Lt Extra', 'Precio del litro que falte al volver', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('vhcVehicleContract', 'fldMileagePrice', 'Precio Km Extra', 'Precio del kilómetro extra', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('vhcVehicleContract', 'fldSemiTotal', 'Monto', 'Monto del alquiler', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('vhcVehicleContract', 'fldTotal', 'Total', 'Monto con seguros y extras', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('vhcVehicleContract', 'codStatus', 'Estado', 'Estado del contrato', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'vhcVehicleContractStatus'),
    ('vhcVehicleContract', 'fldArrivalMileage', 'Km. de Llegada', 'Kilometraje al volver', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleContract', 'fldArrivalFuel', 'Litros Llegada', 'Litros de combustible al volver', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleContract', 'fldRealReceptionDate', 'Fecha Real de Recepción', 'Fecha en que volvió el vehículo', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('vhcVehicleContract', 'fldRealReceptionTime', 'Hora Real de Recepción', 'Hora en que volvió el vehículo', 'TRUE', 'TIME', '', 'NULL', '', 13, ''),
    ('vhcVehicleContract', 'fldExtraFuelTotal', 'Tot.Combustible', 'Cargo por el combustible que falta', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('vhcVehicleContract', 'fldExtraMileageTotal', 'Tot.Kilometraje', 'Cargo por los kilómetros extra', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('vhcVehicleContract', 'fldRealTotal', 'Total Contrato', 'Total del contrato con sus cargos', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('vhcVehicleContract', 'fldTotalBilled', 'Tot. Facturado', 'Monto ya facturado del contrato', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('vhcVehicleContract', 'fldExtraHourPrice', 'Precio Hora Extra', 'Precio de la hora de retraso', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('vhcVehicleContract', 'fldExtraDayPrice', 'Precio Día Extra', 'Precio del día de retraso', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('vhcVehicleContract', 'fldExtraTimeTotal', 'Tot. Tiempo', 'Cargo por el retraso', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('vhcVehicleContract', 'fldTravelAuthorization', 'Autorización de Viaje', 'Autorización de viaje', 'TRUE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('vhcVehicleContract', 'fldReplaced', 'Sustituido', 'Otro contrato sustituyó a este', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('vhcVehicleContract', 'parReplacedContract', 'Contrato Sustituido', 'Contrato que este sustituye', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'vhcVehicleContract'),
    ('vhcVehicleContract', 'codPromoter', 'Promotor', 'Proveedor que trajo al cliente', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('vhcVehicleContract', 'codOrderNote', 'Cotización', 'Cotización del contrato', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsOrderNote'),
    ('vhcVehicleContract', 'codContactType', 'Contacto', 'Cómo llegó el cliente', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'vhcContactType'),
    ('vhcVehicleContract', 'fldBilled', 'Facturado ?', 'Contrato facturado en su totalidad', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('vhcVehicleContract', 'fldDiscount', 'Dcto./Extra', 'Descuento (negativo) o recargo del contrato', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('vhcVehicleContract', 'txtObservations', 'Observaciones', 'Observaciones del contrato', 'TRUE', 'TEXT', '200', '''''', '', 3, ''),
    ('vhcVehicleContract', 'fldDeliveredMileage', 'Km. Entregados', 'Kilometraje al entregar el vehículo', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleContract', 'fldReceivedMileage', 'Km. Recibidos', 'Kilometraje al recibir el vehículo', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleContract', 'fldDeliveredFuel', 'Litros Entregados', 'Litros al entregar el vehículo', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleContract', 'fldReceivedFuel', 'Litros Recibidos', 'Litros al recibir el vehículo', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, ''),
    ('vhcVehicleContract', 'fldCloseObservations', 'Observaciones al Cierre', 'Observaciones al cerrar el contrato', 'TRUE', 'VARCHAR', '200', '''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcVehicleContractExtra', 'Extras del Contrato', 'codVehicleExtra', 'codVehicleExtra');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcVehicleContractExtra', 'pkyVehicleContractExtra', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcVehicleContractExtra', 'codContract', 'Contrato', 'Contrato del extra', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'vhcVehicleContract'),
    ('vhcVehicleContractExtra', 'codVehicleExtra', 'Extra', 'Extra cobrado', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'vhcVehicleExtra'),
    ('vhcVehicleContractExtra', 'fldTotal', 'Monto', 'Monto del extra', 'FALSE', 'DECIMAL', '14,2', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcContractVehicleInsurance', 'Seguros del Contrato', 'codVehicleInsurance', 'codVehicleInsurance');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcContractVehicleInsurance', 'pkyContractVehicleInsurance', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcContractVehicleInsurance', 'codContract', 'Contrato', 'Contrato del seguro', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'vhcVehicleContract'),
    ('vhcContractVehicleInsurance', 'codVehicleInsurance', 'Seguro', 'Seguro cobrado', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'vhcVehicleInsurance'),
    ('vhcContractVehicleInsurance', 'fldTotal', 'Monto', 'Monto del seguro', 'FALSE', 'DECIMAL', '14,2', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcVehicleEquipmentDetail', 'Equipamiento del Vehículo', 'codVehicleEquipment', 'codVehicleEquipment');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcVehicleEquipmentDetail', 'pkyVehicleEquipmentDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcVehicleEquipmentDetail', 'codItem', 'Item', 'Vehículo que lleva el equipo', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'invItem'),
    ('vhcVehicleEquipmentDetail', 'codVehicleEquipment', 'Equipo', 'Equipo que lleva', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'vhcVehicleEquipment'),
    ('vhcVehicleEquipmentDetail', 'fldContains', 'Contiene', 'El vehículo lleva el equipo', 'FALSE', 'TINYINT', '', '1', '', 12, '');

-- The additional drivers of a contract, copied from the contract it replaces.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('vhcExtraDriver', 'Conductores Adicionales', 'fldDriverName', 'fldDriverName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('vhcExtraDriver', 'pkyExtraDriver', 'Código', 'Código del conductor', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('vhcExtraDriver', 'codVehicleContract', 'Contrato', 'Contrato del conductor', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'vhcVehicleContract'),
    ('vhcExtraDriver', 'fldDriverName', 'Nombre', 'Nombre del conductor', 'FALSE', 'VARCHAR', '100', '''''', '', 3, ''),
    ('vhcExtraDriver', 'fldDriversLicense', 'Licencia', 'Licencia de conducir', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('vhcExtraDriver', 'fldExpiringDate', 'Vencimiento', 'Vencimiento de la licencia', 'TRUE', 'VARCHAR', '10', '''''', '', 3, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormVehicleContractType', 'ModuleVehicles', 5, 'vhcVehicleContractType', ''),
    ('FormVehicleContractStatus', 'ModuleVehicles', 5, 'vhcVehicleContractStatus', ''),
    ('FormContactType', 'ModuleVehicles', 5, 'vhcContactType', ''),
    ('FormVehicleExtra', 'ModuleVehicles', 5, 'vhcVehicleExtra', ''),
    ('FormVehicleInsurance', 'ModuleVehicles', 5, 'vhcVehicleInsurance', ''),
    ('FormVehicleEquipment', 'ModuleVehicles', 5, 'vhcVehicleEquipment', ''),
    ('FormVehiclesConfig', 'ModuleVehicles', 0, 'vhcVehiclesConfig', ''),
    ('FormCompanyIdentityDocument', 'ModuleVehicles', 5, 'agnCompanyIdentityDocument', ''),
    ('FormVehicleContract', 'ModuleVehicles', 2, 'vhcVehicleContract', ''),
    ('FormVehicleContractExtra', 'ModuleVehicles', 6, 'vhcVehicleContractExtra', 'FormVehicleContract'),
    ('FormContractVehicleInsurance', 'ModuleVehicles', 6, 'vhcContractVehicleInsurance', 'FormVehicleContract'),
    ('FormExtraDriver', 'ModuleVehicles', 6, 'vhcExtraDriver', 'FormVehicleContract'),
    ('FormVehicleEquipmentDetail', 'ModuleVehicles', 6, 'vhcVehicleEquipmentDetail', 'FormItem');

-- A vehicle rental contract reads its vehicle's stock, its client and price
-- list, and its save generates the order note that bills it with its
-- counterfoil's number, the vehicle's state and the reminders of its dates.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormVehicleContract', column1, column2
FROM (VALUES ('invItem', 0), ('invItem', 1), ('slsOrderNote', 0), ('slsOrderNote', 1),
             ('slsOrderNoteCounterfoil', 0), ('slsOrderNoteCounterfoil', 1),
             ('slsOrderNoteCounterfoilDetail', 0), ('slsOrderNoteCounterfoilDetail', 1),
             ('srvTaskScheduler', 0), ('srvTaskScheduler', 1), ('invItemMovementConsolidated', 0),
             ('agnCompany', 0), ('slsPriceList', 0), ('slsPriceListDetail', 0));

-- The statuses a contract goes through, in this order: it never goes back.
INSERT INTO vhcVehicleContractStatus (pkyVehicleContractStatus, fldContractStatusName)
VALUES (1, 'Prereserva'), (2, 'Reserva'), (3, 'Abierto'), (4, 'Cerrado');
-- One configuration record, which the installation fills in.
INSERT INTO vhcVehiclesConfig (pkyVehiclesConfig, fldScheduleMessage) VALUES (1, 0);

-- Guards: what a save consumes, enforced here whatever the client read

-- Contracts are told apart by their number.
CREATE TRIGGER guard_vhcVehicleContract_numberOnce BEFORE INSERT ON vhcVehicleContract
WHEN EXISTS (SELECT 1 FROM vhcVehicleContract WHERE fldNumber = NEW.fldNumber)
BEGIN SELECT RAISE(ABORT, 'ya existe un contrato con ese número: escriba otro número'); END;
CREATE TRIGGER guard_vhcVehicleContract_numberChanged BEFORE UPDATE OF fldNumber ON vhcVehicleContract
WHEN EXISTS (SELECT 1 FROM vhcVehicleContract WHERE fldNumber = NEW.fldNumber AND pkyVehicleContract <> NEW.pkyVehicleContract)
BEGIN SELECT RAISE(ABORT, 'ya existe un contrato con ese número: escriba otro número'); END;
-- A contract's status only moves forward: a window that read it earlier
-- does not take a closed contract back to open.
CREATE TRIGGER guard_vhcVehicleContract_statusForward BEFORE UPDATE OF codStatus ON vhcVehicleContract
WHEN NEW.codStatus < OLD.codStatus
BEGIN SELECT RAISE(ABORT, 'el contrato ya avanzó de estado (por ejemplo, ya fue cerrado): vuelva a cargarlo'); END;
-- A quotation is taken by one contract, while open and in force.
CREATE TRIGGER guard_vhcVehicleContract_quotationOpen BEFORE INSERT ON vhcVehicleContract
WHEN NEW.codOrderNote IS NOT NULL AND EXISTS (
    SELECT 1 FROM slsOrderNote WHERE pkyOrderNote = NEW.codOrderNote AND (codStatus <> 1 OR sysEnabled = 0))
BEGIN SELECT RAISE(ABORT, 'la cotización ya fue usada por otro contrato, facturada o anulada: vuelva a cargarla'); END;
-- A contract is billed once: a billing adds to the stored total billed,
-- never beyond the contract's total nor to a contract already billed.
CREATE TRIGGER guard_vhcVehicleContract_billedOnce BEFORE UPDATE OF fldTotalBilled ON vhcVehicleContract
WHEN NEW.fldTotalBilled > OLD.fldTotalBilled
     AND (OLD.fldBilled <> 0 OR NEW.fldTotalBilled > NEW.fldRealTotal + 0.005)
BEGIN SELECT RAISE(ABORT, 'el contrato ya fue facturado: vuelva a cargarlo'); END;
-- The contract's total does not fall below what was billed of it.
CREATE TRIGGER guard_vhcVehicleContract_totalCoversBilled BEFORE UPDATE OF fldRealTotal ON vhcVehicleContract
WHEN NEW.fldTotalBilled > NEW.fldRealTotal + 0.005 AND NEW.fldTotalBilled <= OLD.fldTotalBilled
BEGIN SELECT RAISE(ABORT, 'el contrato ya se facturó por un monto mayor a su total: vuelva a cargarlo'); END;
-- The billed mark follows the stored totals, whatever a window read of them.
CREATE TRIGGER guard_vhcVehicleContract_billedMark AFTER UPDATE OF fldTotalBilled, fldRealTotal, fldBilled ON vhcVehicleContract
WHEN NEW.fldBilled IS NOT (NEW.fldTotalBilled > 0 AND abs(NEW.fldTotalBilled - NEW.fldRealTotal) < 0.005)
BEGIN
    UPDATE vhcVehicleContract SET fldBilled = (fldTotalBilled > 0 AND abs(fldTotalBilled - fldRealTotal) < 0.005)
    WHERE pkyVehicleContract = NEW.pkyVehicleContract;
END;
