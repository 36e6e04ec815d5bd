-- Records of the vehicle forms' tests: the fiscal year 2025, whose June is
-- closed, one exchange-rate sheet, a supplier that owns vehicles, a branch
-- and an employee, three vehicle items (one in use; one whose plate holds a
-- quote; one without its data) and a product, maintenance concepts in three
-- categories (one category disabled, one concept disabled) and two stored
-- orders, one of them dated in the closed month.
INSERT INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (1, 'Gestion 2025', '2025-01-01', '2025-12-31');
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (1, 1, 2025, 1, 0, 1), (2, 1, 2025, 2, 0, 1), (3, 1, 2025, 3, 0, 1), (4, 1, 2025, 4, 0, 1),
    (5, 1, 2025, 5, 0, 1), (6, 1, 2025, 6, 0, 0), (7, 1, 2025, 7, 0, 1);
INSERT INTO actExchangeRate (pkyExchangeRate, fldDate, fldTime, fldActive) VALUES (1, '2025-01-02', '08:00:00', 1);
INSERT INTO actExchangeRateDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 6.96), (1, 2, 1, 0.14);

INSERT INTO agnCompany (pkyCompany, fldName, fldIsClient, fldIsSupplier)
VALUES (1, 'Rentas Andinas', 0, 1), (2, 'Cliente Final', 1, 0);
INSERT INTO agnCompanyBranch (pkyCompanyBranch, codCompany, fldCompanyBranchName, fldAddress)
VALUES (1, 1, 'Casa Matriz', 'Av. Arce 100');
INSERT INTO agnPerson (pkyPerson, fldFirstName, fldLastName, fldIsEmployee) VALUES (1, 'Ana', 'Quispe', 1);

INSERT INTO invItem (pkyItem, fldName, codType, fldInUse)
VALUES (101, 'Aceite de motor', 1, 0), (301, 'Camioneta Hilux', 4, 1), (302, 'Vagoneta', 4, 0),
    (303, 'Minibus', 4, 0);
INSERT INTO vhcVehicleDetail (pkyVehicleDetail, codItem, fldCarPlate, fldYear, fldChassis, fldEngine,
    codFuelType, fldVehicleCategory, fldTankCapacity, codOwner, fldPassengerCapacity, fldLuggageCapacity,
    fldLoadCapacity, fldColor)
VALUES (1, 301, '1234-ABC', 2022, 'CH-301', 'MT-301', 2, 'Camioneta', 80, 1, 5, 3, 1000, 'Blanco'),
    (2, 302, 'O''HARA-7', 2019, 'CH-302', 'MT-302', 1, 'Vagoneta', 65, NULL, 7, 4, 600, 'Gris');

INSERT INTO vhcMaintenanceConceptCategory (pkyMaintenanceConceptCategory, fldName, sysEnabled)
VALUES (1, 'Motor', 1), (2, 'Carrocería', 1), (3, 'Accesorios', 0);
INSERT INTO vhcMaintenanceConcept (pkyMaintenanceConcept, fldName, codCategory, txtDescription, sysEnabled)
VALUES (1, 'Aceite', 1, '', 1), (9, 'Bujías', 1, '', 1), (10, 'Correa', 1, '', 1),
    (3, 'Pintura', 2, '', 1), (4, 'Parabrisas', 2, '', 1), (5, 'Antena', 2, 'Ya no se revisa', 0),
    (20, 'Radio', 3, '', 1);

INSERT INTO vhcMaintenanceOrder (pkyMaintenanceOrder, codExchangeRate, fldDocumentNumber, fldDate, fldTime,
    codCompanyBranch, codResponsible, fldMileage, codVehicle, fldFuel, txtExtraData)
VALUES (1, 1, 'OM-1', '2025-05-20', '09:30:00', 1, 1, 45200, 301, 40, 'Revisión de los 45.000 km'),
    (2, 1, 'OM-2', '2025-06-10', '10:00:00', 1, 1, 46000, 301, 35, '');
INSERT INTO vhcMaintenanceOrderDetail (pkyMaintenanceOrderDetail, codMaintenanceOrder, codMaintenanceConcept,
    fldChecked, fldRating, fldAssessment)
VALUES (1, 1, 1, 1, 85, 'OPTIMO'), (2, 1, 10, 0, 25, 'CAMBIO DE PARTES'), (3, 1, 3, 1, 50,
    'VERIFICAR PROXIMO MANTENIMIENTO'), (4, 2, 1, 1, 95, 'EXCELENTE');

