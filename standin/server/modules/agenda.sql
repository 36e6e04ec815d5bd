-- Persons and companies (FormPerson, FormCompany). Both forms and the forms
-- that ask them read records by position: the column order below is part of
-- their contract (persons: 2-4 the name parts, 6 city, 10 employee, 11 job,
-- 15 may sell, 17 basic salary, 21 active, 22 branch, 24 working-time unit;
-- companies: 1 name, 3 tax number, 4 city, 9 client, 10 supplier, 13 price
-- list, 17 seller, 18 total sold).

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnPerson', 'Personas', 'fldLastName', 'fldLastName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnPerson', 'pkyPerson', 'Código', 'Código de la persona', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnPerson', 'fldAlternativeKey', 'Código Alt.', 'Código alternativo de la persona', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('agnPerson', 'fldFirstName', 'Nombre', 'Nombre de pila', 'FALSE', 'VARCHAR', '40', '''''', '^[a-zA-ZáéíóúÁÉÍÓÚüÜÑñ'' .\-]+$', 3, ''),
    ('agnPerson', 'fldLastName', 'Ap. Paterno', 'Apellido paterno', 'FALSE', 'VARCHAR', '40', '''''', '^[a-zA-ZáéíóúÁÉÍÓÚüÜÑñ'' .\-]+$', 3, ''),
    ('agnPerson', 'fldMiddleName', 'Ap. Materno', 'Apellido materno', 'TRUE', 'VARCHAR', '40', '''''', '^[a-zA-ZáéíóúÁÉÍÓÚüÜÑñ'' .\-]+$', 3, ''),
    ('agnPerson', 'codTitle', 'Título', 'Título de la persona', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnTitle'),
    ('agnPerson', 'codCityLocation', 'Ciudad', 'Ciudad donde vive', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCity'),
    ('agnPerson', 'codGender', 'Género', 'Género de la persona', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnGender'),
    ('agnPerson', 'fldWebSite', 'Web', 'Sitio web', 'TRUE', 'VARCHAR', '100', '''''', '', 3, ''),
    ('agnPerson', 'fldZipCode', 'Casilla Postal', 'Casilla postal', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('agnPerson', 'fldIsEmployee', 'Empleado', 'La persona es empleado', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('agnPerson', 'codJob', 'Cargo', 'Cargo del empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsJob'),
    ('agnPerson', 'codEmployeeType', 'Tipo de Empleado', 'Tipo de empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsEmployeeType'),
    ('agnPerson', 'codBirthCity', 'Lugar Nac.', 'Ciudad de nacimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCity'),
    ('agnPerson', 'fldBirthDate', 'Fecha Nac.', 'Fecha de nacimiento', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('agnPerson', 'fldCanSell', 'Vendedor', 'El empleado está autorizado a vender', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('agnPerson', 'fldHealthFundCode', 'Caja de Salud', 'Código de la caja de salud', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('agnPerson', 'fldBasicSalary', 'Sueldo Básico', 'Sueldo básico del empleado', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('agnPerson', 'fldHiringDate', 'Contratación', 'Fecha de contratación', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('agnPerson', 'fldRetirementPensionCode', 'Fondo de Pensiones', 'Código del fondo de pensiones (NUA)', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('agnPerson', 'fldAccumulatedVacation', 'Vacaciones', 'Vacaciones acumuladas al momento de la alta', 'TRUE', 'DECIMAL', '8,2', '0', '', 6, ''),
    ('agnPerson', 'fldActive', 'Activo', 'El empleado está activo', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('agnPerson', 'codBranch', 'Sucursal', 'Sucursal del empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('agnPerson', 'codMaritalStatus', 'Estado Civil', 'Estado civil', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnMaritalStatus'),
    ('agnPerson', 'fldMinimumUnit', 'Medida de Tiempo', 'Medida del tiempo de trabajo: 1 hora, 0 día', 'TRUE', 'TINYINT', '', '1', '', 4, ''),
    ('agnPerson', 'fldRetirementAge', 'Edad de Jubilación', 'Edad de jubilación', 'TRUE', 'SMALLINT', 'UNSIGNED', '65', '', 4, ''),
    ('agnPerson', 'codDocumentNumber', 'Cod. Alta', 'Movimiento de alta del empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsEmployeeMovement'),
    ('agnPerson', 'fldAccumulatedVAT', 'RC IVA', 'Crédito de RC IVA acumulado', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('agnPerson', 'fldMarriedLastName', 'Apellido de Casada', 'Apellido de casada', 'TRUE', 'VARCHAR', '40', '''''', '^[a-zA-ZáéíóúÁÉÍÓÚüÜÑñ'' .\-]+$', 3, ''),
    ('agnPerson', 'fldOtherNames', 'Otros Nombres', 'Otros nombres', 'TRUE', 'VARCHAR', '60', '''''', '^[a-zA-ZáéíóúÁÉÍÓÚüÜÑñ'' .\-]+$', 3, ''),
    ('agnPerson', 'fldRetired', 'Jubilado', 'El empleado está jubilado', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('agnPerson', 'codBank', 'Banco', 'Banco de la cuenta del empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnBank'),
    ('agnPerson', 'fldBankAccount', 'Cta. Banco', 'Cuenta bancaria del empleado', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('agnPerson', 'codWagesExpenseConcept', 'Concepto Sueldos por pagar', 'Concepto de gasto: sueldos por pagar', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codSecondBonusExpenseConcept', 'Concepto Segundo aguinaldo', 'Concepto de gasto: segundo aguinaldo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codBonusExpenseConcept', 'Concepto Aguinaldos', 'Concepto de gasto: aguinaldos', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codCompensationExpenseConcept', 'Concepto Indemnización', 'Concepto de gasto: indemnización', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codEmployerContributionsExpenseConcept', 'Concepto Aportes patronales', 'Concepto de gasto: aportes patronales', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codSalaryReimbursementExpenseConcept', 'Concepto Reintegro', 'Concepto de gasto: reintegro', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codExtraHoursExpenseConcept', 'Concepto Horas extra', 'Concepto de gasto: horas extra', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codChargeHoursExpenseConcept', 'Concepto Horas de recargo', 'Concepto de gasto: horas de recargo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codSundayHoursExpenseConcept', 'Concepto Horas de domingo', 'Concepto de gasto: horas de domingo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codExtraordinaryHoursExpenseConcept', 'Concepto Horas extraordinarias', 'Concepto de gasto: horas extraordinarias', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codHolidayHoursExpenseConcept', 'Concepto Horas de feriado', 'Concepto de gasto: horas de feriado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codSeniorityExpenseConcept', 'Concepto Bono de antigüedad', 'Concepto de gasto: bono de antigüedad', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codSpecialExpenseConcept', 'Concepto Aporte solidario', 'Concepto de gasto: aporte solidario', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('agnPerson', 'codPrimaExpenseConcept', 'Concepto Prima', 'Concepto de gasto: prima', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('agnCompany', 'Empresas', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('agnCompany', 'pkyCompany', 'Código', 'Código de la empresa', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('agnCompany', 'fldName', 'Nombre', 'Razón social', 'FALSE', 'VARCHAR', '100', '''''', '^[a-zA-Z0-9áéíóúÁÉÍÓÚüÜÑñ'' .,&()\-]+$', 3, ''),
    ('agnCompany', 'fldAlternativeKey', 'Código Alt.', 'Código alternativo de la empresa', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('agnCompany', 'fldNIT', 'NIT', 'Número de identificación tributaria', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('agnCompany', 'codCityLocation', 'Ciudad', 'Ciudad de la empresa', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCity'),
    ('agnCompany', 'fldZipCode', 'Casilla', 'Casilla postal', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('agnCompany', 'fldWebSite', 'Web', 'Sitio web', 'TRUE', 'VARCHAR', '100', '''''', '', 3, ''),
    ('agnCompany', 'codHeading', 'Rubro', 'Rubro de la empresa', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyHeading'),
    ('agnCompany', 'codType', 'Tipo', 'Tipo de empresa', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyType'),
    ('agnCompany', 'fldIsClient', 'Cliente', 'La empresa es cliente', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('agnCompany', 'fldIsSupplier', 'Proveedor', 'La empresa es proveedor', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('agnCompany', 'codSalesType', 'Tipo de Venta', 'Tipo de venta al cliente', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnSalesType'),
    ('agnCompany', 'codChannel', 'Canal', 'Canal de venta', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnChannel'),
    ('agnCompany', 'codPriceList', 'Lista de Precios', 'Lista de precios del cliente', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsPriceList'),
    ('agnCompany', 'codPurchaseType', 'Tipo de Compra', 'Tipo de compra al proveedor', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPurchaseType'),
    ('agnCompany', 'fldCreditDays', 'Días de Crédito', 'Días de crédito del cliente', 'TRUE', 'INTEGER', '', '0', '', 4, ''),
    ('agnCompany', 'fldMaxInvoiceReceptionDay', 'Día de Facturación', 'Último día del mes en que se reciben facturas', 'TRUE', 'TINYINT', 'UNSIGNED', 'NULL', '', 4, ''),
    ('agnCompany', 'codSeller', 'Vendedor', 'Vendedor que atiende al cliente', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('agnCompany', 'fldTotalSold', 'Total Venta', 'Total vendido a la empresa', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('agnCompany', 'txtDescription', 'Descripción', 'Descripción de la empresa', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormPerson', 'ModuleAdministration', 2, 'agnPerson', ''),
    ('FormCompany', 'ModuleAdministration', 2, 'agnCompany', '');

-- A person takes his city's cost centre and reads, as an employee, the
-- fixed discounts and concepts of his contributions and the items of his
-- commissions; a company takes its city's cost centre.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
VALUES ('FormPerson', 'agnCity', 0), ('FormPerson', 'hrsFixedDiscounts', 0),
       ('FormPerson', 'payExpensesConcept', 0), ('FormPerson', 'payAccountsPayableConcept', 0),
       ('FormPerson', 'invItem', 0), ('FormCompany', 'agnCity', 0);

-- Indexes: what forms order and look records up by (names, numbers, dates,
-- a document's lines by its key), so that no read sorts or scans the table.
CREATE INDEX agnPersonName ON agnPerson (fldLastName, fldMiddleName, fldFirstName);
CREATE INDEX agnCompanyName ON agnCompany (fldName);
