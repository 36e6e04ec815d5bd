-- The records of the batch tests, on top of the entries' records: batches
-- are in use; warehouse 1 holds 15 units of item 102, of which batch A
-- (priority 1) holds 3 and batch B (priority 2) 10, so 2 units belong to
-- no batch; an empty batch and a batch of another warehouse are never
-- offered.
UPDATE invInventoryConfig SET fldUseBatches = 1;
UPDATE invItemMovementConsolidated SET fldQuantity = 15, fldCost = 150 WHERE codWarehouse = 1 AND codItem = 102;
INSERT INTO invItemBatch (pkyItemBatch, fldOriginalBatch, fldID, codWarehouse, codItem, fldQuantity,
    fldExpirationDate, fldPriority, fldDate, fldCost)
VALUES
    (1, 1, 'A', 1, 102, 3, '2027-03-31', 1, '2026-11-01', 0),
    (2, 2, 'B', 1, 102, 10, '2027-01-31', 2, '2026-11-01', 0),
    (3, 3, 'C', 1, 102, 0, '2026-12-31', 1, '2026-11-01', 0),
    (4, 4, 'D', 2, 102, 5, '2027-01-31', 1, '2026-11-01', 0);
