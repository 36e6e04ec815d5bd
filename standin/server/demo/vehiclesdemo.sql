-- Demo records of the vehicles: the inventory's pick-up (in use, rented out)
-- and two more vehicles with their technical data; the maintenance concepts
-- of two categories (one concept no longer checked) and a rated maintenance
-- order of the pick-up.
INSERT INTO invItem (pkyItem, fldName, codType, codBrand, codMaximumStorageUnit, codMinimumStorageUnit,
    fldStorageUnitCoefficient, fldWarranty, txtDescription, fldInUse)
VALUES
    (302, 'Vagoneta Land Cruiser', 4, 2, 2, 2, 1, 365, 'Vagoneta de alquiler', 0),
    (303, 'Minibús Coaster', 4, 2, 2, 2, 1, 365, 'Minibús para grupos', 0);

INSERT INTO vhcVehicleDetail (pkyVehicleDetail, codItem, fldCarPlate, fldYear, fldChassis, fldEngine,
    codFuelType, fldVehicleCategory, fldTankCapacity, codOwner, fldPassengerCapacity, fldLuggageCapacity,
    fldLoadCapacity, fldColor)
VALUES
    (1, 301, '1234-ABC', 2024, 'MR0FB8CD3P0123456', '1GD-FTV 2.8', 2, 'Camioneta', 80, 4, 5, 3, 1000, 'Blanco'),
    (2, 302, '5678-DEF', 2022, 'JTMHV05J0N4123456', '1VD-FTV 4.5', 2, 'Vagoneta', 93, 4, 7, 4, 650, 'Gris'),
    (3, 303, '9012-GHI', 2020, 'JTGFB518X0L012345', 'N04C 4.0', 2, 'Minibús', 95, 4, 22, 10, 1500, 'Azul');

INSERT INTO vhcMaintenanceConceptCategory (pkyMaintenanceConceptCategory, fldName)
VALUES (1, 'Motor'), (2, 'Carrocería');
INSERT INTO vhcMaintenanceConcept (pkyMaintenanceConcept, fldName, codCategory, txtDescription, sysEnabled)
VALUES
    (1, 'Aceite de motor', 1, 'Nivel y cambio según kilometraje', 1),
    (2, 'Filtro de aire', 1, '', 1),
    (9, 'Bujías', 1, '', 1),
    (10, 'Correa de distribución', 1, 'Cambio cada 100.000 km', 1),
    (3, 'Pintura', 2, '', 1),
    (4, 'Parabrisas', 2, '', 1),
    (5, 'Luces', 2, '', 1),
    (6, 'Antena', 2, 'Ya no se revisa', 0);

INSERT INTO vhcMaintenanceOrder (pkyMaintenanceOrder, codExchangeRate, fldDocumentNumber, fldDate, fldTime,
    codCompanyBranch, codResponsible, fldMileage, codVehicle, fldFuel, txtExtraData)
VALUES (1, 1, 'OM-0001', '2026-12-01', '09:30:00', 1, 1, 45200, 301, 40, 'Mantenimiento de los 45.000 km');
INSERT INTO vhcMaintenanceOrderDetail (pkyMaintenanceOrderDetail, codMaintenanceOrder, codMaintenanceConcept,
    fldChecked, fldRating, fldAssessment)
VALUES
    (1, 1, 1, 1, 85, 'OPTIMO'),
    (2, 1, 2, 1, 55, 'VERIFICAR PROXIMO MANTENIMIENTO'),
    (3, 1, 9, 1, 70, 'BUENO'),
    (4, 1, 10, 0, 25, 'CAMBIO DE PARTES'),
    (5, 1, 3, 1, 92, 'EXCELENTE'),
    (6, 1, 4, 1, 40, 'PROGRAMAR CAMBIO'),
    (7, 1, 5, 1, 100, 'EXCELENTE');
