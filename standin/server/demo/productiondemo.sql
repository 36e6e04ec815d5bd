-- Demo records of production: the bottling line (raw materials from the
-- central warehouse, products to Santa Cruz) and the water line (all in the
-- central warehouse), the raw materials of the soft drink and of the water
-- with their stock (too little concentrate for more than a few crates), a
-- carton box that orders take as an extra item by its barcode, recipes of
-- both products, cost concepts, a projection of the month, and
-- pre-production notes still to be made on both lines (and one an order
-- already took up).

INSERT INTO invItem (pkyItem, fldName, codType, codBrand, codFamily, codSubFamily, codGroup,
    codMaximumStorageUnit, codMinimumStorageUnit, fldStorageUnitCoefficient, codSubGroup,
    fldAlternativeKey, fldFactoryKey, codSource, fldBarcode, fldMinimumStock, fldMaximumStock,
    fldItemWeight, fldPackagedItemWeight, codWeightMeasureUnit, fldItemVolume,
    fldPackagedItemVolume, codVolumeMeasureUnit, fldTax, codBrandModel, fldExempt, fldICE,
    fldWarranty, txtDescription, fldInUse, fldMaintenance, fldMaintenanceStartDate,
    fldMaintenanceEndDate)
VALUES
    (401, 'Azúcar refinada 1 kg', 1, NULL, 1, 12, NULL, NULL, NULL, 1, NULL, 'AZU', '', 1, '7771234500400',
     0, 0, 1, 1, 101, 0, 0, 201, -1, NULL, 0, -1, 0, 'Materia prima', 0, 0, NULL, NULL),
    (402, 'Concentrado de cola', 1, NULL, 1, 11, NULL, NULL, NULL, 1, NULL, 'CCL', '', 1, '7771234500417',
     0, 0, 0.1, 0.1, 101, 0, 0, 201, -1, NULL, 0, -1, 0, 'Materia prima', 0, 0, NULL, NULL),
    (403, 'Botella PET 2 l', 1, NULL, 1, 11, NULL, NULL, NULL, 1, NULL, 'BP2', '', 1, '7771234500424',
     0, 0, 0.05, 0.05, 101, 0, 0, 201, -1, NULL, 0, -1, 0, 'Envase', 0, 0, NULL, NULL),
    (404, 'Botella PET 600 ml', 1, NULL, 1, 11, NULL, NULL, NULL, 1, NULL, 'BP6', '', 1, '7771234500431',
     0, 0, 0.02, 0.02, 101, 0, 0, 201, -1, NULL, 0, -1, 0, 'Envase', 0, 0, NULL, NULL),
    (405, 'Tapa rosca', 1, NULL, 1, 11, NULL, NULL, NULL, 1, NULL, 'TAP', '', 1, '7771234500448',
     0, 0, 0.002, 0.002, 101, 0, 0, 201, -1, NULL, 0, -1, 0, 'Envase', 0, 0, NULL, NULL),
    (406, 'Caja de cartón', 1, NULL, 1, 11, NULL, NULL, NULL, 1, NULL, 'CAJ', '', 1, '7771234500455',
     0, 0, 0.3, 0.3, 101, 0, 0, 201, -1, NULL, 0, -1, 0, 'Embalaje', 0, 0, NULL, NULL);

INSERT INTO invItemMovementConsolidated (codWarehouse, codItem, fldQuantity, fldCost, fldDate)
VALUES
    (1, 401, 200, 1600, '2026-12-01'),
    (1, 402, 3, 450, '2026-12-01'),
    (1, 403, 500, 750, '2026-12-01'),
    (1, 404, 800, 640, '2026-12-01'),
    (1, 405, 2000, 200, '2026-12-01'),
    (1, 406, 80, 400, '2026-12-01');

INSERT INTO prdProductionLine (pkyProductionLine, fldProductionLineName, codSourceWarehouse, codTargetWarehouse)
VALUES (1, 'Embotelladora de gaseosas', 1, 2), (2, 'Envasadora de agua', 1, 1);

