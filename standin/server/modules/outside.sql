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
