-- Demo records of transfer expenses and egress tickets: the purchase
-- concepts of each apportionment method, three open expense sheets whose
-- entries put their costs in transit (account 1106, the inventory demo's
-- transit account), one already used and one annulled, and a stored
-- egress ticket.

INSERT INTO pchPurchaseConcept (pkyPurchaseConcept, fldPurchaseConceptName, fldApportionmentMethod)
VALUES (1, 'Flete', 1), (2, 'Estibaje', 2), (3, 'Almacenaje', 3);

INSERT INTO prsPayrollExpenses (pkyPayrollExpenses, fldDate, fldRetentions, fldNumber, codCurrency, fldSettledBy,
    codAccountEntry, fldSupplier, fldTotal, fldNetAmount, fldDocumentNumber, fldDueDate, fldNote, fldUsed,
    sysEnabled, sysAuthorized)
VALUES
    (1, '2026-11-28', 0, 'PG-0001', 1, '', 7001, 'Transportes Andinos', 226, 226, 'F-1001', NULL, '', 0, 1, 1),
    (2, '2026-11-29', 0, 'PG-0002', 1, '', 7002, 'Estibadores Unidos', 150, 150, 'R-77', NULL, '', 0, 1, 1),
    (3, '2026-12-01', 0, 'PG-0003', 1, '', 7003, 'Depósitos del Sur', 80, 80, 'R-78', NULL, '', 0, 1, 1),
    (4, '2026-11-20', 0, 'PG-0004', 1, '', NULL, 'Transportes Andinos', 60, 60, 'F-0990', NULL, '', 1, 1, 1),
    (5, '2026-11-21', 0, 'PG-0005', 1, '', NULL, 'Transportes Andinos', 45, 45, 'F-0991', NULL, 'Anulada', 0, 0, 1);

INSERT INTO prsPayrollExpensesDetail (pkyPayrollExpensesDetail, codPayrollExpenses, fldDescription, fldAmount,
    codPurchaseConcept, codDocumentType, fldNetAmount)
VALUES
    (1, 1, 'Flete Cochabamba - Santa Cruz', 226, 1, 1, 226),
    (2, 2, 'Carga y descarga', 150, 2, 3, 150),
    (3, 3, 'Almacenaje de diciembre', 80, 3, 3, 80),
    (4, 4, 'Flete anterior', 60, 1, 3, 60),
    (5, 5, 'Flete anulado', 45, 1, 3, 45);

INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate, codType,
    codExchangeRate, fldParentComponent, cosComponentKey, txtDescription, sysEnabled, sysAuthorized)
VALUES
    (7001, '2026110007001', 'PG-0001', '2026-11-28', 9, NULL, 'FormPayrollExpenses', '1', 'Planilla de gastos PG-0001', 1, 1),
    (7002, '2026110007002', 'PG-0002', '2026-11-29', 9, NULL, 'FormPayrollExpenses', '2', 'Planilla de gastos PG-0002', 1, 1),
    (7003, '2026120007003', 'PG-0003', '2026-12-01', 9, NULL, 'FormPayrollExpenses', '3', 'Planilla de gastos PG-0003', 1, 1);
INSERT INTO actAccountEntryDetail (codAccountEntry, codAccount, fldDebit, fldCredit)
VALUES
    (7001, 1106, 196.62, 0), (7001, 1105, 29.38, 0), (7001, 2101, 0, 226),
    (7002, 1106, 150, 0), (7002, 2101, 0, 150),
    (7003, 1106, 80, 0), (7003, 2101, 0, 80);

INSERT INTO dspEgressTicket (pkyEgressTicket, fldDocumentNumber, fldDate, codExchangeRate, codSourceWarehouse,
    codTargetWarehouse, codDistributor, codItemMovement, codAccountEntry, txtDescription, fldDeliveredBy,
    fldReceivedBy, cosComponentKey)
VALUES (1, 'BS-0001', '2026-12-03', NULL, 1, 2, NULL, NULL, NULL, 'Reposición de Santa Cruz', 'Almacén Central',
        'Almacén Santa Cruz', 'FormEgressTicket');
INSERT INTO dspEgressTicketDetail (codEgressTicket, codItem, fldQuantity, fldTotalCost, fldExpCost)
VALUES (1, 101, 10, 105, 0), (1, 102, 20, 60, 0);
