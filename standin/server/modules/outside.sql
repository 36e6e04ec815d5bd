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

-- The catalogues, lines and configuration that the person and company forms
-- name (FormTitle, FormCity, FormCompanyBranch, FormRegionConfig ...); their
-- stand-ins share one class in standin/forms/StandinCatalog. A form's browse
-- joins the tables of its foreign keys and orders by its own columns, so the
-- name column of each of these tables has a name of its own.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnTitle', 'Títulos', 'fldTitleName', 'fldTitleName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnTitle', 'pkyTitle', 'Código', 'Código del título', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnTitle', 'fldTitleName', 'Nombre', 'Nombre del título', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnGender', 'Géneros', 'fldGenderName', 'fldGenderName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnGender', 'pkyGender', 'Código', 'Código del género', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnGender', 'fldGenderName', 'Nombre', 'Nombre del género', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsEmployeeType', 'Tipos de Empleado', 'fldEmployeeTypeName', 'fldEmployeeTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsEmployeeType', 'pkyEmployeeType', 'Código', 'Código del tipo de empleado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsEmployeeType', 'fldEmployeeTypeName', 'Nombre', 'Nombre del tipo de empleado', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsJob', 'Cargos', 'fldJobName', 'fldJobName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsJob', 'pkyJob', 'Código', 'Código del cargo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsJob', 'fldJobName', 'Nombre', 'Nombre del cargo', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnMaritalStatus', 'Estados Civiles', 'fldMaritalStatusName', 'fldMaritalStatusName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnMaritalStatus', 'pkyMaritalStatus', 'Código', 'Código del estado civil', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnMaritalStatus', 'fldMaritalStatusName', 'Nombre', 'Nombre del estado civil', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnBank', 'Bancos', 'fldBankName', 'fldBankName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnBank', 'pkyBank', 'Código', 'Código del banco', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnBank', 'fldBankName', 'Nombre', 'Nombre del banco', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('agnBank', 'codCompany', 'Empresa', 'Empresa del banco, a la que se pagan sus impuestos', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnCompanyHeading', 'Rubros', 'fldCompanyHeadingName', 'fldCompanyHeadingName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnCompanyHeading', 'pkyCompanyHeading', 'Código', 'Código del rubro', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnCompanyHeading', 'fldCompanyHeadingName', 'Nombre', 'Nombre del rubro', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnCompanyType', 'Tipos de Empresa', 'fldCompanyTypeName', 'fldCompanyTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnCompanyType', 'pkyCompanyType', 'Código', 'Código del tipo de empresa', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnCompanyType', 'fldCompanyTypeName', 'Nombre', 'Nombre del tipo de empresa', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnChannel', 'Canales de Venta', 'fldChannelName', 'fldChannelName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnChannel', 'pkyChannel', 'Código', 'Código del canal de venta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnChannel', 'fldChannelName', 'Nombre', 'Nombre del canal de venta', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnSalesType', 'Tipos de Venta', 'fldSalesTypeName', 'fldSalesTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnSalesType', 'pkySalesType', 'Código', 'Código del tipo de venta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnSalesType', 'fldSalesTypeName', 'Nombre', 'Nombre del tipo de venta', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnPurchaseType', 'Tipos de Compra', 'fldPurchaseTypeName', 'fldPurchaseTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnPurchaseType', 'pkyPurchaseType', 'Código', 'Código del tipo de compra', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnPurchaseType', 'fldPurchaseTypeName', 'Nombre', 'Nombre del tipo de compra', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnCity', 'Ciudades', 'fldCityName', 'fldCityName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnCity', 'pkyCity', 'Código', 'Código de la ciudad', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnCity', 'fldCityName', 'Nombre', 'Nombre de la ciudad', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('agnCity', 'codCostCenter', 'Centro de Costo', 'Centro de costo de la ciudad', 'TRUE', 'VARCHAR', '20', '''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnCompanyBranch', 'Sucursales', 'fldCompanyBranchName', 'fldCompanyBranchName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnCompanyBranch', 'pkyCompanyBranch', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnCompanyBranch', 'codCompany', 'Maestro', 'Registro al que pertenece la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnCompany'),
    ('agnCompanyBranch', 'fldCompanyBranchName', 'Nombre', 'Nombre de la sucursal', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('agnCompanyBranch', 'fldAddress', 'Dirección', 'Dirección de la sucursal', 'TRUE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnPersonAddress', 'Direcciones', 'fldAddress', 'fldAddress');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnPersonAddress', 'pkyPersonAddress', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnPersonAddress', 'codPerson', 'Maestro', 'Registro al que pertenece la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnPerson'),
    ('agnPersonAddress', 'fldAddress', 'Dirección', 'Dirección de la persona', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('agnPersonAddress', 'fldPhone', 'Teléfono', 'Teléfono de esa dirección', 'TRUE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsEmployeeLanguage', 'Idiomas', 'fldLanguage', 'fldLanguage');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsEmployeeLanguage', 'pkyEmployeeLanguage', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsEmployeeLanguage', 'codPerson', 'Maestro', 'Registro al que pertenece la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnPerson'),
    ('hrsEmployeeLanguage', 'fldLanguage', 'Idioma', 'Idioma que habla', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('hrsEmployeeLanguage', 'fldLevel', 'Nivel', 'Nivel del idioma', 'TRUE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsEmployeeCourse', 'Cursos', 'fldCourse', 'fldCourse');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsEmployeeCourse', 'pkyEmployeeCourse', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsEmployeeCourse', 'codPerson', 'Maestro', 'Registro al que pertenece la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnPerson'),
    ('hrsEmployeeCourse', 'fldCourse', 'Curso', 'Curso aprobado', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('hrsEmployeeCourse', 'fldInstitution', 'Institución', 'Institución del curso', 'TRUE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsEmployeeDocument', 'Documentos', 'fldDocument', 'fldDocument');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsEmployeeDocument', 'pkyEmployeeDocument', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsEmployeeDocument', 'codPerson', 'Maestro', 'Registro al que pertenece la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnPerson'),
    ('hrsEmployeeDocument', 'fldDocument', 'Documento', 'Documento presentado', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('hrsEmployeeDocument', 'fldNumber', 'Número', 'Número del documento', 'TRUE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsEmployeeDependent', 'Dependientes', 'fldDependentName', 'fldDependentName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsEmployeeDependent', 'pkyEmployeeDependent', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsEmployeeDependent', 'codPerson', 'Maestro', 'Registro al que pertenece la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnPerson'),
    ('hrsEmployeeDependent', 'fldDependentName', 'Nombre', 'Nombre del dependiente', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('hrsEmployeeDependent', 'fldRelationship', 'Parentesco', 'Parentesco con el empleado', 'TRUE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnSalaryReimbursementException', 'Excepciones de Reintegro', 'fldDescription', 'fldDescription');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnSalaryReimbursementException', 'pkySalaryReimbursementException', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnSalaryReimbursementException', 'codCompany', 'Maestro', 'Registro al que pertenece la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnCompany'),
    ('agnSalaryReimbursementException', 'fldDescription', 'Descripción', 'Descripción de la excepción', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnSupplierCatalog', 'Catálogo del Proveedor', 'fldItemCode', 'fldItemCode');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnSupplierCatalog', 'pkySupplierCatalog', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnSupplierCatalog', 'codCompany', 'Maestro', 'Registro al que pertenece la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnCompany'),
    ('agnSupplierCatalog', 'fldItemCode', 'Código', 'Código del item en el catálogo', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('agnSupplierCatalog', 'fldDescription', 'Descripción', 'Descripción del item', 'TRUE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('agnSupplierCatalog', 'codCatalogItem', 'Item', 'Item del sistema que la línea ofrece', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('agnSupplierCatalog', 'fldCatalogPrice', 'Precio', 'Precio del proveedor', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('agnSupplierCatalog', 'codCatalogCurrency', 'Moneda', 'Moneda del precio', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnRegionConfig', 'Configuración Regional', 'fldRegionName', 'fldRegionName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnRegionConfig', 'pkyRegionConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnRegionConfig', 'fldRegionName', 'Nombre', 'Nombre de la región', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('agnRegionConfig', 'codCountry', 'País', 'Código del país de la instalación', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormTitle', 'ModuleAdministration', 5, 'agnTitle', ''),
    ('FormGender', 'ModuleAdministration', 5, 'agnGender', ''),
    ('FormEmployeeType', 'ModuleAdministration', 5, 'hrsEmployeeType', ''),
    ('FormJob', 'ModuleAdministration', 5, 'hrsJob', ''),
    ('FormMaritalStatus', 'ModuleAdministration', 5, 'agnMaritalStatus', ''),
    ('FormBank', 'ModuleTreasury', 5, 'agnBank', ''),
    ('FormCompanyHeading', 'ModuleAdministration', 5, 'agnCompanyHeading', ''),
    ('FormCompanyType', 'ModuleAdministration', 5, 'agnCompanyType', ''),
    ('FormChannel', 'ModuleAdministration', 5, 'agnChannel', ''),
    ('FormSalesType', 'ModuleAdministration', 5, 'agnSalesType', ''),
    ('FormPurchaseType', 'ModuleAdministration', 5, 'agnPurchaseType', ''),
    ('FormCity', 'ModuleAdministration', 5, 'agnCity', ''),
    ('FormCompanyBranch', 'ModuleAdministration', 6, 'agnCompanyBranch', 'FormCompany'),
    ('FormPersonAddress', 'ModuleAdministration', 6, 'agnPersonAddress', 'FormPerson'),
    ('FormEmployeeLanguage', 'ModuleAdministration', 6, 'hrsEmployeeLanguage', 'FormPerson'),
    ('FormEmployeeCourse', 'ModuleAdministration', 6, 'hrsEmployeeCourse', 'FormPerson'),
    ('FormEmployeeDocument', 'ModuleAdministration', 6, 'hrsEmployeeDocument', 'FormPerson'),
    ('FormEmployeeDependent', 'ModuleAdministration', 6, 'hrsEmployeeDependent', 'FormPerson'),
    ('FormSalaryReimbursementException', 'ModuleAdministration', 6, 'agnSalaryReimbursementException', 'FormCompany'),
    ('FormSupplierCatalog', 'ModuleAdministration', 6, 'agnSupplierCatalog', 'FormCompany'),
    ('FormRegionConfig', 'ModuleAdministration', 0, 'agnRegionConfig', '');

-- A bank takes its city's cost centre.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
VALUES ('FormBank', 'agnCity', 0);

-- Every installation knows its country (1: Bolivia, with its NIT).
INSERT INTO agnRegionConfig (pkyRegionConfig, fldRegionName, codCountry) VALUES (1, 'Bolivia', 1);

INSERT INTO agnGender (pkyGender, fldGenderName) VALUES (1, 'Masculino'), (2, 'Femenino');

-- User groups (FormGroup) and the users of each group (FormUserGroup). The
-- user form makes a private group named after each new login (flag
-- fldPrivate), in this column order: the key, the name, the flag and the
-- description (Base64 text).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('accGroup', 'Grupos', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('accGroup', 'pkyGroup', 'Código', 'Código del grupo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('accGroup', 'fldName', 'Nombre', 'Nombre del grupo', 'FALSE', 'VARCHAR', '30', '''''', 'SPACE', 3, ''),
    ('accGroup', 'fldPrivate', 'Privado', 'Grupo de un solo usuario, con su nombre', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('accGroup', 'fldDescription', 'Descripción', 'Para qué es el grupo', 'TRUE', 'TEXT', '200', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('accUserGroup', 'Usuarios X Grupo', 'codUser', 'codGroup');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('accUserGroup', 'pkyUserGroup', 'Código', 'Código de la pertenencia', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('accUserGroup', 'codUser', 'Usuario', 'Usuario del grupo', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accUser'),
    ('accUserGroup', 'codGroup', 'Grupo', 'Grupo del usuario', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accGroup');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormGroup', 'ModuleAdministration', 2, 'accGroup', ''),
    ('FormUserGroup', 'ModuleAdministration', 2, 'accUserGroup', '');

-- A user belongs to a group once: a second membership would list her twice
-- among the group's addressees.
CREATE TRIGGER accUserGroupMemberAdded BEFORE INSERT ON accUserGroup
WHEN EXISTS (SELECT 1 FROM accUserGroup WHERE codUser = NEW.codUser AND codGroup = NEW.codGroup)
BEGIN SELECT RAISE(ABORT, 'ese usuario ya pertenece a ese grupo'); END;
CREATE TRIGGER accUserGroupMemberChanged BEFORE UPDATE OF codUser, codGroup ON accUserGroup
WHEN EXISTS (SELECT 1 FROM accUserGroup WHERE codUser = NEW.codUser AND codGroup = NEW.codGroup
                                          AND pkyUserGroup <> NEW.pkyUserGroup)
BEGIN SELECT RAISE(ABORT, 'ese usuario ya pertenece a ese grupo'); END;
