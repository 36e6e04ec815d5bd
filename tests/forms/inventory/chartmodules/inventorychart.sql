-- The chart of accounts of the inventory records, over a structure of five
-- digits (1.1.1.2): the accounts their warehouses, categories and movement
-- concepts name.
INSERT INTO actAccountStructure (pkyAccountStructure, fldFormat) VALUES (1, '1.1.1.2');
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (11501, 'Almacén Central', 1, '', NULL, 0, NULL),
    (11502, 'Almacén Despachos', 1, '', NULL, 0, NULL),
    (11503, 'Almacén Limpieza', 1, '', NULL, 0, NULL),
    (41101, 'Venta de alimentos', 1, '', NULL, 0, NULL),
    (41102, 'Venta de vehículos', 1, '', NULL, 0, NULL),
    (41103, 'Venta de limpieza', 1, '', NULL, 0, NULL),
    (51101, 'Costo de alimentos', 1, '', NULL, 0, NULL),
    (51102, 'Costo de vehículos', 1, '', NULL, 0, NULL),
    (51103, 'Costo de limpieza', 1, '', NULL, 0, NULL),
    (52101, 'Mermas', 1, '', NULL, 0, NULL);
