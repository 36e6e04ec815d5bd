-- Records for the person and company forms' tests: cities, branches, jobs,
-- hiring movements and marital statuses; expense concepts with their
-- accounts and the human-resources configuration that names them; persons
-- (employees, sellers and others) and companies (the two reserved ones,
-- clients and suppliers).

INSERT INTO agnCity (pkyCity, fldCityName, codCostCenter)
VALUES (1, 'La Paz', 'CC-LPZ'), (2, 'Santa Cruz', 'CC-SCZ'), (3, 'Cochabamba', '');

INSERT INTO agnTitle (pkyTitle, fldTitleName) VALUES (1, 'Lic.'), (2, 'Ing.');
INSERT INTO hrsEmployeeType (pkyEmployeeType, fldEmployeeTypeName) VALUES (1, 'Planta'), (2, 'Eventual');
INSERT INTO hrsJob (pkyJob, fldJobName) VALUES (1, 'Contador'), (2, 'Vendedor');
INSERT INTO agnMaritalStatus (pkyMaritalStatus, fldMaritalStatusName) VALUES (1, 'Soltero'), (2, 'Casado');
INSERT INTO agnCompanyHeading (pkyCompanyHeading, fldCompanyHeadingName) VALUES (1, 'Comercio'), (2, 'Servicios');
INSERT INTO agnCompanyType (pkyCompanyType, fldCompanyTypeName) VALUES (1, 'Sociedad Anónima'), (2, 'Unipersonal');
INSERT INTO agnChannel (pkyChannel, fldChannelName) VALUES (1, 'Mayorista'), (2, 'Minorista');

INSERT INTO actAccount (pkyAccount, fldName) VALUES (1, 'Sueldos y Salarios'), (2, 'Aguinaldos');
INSERT INTO payExpensesConcept (pkyExpensesConcept, fldName, codAccount)
VALUES (1, 'Sueldos', 1), (2, 'Aguinaldos', 2);
INSERT INTO hrsHumanResourcesConfig (pkyHumanResourcesConfig, codWagesExpenseConcept,
    codSecondBonusExpenseConcept, codBonusExpenseConcept, codCompensationExpenseConcept,
    codEmployerContributionsExpenseConcept, codSalaryReimbursementExpenseConcept,
    codSpecialExpenseConcept, codPrimaExpenseConcept)
VALUES (1, 1, 2, 2, 1, 1, 1, 2, 2);
INSERT INTO invItemCategory (pkyItemCategory, fldName, fldLevel) VALUES (1, 'Bebidas', 1), (2, 'Abarrotes', 1);
INSERT INTO slsPriceList (pkyPriceList, fldName, codType) VALUES (1, 'General', 1), (2, 'Mayorista', 1);
INSERT INTO hrsEmployeeMovement (pkyEmployeeMovement, fldDocumentNumber, fldDate, codType, codPerson)
VALUES (1, 'ALT-001', '2015-02-01', 1, 7), (2, 'ALT-002', '2012-07-15', 1, 9), (3, 'ALT-003', '2010-01-04', 1, 11);

INSERT INTO agnCompany (pkyCompany, fldName, fldAlternativeKey, fldNIT, codCityLocation, fldZipCode,
    fldWebSite, codHeading, codType, fldIsClient, fldIsSupplier, codChannel, codPriceList,
    fldCreditDays, fldMaxInvoiceReceptionDay, codSeller, fldTotalSold, txtDescription)
VALUES
    (1, 'Dolvan S.A.', 'DOL', '1020304050', 1, '4455', 'www.dolvan.example', 1, 1, 0, 0, NULL, NULL, 0, NULL, NULL, 0, 'La empresa'),
    (2, 'Clientes Varios', '', '0', 1, '', '', NULL, NULL, 1, 0, 2, 1, 0, NULL, NULL, 0, ''),
    (3, 'Ñandú & Cía.', 'NAN', '4455667', 2, '', '', 1, 2, 1, 0, 1, 2, 30, 25, 7, 1500.50, 'Cliente mayorista'),
    (4, 'Proveedora O''Brien', '', '777', 3, '', '', 2, 2, 0, 1, NULL, NULL, 0, NULL, NULL, 0, ''),
    (5, 'Sin Ciudad', '', '888', NULL, '', '', NULL, NULL, 0, 0, NULL, NULL, 0, NULL, NULL, 0, '');

