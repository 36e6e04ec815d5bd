-- The records of an order with batches in use, on top of the order notes'
-- records: the 10 units of item 101 in warehouse 1 lie in batch L1
-- (priority 1, 6 units) and batch L2 (priority 2, 4 units).
UPDATE invInventoryConfig SET fldUseBatches = 1;
INSERT INTO invItemBatch (pkyItemBatch, fldOriginalBatch, fldID, codWarehouse, codItem, fldQuantity,
    fldExpirationDate, fldPriority, fldDate, fldCost)
VALUES
    (1, 1, 'L1', 1, 101, 6, '2027-03-31', 1, '2020-01-02', 0),
    (2, 2, 'L2', 1, 101, 4, '2027-06-30', 2, '2020-01-02', 0);
