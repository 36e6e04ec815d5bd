-- Demo records of the agenda: catalogues, the enterprise itself (company 1)
-- and the occasional clients (company 2), a client, a supplier, and a few
-- persons (an employee who may sell, an employee, a contact). Keys that a
-- record lacks are written NULL: a missing key would read as 0.

INSERT INTO agnCity (pkyCity, fldCityName, codCostCenter)
VALUES (1, 'La Paz', 'CC-LPZ'), (2, 'Santa Cruz', 'CC-SCZ'), (3, 'Cochabamba', 'CC-CBB');
INSERT INTO agnTitle (pkyTitle, fldTitleName) VALUES (1, 'Sr.'), (2, 'Sra.'), (3, 'Lic.'), (4, 'Ing.');
INSERT INTO hrsEmployeeType (pkyEmployeeType, fldEmployeeTypeName) VALUES (1, 'Planta'), (2, 'Eventual');
INSERT INTO hrsJob (pkyJob, fldJobName) VALUES (1, 'Contador'), (2, 'Vendedor'), (3, 'Almacenero');
INSERT INTO agnMaritalStatus (pkyMaritalStatus, fldMaritalStatusName)
VALUES (1, 'Soltero'), (2, 'Casado'), (3, 'Viudo');
INSERT INTO agnBank (pkyBank, fldBankName) VALUES (1, 'Banco Unión'), (2, 'Banco Mercantil');
INSERT INTO agnCompanyHeading (pkyCompanyHeading, fldCompanyHeadingName)
VALUES (1, 'Comercio'), (2, 'Servicios'), (3, 'Industria');
INSERT INTO agnCompanyType (pkyCompanyType, fldCompanyTypeName)
VALUES (1, 'Sociedad Anónima'), (2, 'Sociedad de Responsabilidad Limitada'), (3, 'Unipersonal');
INSERT INTO agnChannel (pkyChannel, fldChannelName) VALUES (1, 'Mayorista'), (2, 'Minorista');
INSERT INTO agnSalesType (pkySalesType, fldSalesTypeName) VALUES (1, 'Contado'), (2, 'Crédito');
INSERT INTO agnPurchaseType (pkyPurchaseType, fldPurchaseTypeName) VALUES (1, 'Local'), (2, 'Importación');

INSERT INTO agnCompany (pkyCompany, fldName, fldAlternativeKey, fldNIT, codCityLocation, fldZipCode,
    fldWebSite, codHeading, codType, fldIsClient, fldIsSupplier, codSalesType, codChannel,
    codPriceList, codPurchaseType, fldCreditDays, fldMaxInvoiceReceptionDay, codSeller,
    fldTotalSold, txtDescription)
VALUES
    (1, 'Demo S.A.', 'DEMO', '1023456019', 1, '4455', 'www.demo.example', 1, 1, 0, 0, NULL, NULL,
     NULL, NULL, 0, NULL, NULL, 0, 'La empresa'),
    (2, 'Clientes Varios', 'VARIOS', '0', 1, '', '', NULL, NULL, 1, 0, 1, 2, NULL, NULL, 0, NULL,
     NULL, 0, 'Ventas a clientes ocasionales'),
    (3, 'Distribuidora El Sol', 'SOL', '4455667', 2, '', '', 1, 2, 1, 0, 2, 1, NULL, NULL, 30, 25,
     1, 0, 'Cliente mayorista'),
    (4, 'Importadora Andina', 'AND', '7788990', 3, '', '', 3, 1, 0, 1, NULL, NULL, NULL, 2, 0, NULL,
     NULL, 0, 'Proveedor de repuestos'),
    (5, 'Red de Tarjetas S.A.', 'TARJ', '1122334', 1, '', '', NULL, 1, 0, 1, NULL, NULL, NULL, NULL, 0,
     NULL, NULL, 0, 'Cobra las ventas con tarjeta de crédito');

INSERT INTO agnCompanyBranch (pkyCompanyBranch, codCompany, fldCompanyBranchName, fldAddress)
VALUES (1, 1, 'Casa Matriz', 'Av. Arce 100'), (2, 1, 'Sucursal Santa Cruz', 'Calle Sucre 20');

INSERT INTO agnPerson (pkyPerson, fldAlternativeKey, fldFirstName, fldLastName, fldMiddleName,
    codTitle, codCityLocation, codGender, fldIsEmployee, codJob, codEmployeeType, codBirthCity,
    fldBirthDate, fldCanSell, fldHealthFundCode, fldBasicSalary, fldHiringDate,
    fldRetirementPensionCode, fldAccumulatedVacation, fldActive, codBranch, codMaritalStatus,
    fldMinimumUnit, fldRetirementAge, codDocumentNumber, fldAccumulatedVAT, codBank, fldBankAccount)
VALUES
    (1, 'E1', 'Ana', 'Quispe', 'Mamani', 3, 1, 2, 1, 2, 1, 1, '1985-03-12', 1, 'CS-1001', 4500.00,
     '2015-02-01', 'NUA-1001', 10.5, 1, 1, 1, 1, 65, NULL, 0, 1, '1-4455667'),
    (2, 'E2', 'Luis', 'Pérez', 'Rojas', 4, 2, 1, 1, 1, 1, 2, '1979-11-30', 0, 'CS-1002', 5200.00,
     '2012-07-15', 'NUA-1002', 0, 1, 2, 2, 0, 65, NULL, 0, 2, '2-1002003'),
    (3, '', 'Carmen', 'Vargas', 'Flores', 2, 3, 2, 0, NULL, NULL, NULL, NULL, 0, '', 0, NULL,
     '', 0, 0, NULL, NULL, 1, 65, NULL, 0, NULL, '');
