-- Forms outside the client that it relies on by name; their stand-ins live
-- in standin/forms. The server's configuration: one record of settings that
-- the client waits for after every login (FormServerConfig).

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('srvServerConfig', 'Configuración del Servidor', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('srvServerConfig', 'pkyServerConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('srvServerConfig', 'fldName', 'Nombre', 'Nombre del servidor', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('srvServerConfig', 'fldDescription', 'Descripción', 'Para qué sirve el servidor', 'TRUE', 'VARCHAR', '200', '''''', '', 3, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES ('FormServerConfig', 'ModuleAdministration', 0, 'srvServerConfig', '');

INSERT INTO srvServerConfig (pkyServerConfig, fldName, fldDescription)
VALUES (1, 'Servidor de la empresa', 'Servidor de aplicaciones del cliente');

-- The ways records travel to the forms (FormTransmissionPolicy): the
-- database configuration offers them for every kind of form. Only the keys
-- 1 to 3 have a meaning to the client; any other key means no paging.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('dbaTransmissionPolicy', 'Políticas de Transmisión', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('dbaTransmissionPolicy', 'pkyTransmissionPolicy', 'Código', 'Código de la política', 'FALSE', 'TINYINT', 'UNSIGNED', 'NULL', '', 1, ''),
    ('dbaTransmissionPolicy', 'fldName', 'Nombre', 'Cómo viajan los registros', 'FALSE', 'VARCHAR', '45', '''''', 'SPACE', 3, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES ('FormTransmissionPolicy', 'ModuleAdministration', 5, 'dbaTransmissionPolicy', '');

INSERT INTO dbaTransmissionPolicy (pkyTransmissionPolicy, fldName)
VALUES
    (1, 'Todos los registros'),
    (2, 'Paquetes del cliente'),
    (3, 'Paquetes del componente'),
    (4, 'Sin paginación');
