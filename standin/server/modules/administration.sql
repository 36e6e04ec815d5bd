-- Administration: users, their types, the forms of the client and the users'
-- rights on them. The server reads these tables at every login.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('accUserType', 'Tipos de Usuario', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('accUserType', 'pkyUserType', 'Código', 'Código del tipo de usuario', 'FALSE', 'TINYINT', 'UNSIGNED', 'NULL', '', 1, ''),
    ('accUserType', 'fldName', 'Nombre', 'Nombre del tipo de usuario', 'FALSE', 'VARCHAR', '45', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('accUser', 'Usuarios', 'fldLogin', 'fldLogin');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable, fldSecret)
VALUES
    ('accUser', 'pkyUser', 'Código', 'Código del usuario', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, '', 0),
    ('accUser', 'fldAlternativeKey', 'Código Alternativo', 'Código alternativo del usuario', 'TRUE', 'VARCHAR', '64', '''''', '', 3, '', 1),
    ('accUser', 'fldLogin', 'Nombre', 'Nombre con el que el usuario ingresa', 'FALSE', 'VARCHAR', '30', '''''', '', 3, '', 0),
    ('accUser', 'codType', 'Tipo', 'Tipo de usuario', 'FALSE', 'TINYINT', 'UNSIGNED', '3', '', 2, 'accUserType', 0),
    ('accUser', 'codWarehouse', 'Almacén', 'Almacén del usuario', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, '', 0),
    ('accUser', 'codSalesPlace', 'Local', 'Local de ventas del usuario', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, '', 0),
    ('accUser', 'codPriceList', 'Lista de Precios', 'Lista de precios del usuario', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, '', 0),
    ('accUser', 'codSeller', 'Vendedor', 'Vendedor que representa el usuario', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, '', 0),
    ('accUser', 'codPettyCash', 'Caja', 'Caja chica del usuario', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, '', 0);

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('accComponent', 'Componentes', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('accComponent', 'pkyComponent', 'Código', 'Código del componente', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('accComponent', 'fldName', 'Nombre', 'Nombre del componente', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('accComponent', 'fldModuleName', 'Módulo', 'Módulo al que pertenece', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('accComponent', 'fldType', 'Tipo', 'Tipo de componente', 'FALSE', 'TINYINT', '', '2', '', 4, ''),
    ('accComponent', 'fldTable', 'Tabla', 'Tabla del componente', 'TRUE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('accComponent', 'fldMasterComponent', 'Maestro', 'Componente maestro de un detalle', 'TRUE', 'VARCHAR', '60', '''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('accAccessComponent', 'Accesos X Componente', 'codComponent', 'codComponent');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('accAccessComponent', 'pkyAccessComponent', 'Código', 'Código del acceso', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('accAccessComponent', 'codUser', 'Usuario', 'Usuario que recibe el acceso', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accUser'),
    ('accAccessComponent', 'codComponent', 'Componente', 'Componente al que se accede', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accComponent'),
    ('accAccessComponent', 'fldRead', 'Lectura', 'Puede leer', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('accAccessComponent', 'fldWrite', 'Escritura', 'Puede escribir', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('accAccessComponent', 'fldDisable', 'Deshabilitación', 'Puede anular', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('accAccessComponent', 'fldReadOnlyFields', 'Campos de Solo Lectura', 'Campos que el usuario solo puede leer', 'TRUE', 'VARCHAR', '255', '''''', '', 3, '');

-- The forms of this module. fldType is the component type (0 configuration,
-- 1 tool, 2 register, 3 transaction, 4 process, 5 parameter, 6 detail);
-- a detail form names its master form.
INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormUserType', 'ModuleAdministration', 5, 'accUserType', ''),
    ('FormComponent', 'ModuleAdministration', 5, 'accComponent', ''),
    ('FormUser', 'ModuleAdministration', 2, 'accUser', ''),
    ('FormAccessComponent', 'ModuleAdministration', 6, 'accAccessComponent', 'FormUser');

INSERT INTO accUserType (pkyUserType, fldName)
VALUES (1, 'Administrador'), (2, 'Supervisor'), (3, 'Usuario');

-- The database and transmission configuration (FormDatabaseConfig): one
-- record with, per kind of form, how its records travel (a key of
-- dbaTransmissionPolicy) and whether its use is announced to the server.
-- The client reads the columns by position: the key, the seven policies and
-- the seven flags, each group in the order Config, Tool, Register,
-- Transaction, Process, Parameter, Detail.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('dbaDatabaseConfig', 'Configuración BD', 'pkyDatabaseConfig', 'pkyDatabaseConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('dbaDatabaseConfig', 'pkyDatabaseConfig', 'Código', 'Código de la configuración', 'FALSE', 'TINYINT', 'UNSIGNED', 'NULL', '', 1, ''),
    ('dbaDatabaseConfig', 'codConfigTransmissionPolicy', 'Configuración', 'Política de los componentes de configuración', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'codToolTransmissionPolicy', 'Herramienta', 'Política de las herramientas', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'codRegisterTransmissionPolicy', 'Registro', 'Política de los registros', 'FALSE', 'TINYINT', 'UNSIGNED', '2', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'codTransactionTransmissionPolicy', 'Transacción', 'Política de las transacciones', 'FALSE', 'TINYINT', 'UNSIGNED', '2', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'codProcessTransmissionPolicy', 'Proceso', 'Política de los procesos', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'codParameterTransmissionPolicy', 'Parámetro', 'Política de los parámetros', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'codDetailTransmissionPolicy', 'Detalle', 'Política de los detalles', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'fldConfigRealtime', 'Configuración en Tiempo Real', 'Se avisa al servidor del uso de las configuraciones', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('dbaDatabaseConfig', 'fldToolRealtime', 'Herramienta en Tiempo Real', 'Se avisa al servidor del uso de las herramientas', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('dbaDatabaseConfig', 'fldRegisterRealtime', 'Registro en Tiempo Real', 'Se avisa al servidor del uso de los registros', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('dbaDatabaseConfig', 'fldTransactionRealtime', 'Transacción en Tiempo Real', 'Se avisa al servidor del uso de las transacciones', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('dbaDatabaseConfig', 'fldProcessRealtime', 'Proceso en Tiempo Real', 'Se avisa al servidor del uso de los procesos', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('dbaDatabaseConfig', 'fldParameterRealtime', 'Parámetro en Tiempo Real', 'Se avisa al servidor del uso de los parámetros', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('dbaDatabaseConfig', 'fldDetailRealtime', 'Detalle en Tiempo Real', 'Se avisa al servidor del uso de los detalles', 'FALSE', 'TINYINT', '', '0', '', 12, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES ('FormDatabaseConfig', 'ModuleAdministration', 0, 'dbaDatabaseConfig', '');

INSERT INTO dbaDatabaseConfig (pkyDatabaseConfig, codConfigTransmissionPolicy, codToolTransmissionPolicy,
    codRegisterTransmissionPolicy, codTransactionTransmissionPolicy, codProcessTransmissionPolicy,
    codParameterTransmissionPolicy, codDetailTransmissionPolicy, fldConfigRealtime, fldToolRealtime,
    fldRegisterRealtime, fldTransactionRealtime, fldProcessRealtime, fldParameterRealtime, fldDetailRealtime)
VALUES (1, 1, 1, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0);