INSERT INTO prdProductionConfig (pkyProductionConfig, fldProjectionMode) VALUES (1, 0);

INSERT INTO prdProductionConcept (pkyProductionConcept, fldProductionConceptName, codAccount)
VALUES (1, 'Mano de obra directa', 5102), (2, 'Energía eléctrica', 5104), (3, 'Alquiler de planta', 5103);

-- A soft drink of 2 l takes 0.2 kg of sugar, 0.05 of concentrate, a bottle
-- and a cap; a water of 600 ml a small bottle and a cap.
INSERT INTO prdRecipe (pkyRecipe, codItem, fldRecipeName)
VALUES (1, 101, 'Gaseosa Cola 2 l'), (2, 102, 'Agua Mineral 600 ml');
INSERT INTO prdRecipeDetail (pkyRecipeDetail, codRecipe, codItem, fldQuantity)
VALUES (1, 1, 401, 0.2), (2, 1, 402, 0.05), (3, 1, 403, 1), (4, 1, 405, 1),
       (5, 2, 404, 1), (6, 2, 405, 1);

INSERT INTO prdProductionProjection (pkyProductionProjection, fldDocumentNumber, txtDescription, fldInitDate,
    fldEndDate, codExchangeRate, fldUsed)
VALUES (1, 'PRY-' || strftime('%Y-%m', 'now'), 'Proyección del mes', date('now', 'start of month'),
        date('now', 'start of month', '+1 month', '-1 day'), 1, 0);
INSERT INTO prdProductionProjectionItem (pkyProductionProjectionItem, codProductionProjection, codItem, fldAmount,
    fldPercent)
VALUES (1, 1, 101, 600, 0.6), (2, 1, 102, 400, 0.4);
INSERT INTO prdProductionProjectionItemExpense (pkyProductionProjectionItemExpense, codProductionProjection,
    codProductionConcept, codExpensesConcept, fldAmount)
VALUES (1, 1, 1, 1, 4500), (2, 1, 2, 9, 800);

INSERT INTO prdPreproductionNote (pkyPreproductionNote, fldDocumentNumber, fldDate, codProductionLine, fldIsUsed,
    txtDescription)
VALUES (1, 'NPP-0001', '2026-12-10', 1, 0, 'Pedido de la distribuidora'),
       (2, 'NPP-0002', '2026-12-12', 1, 0, ''),
       (3, 'NPP-0003', '2026-12-12', 2, 0, 'Agua para eventos'),
       (4, 'NPP-0004', '2026-11-20', 1, 1, 'Producida en noviembre');
INSERT INTO prdPreproductionNoteDetail (pkyPreproductionNoteDetail, codPreproductionNote, codItem, fldQuantity)
VALUES (1, 1, 101, 24), (2, 2, 101, 12), (3, 3, 102, 48), (4, 4, 101, 100);

-- The concepts of the movements a production order generates: the raw
-- materials leave for production, the products come in from it. The order
-- names no controlled item: its concepts control none.
INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName,
    codAccount, fldItemControl, txtDescription)
VALUES (703, 1, 'Ingreso por producción', 1104, 0, ''), (803, 2, 'Salida a producción', 1104, 0, '');

-- The production factors of the current month: what each soft drink made
-- carries of labour and electricity, booked to their concepts' accounts.
INSERT INTO prdProductionFactors (pkyProductionFactors, fldInitDate, fldEndDate)
VALUES (1, date('now', 'start of month'), date('now', 'start of month', '+1 month', '-1 day'));
INSERT INTO prdProductionFactorsDetail (pkyProductionFactorsDetail, codMaster, codItem, codProductionConcept,
    codExpensesConcept, fldFactor)
VALUES (1, 1, 101, 1, NULL, 0.5), (2, 1, 101, 2, NULL, 0.25), (3, 1, 102, 1, NULL, 0.1);
