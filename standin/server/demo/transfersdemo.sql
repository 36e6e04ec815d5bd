-- Demo records of transfer expenses and egress tickets: the purchase
-- concepts of each apportionment method, three open expense sheets, one
-- already used and one annulled, and a stored egress ticket. The demo's
-- book of entries starts empty, so the sheets bring no amount in transit
-- until their entries are keyed.

INSERT INTO pchPurchaseConcept (pkyPurchaseConcept, fldPurchaseConceptName, fldApportionmentMethod)
VALUES (1, 'Flete', 1), (2, 'Estibaje', 2), (3, 'Almacenaje', 3);

INSERT INTO pchPayrollExpenses (pkyPayrollExpenses, fldDate, fldRetentions, fldNumber, codCurrency, codPurchaseOrder,
    codAccountEntry, fldTotal, txtDescription, fldUsed, sysEnabled, sysAuthorized)
VALUES
    (1, '2026-11-28', 0, 'PG-0001', 1, NULL, NULL, 226, 'Transportes Andinos', 0, 1, 1),
    (2, '2026-11-29', 0, 'PG-0002', 1, NULL, NULL, 150, 'Estibadores Unidos', 0, 1, 1),
    (3, '2026-12-01', 0, 'PG-0003', 1, NULL, NULL, 80, 'Depósitos del Sur', 0, 1, 1),
    (4, '2026-11-20', 0, 'PG-0004', 1, NULL, NULL, 60, 'Transportes Andinos', 1, 1, 1),
    (5, '2026-11-21', 0, 'PG-0005', 1, NULL, NULL, 45, 'Anulada', 0, 0, 1);

INSERT INTO pchPayrollExpensesDetail (pkyPayrollExpensesDetail, codPayrollExpenses, fldRealTotal,
    codPurchaseConcept, codDocumentType, fldNetAmount)
VALUES
    (1, 1, 226, 1, 1, 226),
    (2, 2, 150, 2, 3, 150),
    (3, 3, 80, 3, 3, 80),
    (4, 4, 60, 1, 3, 60),
    (5, 5, 45, 1, 3, 45);

INSERT INTO dspEgressTicket (pkyEgressTicket, fldDocumentNumber, fldDate, codExchangeRate, codSourceWarehouse,
    codTargetWarehouse, codDistributor, codItemMovement, codAccountEntry, txtDescription, fldDeliveredBy,
    fldReceivedBy, cosComponentKey)
VALUES (1, 'BS-0001', '2026-12-03', NULL, 1, 2, NULL, NULL, NULL, 'Reposición de Santa Cruz', 'Almacén Central',
        'Almacén Santa Cruz', '');
INSERT INTO dspEgressTicketDetail (codEgressTicket, codItem, fldQuantity, fldTotalCost, fldExpCost)
VALUES (1, 101, 10, 105, 0), (1, 102, 20, 60, 0);
