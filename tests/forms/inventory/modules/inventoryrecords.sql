-- Records of the inventory forms' tests: cities with cost centres, four
-- warehouses (free, free for dispatches, two under owner control), the
-- categories of the four levels and their classifications, items of each
-- kind, stock records whose unit costs the tests know, and the concepts of
-- the movement types.

INSERT INTO agnCity (pkyCity, fldCityName, codCostCenter)
VALUES (1, 'La Paz', 'CC-LPZ'), (2, 'Santa Cruz', 'CC-SCZ');

INSERT INTO invWarehouse (pkyWarehouse, fldName, codCity, codAccount, fldAcceptNegative,
    fldDispatchWarehouse, fldControlOwner, txtDescription)
VALUES
    (1, 'Central', 1, 11501, 0, 0, 0, ''),
    (2, 'Despachos', 2, 11502, 1, 1, 0, ''),
    (3, 'Repuestos', 1, NULL, 0, 0, 1, ''),
    (4, 'Despachos Norte', 2, NULL, 0, 1, 1, '');

INSERT INTO invBrand (pkyBrand, fldBrandName) VALUES (1, 'Andina'), (2, 'Toyota');
INSERT INTO invBrandModel (pkyBrandModel, fldBrandModelName, codBrand) VALUES (1, 'Clásica', 1), (2, 'Hilux', 2);
INSERT INTO invStorageUnit (pkyStorageUnit, fldStorageUnitName) VALUES (1, 'Caja'), (2, 'Unidad');
INSERT INTO invCountry (pkyCountry, fldCountryName) VALUES (1, 'Bolivia');

INSERT INTO invItemCategory (pkyItemCategory, fldName, fldLevel, codAccount, codCostAccount,
    codStorageAccount, txtDescription)
VALUES
    (1, 'Alimentos', 1, 41101, 51101, 11501, ''),
    (2, 'Vehículos', 1, 41102, 51102, 11502, ''),
    (3, 'Limpieza', 1, 41103, 51103, 11503, ''),
    (11, 'Bebidas', 2, NULL, NULL, NULL, ''),
    (12, 'Abarrotes', 2, NULL, NULL, NULL, ''),
    (13, 'Camionetas', 2, NULL, NULL, NULL, ''),
    (21, 'Gaseosas', 3, NULL, NULL, NULL, ''),
    (22, 'Aguas', 3, NULL, NULL, NULL, ''),
    (31, 'Retornables', 4, NULL, NULL, NULL, ''),
    (32, 'Desechables', 4, NULL, NULL, NULL, '');
-- Family 1 allows Bebidas (with Gaseosas/Retornables and Aguas) and
-- Abarrotes; family 2 allows Camionetas, and Bebidas only in a disabled
-- record. The last two name only a family and a family that is no level-1
-- category: the tree cannot place them.
INSERT INTO invItemClassification (pkyItemClassification, codFamily, codSubFamily, codGroup,
    codSubGroup, sysEnabled)
VALUES
    (1, 1, 11, 21, 31, 1),
    (2, 1, 11, 22, NULL, 1),
    (3, 1, 12, NULL, NULL, 1),
    (4, 2, 13, NULL, NULL, 1),
    (5, 2, 11, NULL, NULL, 0),
    (6, 3, NULL, NULL, NULL, 1),
    (7, 11, 12, NULL, NULL, 1);

INSERT INTO invItem (pkyItem, fldName, codType, codBrand, codFamily, codSubFamily, codGroup,
    codMaximumStorageUnit, codMinimumStorageUnit, fldStorageUnitCoefficient, codSubGroup,
    fldAlternativeKey, fldFactoryKey, codSource, fldBarcode, fldMinimumStock, fldMaximumStock,
    fldItemWeight, fldPackagedItemWeight, codWeightMeasureUnit, fldItemVolume,
    fldPackagedItemVolume, codVolumeMeasureUnit, fldTax, codBrandModel, fldExempt, fldICE,
    fldWarranty, txtDescription, fldInUse, fldMaintenance, fldMaintenanceStartDate,
    fldMaintenanceEndDate)
VALUES
    (101, 'Gaseosa Cola', 1, 1, 1, 11, 21, 1, 2, 6, 31, 'GC2', 'AND-200', 1, '7770001',
     10, 500, 2, 2.1, 101, 2, 2.2, 201, -1, 1, 0, -1, 0, '', 0, 0, NULL, NULL),
    (102, 'Agua, sin gas', 1, 1, 1, 11, 22, 1, 2, 12, NULL, 'AM6', 'AND-060', 1, '7770002',
     20, 900, 0.6, 0.65, 102, 0.6, 0.7, 201, -1, 1, 0, -1, 0, '', 0, 0, NULL, NULL),
    (201, 'Transporte', 2, NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL, '', '', NULL, '7770003',
     0, 0, 0, 0, 101, 0, 0, 201, -1, NULL, 0, -1, 0, '', 0, 0, NULL, NULL),
    (301, 'Camioneta', 4, 2, 2, 13, NULL, 2, 2, 1, NULL, '', 'TY-HLX', NULL, '7770002',
     0, 0, 2100, 2100, 101, 0, 0, 201, -1, 2, 0, -1, 365, '', 0, 0, NULL, NULL);

INSERT INTO invItemMovementConsolidated (pkyItemMovementConsolidated, codWarehouse, codItem,
    fldQuantity, fldCost, fldDate)
VALUES
    (1, 1, 101, 3, 10, '2026-11-30'),
    (2, 2, 101, 4, 10, '2026-11-30'),
    (3, 1, 102, 0, 5, '2026-12-01'),
    (4, 2, 102, -4, 10, '2026-12-02'),
    (5, 3, 301, 2, 15000000, '2026-10-15');

INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName,
    codAccount, fldItemControl, txtDescription)
VALUES
    (1, 1, 'Compra local', 11501, 1, ''),
    (2, 1, 'Devolución', 11502, 0, ''),
    (3, 2, 'Venta', 51101, 1, ''),
    (4, 2, 'Merma', 52101, 0, '');
