-- The records of the movements' entries, on top of the inventory's and the
-- accounting forms' records: the stock accounts of the warehouses (Central
-- and its annex, both in La Paz, share one, which a warehouse in Santa
-- Cruz shares too; one more warehouse has none),
-- the accounts of the concepts, the purchases' transit account, the
-- fiscal months of the movements, and three items of which Central Santa
-- Cruz holds 3 units costing 10 each.
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (113, 'Inventario Central', 1, '', NULL, 0, 110),
    (114, 'Inventario Despachos', 1, '', NULL, 0, 110),
    (115, 'Mercaderias en Transito', 1, '', NULL, 0, 110),
    (515, 'Mermas', 1, '', NULL, 0, 510);

UPDATE invWarehouse SET codAccount = 113 WHERE pkyWarehouse = 1;
UPDATE invWarehouse SET codAccount = 114 WHERE pkyWarehouse = 2;
INSERT INTO invWarehouse (pkyWarehouse, fldName, codCity, codAccount, fldAcceptNegative,
    fldDispatchWarehouse, fldControlOwner, txtDescription)
VALUES (5, 'Central Anexo', 1, 113, 0, 0, 0, ''), (6, 'Sin Cuenta', 2, NULL, 0, 0, 0, ''),
    (7, 'Central Santa Cruz', 2, 113, 0, 0, 0, '');
UPDATE invItemMovementTypeConcept SET codAccount = 211 WHERE pkyItemMovementTypeConcept = 2;
UPDATE invItemMovementTypeConcept SET codAccount = 515 WHERE pkyItemMovementTypeConcept = 4;

INSERT INTO pchPurchasesConfig (pkyPurchasesConfig, codGoodsInTransitAccount) VALUES (1, 115);

INSERT INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (2, 'Gestion 2026', '2026-01-01', '2026-12-31');
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (21, 2, 2026, 11, 0, 1), (22, 2, 2026, 12, 7, 1);

INSERT INTO invItem (pkyItem, fldName, codType) VALUES (601, 'Jugo de Durazno', 1), (602, 'Jugo de Pera', 1),
    (603, 'Jugo de Manzana', 1);
INSERT INTO invItemMovementConsolidated (codWarehouse, codItem, fldQuantity, fldCost, fldDate)
VALUES (7, 601, 3, 10, '2026-11-30'), (7, 602, 3, 10, '2026-11-30'), (7, 603, 3, 10, '2026-11-30');
