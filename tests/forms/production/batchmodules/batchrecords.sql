-- The records of the batch tests, on top of the production records: batches
-- are in use, and the flour of warehouse 1 is in batch A (priority 1, 60)
-- and batch B (priority 2, 40).
UPDATE invInventoryConfig SET fldUseBatches = 1;
INSERT INTO invItemBatch (pkyItemBatch, fldOriginalBatch, fldID, codWarehouse, codItem, fldQuantity,
    fldExpirationDate, fldPriority, fldDate, fldCost)
VALUES (1, 1, 'A', 1, 301, 60, '2030-01-31', 1, '2020-01-02', 0),
       (2, 2, 'B', 1, 301, 40, '2030-03-31', 2, '2020-01-02', 0);