INSERT INTO agnCompanyBranch (pkyCompanyBranch, codCompany, fldCompanyBranchName, fldAddress)
VALUES (1, 1, 'Casa Matriz', 'Av. Arce 100'), (2, 1, 'Sucursal Norte', 'Calle Sucre 20');

-- 7 and 9: active employees with every link (7 may sell); 11: an inactive
-- employee; 12: a seller flag without the employee flag; 13: an active
-- employee without expense concepts; 14: not an employee.
INSERT INTO agnPerson (pkyPerson, fldAlternativeKey, fldFirstName, fldLastName, fldMiddleName,
    codTitle, codCityLocation, codGender, fldIsEmployee, codJob, codEmployeeType, codBirthCity,
    fldBirthDate, fldCanSell, fldHealthFundCode, fldBasicSalary, fldHiringDate,
    fldRetirementPensionCode, fldAccumulatedVacation, fldActive, codBranch, codMaritalStatus,
    fldMinimumUnit, fldRetirementAge, codDocumentNumber, fldAccumulatedVAT,
    codWagesExpenseConcept, codSecondBonusExpenseConcept, codBonusExpenseConcept,
    codCompensationExpenseConcept, codEmployerContributionsExpenseConcept,
    codSalaryReimbursementExpenseConcept, codExtraHoursExpenseConcept,
    codChargeHoursExpenseConcept, codSundayHoursExpenseConcept,
    codExtraordinaryHoursExpenseConcept, codHolidayHoursExpenseConcept,
    codSeniorityExpenseConcept, codSpecialExpenseConcept, codPrimaExpenseConcept)
VALUES
    (7, 'E7', 'Ana', 'Quispe', 'Mamani', 1, 1, 2, 1, 2, 1, 1, '1985-03-12', 1, 'CS-77', 3500.50,
     '2015-02-01', 'NUA-7', 10.5, 1, 1, 1, 1, 60, 1, 120.00,
     1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2),
    (9, 'E9', 'Luis', 'Pérez', 'Rojas', 2, 2, 1, 1, 1, 1, 2, '1979-11-30', 0, 'CS-99', 4200.00,
     '2012-07-15', 'NUA-9', 0, 1, 2, 2, 0, 65, 2, 0,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
    (11, '', 'Rosa', 'Tapia', 'Vargas', NULL, 1, 2, 1, 2, 1, 1, NULL, 1, '', 2800.00,
     '2010-01-04', '', 0, 0, 1, 1, 1, 65, 3, 0,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
    (12, '', 'Jorge', 'Díaz', 'Soria', NULL, 2, 1, 0, NULL, NULL, NULL, NULL, 1, '', 0,
     NULL, '', 0, 1, NULL, NULL, 1, 65, NULL, 0,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (13, '', 'Marta', 'Núñez', '', NULL, NULL, 2, 1, 1, NULL, NULL, NULL, 0, '', 2500.00,
     NULL, '', 0, 1, 2, 1, 1, 65, NULL, 0,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (14, '', 'Carlos', 'O''Brien', '', NULL, 3, 1, 0, NULL, NULL, NULL, NULL, 0, '', 0,
     NULL, '', 0, 0, NULL, NULL, 1, 65, NULL, 0,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- Ana is paid into her bank account.
INSERT INTO agnBank (pkyBank, fldBankName) VALUES (1, 'Banco Unión');
UPDATE agnPerson SET codBank = 1, fldBankAccount = '1-4455667' WHERE pkyPerson = 7;

INSERT INTO agnPersonAddress (pkyPersonAddress, codPerson, fldAddress, fldPhone)
VALUES (1, 7, 'Av. 6 de Agosto 2020', '2-2441122'), (2, 7, 'Calle Jaén 15', '');

-- Items a seller earns commissions on: a filter and a spark plug of
-- category 1 (their family), a cable of family 2 and an oil whose sub-group
-- is 2.
INSERT INTO invItem (pkyItem, fldName, codType, codFamily, codSubFamily, codGroup, codSubGroup)
VALUES (1, 'Filtro', 1, 1, NULL, NULL, NULL), (2, 'Aceite', 1, 3, NULL, NULL, 2),
       (3, 'Bujía', 1, 1, NULL, NULL, NULL), (4, 'Cable', 1, 2, NULL, NULL, NULL);
