-- Records of the removal's tests, on top of the inventory's, the accounting
-- forms' and the movements' entries' records. Warehouse Central (1, account
-- 113) holds 3 of item 101 costing 10, 8 of item 102 costing 20 and 4 of
-- item 103 costing 12; items 101 and 102 are food (cost account 516), 103 is
-- cleaning (517). Central's last enabled removal is of 2026-12-01; a later
-- one was annulled. The annex (5) has a removal whose movement key is 0
-- (none); warehouse 6 has no account. Despachos (2) has had no removal. The sales' recipe
-- lines fall on both sides of the range's ends.
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (516, 'Costo de Alimentos', 1, '', NULL, 0, 510),
    (517, 'Costo de Limpieza', 1, '', NULL, 0, 510);
UPDATE invItemCategory SET codCostAccount = 516 WHERE pkyItemCategory = 1;
UPDATE invItemCategory SET codCostAccount = 517 WHERE pkyItemCategory = 3;

INSERT INTO invItem (pkyItem, fldName, codType, codBrand, codFamily, codSubFamily, codGroup,
    codMaximumStorageUnit, codMinimumStorageUnit, fldStorageUnitCoefficient, codSubGroup,
    fldAlternativeKey, fldFactoryKey, codSource, fldBarcode, fldMinimumStock, fldMaximumStock,
    fldItemWeight, fldPackagedItemWeight, codWeightMeasureUnit, fldItemVolume,
    fldPackagedItemVolume, codVolumeMeasureUnit, fldTax, codBrandModel, fldExempt, fldICE,
    fldWarranty, txtDescription, fldInUse, fldMaintenance, fldMaintenanceStartDate,
    fldMaintenanceEndDate)
VALUES
    (103, 'Detergente', 1, 1, 3, NULL, NULL, 1, 2, 1, NULL, 'DT1', 'LMP-010', 1, '7770009',
     0, 100, 1, 1, 101, 1, 1, 201, -1, 1, 0, -1, 0, '', 0, 0, NULL, NULL);

UPDATE invItemMovementConsolidated SET fldQuantity = 8, fldCost = 20 WHERE codWarehouse = 1 AND codItem = 102;
INSERT INTO invItemMovementConsolidated (pkyItemMovementConsolidated, codWarehouse, codItem,
    fldQuantity, fldCost, fldDate)
VALUES (40, 1, 103, 4, 12, '2026-11-30'), (41, 6, 101, 5, 50, '2026-11-30');

INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName,
    codAccount, fldItemControl, txtDescription)
VALUES (800, 2, 'Baja por servicios', 515, 0, '');

INSERT INTO slsServiceProductRemoval (pkyServiceProductRemoval, fldDocumentNumber, fldDate, codWarehouse,
    codExchangeRate, codAccountEntry, codItemMovement, txtDescription, sysEnabled)
VALUES (1, 'R-1', '2026-12-01', 1, 1, NULL, NULL, 'Baja anterior', 1),
    (2, 'R-2', '2026-12-05', 1, 1, NULL, NULL, 'Baja anulada', 0),
    (3, 'R-0', '2026-11-20', 5, 1, NULL, 0, 'Baja sin movimiento', 1);

INSERT INTO slsSalesNote (pkySalesNote, fldNumber, fldDate, codClient, codWarehouse, codSalesPlace,
    codCurrency, codType, fldGrossTotal, fldTotalDiscountPercent, fldGlobalDiscountPercent,
    fldTotalGlobalDiscount, fldNetTotal, txtDescription, sysEnabled)
VALUES
    (51, 51, '2026-12-01', 1, 1, 1, 1, 1, 100, 0, 0, 0, 100, 'En la fecha de la baja anterior', 1),
    (52, 52, '2026-12-02', 1, 1, 1, 1, 1, 100, 0, 0, 0, 100, 'Servicio', 1),
    (53, 53, '2026-12-10', 1, 1, 1, 1, 1, 100, 0, 0, 0, 100, 'En la fecha de la baja', 1),
    (54, 54, '2026-12-11', 1, 1, 1, 1, 1, 100, 0, 0, 0, 100, 'Después de la baja', 1),
    (55, 55, '2026-12-03', 1, 1, 1, 1, 1, 100, 0, 0, 0, 100, 'Anulada', 0),
    (56, 56, '2026-12-03', 1, 2, 1, 1, 1, 100, 0, 0, 0, 100, 'De otro almacén', 1),
    (57, 57, '2026-12-04', 1, 6, 1, 1, 1, 100, 0, 0, 0, 100, 'Del almacén sin cuenta', 1);
INSERT INTO slsSalesNoteDetailRecipe (pkySalesNoteDetailRecipe, codSalesNote, codItem, fldQuantity)
VALUES
    (1, 51, 101, 1),
    (2, 52, 101, 2),
    (3, 52, 102, 3),
    (4, 53, 102, 1),
    (5, 53, 103, 4),
    (6, 54, 103, 100),
    (7, 55, 101, 50),
    (8, 56, 101, 7),
    (9, 57, 101, 1);
