-- The fixed-assets configuration (FormFixedAssetsConfig, outside the client
-- until the fixed-assets module is built): the account of fixed assets
-- still outstanding. Whether the form is there tells the other forms that
-- the fixed-assets module is installed.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('fxaFixedAssetsConfig', 'Configuración de Activos Fijos', 'pkyFixedAssetsConfig', 'pkyFixedAssetsConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('fxaFixedAssetsConfig', 'pkyFixedAssetsConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('fxaFixedAssetsConfig', 'codOutstandingAccount', 'Cuenta de Activos en Tránsito', 'Cuenta de los activos fijos aún no recibidos', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormFixedAssetsConfig', 'ModuleAdministration', 0, 'fxaFixedAssetsConfig', '');
