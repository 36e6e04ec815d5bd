-- Demo order notes: a quotation and an order note, both new, numbers 1 and
-- 2 of the demo's counterfoil book, which is therefore used. An order (type
-- 2) saved in the demo books its item movement under concept 801 and its
-- entry on the head office's accounts given here.

INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName,
    codAccount, fldItemControl, txtDescription)
VALUES (801, 2, 'Venta por nota de pedido', 5101, 0, 'Salida de las órdenes de venta');
-- An account of 0 is the configuration's empty default: it names none.
UPDATE invWarehouse SET codAccount = 1104 WHERE pkyWarehouse = 1 AND IFNULL(codAccount, 0) = 0;
UPDATE slsSalesPlace SET codItemCostAccount = 5101, codDeferredIncomeAccount = 4101
WHERE IFNULL(codItemCostAccount, 0) = 0;

INSERT INTO slsOrderNote (pkyOrderNote, fldDate, fldNumber, codStatus, codSeller, codClient, codWarehouse,
    codSalesPlace, codCurrency, codExchangeRate, codType, fldGrossTotal, fldGlobalDiscountPercent,
    fldTotalDiscountPercent, fldNetTotal, fldIsModified, txtDescription)
VALUES
    (1, '2026-12-02', 1, 1, 1, 3, 1, 1, 1, 1, 1, 221, 0, 2.17, 216.2, 0, 'Cotización de bebidas y galletas'),
    (2, '2026-12-05', 2, 1, 1, 3, 1, 1, 1, 1, 1, 125, 10, 0, 112.5, 0, 'Pedido con descuento global');
INSERT INTO slsOrderNoteDetail (pkyOrderNoteDetail, codOrderNote, codItem, fldQuantity, fldPrice, fldDiscount,
    fldTotalNetPrice)
VALUES
    (1, 1, 101, 10, 12.5, 0, 125),
    (2, 1, 102, 24, 4, 5, 91.2),
    (3, 2, 101, 10, 12.5, 0, 125);
UPDATE slsOrderNoteCounterfoilDetail SET codStatus = 1, fldUseDate = '2026-12-02'
WHERE codOrderNoteCounterfoil = 1 AND fldNumber = 1;
UPDATE slsOrderNoteCounterfoilDetail SET codStatus = 1, fldUseDate = '2026-12-05'
WHERE codOrderNoteCounterfoil = 1 AND fldNumber = 2;
UPDATE slsOrderNoteCounterfoil SET fldIsUsed = 1 WHERE pkyOrderNoteCounterfoil = 1;
