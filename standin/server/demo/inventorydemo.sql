-- Demo records of the inventory: two cities' warehouses (one free for
-- everybody, one under owner control), categories of the four levels with
-- the classifications that chain them, a few items of each kind and their
-- stock. Keys that a record lacks are written NULL.

INSERT INTO invWarehouse (pkyWarehouse, fldName, codCity, codAccount, fldAcceptNegative,
    fldDispatchWarehouse, fldControlOwner, txtDescription)
VALUES
    (1, 'Almacén Central', 1, 1104, 0, 1, 0, 'Depósito principal'),
    (2, 'Almacén Santa Cruz', 2, 1104, 1, 0, 0, ''),
    (3, 'Bodega de Repuestos', 1, 1104, 0, 0, 1, 'Solo para sus encargados');
INSERT INTO invUserWarehouse (codUser, codWarehouse) VALUES (1, 3);

INSERT INTO invBrand (pkyBrand, fldBrandName) VALUES (1, 'Andina'), (2, 'Toyota');
INSERT INTO invBrandModel (pkyBrandModel, fldBrandModelName, codBrand) VALUES (1, 'Clásica', 1), (2, 'Hilux', 2);
INSERT INTO invStorageUnit (pkyStorageUnit, fldStorageUnitName) VALUES (1, 'Caja'), (2, 'Unidad'), (3, 'Paquete');
INSERT INTO invCountry (pkyCountry, fldCountryName) VALUES (1, 'Bolivia'), (2, 'Japón');

INSERT INTO invItemCategory (pkyItemCategory, fldName, fldLevel, codAccount, codCostAccount,
    codStorageAccount, txtDescription)
VALUES
    (1, 'Alimentos', 1, 4101, 5101, 1104, ''),
    (2, 'Vehículos', 1, 4101, 5101, 1104, ''),
    (11, 'Bebidas', 2, NULL, NULL, NULL, ''),
    (12, 'Abarrotes', 2, NULL, NULL, NULL, ''),
    (13, 'Camionetas', 2, NULL, NULL, NULL, ''),
    (21, 'Gaseosas', 3, NULL, NULL, NULL, ''),
    (22, 'Aguas', 3, NULL, NULL, NULL, ''),
    (31, 'Retornables', 4, NULL, NULL, NULL, '');
INSERT INTO invItemClassification (codFamily, codSubFamily, codGroup, codSubGroup)
VALUES (1, 11, 21, 31), (1, 11, 22, NULL), (1, 12, NULL, NULL), (2, 13, NULL, NULL);

INSERT INTO invItem (pkyItem, fldName, codType, codBrand, codFamily, codSubFamily, codGroup,
    codMaximumStorageUnit, codMinimumStorageUnit, fldStorageUnitCoefficient, codSubGroup,
    fldAlternativeKey, fldFactoryKey, codSource, fldBarcode, fldMinimumStock, fldMaximumStock,
    fldItemWeight, fldPackagedItemWeight, codWeightMeasureUnit, fldItemVolume,
    fldPackagedItemVolume, codVolumeMeasureUnit, fldTax, codBrandModel, fldExempt, fldICE,
    fldWarranty, txtDescription, fldInUse, fldMaintenance, fldMaintenanceStartDate,
    fldMaintenanceEndDate)
VALUES
    (101, 'Gaseosa Cola 2 l', 1, 1, 1, 11, 21, 1, 2, 6, 31, 'GC2', 'AND-200', 1, '7771234500011',
     10, 500, 2, 2.1, 101, 2, 2.2, 201, -1, 1, 0, -1, 0, '', 0, 0, NULL, NULL),
    (102, 'Agua Mineral 600 ml', 1, 1, 1, 11, 22, 1, 2, 12, NULL, 'AM6', 'AND-060', 1, '7771234500028',
     20, 900, 0.6, 0.65, 101, 0.6, 0.7, 201, -1, 1, 0, -1, 0, '', 0, 0, NULL, NULL),
    (103, 'Arroz Grano de Oro 1 kg', 1, NULL, 1, 12, NULL, 3, 2, 10, NULL, 'AR1', '', 1, '7771234500035',
     5, 200, 1, 1.02, 101, 0, 0, 201, 13, NULL, 0, -1, 0, '', 0, 0, NULL, NULL),
    (201, 'Transporte local', 2, NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL, 'TRL', '', NULL, '',
     0, 0, 0, 0, 101, 0, 0, 201, -1, NULL, 0, -1, 0, 'Servicio de entrega', 0, 0, NULL, NULL),
    (301, 'Camioneta Hilux 4x4', 4, 2, 2, 13, NULL, 2, 2, 1, NULL, 'HLX', 'TY-HLX-24', 2, '',
     0, 0, 2100, 2100, 101, 0, 0, 201, -1, 2, 0, -1, 365, '', 1, 0, NULL, NULL);

INSERT INTO invItemMovementConsolidated (codWarehouse, codItem, fldQuantity, fldCost, fldDate)
VALUES
    (1, 101, 120, 1260, '2026-11-30'),
    (1, 102, 300, 900, '2026-11-30'),
    (1, 103, 80, 688, '2026-12-01'),
    (2, 101, 45, 472.5, '2026-12-02'),
    (3, 301, 1, 250000, '2026-10-15');

INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName,
    codAccount, fldItemControl, txtDescription)
VALUES
    (1, 1, 'Compra local', 2101, 1, ''),
    (2, 1, 'Devolución de cliente', 1103, 1, ''),
    (3, 2, 'Venta', 5101, 1, ''),
    (4, 2, 'Merma', 5101, 0, 'Pérdidas y roturas'),
    (5, 3, 'Traspaso entre almacenes', 1104, 1, '');
-- The goods a receipt brings in come under the purchases' own concept,
-- which names no item of its own: the receipt books its entry.
INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName,
    codAccount, fldItemControl, txtDescription)
VALUES (701, 1, 'Recepción de compras', 2101, 0, 'Mercadería recibida de los proveedores');

-- The movements behind that stock: the first purchases into the central
-- warehouse, and the transfer that stocked Santa Cruz.
INSERT INTO invItemMovement (pkyItemMovement, fldDate, fldDocumentNumber, codExchangeRate,
    codTypeConcept, codType, codCurrency, codSourceWarehouse, codTargetWarehouse, codSupplier,
    codItem, codAccountEntry, cosComponentKey, txtDescription)
VALUES
    (1, '2026-11-30', 'ING-0001', NULL, 1, 1, 1, NULL, 1, NULL, NULL, NULL, 'FormItemMovement',
     'Compra inicial de bebidas'),
    (2, '2026-12-01', 'ING-0002', NULL, 1, 1, 1, NULL, 1, NULL, NULL, NULL, 'FormItemMovement',
     'Compra de arroz'),
    (3, '2026-12-02', 'TRA-0001', NULL, 5, 3, 1, 1, 2, NULL, NULL, NULL, 'FormItemMovement',
     'Traspaso a Santa Cruz');
INSERT INTO invItemMovementDetail (pkyItemMovementDetail, codItemMovement, codItem, fldQuantity,
    fldUnitCost, fldExpenseShare, fldTotalCost)
VALUES
    (1, 1, 101, 165, 10.5, 0, 1732.5),
    (2, 1, 102, 300, 3, 0, 900),
    (3, 2, 103, 80, 8.6, 0, 688),
    (4, 3, 101, 45, 10.5, 0, 472.5);
