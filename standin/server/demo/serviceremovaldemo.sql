-- Demo records of the service and product removals: the products that the
-- demo's two sales consumed (their recipe lines), the egress concept that a
-- removal's stock movement takes, the cost account of the categories the
-- removal's entry debits, and an earlier removal of the central warehouse.
-- A new removal of that warehouse dated after the sales gathers their
-- products.
INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName,
    codAccount, fldItemControl, txtDescription)
VALUES (800, 2, 'Baja por servicios', 5101, 0, 'Productos consumidos por los servicios vendidos');

UPDATE invItemCategory SET codCostAccount = 5101 WHERE pkyItemCategory IN (1, 2);

INSERT INTO slsSalesNoteDetailRecipe (pkySalesNoteDetailRecipe, codSalesNote, codItem, fldQuantity)
VALUES
    (1, 1, 102, 2),
    (2, 1, 103, 1),
    (3, 2, 101, 1),
    (4, 2, 102, 1);

INSERT INTO slsServiceProductRemoval (pkyServiceProductRemoval, fldDocumentNumber, fldDate, codWarehouse,
    codExchangeRate, codAccountEntry, codItemMovement, txtDescription)
VALUES (1, 'BS-1', '2026-12-01', 1, NULL, NULL, NULL, 'Baja de noviembre');
