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

-- Rental contracts: two vehicles whose tanks hold 45 and 50 litres, the
-- clients' identity documents, the contract types, and three stored contracts of the client: open (1),
-- booked (2) and closed and billed (3).
INSERT INTO invItem (pkyItem, fldName, codType, fldInUse)
VALUES (304, 'Automóvil compacto', 4, 0), (305, 'Automóvil sedán', 4, 0);
INSERT INTO vhcVehicleDetail (pkyVehicleDetail, codItem, fldCarPlate, fldYear, fldChassis, fldEngine,
    codFuelType, fldVehicleCategory, fldTankCapacity, codOwner, fldPassengerCapacity, fldLuggageCapacity,
    fldLoadCapacity, fldColor)
VALUES (4, 304, 'TANQUE-45', 2021, 'CH-304', 'MT-304', 1, 'Automóvil', 45, 1, 5, 2, 300, 'Rojo'),
    (5, 305, 'TANQUE-50', 2023, 'CH-305', 'MT-305', 1, 'Automóvil', 50, 1, 5, 3, 400, 'Azul');
-- The client's documents allow a contract; those of a second client do not.
INSERT INTO agnCompany (pkyCompany, fldName, fldIsClient, fldIsSupplier) VALUES (4, 'Cliente Sin Documentos', 1, 0);
INSERT INTO agnCompanyIdentityDocument (pkyCompanyIdentityDocument, fldDocumentNumber, fldValidForContracts)
VALUES (2, 'CI 4455667', 1), (4, 'Sin documento', 0);
-- The equipment a vehicle carries: the pick-up its spare wheel and its
-- extinguisher.
INSERT INTO vhcVehicleEquipment (pkyVehicleEquipment, fldVehicleEquipmentName)
VALUES (1, 'Llanta de auxilio'), (2, 'Gata'), (3, 'Extintor'), (10, 'Botiquín');
INSERT INTO vhcVehicleEquipmentDetail (pkyVehicleEquipmentDetail, codItem, codVehicleEquipment, fldContains)
VALUES (1, 301, 1, 1), (2, 301, 3, 1);
INSERT INTO vhcVehicleContractType (pkyVehicleContractType, fldContractTypeName)
VALUES (1, 'Alquiler por días'), (2, 'Alquiler mensual');
INSERT INTO vhcVehicleExtra (pkyVehicleExtra, fldVehicleExtraName) VALUES (1, 'Silla para bebé'), (2, 'Navegador GPS');
INSERT INTO vhcVehicleInsurance (pkyVehicleInsurance, fldVehicleInsuranceName)
VALUES (1, 'Seguro básico'), (2, 'Seguro contra todo riesgo');
INSERT INTO vhcVehicleContract (pkyVehicleContract, fldNumber, fldDate, codType, codClient, codVehicle,
    fldDeliveryDate, fldDeliveryTime, fldReceptionDate, fldReceptionTime, fldMileage, fldDays, fldFuel,
    fldSemiTotal, fldTotal, codStatus, fldRealTotal, fldTotalBilled, fldBilled, txtObservations)
VALUES (1, 'CT-1', '2025-02-01', 1, 2, 302, '2025-02-01', '08:00:00', '2025-02-04', '08:00:00', 30000, 3, 65,
        900, 900, 3, 900, 0, 0, 'Abierto'),
    (2, 'CT-2', '2025-02-10', 1, 2, 303, '2025-02-20', '10:00:00', '2025-02-22', '10:00:00', 61000, 2, 0,
        600, 600, 2, 600, 0, 0, 'Reservado'),
    (3, 'CT-3', '2025-01-05', 2, 2, 302, '2025-01-05', '09:00:00', '2025-01-08', '09:00:00', 29000, 3, 65,
        800, 800, 4, 800, 800, 1, 'Facturado');
