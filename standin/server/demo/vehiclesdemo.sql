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

-- The rental of vehicles: the services that price a contract's extra
-- litres, kilometres, hours and days in the demo's price list, which
-- Distribuidora El Sol now buys at; its address, phones and identity
-- documents (those of Clientes Varios do not allow a contract); the
-- catalogues of extras, insurances and equipment; the configuration that
-- reminds the billing group of the open contracts; a quotation for the
-- Land Cruiser (number 3 of the demo's book), which is in stock; and
-- three contracts: the pick-up rented out (open, with its reminder), the
-- minibus returned and partly billed, the Land Cruiser billed in full.
INSERT INTO invItem (pkyItem, fldName, codType, codMaximumStorageUnit, codMinimumStorageUnit,
    fldStorageUnitCoefficient, fldWarranty, txtDescription, fldInUse)
VALUES
    (211, 'Litro de combustible', 2, 2, 2, 1, 0, 'Combustible que falta al devolver un vehículo', 0),
    (212, 'Kilómetro extra', 2, 2, 2, 1, 0, 'Kilómetro recorrido más allá de lo acordado', 0),
    (213, 'Hora extra de alquiler', 2, 2, 2, 1, 0, 'Hora de retraso al devolver un vehículo', 0),
    (214, 'Día extra de alquiler', 2, 2, 2, 1, 0, 'Día de retraso al devolver un vehículo', 0);
INSERT INTO slsPriceListDetail (pkyPriceListDetail, codPriceList, codItem, fldPrice, fldDiscount)
VALUES (211, 1, 211, 3.74, 0), (212, 1, 212, 2.5, 0), (213, 1, 213, 35, 0), (214, 1, 214, 350, 0);
UPDATE agnCompany SET codPriceList = 1 WHERE pkyCompany = 3;
INSERT INTO slsClientAddress (pkyClientAddress, codCompany, fldClientAddressText)
VALUES (31, 3, 'Av. Cristo Redentor 1450'), (32, 3, 'Calle Libertad 85');
INSERT INTO slsClientPhone (pkyClientPhone, codCompany, fldClientPhoneNumber)
VALUES (31, 3, '3-3456789'), (32, 3, '77012345');
INSERT INTO agnCompanyIdentityDocument (pkyCompanyIdentityDocument, fldDocumentNumber, fldValidForContracts)
VALUES (2, 'Sin documento', 0), (3, 'NIT 4455667', 1);

INSERT INTO vhcVehicleContractType (pkyVehicleContractType, fldContractTypeName)
VALUES (1, 'Alquiler por días'), (2, 'Alquiler mensual');
INSERT INTO vhcContactType (pkyContactType, fldContactTypeName)
VALUES (1, 'Cliente frecuente'), (2, 'Recomendación'), (3, 'Publicidad');
INSERT INTO vhcVehicleExtra (pkyVehicleExtra, fldVehicleExtraName)
VALUES (1, 'Silla para bebé'), (2, 'Navegador GPS'), (3, 'Conductor');
INSERT INTO vhcVehicleInsurance (pkyVehicleInsurance, fldVehicleInsuranceName)
VALUES (1, 'Seguro básico'), (2, 'Seguro contra todo riesgo');
INSERT INTO vhcVehicleEquipment (pkyVehicleEquipment, fldVehicleEquipmentName)
VALUES (1, 'Llanta de auxilio'), (2, 'Gata'), (3, 'Extintor'), (4, 'Botiquín'), (5, 'Triángulos');
INSERT INTO vhcVehicleEquipmentDetail (pkyVehicleEquipmentDetail, codItem, codVehicleEquipment, fldContains)
VALUES (1, 301, 1, 1), (2, 301, 2, 1), (3, 301, 3, 1), (4, 302, 1, 1), (5, 302, 2, 1);

INSERT INTO accGroup (pkyGroup, fldName, fldPrivate, fldDescription) VALUES (1, 'Facturación', 0, '');
UPDATE vhcVehiclesConfig SET codFuelItem = 211, codMileageItem = 212, codHourItem = 213, codDayItem = 214,
    fldScheduleMessage = 1, codGroup = 1, fldGroupName = 'Facturación'
WHERE pkyVehiclesConfig = 1;

INSERT INTO invItemMovementConsolidated (codWarehouse, codItem, fldQuantity, fldCost, fldDate)
VALUES (1, 302, 1, 380000, '2026-10-15');
INSERT INTO slsOrderNote (pkyOrderNote, fldDate, fldNumber, codStatus, codSeller, codClient, codWarehouse,
    codSalesPlace, codCurrency, codExchangeRate, codType, fldGrossTotal, fldGlobalDiscountPercent,
    fldTotalDiscountPercent, fldNetTotal, fldIsModified, txtDescription)
VALUES (3, '2026-12-06', 3, 1, 1, 3, 1, 1, 1, 1, 3, 1400, 0, 0, 1400, 0, 'Alquiler de la vagoneta por una semana');
INSERT INTO slsOrderNoteDetail (pkyOrderNoteDetail, codOrderNote, codItem, fldQuantity, fldPrice, fldDiscount,
    fldTotalNetPrice)
VALUES (4, 3, 302, 1, 1400, 0, 1400);
UPDATE slsOrderNoteCounterfoilDetail SET codStatus = 1, fldUseDate = '2026-12-06'
WHERE codOrderNoteCounterfoil = 1 AND fldNumber = 3;

INSERT INTO vhcVehicleContract (pkyVehicleContract, fldNumber, fldDate, codType, codClient, codVehicle,
    codSourceWarehouse, fldDeliveryPlace, fldDeliveryDate, fldDeliveryTime, codReceptionWarehouse,
    fldReceptionPlace, fldReceptionDate, fldReceptionTime, codAddress, codFixedContactPhone,
    codMovilContactPhone, fldMileage, fldMileageRented, fldMonths, fldWeeks, fldDays, fldFuel, fldFuelPrice,
    fldMileagePrice, fldSemiTotal, fldTotal, codStatus, fldArrivalMileage, fldArrivalFuel, fldRealReceptionDate,
    fldRealReceptionTime, fldExtraFuelTotal, fldExtraMileageTotal, fldRealTotal, fldTotalBilled,
    fldExtraHourPrice, fldExtraDayPrice, fldExtraTimeTotal, fldTravelAuthorization, fldReplaced,
    parReplacedContract, codPromoter, codOrderNote, codContactType, fldBilled, fldDiscount, txtObservations,
    fldDeliveredMileage, fldReceivedMileage, fldDeliveredFuel, fldReceivedFuel, fldCloseObservations)
VALUES
    (1, 'CT-0001', '2026-11-02', 1, 3, 301, 1, 'Aeropuerto El Alto', '2026-11-02', '09:00:00', 1,
     'Oficina central', '2026-11-12', '09:00:00', 31, 31, 32, 45200, 1500, 0, 1, 3, 80, 3.74, 2.5, 1300,
     1500, 3, 0, 0, NULL, NULL, 0, 0, 1500, 0, 35, 350, 0, '', 0, NULL, NULL, NULL, 1, 0, 0,
     'Entrega en aeropuerto', 45200, 0, 80, 0, ''),
    (2, 'CT-0002', '2026-11-20', 1, 3, 303, 1, 'Oficina central', '2026-11-20', '08:00:00', 1,
     'Oficina central', '2026-11-23', '08:00:00', 31, 31, NULL, 61000, 600, 0, 0, 3, 95, 3.74, 2.5, 750,
     750, 4, 61650, 95, '2026-11-23', '09:30:00', 0, 125, 800, 200, 35, 350, 35, '', 0, NULL, NULL, NULL, 2,
     0, -110, 'Devolución con tanque lleno', 61000, 61650, 95, 95, 'Sin daños'),
    (3, 'CT-0003', '2026-12-01', 1, 2, 302, 1, 'Oficina central', '2026-12-01', '10:00:00', 1,
     'Oficina central', '2026-12-02', '10:00:00', NULL, NULL, NULL, 30100, 300, 0, 0, 1, 93, 3.74, 2.5, 450,
     450, 4, 30350, 93, '2026-12-02', '10:00:00', 0, 0, 450, 450, 35, 350, 0, '', 0, NULL, NULL, NULL, 3,
     1, 0, '', 30100, 30350, 93, 93, '');
INSERT INTO vhcVehicleContractExtra (pkyVehicleContractExtra, codContract, codVehicleExtra, fldTotal)
VALUES (1, 1, 1, 50);
INSERT INTO vhcContractVehicleInsurance (pkyContractVehicleInsurance, codContract, codVehicleInsurance, fldTotal)
VALUES (1, 1, 1, 150);
INSERT INTO vhcExtraDriver (pkyExtraDriver, codVehicleContract, fldDriverName, fldDriversLicense, fldExpiringDate)
VALUES (1, 1, 'Luis Mamani', 'LP-4455123', '2028-05-31');
INSERT INTO srvTaskScheduler (codSourceUser, codTargetGroup, fldYear, fldMonth, fldDay, fldWeekDay, fldHour,
    fldMinute, fldPeriod, fldID, fldRequestDate)
VALUES (1, 1, 0, 0, 0, 0, 24, 60, 30, 'CT-0001-203177', '2026-11-02');
